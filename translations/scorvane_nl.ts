<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl" sourcelanguage="fr">
<context>
    <name>core</name>
    <message>
        <source>Impossible de créer le fichier &quot;%1&quot;. %2</source>
        <translation>Kan het bestand &quot;%1&quot; niet aanmaken. %2</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le fichier &quot;%1&quot;. %2</source>
        <translation>Kan het bestand &quot;%1&quot; niet openen. %2</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire dans %1</source>
        <translation>Kan niet schrijven naar %1</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire dans %1. %2</source>
        <translation>Kan niet schrijven naar %1. %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; n&apos;est pas une valeur entière correcte</source>
        <translation>&apos;%1&apos; is geen geldige gehele waarde</translation>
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
        <source>Erreur d&apos;écriture</source>
        <translation>Schrijffout</translation>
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
        <translation>Geen vertaling voor taal &quot;%1&quot;: het programma blijft in het Frans.</translation>
    </message>
    <message>
        <source>Langue de l&apos;interface : fr, en, de ou nl (sinon celle du système).</source>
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
        <source>Erreur de socket n° %1<byte value="xd"/>
%2</source>
        <translation>Socketfout nr. %1<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Taille maximale de trame dépassée.</source>
        <translation>Maximale framegrootte overschreden.</translation>
    </message>
    <message>
        <source>Envoi impossible : la ligne %1 compte %2 octets, le serveur d&apos;impression en accepte au plus %3 par ligne.</source>
        <translation>Verzenden onmogelijk: regel %1 telt %2 bytes, de printserver aanvaardt er hoogstens %3 per regel.</translation>
    </message>
    <message>
        <source>Envoi impossible : %1 lignes, le serveur d&apos;impression en accepte au plus %2 par envoi.</source>
        <translation>Verzenden onmogelijk: %1 regels, de printserver aanvaardt er hoogstens %2 per verzending.</translation>
    </message>
    <message>
        <source>Envoi impossible : %1 octets, le serveur d&apos;impression en accepte au plus %2 par envoi.</source>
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
        <source>Délai d&apos;envoi dépassé : le serveur d&apos;impression ne lit plus les données envoyées.</source>
        <translation>Time-out bij verzenden: de printserver leest de verzonden gegevens niet meer.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Feuille de match de billard carambole, tenue à la table.</source>
        <translation>Wedstrijdblad voor carambolebiljart, bijgehouden aan de tafel.</translation>
    </message>
    <message>
        <source>Serveur d&apos;impression des feuilles de match de billard carambole.</source>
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
        <source>Erreur</source>
        <translation>Fout</translation>
    </message>
    <message>
        <source>Aucune imprimante n&apos;est installée.</source>
        <translation>Er is geen printer geïnstalleerd.</translation>
    </message>
    <message>
        <source>L&apos;impression n&apos;a pas pu commencer.</source>
        <translation>Het afdrukken kon niet beginnen.</translation>
    </message>
    <message>
        <source>Mémoire insuffisante : les matchs chargés sont trop nombreux pour les statistiques ou l&apos;export. Rien n&apos;a été écrit.</source>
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
        <translation>Met --csv: het scheidingsteken, &quot;;&quot; (standaard) of &quot;,&quot;.</translation>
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
        <source>Aucune feuille de match dans &quot;%1&quot;.</source>
        <translation>Geen wedstrijdblad in &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Utilisation : ScorvanePrn --pdf SORTIE.pdf FICHIER</source>
        <translation>Gebruik: ScorvanePrn --pdf SORTIE.pdf FICHIER</translation>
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
</context>
<context>
    <name>printserver::ScoreReport</name>
    <message>
        <source>Le document PDF n&apos;a pas pu être écrit.</source>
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
        <source>G : gagnés, N : nuls, P : perdus, Série : meilleure série, Meill. moy. : meilleure moyenne d&apos;un match</source>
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
        <source>raffraichir</source>
        <translation>vernieuwen</translation>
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
        <source>ordre d&apos;ouverture</source>
        <translation>zoals geopend</translation>
    </message>
    <message>
        <source>plus récents d&apos;abord</source>
        <translation>nieuwste eerst</translation>
    </message>
    <message>
        <source>plus anciens d&apos;abord</source>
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
        <source>Serveur d&apos;impression des feuilles de match de billard carambole.</source>
        <translation>Printserver voor wedstrijdbladen van carambolebiljart.</translation>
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
    <name>printserver::TserveurFrm</name>
    <message>
        <source>Impossible de lier le socket. L&apos;adresse et le port sont déjà en cours d&apos;utilisation.</source>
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
        <source>Continuer d&apos;écouter après chaque feuille : les feuilles de toutes les tables s&apos;ajoutent à la liste, à accepter ou rejeter une à une.</source>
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
</context>
<context>
    <name>scoring</name>
    <message>
        <source>Erreur</source>
        <translation>Fout</translation>
    </message>
    <message>
        <source>Impossible de lancer le programme &quot;%1&quot;.</source>
        <translation>Kan het programma &quot;%1&quot; niet starten.</translation>
    </message>
</context>
<context>
    <name>scoring::Archive</name>
    <message>
        <source>Le fichier historique :<byte value="xd"/>
%1<byte value="xd"/>
contient %2 lignes<byte value="xd"/>
après la compétition en cours faites en une copie et supprimez le de l&apos;emplacement actuel</source>
        <translation>Het archiefbestand:<byte value="xd"/>
%1<byte value="xd"/>
bevat %2 regels<byte value="xd"/>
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
        <source>ce n&apos;est pas un fichier de feuille</source>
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
        <source>Le fichier &quot;%1&quot; est illisible (%2).</source>
        <translation>Het bestand &quot;%1&quot; is onleesbaar (%2).</translation>
    </message>
    <message>
        <source>Impossible de renommer le fichier &quot;%1&quot;. %2</source>
        <translation>Kan het bestand &quot;%1&quot; niet hernoemen. %2</translation>
    </message>
</context>
<context>
    <name>scoring::SingleInstance</name>
    <message>
        <source>Avertissement</source>
        <translation>Waarschuwing</translation>
    </message>
    <message>
        <source>Scorvane est déjà ouvert sur ce dossier de données :<byte value="xd"/>
%1<byte value="xd"/>
Utilisez la fenêtre déjà ouverte : un second Scorvane effacerait les séries de l&apos;autre.</source>
        <translation>Scorvane is al geopend op deze gegevensmap:<byte value="xd"/>
%1<byte value="xd"/>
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
        <source>Sauvegarde : </source>
        <translation>Back-up: </translation>
    </message>
    <message>
        <source>Fin du match</source>
        <translation>Einde van de partij</translation>
    </message>
    <message>
        <source>Le match est terminé : « Nouveau match » pour en commencer un autre.</source>
        <translation>De partij is afgelopen: &quot;Nieuwe partij&quot; om een andere te beginnen.</translation>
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
        <source>&apos;%1&apos; n&apos;est pas un port correct</source>
        <translation>&apos;%1&apos; is geen geldige poort</translation>
    </message>
    <message>
        <source>Diffusion arrêtée : adresse « %1 » incorrecte</source>
        <translation>Uitzending gestopt: adres &quot;%1&quot; ongeldig</translation>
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
        <source><byte value="xd"/>
Il a été mis de côté sous le nom :<byte value="xd"/>
</source>
        <translation><byte value="xd"/>
Het is opzij gezet onder de naam:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Une nouvelle feuille est commencée.</source>
        <translation><byte value="xd"/>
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
        <source>Reprise d&apos;égalisation</source>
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
        <source>Vérifiez que la fenêtre de réception du serveur d&apos;impression est ouverte sur ce port.</source>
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
        <source>Hôte du serveur :</source>
        <translation>Server-host:</translation>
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
        <source>Scorvane, feuille de match de billard, écrit par l&apos;équipe Scorvane.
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
        <source>Feuille envoyée à %1, port %2 (%3 lignes)</source>
        <translation>Blad verzonden naar %1, poort %2 (%3 regels)</translation>
    </message>
</context>
</TS>
