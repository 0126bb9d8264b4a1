<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="nl" sourcelanguage="fr">
<context>
    <name>core</name>
    <message>
        <source>Impossible de créer le fichier "%1". %2</source>
        <translation>Kan het bestand "%1" niet aanmaken. %2</translation>
    </message>
    <message>
        <source>Impossible d'ouvrir le fichier "%1". %2</source>
        <translation>Kan het bestand "%1" niet openen. %2</translation>
    </message>
    <message>
        <source>Impossible d'écrire dans %1</source>
        <translation>Kan niet schrijven naar %1</translation>
    </message>
    <message>
        <source>Impossible d'écrire dans %1. %2</source>
        <translation>Kan niet schrijven naar %1. %2</translation>
    </message>
    <message>
        <source>'%1' n'est pas une valeur entière correcte</source>
        <translation>'%1' is geen geldige gehele waarde</translation>
    </message>
</context>
<context>
    <name>core::About</name>
    <message>
        <source>%1 version %2
%3

Licence : GPL-3.0-or-later
Qt %4</source>
        <translation>%1 versie %2
%3

Licentie: GPL-3.0-or-later
Qt %4</translation>
    </message>
    <message>
        <source>À propos de %1</source>
        <translation>Over %1</translation>
    </message>
</context>
<context>
    <name>core::AtomicFile</name>
    <message>
        <source>Erreur d'écriture</source>
        <translation>Schrijffout</translation>
    </message>
</context>
<context>
    <name>core::CommandLine</name>
    <message>
        <source>Argument inattendu : « %1 » (le programme ne prend aucun fichier).</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Argument en trop : « %1 ».</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 : aucun écran (DISPLAY n'est pas défini) ; lancez-le dans une session graphique.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 : impossible d'ouvrir l'écran ; lancez-le dans une session graphique.</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>core::CsvExport</name>
    <message>
        <source>Match nul</source>
        <translation>Gelijkspel</translation>
    </message>
</context>
<context>
    <name>core::Language</name>
    <message>
        <source>Langue « %1 » sans traduction : le programme reste en français.</source>
        <translation>Geen vertaling voor taal "%1": het programma blijft in het Frans.</translation>
    </message>
    <message>
        <source>Langue de l'interface : fr, en, de ou nl (sinon celle du système).</source>
        <translation>Taal van de interface: fr, en, de of nl (anders die van het systeem).</translation>
    </message>
</context>
<context>
    <name>core::Transfer</name>
    <message>
        <source>Longueur de ligne maximale dépassée.</source>
        <translation>Maximale regellengte overschreden.</translation>
    </message>
    <message>
        <source>Connexion refusée.</source>
        <translation>Verbinding geweigerd.</translation>
    </message>
    <message>
        <source>Connexion réinitialisée par le correspondant.</source>
        <translation>Verbinding verbroken door de andere kant.</translation>
    </message>
    <message>
        <source>Hôte non trouvé.</source>
        <translation>Host niet gevonden.</translation>
    </message>
    <message>
        <source>Permission refusée.</source>
        <translation>Toegang geweigerd.</translation>
    </message>
    <message>
        <source>Aucun espace tampon disponible.</source>
        <translation>Geen bufferruimte beschikbaar.</translation>
    </message>
    <message>
        <source>Délai de connexion dépassé.</source>
        <translation>Time-out van de verbinding.</translation>
    </message>
    <message>
        <source>Réseau inaccessible.</source>
        <translation>Netwerk onbereikbaar.</translation>
    </message>
    <message>
        <source>Adresse déjà utilisée.</source>
        <translation>Adres al in gebruik.</translation>
    </message>
    <message>
        <source>Adresse demandée non valide.</source>
        <translation>Gevraagd adres ongeldig.</translation>
    </message>
    <message>
        <source>Opération non prise en charge.</source>
        <translation>Bewerking niet ondersteund.</translation>
    </message>
    <message>
        <source>Erreur réseau inconnue.</source>
        <translation>Onbekende netwerkfout.</translation>
    </message>
    <message>
        <source>Erreur de socket n° %1<byte value="xd" />
%2</source>
        <translation>Socketfout nr. %1<byte value="xd" />
%2</translation>
    </message>
    <message>
        <source>Taille maximale de trame dépassée.</source>
        <translation>Maximale framegrootte overschreden.</translation>
    </message>
    <message>
        <source>Envoi impossible : la ligne %1 compte %2 octets, le serveur d'impression en accepte au plus %3 par ligne.</source>
        <translation>Verzenden onmogelijk: regel %1 telt %2 bytes, de printserver aanvaardt er hoogstens %3 per regel.</translation>
    </message>
    <message>
        <source>Envoi impossible : %1 lignes, le serveur d'impression en accepte au plus %2 par envoi.</source>
        <translation>Verzenden onmogelijk: %1 regels, de printserver aanvaardt er hoogstens %2 per verzending.</translation>
    </message>
    <message>
        <source>Envoi impossible : %1 octets, le serveur d'impression en accepte au plus %2 par envoi.</source>
        <translation>Verzenden onmogelijk: %1 bytes, de printserver aanvaardt er hoogstens %2 per verzending.</translation>
    </message>
    <message>
        <source>Connexion fermée par le correspondant.</source>
        <translation>Verbinding gesloten door de andere kant.</translation>
    </message>
    <message>
        <source>Délai de connexion.</source>
        <translation>Time-out bij verbinden.</translation>
    </message>
    <message>
        <source>Délai d'envoi dépassé : le serveur d'impression ne lit plus les données envoyées.</source>
        <translation>Time-out bij verzenden: de printserver leest de verzonden gegevens niet meer.</translation>
    </message>
</context>
<context>
    <name>discovery::TableList</name>
    <message>
        <source>présente</source>
        <translation>aanwezig</translation>
    </message>
    <message>
        <source>absente</source>
        <translation>weg</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tafel</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Adres</translation>
    </message>
    <message>
        <source>État</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>league</name>
    <message>
        <source>Le fichier CSV est vide.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>La colonne "%1" manque dans l'en-tête.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ligne %1 : %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Guillemet non fermé dans le fichier CSV.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>licence ou nom vide.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>club "%1" inconnu.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>compétition inconnue.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>licence "%1" inconnue.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>numéro de partie incorrect.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Valeur incorrecte pour --%1 : %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Saison et compétition attendues.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>La compétition "%1" de la saison "%2" n'existe pas.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Adresse d'écoute incorrecte : attendu ADRESSE:PORT.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>La clé d'administration doit compter au moins 32 caractères.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Impossible d'écouter sur %1 : %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Serveur de la ligue à l'écoute sur http://%1:%2/</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Commande attendue : init, club, season, competition, import, export ou serve (voir --help).</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Base de la ligue prête (version %1, %2 migration(s) appliquée(s)).</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Club "%1" ajouté ; sa clé, affichée cette seule fois :</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Saison "%1" ajoutée.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>--points attend trois nombres : VICTOIRE,NUL,DÉFAITE.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Compétition "%1" ajoutée (numéro %2).</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 ligne(s) importée(s).</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Export attendu : german-csv SAISON COMPÉTITION FICHIER, french-json SAISON COMPÉTITION FICHIER ou csv FICHIER.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Export écrit dans %1.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>serve attend --listen ADRESSE:PORT.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Commande inconnue ou incomplète : %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Serveur de ligue : clubs, joueurs, résultats et classements.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dossier des données (base SQLite par défaut).</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Base PostgreSQL : postgresql://UTILISATEUR@HÔTE:PORT/NOM.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>serve : adresse et port d'écoute.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>serve : fichier de la clé d'administration (routes d'administration).</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>serve : connexions simultanées au plus.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>serve : taille d'une requête au plus.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>competition add : discipline.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>competition add : distance (0 : selon la formule).</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>competition add : limite de reprises.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>competition add : points de match (défaut 2,1,0).</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>init | club add NOM | club list | season add NOM | competition add SAISON NOM | import players|fixtures FICHIER | export german-csv|french-json SAISON COMPÉTITION FICHIER | export csv FICHIER | serve --listen ADRESSE:PORT</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Erreur de la base de données : %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Impossible de créer le dossier "%1".</source>
        <translation type="unfinished">Kan de map "%1" niet aanmaken.</translation>
    </message>
    <message>
        <source>Adresse de base de données incorrecte : attendu postgresql://UTILISATEUR@HÔTE:PORT/NOM.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Pas de mot de passe dans l'adresse de la base de données : utilisez PGPASSWORD ou ~/.pgpass.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Mode TLS inconnu : %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Impossible d'ouvrir la base de données : %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Le nom du club est vide.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Le club "%1" existe déjà.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Le nom de la saison est vide.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>La saison "%1" n'existe pas.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Le nom de la compétition est vide.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ligue</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Club</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Joueur 1</source>
        <translation type="unfinished">Speler 1</translation>
    </message>
    <message>
        <source>Points</source>
        <translation type="unfinished">Punten</translation>
    </message>
    <message>
        <source>Reprises</source>
        <translation type="unfinished">Beurten</translation>
    </message>
    <message>
        <source>Série</source>
        <translation type="unfinished">HS</translation>
    </message>
    <message>
        <source>Joueur 2</source>
        <translation type="unfinished">Speler 2</translation>
    </message>
    <message>
        <source>Résultats du jour</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Résultats du %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Aucun match.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Rang</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Joueur</source>
        <translation type="unfinished">Speler</translation>
    </message>
    <message>
        <source>Licence</source>
        <translation>Licentie</translation>
    </message>
    <message>
        <source>Matchs</source>
        <translation type="unfinished">Partijen</translation>
    </message>
    <message>
        <source>Points de match</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Moyenne générale</source>
        <translation type="unfinished">Algemeen moyenne</translation>
    </message>
    <message>
        <source>Meilleure série</source>
        <translation type="unfinished">Hoogste serie</translation>
    </message>
    <message>
        <source>Classement : %1 — %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Gagnés</source>
        <translation type="unfinished">Gewonnen</translation>
    </message>
    <message>
        <source>Nuls</source>
        <translation type="unfinished">Gelijk</translation>
    </message>
    <message>
        <source>Perdus</source>
        <translation type="unfinished">Verloren</translation>
    </message>
    <message>
        <source>Meilleure moyenne de match</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>En direct</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Aucune table en jeu.</source>
        <translation>Geen tafel in spel.</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tafel</translation>
    </message>
    <message>
        <source>Points 1</source>
        <translation>Punten 1</translation>
    </message>
    <message>
        <source>Points 2</source>
        <translation>Punten 2</translation>
    </message>
    <message>
        <source>Série en cours</source>
        <translation>Lopende serie</translation>
    </message>
    <message>
        <source>terminé</source>
        <translation>afgelopen</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Feuille de match de billard carambole, tenue à la table.</source>
        <translation>Wedstrijdblad voor carambolebiljart, bijgehouden aan de tafel.</translation>
    </message>
    <message>
        <source>Serveur d'impression des feuilles de match de billard carambole.</source>
        <translation>Printserver voor wedstrijdbladen van carambolebiljart.</translation>
    </message>
    <message>
        <source>Écrit le rapport du dernier match de FICHIER dans SORTIE.pdf, sans fenêtre.</source>
        <translation>Schrijft het verslag van de laatste partij uit FICHIER naar SORTIE.pdf, zonder venster.</translation>
    </message>
    <message>
        <source>Feuille de match à ouvrir (ou à exporter avec --pdf).</source>
        <translation>Te openen wedstrijdblad (of te exporteren met --pdf).</translation>
    </message>
</context>
<context>
    <name>printserver</name>
    <message>
        <source>Aucune imprimante n'est installée.</source>
        <translation>Er is geen printer geïnstalleerd.</translation>
    </message>
    <message>
        <source>L'impression n'a pas pu commencer.</source>
        <translation>Het afdrukken kon niet beginnen.</translation>
    </message>
    <message>
        <source>Mémoire insuffisante : les matchs chargés sont trop nombreux pour les statistiques ou l'export. Rien n'a été écrit.</source>
        <translation>Onvoldoende geheugen: te veel wedstrijden geladen voor de statistieken of de export. Er is niets geschreven.</translation>
    </message>
</context>
<context>
    <name>printserver::Batch</name>
    <message>
        <source>Exporte les matchs des FICHIERs en CSV (UTF-8) dans SORTIE.csv.</source>
        <translation>Exporteert de partijen van de FICHIERs als CSV (UTF-8) naar SORTIE.csv.</translation>
    </message>
    <message>
        <source>Avec --csv : une ligne par reprise.</source>
        <translation>Met --csv: één regel per beurt.</translation>
    </message>
    <message>
        <source>Avec --csv : le séparateur, « ; » (par défaut) ou « , ».</source>
        <translation>Met --csv: het scheidingsteken, ";" (standaard) of ",".</translation>
    </message>
    <message>
        <source>Écrit le classement des joueurs des FICHIERs dans SORTIE.pdf.</source>
        <translation>Schrijft het klassement van de spelers van de FICHIERs naar SORTIE.pdf.</translation>
    </message>
    <message>
        <source>Utilisation : ScorvanePrn --csv SORTIE.csv [--innings] [--separateur ;|,] FICHIER...
              ScorvanePrn --stats SORTIE.pdf FICHIER...</source>
        <translation>Gebruik: ScorvanePrn --csv SORTIE.csv [--innings] [--separateur ;|,] FICHIER...
         ScorvanePrn --stats SORTIE.pdf FICHIER...</translation>
    </message>
    <message>
        <source>Aucune feuille de match dans "%1".</source>
        <translation>Geen wedstrijdblad in "%1".</translation>
    </message>
    <message>
        <source>Utilisation : ScorvanePrn --pdf SORTIE.pdf FICHIER</source>
        <translation>Gebruik: ScorvanePrn --pdf SORTIE.pdf FICHIER</translation>
    </message>
</context>
<context>
    <name>printserver::Inbox</name>
    <message>
        <source>Impossible de créer le dossier "%1".</source>
        <translation>Kan de map "%1" niet aanmaken.</translation>
    </message>
</context>
<context>
    <name>printserver::LeagueSide</name>
    <message>
        <source>Envoi à la ligue</source>
        <translation>Verzending naar de competitie</translation>
    </message>
    <message>
        <source>État</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Ligue : %1, clé %2</source>
        <translation>Competitie: %1, sleutel %2</translation>
    </message>
    <message>
        <source>envoyée</source>
        <translation>verzonden</translation>
    </message>
    <message>
        <source>refusée : %1</source>
        <translation>geweigerd: %1</translation>
    </message>
    <message>
        <source>en attente</source>
        <translation>wacht</translation>
    </message>
    <message>
        <source>en attente (%1)</source>
        <translation>wacht (%1)</translation>
    </message>
    <message>
        <source>Licence</source>
        <translation>Licentie</translation>
    </message>
    <message>
        <source>Plusieurs joueurs de la ligue s'appellent « %1 ». Lequel a joué ?</source>
        <translation>Meerdere spelers van de competitie heten ‘%1’. Wie heeft gespeeld?</translation>
    </message>
    <message>
        <source>Aucun de ces joueurs (sans licence)</source>
        <translation>Geen van hen (zonder licentie)</translation>
    </message>
</context>
<context>
    <name>printserver::PrnInstance</name>
    <message>
        <source>Avertissement</source>
        <translation>Waarschuwing</translation>
    </message>
    <message>
        <source>ScorvanePrn est déjà ouvert sur ce dossier de données :<byte value="xd" />
%1<byte value="xd" />
Utilisez la fenêtre déjà ouverte : un second ScorvanePrn effacerait les réglages de l'autre.</source>
        <translation>ScorvanePrn is al geopend op deze gegevensmap:<byte value="xd" />
%1<byte value="xd" />
Gebruik het venster dat al open is: een tweede ScorvanePrn zou de instellingen van het andere overschrijven.</translation>
    </message>
</context>
<context>
    <name>printserver::PrnSettings</name>
    <message>
        <source>Titre</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Ligne 1
Ligne 2

</source>
        <translation>Regel 1
Regel 2

</translation>
    </message>
</context>
<context>
    <name>printserver::ReportLayout</name>
    <message>
        <source>Total</source>
        <translation>Totaal</translation>
    </message>
    <message>
        <source>Reprises</source>
        <translation>Beurten</translation>
    </message>
    <message>
        <source>Moyenne générale</source>
        <translation>Algemeen moyenne</translation>
    </message>
    <message>
        <source>Meilleure série</source>
        <translation>Hoogste serie</translation>
    </message>
    <message>
        <source>Match nul</source>
        <translation>Gelijkspel</translation>
    </message>
    <message>
        <source>%1 gagne</source>
        <translation>%1 wint</translation>
    </message>
    <message>
        <source>Arbitre</source>
        <translation>Scheidsrechter</translation>
    </message>
    <message>
        <source>série - total</source>
        <translation>serie - totaal</translation>
    </message>
    <message>
        <source>page %1 / %2</source>
        <translation>pagina %1 / %2</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Te maken</translation>
    </message>
    <message>
        <source>Discipline</source>
        <translation>Spelsoort</translation>
    </message>
    <message>
        <source>Limite de reprises</source>
        <translation>Maximum beurten</translation>
    </message>
    <message>
        <source>Match non terminé</source>
        <translation>Partij niet beëindigd</translation>
    </message>
</context>
<context>
    <name>printserver::ReportPreview</name>
    <message>
        <source>Page entière</source>
        <translation>Hele pagina</translation>
    </message>
    <message>
        <source>ajuster à la page</source>
        <translation>aan pagina aanpassen</translation>
    </message>
    <message>
        <source>Largeur</source>
        <translation>Breedte</translation>
    </message>
    <message>
        <source>ajuster à la largeur</source>
        <translation>aan breedte aanpassen</translation>
    </message>
    <message>
        <source>zoom arrière (Ctrl+-)</source>
        <translation>uitzoomen (Ctrl+-)</translation>
    </message>
    <message>
        <source>zoom avant (Ctrl++)</source>
        <translation>inzoomen (Ctrl++)</translation>
    </message>
    <message>
        <source>Taille réelle</source>
        <translation>Ware grootte</translation>
    </message>
    <message>
        <source>taille réelle (Ctrl+0)</source>
        <translation>ware grootte (Ctrl+0)</translation>
    </message>
    <message>
        <source>première page</source>
        <translation>eerste pagina</translation>
    </message>
    <message>
        <source>page précédente (Page préc.)</source>
        <translation>vorige pagina (Page Up)</translation>
    </message>
    <message>
        <source>page suivante (Page suiv.)</source>
        <translation>volgende pagina (Page Down)</translation>
    </message>
    <message>
        <source>dernière page</source>
        <translation>laatste pagina</translation>
    </message>
    <message>
        <source>page %1 / %2</source>
        <translation>pagina %1 / %2</translation>
    </message>
    <message>
        <source>Zoom arrière</source>
        <translation>Uitzoomen</translation>
    </message>
    <message>
        <source>Zoom avant</source>
        <translation>Inzoomen</translation>
    </message>
    <message>
        <source>Première page</source>
        <translation>Eerste pagina</translation>
    </message>
    <message>
        <source>Page précédente</source>
        <translation>Vorige pagina</translation>
    </message>
    <message>
        <source>Page suivante</source>
        <translation>Volgende pagina</translation>
    </message>
    <message>
        <source>Dernière page</source>
        <translation>Laatste pagina</translation>
    </message>
    <message>
        <source>Autres boutons</source>
        <translation>Meer knoppen</translation>
    </message>
</context>
<context>
    <name>printserver::ScoreReport</name>
    <message>
        <source>Le document PDF n'a pas pu être écrit.</source>
        <translation>Het PDF-document kon niet worden geschreven.</translation>
    </message>
</context>
<context>
    <name>printserver::SeasonModel</name>
    <message>
        <source>Joueur</source>
        <translation>Speler</translation>
    </message>
    <message>
        <source>Matchs</source>
        <translation>Partijen</translation>
    </message>
    <message>
        <source>Gagnés</source>
        <translation>Gewonnen</translation>
    </message>
    <message>
        <source>Nuls</source>
        <translation>Gelijk</translation>
    </message>
    <message>
        <source>Perdus</source>
        <translation>Verloren</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punten</translation>
    </message>
    <message>
        <source>Reprises</source>
        <translation>Beurten</translation>
    </message>
    <message>
        <source>Moyenne</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>Meilleure série</source>
        <translation>Hoogste serie</translation>
    </message>
    <message>
        <source>Meilleure moyenne</source>
        <translation>Beste moyenne</translation>
    </message>
</context>
<context>
    <name>printserver::StatsReport</name>
    <message>
        <source>Joueur</source>
        <translation>Speler</translation>
    </message>
    <message>
        <source>Matchs</source>
        <translation>Partijen</translation>
    </message>
    <message>
        <source>G</source>
        <translation>W</translation>
    </message>
    <message>
        <source>N</source>
        <translation>G</translation>
    </message>
    <message>
        <source>P</source>
        <translation>V</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punten</translation>
    </message>
    <message>
        <source>Reprises</source>
        <translation>Beurten</translation>
    </message>
    <message>
        <source>Moyenne</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>HS</translation>
    </message>
    <message>
        <source>Meill. moy.</source>
        <translation>Beste moy.</translation>
    </message>
    <message>
        <source>Statistiques, le %1</source>
        <translation>Statistieken, %1</translation>
    </message>
    <message>
        <source>Statistiques des matchs du %1 au %2, le %3</source>
        <translation>Statistieken van de wedstrijden van %1 tot %2, gemaakt op %3</translation>
    </message>
    <message>
        <source>G : gagnés, N : nuls, P : perdus, Série : meilleure série, Meill. moy. : meilleure moyenne d'un match</source>
        <translation>W: gewonnen, G: gelijk, V: verloren, HS: hoogste serie, Beste moy.: beste moyenne in één wedstrijd</translation>
    </message>
    <message>
        <source>Statistiques</source>
        <translation>Statistieken</translation>
    </message>
</context>
<context>
    <name>printserver::TMainFrm</name>
    <message>
        <source>impression feuilles de match</source>
        <translation>wedstrijdbladen afdrukken</translation>
    </message>
    <message>
        <source>ouvrir fichier</source>
        <translation>bestand openen</translation>
    </message>
    <message>
        <source>démarrer wifi</source>
        <translation>wifi starten</translation>
    </message>
    <message>
        <source>imprimer</source>
        <translation>afdrukken</translation>
    </message>
    <message>
        <source>exporter PDF</source>
        <translation>PDF exporteren</translation>
    </message>
    <message>
        <source>Titre :</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>sous titre :</source>
        <translation>ondertitel:</translation>
    </message>
    <message>
        <source>&amp;Fermer</source>
        <translation>&amp;Sluiten</translation>
    </message>
    <message>
        <source>À propos</source>
        <translation>Over</translation>
    </message>
    <message>
        <source>Rechercher un joueur ou une date</source>
        <translation>Speler of datum zoeken</translation>
    </message>
    <message>
        <source>ordre d'ouverture</source>
        <translation>zoals geopend</translation>
    </message>
    <message>
        <source>plus récents d'abord</source>
        <translation>nieuwste eerst</translation>
    </message>
    <message>
        <source>plus anciens d'abord</source>
        <translation>oudste eerst</translation>
    </message>
    <message>
        <source>Ordre des matchs</source>
        <translation>Volgorde van de partijen</translation>
    </message>
    <message>
        <source>Statistiques</source>
        <translation>Statistieken</translation>
    </message>
    <message>
        <source>Matchs</source>
        <translation>Partijen</translation>
    </message>
    <message>
        <source>Aperçu du rapport</source>
        <translation>Voorbeeld van het verslag</translation>
    </message>
    <message>
        <source>Feuille complète</source>
        <translation>Volledig blad</translation>
    </message>
    <message>
        <source>date, résultat, moyennes, numéros de page et signatures</source>
        <translation>datum, uitslag, moyennes, paginanummers en handtekeningen</translation>
    </message>
    <message>
        <source>feuille match (feuillematch.txt)</source>
        <translation>wedstrijdblad (feuillematch.txt)</translation>
    </message>
    <message>
        <source>tous fichiers (*)</source>
        <translation>alle bestanden (*)</translation>
    </message>
    <message>
        <source>Serveur d'impression des feuilles de match de billard carambole.</source>
        <translation>Printserver voor wedstrijdbladen van carambolebiljart.</translation>
    </message>
    <message>
        <source>rafraîchir</source>
        <translation>vernieuwen</translation>
    </message>
    <message>
        <source>1 feuille reçue attend dans la liste de la réception continue, à accepter ou rejeter.</source>
        <translation>1 ontvangen blad wacht in de lijst van de doorlopende ontvangst om geaccepteerd of geweigerd te worden.</translation>
    </message>
    <message>
        <source>%1 feuilles reçues attendent dans la liste de la réception continue, à accepter ou rejeter.</source>
        <translation>%1 ontvangen bladen wachten in de lijst van de doorlopende ontvangst om geaccepteerd of geweigerd te worden.</translation>
    </message>
    <message>
        <source>Elle sera encore dans la liste au prochain démarrage.</source>
        <translation>Het staat bij de volgende start nog in de lijst.</translation>
    </message>
    <message>
        <source>Elles seront encore dans la liste au prochain démarrage.</source>
        <translation>Ze staan bij de volgende start nog in de lijst.</translation>
    </message>
    <message>
        <source>Elle n'a pas pu être enregistrée : elle sera perdue.</source>
        <translation>Het kon niet worden opgeslagen: het gaat verloren.</translation>
    </message>
    <message>
        <source>L'une d'elles n'a pas pu être enregistrée : elle sera perdue.</source>
        <translation>Eén ervan kon niet worden opgeslagen: het gaat verloren.</translation>
    </message>
    <message>
        <source>%1 d'entre elles n'ont pas pu être enregistrées : elles seront perdues.</source>
        <translation>%1 ervan konden niet worden opgeslagen: ze gaan verloren.</translation>
    </message>
    <message>
        <source>Quitter quand même ?</source>
        <translation>Toch afsluiten?</translation>
    </message>
    <message>
        <source>Feuilles en attente</source>
        <translation>Wachtende bladen</translation>
    </message>
</context>
<context>
    <name>printserver::TStatsFrm</name>
    <message>
        <source>Statistiques</source>
        <translation>Statistieken</translation>
    </message>
    <message>
        <source>Statistiques des joueurs</source>
        <translation>Spelersstatistieken</translation>
    </message>
    <message>
        <source>Exporter CSV...</source>
        <translation>CSV exporteren...</translation>
    </message>
    <message>
        <source>Exporter PDF...</source>
        <translation>PDF exporteren...</translation>
    </message>
    <message>
        <source>Imprimer...</source>
        <translation>Afdrukken...</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Exporter CSV</source>
        <translation>CSV exporteren</translation>
    </message>
    <message>
        <source>Une ligne par match</source>
        <translation>Eén regel per partij</translation>
    </message>
    <message>
        <source>Une ligne par reprise</source>
        <translation>Eén regel per beurt</translation>
    </message>
    <message>
        <source>Lignes</source>
        <translation>Regels</translation>
    </message>
    <message>
        <source>Séparateur</source>
        <translation>Scheidingsteken</translation>
    </message>
    <message>
        <source>Exporter PDF</source>
        <translation>PDF exporteren</translation>
    </message>
</context>
<context>
    <name>printserver::TablesPanel</name>
    <message>
        <source>Tables vues :</source>
        <translation>Geziene tafels:</translation>
    </message>
    <message>
        <source>Tables vues</source>
        <translation>Geziene tafels</translation>
    </message>
</context>
<context>
    <name>printserver::TserveurFrm</name>
    <message>
        <source>Impossible de lier le socket. L'adresse et le port sont déjà en cours d'utilisation.</source>
        <translation>Kan de socket niet binden. Het adres en de poort zijn al in gebruik.</translation>
    </message>
    <message>
        <source>Impossible de lier le socket. Permission refusée.</source>
        <translation>Kan de socket niet binden. Toegang geweigerd.</translation>
    </message>
    <message>
        <source>Impossible de lier le socket.</source>
        <translation>Kan de socket niet binden.</translation>
    </message>
    <message>
        <source>Host :</source>
        <translation>Host:</translation>
    </message>
    <message>
        <source>Port :</source>
        <translation>Poort:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Réception continue</source>
        <translation>Doorlopende ontvangst</translation>
    </message>
    <message>
        <source>Continuer d'écouter après chaque feuille : les feuilles de toutes les tables s'ajoutent à la liste, à accepter ou rejeter une à une.</source>
        <translation>Blijven luisteren na elk blad: de bladen van alle tafels komen in de lijst, om één voor één te aanvaarden of te weigeren.</translation>
    </message>
    <message>
        <source>Accepter</source>
        <translation>Aanvaarden</translation>
    </message>
    <message>
        <source>Rejeter</source>
        <translation>Weigeren</translation>
    </message>
    <message>
        <source>(aucun match)</source>
        <translation>(geen partij)</translation>
    </message>
    <message>
        <source>%1 – %2, %3 reprise%4</source>
        <translation>%1 – %2, %3 beurt%4</translation>
    </message>
    <message>
        <source>s</source>
        <comment>plural ending of reprise</comment>
        <translation>en</translation>
    </message>
    <message>
        <source> (+%1 matchs)</source>
        <translation> (+%1 partijen)</translation>
    </message>
    <message>
        <source>écoute réseau active</source>
        <translation>netwerkontvangst actief</translation>
    </message>
    <message>
        <source>écoute réseau inactive</source>
        <translation>netwerkontvangst inactief</translation>
    </message>
    <message>
        <source>Lignes reçues</source>
        <translation>Ontvangen regels</translation>
    </message>
    <message>
        <source>Feuilles reçues</source>
        <translation>Ontvangen bladen</translation>
    </message>
    <message>
        <source>Liste pleine : les tables qui envoient une feuille reçoivent une erreur. Acceptez ou rejetez des feuilles pour en recevoir d'autres.</source>
        <translation>Lijst vol: tafels die een blad sturen krijgen een fout. Accepteer of weiger bladen om andere te ontvangen.</translation>
    </message>
    <message>
        <source>(non enregistrée : %1)</source>
        <comment>a received sheet that could not be written to disk</comment>
        <translation>(niet opgeslagen: %1)</translation>
    </message>
</context>
<context>
    <name>scoring</name>
    <message>
        <source>Impossible de lancer le programme "%1".</source>
        <translation>Kan het programma "%1" niet starten.</translation>
    </message>
</context>
<context>
    <name>scoring::Archive</name>
    <message>
        <source>Le fichier historique :<byte value="xd" />
%1<byte value="xd" />
contient %2 lignes<byte value="xd" />
après la compétition en cours faites en une copie et supprimez le de l'emplacement actuel</source>
        <translation>Het archiefbestand:<byte value="xd" />
%1<byte value="xd" />
bevat %2 regels<byte value="xd" />
maak er na de huidige competitie een kopie van en verwijder het van de huidige plaats</translation>
    </message>
</context>
<context>
    <name>scoring::InningsModel</name>
    <message>
        <source>Reprise</source>
        <translation>Beurt</translation>
    </message>
    <message>
        <source>Pts1</source>
        <translation>Ptn 1</translation>
    </message>
    <message>
        <source>Pts2</source>
        <translation>Ptn 2</translation>
    </message>
</context>
<context>
    <name>scoring::LiveFeed</name>
    <message>
        <source>Moy.</source>
        <translation>Gem.</translation>
    </message>
    <message>
        <source>Moyenne</source>
        <translation>Gemiddelde</translation>
    </message>
    <message>
        <source>Série max</source>
        <translation>Hoogste serie</translation>
    </message>
    <message>
        <source>Dernière série</source>
        <translation>Laatste serie</translation>
    </message>
    <message>
        <source>Reste</source>
        <translation>Nog</translation>
    </message>
    <message>
        <source>Temps</source>
        <translation>Tijd</translation>
    </message>
    <message>
        <source>Reprise</source>
        <translation>Beurt</translation>
    </message>
    <message>
        <source>sur %1</source>
        <translation>van %1</translation>
    </message>
    <message>
        <source>Ext.</source>
        <translation>Verl.</translation>
    </message>
    <message>
        <source>%1 gagne</source>
        <translation>%1 wint</translation>
    </message>
    <message>
        <source>Match nul</source>
        <translation>Gelijkspel</translation>
    </message>
    <message>
        <source>fr</source>
        <comment>the language's code (en, de, nl) for the live pages' lang attribute</comment>
        <translation>nl</translation>
    </message>
</context>
<context>
    <name>scoring::MatchRules</name>
    <message>
        <source>%1 gagne</source>
        <translation>%1 wint</translation>
    </message>
    <message>
        <source>Match nul</source>
        <translation>Gelijkspel</translation>
    </message>
    <message>
        <source>
%1 : %2 points en %3 reprises, moyenne %4</source>
        <translation>
%1: %2 punten in %3 beurten, moyenne %4</translation>
    </message>
    <message>
        <source>
%1 : %2 points en %3 reprise, moyenne %4</source>
        <translation>
%1: %2 punten in %3 beurt, moyenne %4</translation>
    </message>
</context>
<context>
    <name>scoring::PrintServerPicker</name>
    <message>
        <source>Serveurs d'impression trouvés</source>
        <translation>Gevonden printservers</translation>
    </message>
    <message>
        <source>Serveurs trouvés</source>
        <translation>Gevonden servers</translation>
    </message>
</context>
<context>
    <name>scoring::RemoteBinding</name>
    <message>
        <source>Match terminé</source>
        <translation>Partij afgelopen</translation>
    </message>
    <message>
        <source>Pas d'extension possible</source>
        <translation>Geen verlenging mogelijk</translation>
    </message>
</context>
<context>
    <name>scoring::RemotePanel</name>
    <message>
        <source>Oublier les téléphones</source>
        <translation>Telefoons vergeten</translation>
    </message>
    <message>
        <source>Pas de réseau local pour les téléphones</source>
        <translation>Geen lokaal netwerk voor de telefoons</translation>
    </message>
    <message>
        <source>Téléphones connectés : %1</source>
        <translation>Verbonden telefoons: %1</translation>
    </message>
</context>
<context>
    <name>scoring::RemoteServer</name>
    <message>
        <source>Télécommande</source>
        <translation>Afstandsbediening</translation>
    </message>
    <message>
        <source>Code affiché sur la table</source>
        <translation>Code op de tafel</translation>
    </message>
    <message>
        <source>Associer</source>
        <translation>Koppelen</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Bevestigen</translation>
    </message>
    <message>
        <source>Chrono</source>
        <translation>Klok</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Ongedaan maken</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Verlenging</translation>
    </message>
    <message>
        <source>Connecté</source>
        <translation>Verbonden</translation>
    </message>
    <message>
        <source>Connexion...</source>
        <translation>Verbinden...</translation>
    </message>
    <message>
        <source>Connexion perdue, nouvel essai...</source>
        <translation>Verbinding verbroken, nieuwe poging...</translation>
    </message>
    <message>
        <source>Connexion rétablie</source>
        <translation>Verbinding hersteld</translation>
    </message>
    <message>
        <source>Code refusé</source>
        <translation>Code geweigerd</translation>
    </message>
    <message>
        <source>Trop d'essais : attendez une minute</source>
        <translation>Te veel pogingen: wacht een minuut</translation>
    </message>
    <message>
        <source>Déjà 4 téléphones associés</source>
        <translation>Er zijn al 4 telefoons gekoppeld</translation>
    </message>
    <message>
        <source>Téléphone oublié : entrez le nouveau code</source>
        <translation>Telefoon vergeten: voer de nieuwe code in</translation>
    </message>
    <message>
        <source>refusé : %1</source>
        <translation>geweigerd: %1</translation>
    </message>
</context>
<context>
    <name>scoring::ScreenAwake</name>
    <message>
        <source>Match en cours</source>
        <translation>Partij bezig</translation>
    </message>
</context>
<context>
    <name>scoring::SheetBin</name>
    <message>
        <source>fichier tronqué</source>
        <translation>afgekapt bestand</translation>
    </message>
    <message>
        <source>données en trop</source>
        <translation>overtollige gegevens</translation>
    </message>
    <message>
        <source>ligne invalide</source>
        <translation>ongeldige regel</translation>
    </message>
    <message>
        <source>ce n'est pas un fichier de feuille</source>
        <translation>geen wedstrijdbladbestand</translation>
    </message>
    <message>
        <source>version %1 inconnue</source>
        <translation>onbekende versie %1</translation>
    </message>
    <message>
        <source>en-tête invalide</source>
        <translation>ongeldige kop</translation>
    </message>
    <message>
        <source>somme de contrôle incorrecte</source>
        <translation>onjuiste controlesom</translation>
    </message>
    <message>
        <source>Le fichier "%1" est illisible (%2).</source>
        <translation>Het bestand "%1" is onleesbaar (%2).</translation>
    </message>
    <message>
        <source>Impossible de renommer le fichier "%1". %2</source>
        <translation>Kan het bestand "%1" niet hernoemen. %2</translation>
    </message>
</context>
<context>
    <name>scoring::SingleInstance</name>
    <message>
        <source>Avertissement</source>
        <translation>Waarschuwing</translation>
    </message>
    <message>
        <source>Scorvane est déjà ouvert sur ce dossier de données :<byte value="xd" />
%1<byte value="xd" />
Utilisez la fenêtre déjà ouverte : un second Scorvane effacerait les séries de l'autre.</source>
        <translation>Scorvane is al geopend op deze gegevensmap:<byte value="xd" />
%1<byte value="xd" />
Gebruik het venster dat al open is: een tweede Scorvane zou de series van het andere wissen.</translation>
    </message>
</context>
<context>
    <name>scoring::SpectatorWindow</name>
    <message>
        <source>Scorvane — écran public</source>
        <translation>Scorvane — publieksscherm</translation>
    </message>
    <message>
        <source>ext. %1</source>
        <translation>verl. %1</translation>
    </message>
</context>
<context>
    <name>scoring::TMainFrm</name>
    <message>
        <source>Fin du match</source>
        <translation>Einde van de partij</translation>
    </message>
    <message>
        <source>Le match est terminé : « Nouveau match » pour en commencer un autre.</source>
        <translation>De partij is afgelopen: "Nieuwe partij" om een andere te beginnen.</translation>
    </message>
    <message>
        <source>Informations</source>
        <translation>Informatie</translation>
    </message>
    <message>
        <source>Effacer les données actuelles ?</source>
        <translation>De huidige gegevens wissen?</translation>
    </message>
    <message>
        <source>Confirmer</source>
        <translation>Bevestigen</translation>
    </message>
    <message>
        <source>Remettre à zéro le chrono en cours</source>
        <translation>De lopende klok op nul zetten</translation>
    </message>
    <message>
        <source>Modifier la durée</source>
        <translation>Tijd wijzigen</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minuten</translation>
    </message>
    <message>
        <source>secondes</source>
        <translation>seconden</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Saisir le nom du joueur</source>
        <translation>Naam van de speler invoeren</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Naam:</translation>
    </message>
    <message>
        <source>Écran public</source>
        <translation>Publieksscherm</translation>
    </message>
    <message>
        <source>Tableau de marque pour la salle, sur un autre écran</source>
        <translation>Scorebord voor de zaal, op een ander scherm</translation>
    </message>
    <message>
        <source>Diffusion du score</source>
        <translation>Uitzending van de stand</translation>
    </message>
    <message>
        <source>Adresse :</source>
        <translation>Adres:</translation>
    </message>
    <message>
        <source>Port (0 : arrêt) :</source>
        <translation>Poort (0: uit):</translation>
    </message>
    <message>
        <source>Appliquer</source>
        <translation>Toepassen</translation>
    </message>
    <message>
        <source>'%1' n'est pas un port correct</source>
        <translation>'%1' is geen geldige poort</translation>
    </message>
    <message>
        <source>Diffusion arrêtée : adresse « %1 » incorrecte</source>
        <translation>Uitzending gestopt: adres "%1" ongeldig</translation>
    </message>
    <message>
        <source>Diffusion arrêtée : %1</source>
        <translation>Uitzending gestopt: %1</translation>
    </message>
    <message>
        <source>Diffusion arrêtée</source>
        <translation>Uitzending gestopt</translation>
    </message>
    <message>
        <source>Diffusion en service, %1 écran(s) connecté(s)</source>
        <translation>Uitzending actief, %1 scherm(en) verbonden</translation>
    </message>
    <message>
        <source>OBS (source navigateur) : %1/overlay
Téléviseur : %1/tableau
Données : %1/score.json</source>
        <translation>OBS (browserbron): %1/overlay
Televisie: %1/tableau
Gegevens: %1/score.json</translation>
    </message>
    <message>
        <source>Avertissement</source>
        <translation>Waarschuwing</translation>
    </message>
    <message>
        <source><byte value="xd" />
Il a été mis de côté sous le nom :<byte value="xd" />
</source>
        <translation><byte value="xd" />
Het is opzij gezet onder de naam:<byte value="xd" />
</translation>
    </message>
    <message>
        <source><byte value="xd" />
Une nouvelle feuille est commencée.</source>
        <translation><byte value="xd" />
Een nieuw wedstrijdblad is begonnen.</translation>
    </message>
    <message>
        <source>Plus 1 (%1)</source>
        <translation>Plus 1 (%1)</translation>
    </message>
    <message>
        <source>Moins 1 (%1)</source>
        <translation>Min 1 (%1)</translation>
    </message>
    <message>
        <source>OK (%1)</source>
        <translation>OK (%1)</translation>
    </message>
    <message>
        <source>Chrono (%1)</source>
        <translation>Klok (%1)</translation>
    </message>
    <message>
        <source>Vous devez sélectionner une action et une touche de code non nul sur la télécommande</source>
        <translation>U moet een actie en een toets met een code verschillend van nul op de afstandsbediening kiezen</translation>
    </message>
    <message>
        <source>Libre</source>
        <translation>Libre</translation>
    </message>
    <message>
        <source>Bande</source>
        <translation>Bandstoten</translation>
    </message>
    <message>
        <source>3 bandes</source>
        <translation>Driebanden</translation>
    </message>
    <message>
        <source>Cadre</source>
        <translation>Kader</translation>
    </message>
    <message>
        <source>Règles du match…</source>
        <translation>Wedstrijdregels…</translation>
    </message>
    <message>
        <source>reste %1</source>
        <translation>nog %1</translation>
    </message>
    <message>
        <source>reste %1 rep.</source>
        <translation>nog %1 b.</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>Partij</translation>
    </message>
    <message>
        <source>Personnalisé</source>
        <translation>Aangepast</translation>
    </message>
    <message>
        <source>aucune</source>
        <translation>geen</translation>
    </message>
    <message>
        <source>Reprise d'égalisation</source>
        <translation>Gelijkmakende beurt</translation>
    </message>
    <message>
        <source>Discipline :</source>
        <translation>Spelsoort:</translation>
    </message>
    <message>
        <source>Distance %1 :</source>
        <translation>Te maken %1:</translation>
    </message>
    <message>
        <source>Limite de reprises :</source>
        <translation>Maximum beurten:</translation>
    </message>
    <message>
        <source>Vérifiez que la fenêtre de réception du serveur d'impression est ouverte sur ce port.</source>
        <translation>Controleer of het ontvangstvenster van de printserver op deze poort geopend is.</translation>
    </message>
    <message>
        <source>Reprises de la feuille en cours</source>
        <translation>Beurten van de huidige partij</translation>
    </message>
    <message>
        <source>supprimer reprise</source>
        <translation>beurt wissen</translation>
    </message>
    <message>
        <source>Envoi feuille sur réseau wifi</source>
        <translation>Blad via wifi verzenden</translation>
    </message>
    <message>
        <source>Port écoute :</source>
        <translation>Poort:</translation>
    </message>
    <message>
        <source>feuille en cours</source>
        <translation>huidige partij</translation>
    </message>
    <message>
        <source>archives</source>
        <translation>archief</translation>
    </message>
    <message>
        <source>Envoyer ...</source>
        <translation>Verzenden ...</translation>
    </message>
    <message>
        <source>Supprimer la reprise %1 ?</source>
        <translation>Beurt %1 wissen?</translation>
    </message>
    <message>
        <source>Feuille en cours vide</source>
        <translation>Huidige partij leeg</translation>
    </message>
    <message>
        <source>Aucune archive disponible</source>
        <translation>Geen archief beschikbaar</translation>
    </message>
    <message>
        <source>La feuille en cours est vide</source>
        <translation>De huidige partij is leeg</translation>
    </message>
    <message>
        <source>Affichage</source>
        <translation>Weergave</translation>
    </message>
    <message>
        <source>Utilitaires</source>
        <translation>Extra</translation>
    </message>
    <message>
        <source>Nouveau match</source>
        <translation>Nieuwe partij</translation>
    </message>
    <message>
        <source>Imprimer la feuille</source>
        <translation>Wedstrijdblad afdrukken</translation>
    </message>
    <message>
        <source>Chrono et temps des joueurs</source>
        <translation>Klok en speeltijd van de spelers</translation>
    </message>
    <message>
        <source>Chrono</source>
        <translation>Klok</translation>
    </message>
    <message>
        <source>Tableau de marque</source>
        <translation>Scorebord</translation>
    </message>
    <message>
        <source>Outils</source>
        <translation>Extra</translation>
    </message>
    <message>
        <source>Joueur 1</source>
        <translation>Speler 1</translation>
    </message>
    <message>
        <source>Joueur 2</source>
        <translation>Speler 2</translation>
    </message>
    <message>
        <source>pause du chrono</source>
        <translation>klok pauzeren</translation>
    </message>
    <message>
        <source>relancer le chrono</source>
        <translation>klok hervatten</translation>
    </message>
    <message>
        <source>moins 1</source>
        <translation>min 1</translation>
    </message>
    <message>
        <source>plus 1</source>
        <translation>plus 1</translation>
    </message>
    <message>
        <source>valider la série</source>
        <translation>serie bevestigen</translation>
    </message>
    <message>
        <source>Scorvane, feuille de match de billard, écrit par l'équipe Scorvane.
Ce programme est utilisé à vos propres risques et sous votre seule responsabilité.</source>
        <translation>Scorvane, biljartwedstrijdblad, geschreven door het Scorvane-team.
Dit programma wordt gebruikt op eigen risico en onder uw eigen verantwoordelijkheid.</translation>
    </message>
    <message>
        <source>Télécommande :</source>
        <translation>Afstandsbediening:</translation>
    </message>
    <message>
        <source>Action (code)</source>
        <translation>Actie (code)</translation>
    </message>
    <message>
        <source>Test touche</source>
        <translation>Toetstest</translation>
    </message>
    <message>
        <source>Affecter touche</source>
        <translation>Toets toewijzen</translation>
    </message>
    <message>
        <source>À propos</source>
        <translation>Over</translation>
    </message>
    <message>
        <source>Feuille de match de billard carambole, tenue à la table.</source>
        <translation>Wedstrijdblad voor carambolebiljart, bijgehouden aan de tafel.</translation>
    </message>
    <message>
        <source>Nouveau match ; la flèche : règles du match</source>
        <translation>Nieuwe partij; de pijl: wedstrijdregels</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Verlenging</translation>
    </message>
    <message>
        <source>Extension : le temps du coup en cours est prolongé</source>
        <translation>Verlenging: de lopende stoot krijgt meer tijd</translation>
    </message>
    <message>
        <source>Extensions restantes du joueur 1</source>
        <translation>Resterende verlengingen van speler 1</translation>
    </message>
    <message>
        <source>Extensions restantes du joueur 2</source>
        <translation>Resterende verlengingen van speler 2</translation>
    </message>
    <message>
        <source>Extension (%1)</source>
        <translation>Verlenging (%1)</translation>
    </message>
    <message>
        <source>+%1 s</source>
        <translation>+%1 s</translation>
    </message>
    <message>
        <source>ext. %1</source>
        <translation>verl. %1</translation>
    </message>
    <message>
        <source>Écran public ouvert sur son écran.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Un seul écran : l'écran public est une fenêtre ordinaire, sous le tableau de marque, qu'il ne couvre pas. Branchez un second écran pour la salle.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Un seul écran : l'écran public est une fenêtre ordinaire, sous le tableau de marque. Branchez un second écran.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Annuler la modification</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reprise %1, %2 : remettre %3 au lieu de %4</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>La modification ne peut plus être annulée : la reprise a changé depuis.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 : %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Total, %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Moyenne générale, %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Meilleure série (dernière série), %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Temps de jeu, %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Points à faire, %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Extensions restantes, %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reprises</source>
        <translation type="unfinished">Beurten</translation>
    </message>
    <message>
        <source>Série en cours</source>
        <translation />
    </message>
    <message>
        <source>Chrono du coup</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Moyenne des deux joueurs</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Reprises restantes</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Résultat</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Défaire</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Feuille envoyée à %1, port %2 (%3 lignes)</source>
        <translation>Blad verzonden naar %1, poort %2 (%3 regels)</translation>
    </message>
    <message>
        <source>Backup : </source>
        <translation>Back-up: </translation>
    </message>
    <message>
        <source>Host serveur :</source>
        <translation>Server-host:</translation>
    </message>
    <message>
        <source>Une fenêtre est ouverte sur la table</source>
        <translation>Er staat een venster open op de tafel</translation>
    </message>
    <message>
        <source>Téléphone associé</source>
        <translation>Telefoon gekoppeld</translation>
    </message>
</context>
<context>
    <name>widgets</name>
    <message>
        <source>Erreur</source>
        <translation>Fout</translation>
    </message>
</context>
</TS>