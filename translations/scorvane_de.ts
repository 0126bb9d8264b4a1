<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="de" sourcelanguage="fr">
<context>
    <name>core</name>
    <message>
        <source>Impossible de créer le fichier "%1". %2</source>
        <translation>Die Datei „%1“ kann nicht erstellt werden. %2</translation>
    </message>
    <message>
        <source>Impossible d'ouvrir le fichier "%1". %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>Impossible d'écrire dans %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Impossible d'écrire dans %1. %2</source>
        <translation>In %1 kann nicht geschrieben werden. %2</translation>
    </message>
    <message>
        <source>'%1' n'est pas une valeur entière correcte</source>
        <translation>'%1' ist kein gültiger ganzzahliger Wert</translation>
    </message>
</context>
<context>
    <name>core::About</name>
    <message>
        <source>%1 version %2
%3

Licence : GPL-3.0-or-later
Qt %4</source>
        <translation>%1 Version %2
%3

Lizenz: GPL-3.0-or-later
Qt %4</translation>
    </message>
    <message>
        <source>À propos de %1</source>
        <translation>Über %1</translation>
    </message>
</context>
<context>
    <name>core::AtomicFile</name>
    <message>
        <source>Erreur d'écriture</source>
        <translation>Schreibfehler</translation>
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
        <translation>Unentschieden</translation>
    </message>
</context>
<context>
    <name>core::Language</name>
    <message>
        <source>Langue « %1 » sans traduction : le programme reste en français.</source>
        <translation>Keine Übersetzung für die Sprache „%1“: das Programm bleibt auf Französisch.</translation>
    </message>
    <message>
        <source>Langue de l'interface : fr, en, de ou nl (sinon celle du système).</source>
        <translation>Sprache der Oberfläche: fr, en, de oder nl (sonst die des Systems).</translation>
    </message>
</context>
<context>
    <name>core::Transfer</name>
    <message>
        <source>Longueur de ligne maximale dépassée.</source>
        <translation>Maximale Zeilenlänge überschritten.</translation>
    </message>
    <message>
        <source>Connexion refusée.</source>
        <translation>Verbindung abgelehnt.</translation>
    </message>
    <message>
        <source>Connexion réinitialisée par le correspondant.</source>
        <translation>Verbindung von der Gegenstelle zurückgesetzt.</translation>
    </message>
    <message>
        <source>Hôte non trouvé.</source>
        <translation>Host nicht gefunden.</translation>
    </message>
    <message>
        <source>Permission refusée.</source>
        <translation>Zugriff verweigert.</translation>
    </message>
    <message>
        <source>Aucun espace tampon disponible.</source>
        <translation>Kein Pufferspeicher verfügbar.</translation>
    </message>
    <message>
        <source>Délai de connexion dépassé.</source>
        <translation>Zeitüberschreitung der Verbindung.</translation>
    </message>
    <message>
        <source>Réseau inaccessible.</source>
        <translation>Netzwerk nicht erreichbar.</translation>
    </message>
    <message>
        <source>Adresse déjà utilisée.</source>
        <translation>Adresse wird bereits verwendet.</translation>
    </message>
    <message>
        <source>Adresse demandée non valide.</source>
        <translation>Angeforderte Adresse ungültig.</translation>
    </message>
    <message>
        <source>Opération non prise en charge.</source>
        <translation>Vorgang nicht unterstützt.</translation>
    </message>
    <message>
        <source>Erreur réseau inconnue.</source>
        <translation>Unbekannter Netzwerkfehler.</translation>
    </message>
    <message>
        <source>Erreur de socket n° %1<byte value="xd" />
%2</source>
        <translation>Socket-Fehler Nr. %1<byte value="xd" />
%2</translation>
    </message>
    <message>
        <source>Taille maximale de trame dépassée.</source>
        <translation>Maximale Rahmengröße überschritten.</translation>
    </message>
    <message>
        <source>Envoi impossible : la ligne %1 compte %2 octets, le serveur d'impression en accepte au plus %3 par ligne.</source>
        <translation>Senden unmöglich: Zeile %1 hat %2 Bytes, der Druckserver nimmt höchstens %3 pro Zeile an.</translation>
    </message>
    <message>
        <source>Envoi impossible : %1 lignes, le serveur d'impression en accepte au plus %2 par envoi.</source>
        <translation>Senden unmöglich: %1 Zeilen, der Druckserver nimmt höchstens %2 pro Sendung an.</translation>
    </message>
    <message>
        <source>Envoi impossible : %1 octets, le serveur d'impression en accepte au plus %2 par envoi.</source>
        <translation>Senden unmöglich: %1 Bytes, der Druckserver nimmt höchstens %2 pro Sendung an.</translation>
    </message>
    <message>
        <source>Connexion fermée par le correspondant.</source>
        <translation>Verbindung von der Gegenstelle geschlossen.</translation>
    </message>
    <message>
        <source>Délai de connexion.</source>
        <translation>Zeitüberschreitung beim Verbinden.</translation>
    </message>
    <message>
        <source>Délai d'envoi dépassé : le serveur d'impression ne lit plus les données envoyées.</source>
        <translation>Zeitüberschreitung beim Senden: der Druckserver liest die gesendeten Daten nicht mehr.</translation>
    </message>
</context>
<context>
    <name>discovery::TableList</name>
    <message>
        <source>présente</source>
        <translation>anwesend</translation>
    </message>
    <message>
        <source>absente</source>
        <translation>weg</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tisch</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>État</source>
        <translation>Zustand</translation>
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
        <translation type="unfinished">Der Ordner "%1" kann nicht angelegt werden.</translation>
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
        <translation type="unfinished">Spieler 1</translation>
    </message>
    <message>
        <source>Points</source>
        <translation type="unfinished">Punkte</translation>
    </message>
    <message>
        <source>Reprises</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Série</source>
        <translation type="unfinished">HS</translation>
    </message>
    <message>
        <source>Joueur 2</source>
        <translation type="unfinished">Spieler 2</translation>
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
        <translation type="unfinished">Spieler</translation>
    </message>
    <message>
        <source>Licence</source>
        <translation>Lizenz</translation>
    </message>
    <message>
        <source>Matchs</source>
        <translation type="unfinished">Spiele</translation>
    </message>
    <message>
        <source>Points de match</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Moyenne générale</source>
        <translation type="unfinished">Generaldurchschnitt</translation>
    </message>
    <message>
        <source>Meilleure série</source>
        <translation type="unfinished">Höchstserie</translation>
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
        <translation type="unfinished">Unentschieden</translation>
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
        <translation>Kein Tisch spielt.</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tisch</translation>
    </message>
    <message>
        <source>Points 1</source>
        <translation>Punkte 1</translation>
    </message>
    <message>
        <source>Points 2</source>
        <translation>Punkte 2</translation>
    </message>
    <message>
        <source>Série en cours</source>
        <translation>Laufende Serie</translation>
    </message>
    <message>
        <source>terminé</source>
        <translation>beendet</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Feuille de match de billard carambole, tenue à la table.</source>
        <translation>Spielbericht für Karambolage-Billard, am Tisch geführt.</translation>
    </message>
    <message>
        <source>Serveur d'impression des feuilles de match de billard carambole.</source>
        <translation>Druckserver für Spielberichte im Karambolage-Billard.</translation>
    </message>
    <message>
        <source>Écrit le rapport du dernier match de FICHIER dans SORTIE.pdf, sans fenêtre.</source>
        <translation>Schreibt den Bericht des letzten Spiels aus FICHIER nach SORTIE.pdf, ohne Fenster.</translation>
    </message>
    <message>
        <source>Feuille de match à ouvrir (ou à exporter avec --pdf).</source>
        <translation>Zu öffnender Spielbericht (oder mit --pdf zu exportieren).</translation>
    </message>
</context>
<context>
    <name>printserver</name>
    <message>
        <source>Aucune imprimante n'est installée.</source>
        <translation>Es ist kein Drucker installiert.</translation>
    </message>
    <message>
        <source>L'impression n'a pas pu commencer.</source>
        <translation>Der Druck konnte nicht beginnen.</translation>
    </message>
    <message>
        <source>Mémoire insuffisante : les matchs chargés sont trop nombreux pour les statistiques ou l'export. Rien n'a été écrit.</source>
        <translation>Nicht genug Speicher: zu viele Partien für die Statistik oder den Export geladen. Nichts wurde geschrieben.</translation>
    </message>
</context>
<context>
    <name>printserver::Batch</name>
    <message>
        <source>Exporte les matchs des FICHIERs en CSV (UTF-8) dans SORTIE.csv.</source>
        <translation>Exportiert die Spiele der FICHIERs als CSV (UTF-8) nach SORTIE.csv.</translation>
    </message>
    <message>
        <source>Avec --csv : une ligne par reprise.</source>
        <translation>Mit --csv: eine Zeile pro Aufnahme.</translation>
    </message>
    <message>
        <source>Avec --csv : le séparateur, « ; » (par défaut) ou « , ».</source>
        <translation>Mit --csv: das Trennzeichen, „;“ (Vorgabe) oder „,“.</translation>
    </message>
    <message>
        <source>Écrit le classement des joueurs des FICHIERs dans SORTIE.pdf.</source>
        <translation>Schreibt die Rangliste der Spieler der FICHIERs nach SORTIE.pdf.</translation>
    </message>
    <message>
        <source>Utilisation : ScorvanePrn --csv SORTIE.csv [--innings] [--separateur ;|,] FICHIER...
              ScorvanePrn --stats SORTIE.pdf FICHIER...</source>
        <translation>Aufruf: ScorvanePrn --csv SORTIE.csv [--innings] [--separateur ;|,] FICHIER...
        ScorvanePrn --stats SORTIE.pdf FICHIER...</translation>
    </message>
    <message>
        <source>Aucune feuille de match dans "%1".</source>
        <translation>Kein Spielbericht in „%1“.</translation>
    </message>
    <message>
        <source>Utilisation : ScorvanePrn --pdf SORTIE.pdf FICHIER</source>
        <translation>Aufruf: ScorvanePrn --pdf SORTIE.pdf FICHIER</translation>
    </message>
</context>
<context>
    <name>printserver::Inbox</name>
    <message>
        <source>Impossible de créer le dossier "%1".</source>
        <translation>Der Ordner "%1" kann nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>printserver::LeagueSide</name>
    <message>
        <source>Envoi à la ligue</source>
        <translation>Übermittlung an die Liga</translation>
    </message>
    <message>
        <source>État</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Ligue : %1, clé %2</source>
        <translation>Liga: %1, Schlüssel %2</translation>
    </message>
    <message>
        <source>envoyée</source>
        <translation>übermittelt</translation>
    </message>
    <message>
        <source>refusée : %1</source>
        <translation>abgelehnt: %1</translation>
    </message>
    <message>
        <source>en attente</source>
        <translation>wartet</translation>
    </message>
    <message>
        <source>en attente (%1)</source>
        <translation>wartet (%1)</translation>
    </message>
    <message>
        <source>Licence</source>
        <translation>Lizenz</translation>
    </message>
    <message>
        <source>Plusieurs joueurs de la ligue s'appellent « %1 ». Lequel a joué ?</source>
        <translation>Mehrere Spieler der Liga heißen „%1“. Welcher hat gespielt?</translation>
    </message>
    <message>
        <source>Aucun de ces joueurs (sans licence)</source>
        <translation>Keiner von ihnen (ohne Lizenz)</translation>
    </message>
</context>
<context>
    <name>printserver::PrnInstance</name>
    <message>
        <source>Avertissement</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>ScorvanePrn est déjà ouvert sur ce dossier de données :<byte value="xd" />
%1<byte value="xd" />
Utilisez la fenêtre déjà ouverte : un second ScorvanePrn effacerait les réglages de l'autre.</source>
        <translation>ScorvanePrn ist für diesen Datenordner bereits geöffnet:<byte value="xd" />
%1<byte value="xd" />
Verwenden Sie das bereits geöffnete Fenster: ein zweites ScorvanePrn würde die Einstellungen des anderen überschreiben.</translation>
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
        <translation>Zeile 1
Zeile 2

</translation>
    </message>
</context>
<context>
    <name>printserver::ReportLayout</name>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Reprises</source>
        <translation>Aufn.</translation>
    </message>
    <message>
        <source>Moyenne générale</source>
        <translation>Generaldurchschnitt</translation>
    </message>
    <message>
        <source>Meilleure série</source>
        <translation>Höchstserie</translation>
    </message>
    <message>
        <source>Match nul</source>
        <translation>Unentschieden</translation>
    </message>
    <message>
        <source>%1 gagne</source>
        <translation>%1 gewinnt</translation>
    </message>
    <message>
        <source>Arbitre</source>
        <translation>Schiedsrichter</translation>
    </message>
    <message>
        <source>série - total</source>
        <translation>Serie - Summe</translation>
    </message>
    <message>
        <source>page %1 / %2</source>
        <translation>Seite %1 / %2</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distanz</translation>
    </message>
    <message>
        <source>Discipline</source>
        <translation>Disziplin</translation>
    </message>
    <message>
        <source>Limite de reprises</source>
        <translation>Aufnahmebegrenzung</translation>
    </message>
    <message>
        <source>Match non terminé</source>
        <translation>Partie nicht beendet</translation>
    </message>
</context>
<context>
    <name>printserver::ReportPreview</name>
    <message>
        <source>Page entière</source>
        <translation>Ganze Seite</translation>
    </message>
    <message>
        <source>ajuster à la page</source>
        <translation>an die Seite anpassen</translation>
    </message>
    <message>
        <source>Largeur</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>ajuster à la largeur</source>
        <translation>an die Breite anpassen</translation>
    </message>
    <message>
        <source>zoom arrière (Ctrl+-)</source>
        <translation>verkleinern (Strg+-)</translation>
    </message>
    <message>
        <source>zoom avant (Ctrl++)</source>
        <translation>vergrößern (Strg++)</translation>
    </message>
    <message>
        <source>Taille réelle</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>taille réelle (Ctrl+0)</source>
        <translation>Originalgröße (Strg+0)</translation>
    </message>
    <message>
        <source>première page</source>
        <translation>erste Seite</translation>
    </message>
    <message>
        <source>page précédente (Page préc.)</source>
        <translation>vorherige Seite (Bild auf)</translation>
    </message>
    <message>
        <source>page suivante (Page suiv.)</source>
        <translation>nächste Seite (Bild ab)</translation>
    </message>
    <message>
        <source>dernière page</source>
        <translation>letzte Seite</translation>
    </message>
    <message>
        <source>page %1 / %2</source>
        <translation>Seite %1 / %2</translation>
    </message>
    <message>
        <source>Zoom arrière</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Zoom avant</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Première page</source>
        <translation>Erste Seite</translation>
    </message>
    <message>
        <source>Page précédente</source>
        <translation>Vorherige Seite</translation>
    </message>
    <message>
        <source>Page suivante</source>
        <translation>Nächste Seite</translation>
    </message>
    <message>
        <source>Dernière page</source>
        <translation>Letzte Seite</translation>
    </message>
    <message>
        <source>Autres boutons</source>
        <translation>Weitere Schaltflächen</translation>
    </message>
</context>
<context>
    <name>printserver::ScoreReport</name>
    <message>
        <source>Le document PDF n'a pas pu être écrit.</source>
        <translation>Das PDF-Dokument konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>printserver::SeasonModel</name>
    <message>
        <source>Joueur</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Matchs</source>
        <translation>Spiele</translation>
    </message>
    <message>
        <source>Gagnés</source>
        <translation>Gewonnen</translation>
    </message>
    <message>
        <source>Nuls</source>
        <translation>Unentschieden</translation>
    </message>
    <message>
        <source>Perdus</source>
        <translation>Verloren</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Reprises</source>
        <translation>Aufnahmen</translation>
    </message>
    <message>
        <source>Moyenne</source>
        <translation>Durchschnitt</translation>
    </message>
    <message>
        <source>Meilleure série</source>
        <translation>Höchstserie</translation>
    </message>
    <message>
        <source>Meilleure moyenne</source>
        <translation>Bester Durchschnitt</translation>
    </message>
</context>
<context>
    <name>printserver::StatsReport</name>
    <message>
        <source>Joueur</source>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Matchs</source>
        <translation>Spiele</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>N</source>
        <translation>U</translation>
    </message>
    <message>
        <source>P</source>
        <translation>V</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Reprises</source>
        <translation>Aufnahmen</translation>
    </message>
    <message>
        <source>Moyenne</source>
        <translation>Durchschnitt</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>HS</translation>
    </message>
    <message>
        <source>Meill. moy.</source>
        <translation>Bester GD</translation>
    </message>
    <message>
        <source>Statistiques, le %1</source>
        <translation>Statistik, %1</translation>
    </message>
    <message>
        <source>Statistiques des matchs du %1 au %2, le %3</source>
        <translation>Statistik der Partien vom %1 bis %2, erstellt am %3</translation>
    </message>
    <message>
        <source>G : gagnés, N : nuls, P : perdus, Série : meilleure série, Meill. moy. : meilleure moyenne d'un match</source>
        <translation>G: gewonnen, U: unentschieden, V: verloren, HS: höchste Serie, Bester GD: bester Durchschnitt einer Partie</translation>
    </message>
    <message>
        <source>Statistiques</source>
        <translation>Statistik</translation>
    </message>
</context>
<context>
    <name>printserver::TMainFrm</name>
    <message>
        <source>impression feuilles de match</source>
        <translation>Spielberichte drucken</translation>
    </message>
    <message>
        <source>ouvrir fichier</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>démarrer wifi</source>
        <translation>WLAN-Empfang starten</translation>
    </message>
    <message>
        <source>imprimer</source>
        <translation>drucken</translation>
    </message>
    <message>
        <source>exporter PDF</source>
        <translation>PDF exportieren</translation>
    </message>
    <message>
        <source>Titre :</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>sous titre :</source>
        <translation>Untertitel:</translation>
    </message>
    <message>
        <source>&amp;Fermer</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>À propos</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Rechercher un joueur ou une date</source>
        <translation>Spieler oder Datum suchen</translation>
    </message>
    <message>
        <source>ordre d'ouverture</source>
        <translation>wie geöffnet</translation>
    </message>
    <message>
        <source>plus récents d'abord</source>
        <translation>neueste zuerst</translation>
    </message>
    <message>
        <source>plus anciens d'abord</source>
        <translation>älteste zuerst</translation>
    </message>
    <message>
        <source>Ordre des matchs</source>
        <translation>Reihenfolge der Spiele</translation>
    </message>
    <message>
        <source>Statistiques</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Matchs</source>
        <translation>Spiele</translation>
    </message>
    <message>
        <source>Aperçu du rapport</source>
        <translation>Berichtsvorschau</translation>
    </message>
    <message>
        <source>Feuille complète</source>
        <translation>Vollständiger Bericht</translation>
    </message>
    <message>
        <source>date, résultat, moyennes, numéros de page et signatures</source>
        <translation>Datum, Ergebnis, Durchschnitte, Seitenzahlen und Unterschriften</translation>
    </message>
    <message>
        <source>feuille match (feuillematch.txt)</source>
        <translation>Spielbericht (feuillematch.txt)</translation>
    </message>
    <message>
        <source>tous fichiers (*)</source>
        <translation>alle Dateien (*)</translation>
    </message>
    <message>
        <source>Serveur d'impression des feuilles de match de billard carambole.</source>
        <translation>Druckserver für Spielberichte im Karambolage-Billard.</translation>
    </message>
    <message>
        <source>rafraîchir</source>
        <translation>aktualisieren</translation>
    </message>
    <message>
        <source>1 feuille reçue attend dans la liste de la réception continue, à accepter ou rejeter.</source>
        <translation>1 empfangenes Blatt wartet in der Liste des Dauerempfangs darauf, angenommen oder abgelehnt zu werden.</translation>
    </message>
    <message>
        <source>%1 feuilles reçues attendent dans la liste de la réception continue, à accepter ou rejeter.</source>
        <translation>%1 empfangene Blätter warten in der Liste des Dauerempfangs darauf, angenommen oder abgelehnt zu werden.</translation>
    </message>
    <message>
        <source>Elle sera encore dans la liste au prochain démarrage.</source>
        <translation>Es ist beim nächsten Start noch in der Liste.</translation>
    </message>
    <message>
        <source>Elles seront encore dans la liste au prochain démarrage.</source>
        <translation>Sie sind beim nächsten Start noch in der Liste.</translation>
    </message>
    <message>
        <source>Elle n'a pas pu être enregistrée : elle sera perdue.</source>
        <translation>Es konnte nicht gespeichert werden: es geht verloren.</translation>
    </message>
    <message>
        <source>L'une d'elles n'a pas pu être enregistrée : elle sera perdue.</source>
        <translation>Eines davon konnte nicht gespeichert werden: es geht verloren.</translation>
    </message>
    <message>
        <source>%1 d'entre elles n'ont pas pu être enregistrées : elles seront perdues.</source>
        <translation>%1 davon konnten nicht gespeichert werden: sie gehen verloren.</translation>
    </message>
    <message>
        <source>Quitter quand même ?</source>
        <translation>Trotzdem beenden?</translation>
    </message>
    <message>
        <source>Feuilles en attente</source>
        <translation>Wartende Blätter</translation>
    </message>
</context>
<context>
    <name>printserver::TStatsFrm</name>
    <message>
        <source>Statistiques</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Statistiques des joueurs</source>
        <translation>Spielerstatistik</translation>
    </message>
    <message>
        <source>Exporter CSV...</source>
        <translation>CSV exportieren...</translation>
    </message>
    <message>
        <source>Exporter PDF...</source>
        <translation>PDF exportieren...</translation>
    </message>
    <message>
        <source>Imprimer...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Exporter CSV</source>
        <translation>CSV exportieren</translation>
    </message>
    <message>
        <source>Une ligne par match</source>
        <translation>Eine Zeile pro Spiel</translation>
    </message>
    <message>
        <source>Une ligne par reprise</source>
        <translation>Eine Zeile pro Aufnahme</translation>
    </message>
    <message>
        <source>Lignes</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>Séparateur</source>
        <translation>Trennzeichen</translation>
    </message>
    <message>
        <source>Exporter PDF</source>
        <translation>PDF exportieren</translation>
    </message>
</context>
<context>
    <name>printserver::TablesPanel</name>
    <message>
        <source>Tables vues :</source>
        <translation>Gesehene Tische:</translation>
    </message>
    <message>
        <source>Tables vues</source>
        <translation>Gesehene Tische</translation>
    </message>
</context>
<context>
    <name>printserver::TserveurFrm</name>
    <message>
        <source>Impossible de lier le socket. L'adresse et le port sont déjà en cours d'utilisation.</source>
        <translation>Socket kann nicht gebunden werden. Adresse und Port werden bereits verwendet.</translation>
    </message>
    <message>
        <source>Impossible de lier le socket. Permission refusée.</source>
        <translation>Socket kann nicht gebunden werden. Zugriff verweigert.</translation>
    </message>
    <message>
        <source>Impossible de lier le socket.</source>
        <translation>Socket kann nicht gebunden werden.</translation>
    </message>
    <message>
        <source>Host :</source>
        <translation>Host:</translation>
    </message>
    <message>
        <source>Port :</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Réception continue</source>
        <translation>Dauerempfang</translation>
    </message>
    <message>
        <source>Continuer d'écouter après chaque feuille : les feuilles de toutes les tables s'ajoutent à la liste, à accepter ou rejeter une à une.</source>
        <translation>Nach jedem Bericht weiter empfangen: die Berichte aller Tische kommen in die Liste und werden einzeln angenommen oder abgelehnt.</translation>
    </message>
    <message>
        <source>Accepter</source>
        <translation>Annehmen</translation>
    </message>
    <message>
        <source>Rejeter</source>
        <translation>Ablehnen</translation>
    </message>
    <message>
        <source>(aucun match)</source>
        <translation>(kein Spiel)</translation>
    </message>
    <message>
        <source>%1 – %2, %3 reprise%4</source>
        <translation>%1 – %2, %3 Aufnahme%4</translation>
    </message>
    <message>
        <source>s</source>
        <comment>plural ending of reprise</comment>
        <translation>n</translation>
    </message>
    <message>
        <source> (+%1 matchs)</source>
        <translation> (+%1 Spiele)</translation>
    </message>
    <message>
        <source>écoute réseau active</source>
        <translation>Netzwerkempfang aktiv</translation>
    </message>
    <message>
        <source>écoute réseau inactive</source>
        <translation>Netzwerkempfang inaktiv</translation>
    </message>
    <message>
        <source>Lignes reçues</source>
        <translation>Empfangene Zeilen</translation>
    </message>
    <message>
        <source>Feuilles reçues</source>
        <translation>Empfangene Berichte</translation>
    </message>
    <message>
        <source>Liste pleine : les tables qui envoient une feuille reçoivent une erreur. Acceptez ou rejetez des feuilles pour en recevoir d'autres.</source>
        <translation>Liste voll: Tische, die ein Blatt senden, erhalten einen Fehler. Nehmen Sie Blätter an oder lehnen Sie sie ab, um weitere zu empfangen.</translation>
    </message>
    <message>
        <source>(non enregistrée : %1)</source>
        <comment>a received sheet that could not be written to disk</comment>
        <translation>(nicht gespeichert: %1)</translation>
    </message>
</context>
<context>
    <name>scoring</name>
    <message>
        <source>Impossible de lancer le programme "%1".</source>
        <translation>Das Programm „%1“ kann nicht gestartet werden.</translation>
    </message>
</context>
<context>
    <name>scoring::Archive</name>
    <message>
        <source>Le fichier historique :<byte value="xd" />
%1<byte value="xd" />
contient %2 lignes<byte value="xd" />
après la compétition en cours faites en une copie et supprimez le de l'emplacement actuel</source>
        <translation>Die Archivdatei:<byte value="xd" />
%1<byte value="xd" />
enthält %2 Zeilen<byte value="xd" />
nach dem laufenden Wettbewerb eine Kopie davon anlegen und sie von ihrem jetzigen Ort entfernen</translation>
    </message>
</context>
<context>
    <name>scoring::InningsModel</name>
    <message>
        <source>Reprise</source>
        <translation>Aufn.</translation>
    </message>
    <message>
        <source>Pts1</source>
        <translation>Pkt. 1</translation>
    </message>
    <message>
        <source>Pts2</source>
        <translation>Pkt. 2</translation>
    </message>
</context>
<context>
    <name>scoring::LiveFeed</name>
    <message>
        <source>Moy.</source>
        <translation>Schn.</translation>
    </message>
    <message>
        <source>Moyenne</source>
        <translation>Durchschnitt</translation>
    </message>
    <message>
        <source>Série max</source>
        <translation>Höchstserie</translation>
    </message>
    <message>
        <source>Dernière série</source>
        <translation>Letzte Serie</translation>
    </message>
    <message>
        <source>Reste</source>
        <translation>Rest</translation>
    </message>
    <message>
        <source>Temps</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Reprise</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>sur %1</source>
        <translation>von %1</translation>
    </message>
    <message>
        <source>Ext.</source>
        <translation>Verl.</translation>
    </message>
    <message>
        <source>%1 gagne</source>
        <translation>%1 gewinnt</translation>
    </message>
    <message>
        <source>Match nul</source>
        <translation>Unentschieden</translation>
    </message>
    <message>
        <source>fr</source>
        <comment>the language's code (en, de, nl) for the live pages' lang attribute</comment>
        <translation>de</translation>
    </message>
</context>
<context>
    <name>scoring::MatchRules</name>
    <message>
        <source>%1 gagne</source>
        <translation>%1 gewinnt</translation>
    </message>
    <message>
        <source>Match nul</source>
        <translation>Unentschieden</translation>
    </message>
    <message>
        <source>
%1 : %2 points en %3 reprises, moyenne %4</source>
        <translation>
%1: %2 Punkte in %3 Aufnahmen, Durchschnitt %4</translation>
    </message>
    <message>
        <source>
%1 : %2 points en %3 reprise, moyenne %4</source>
        <translation>
%1: %2 Punkte in %3 Aufnahme, Durchschnitt %4</translation>
    </message>
</context>
<context>
    <name>scoring::PrintServerPicker</name>
    <message>
        <source>Serveurs d'impression trouvés</source>
        <translation>Gefundene Druckserver</translation>
    </message>
    <message>
        <source>Serveurs trouvés</source>
        <translation>Gefundene Server</translation>
    </message>
</context>
<context>
    <name>scoring::RemoteBinding</name>
    <message>
        <source>Match terminé</source>
        <translation>Partie beendet</translation>
    </message>
    <message>
        <source>Pas d'extension possible</source>
        <translation>Keine Verlängerung möglich</translation>
    </message>
</context>
<context>
    <name>scoring::RemotePanel</name>
    <message>
        <source>Oublier les téléphones</source>
        <translation>Telefone vergessen</translation>
    </message>
    <message>
        <source>Pas de réseau local pour les téléphones</source>
        <translation>Kein lokales Netz für die Telefone</translation>
    </message>
    <message>
        <source>Téléphones connectés : %1</source>
        <translation>Verbundene Telefone: %1</translation>
    </message>
</context>
<context>
    <name>scoring::RemoteServer</name>
    <message>
        <source>Télécommande</source>
        <translation>Fernbedienung</translation>
    </message>
    <message>
        <source>Code affiché sur la table</source>
        <translation>Am Tisch angezeigter Code</translation>
    </message>
    <message>
        <source>Associer</source>
        <translation>Koppeln</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Chrono</source>
        <translation>Uhr</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Verlängerung</translation>
    </message>
    <message>
        <source>Connecté</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Connexion...</source>
        <translation>Verbinden...</translation>
    </message>
    <message>
        <source>Connexion perdue, nouvel essai...</source>
        <translation>Verbindung verloren, neuer Versuch...</translation>
    </message>
    <message>
        <source>Connexion rétablie</source>
        <translation>Verbindung wiederhergestellt</translation>
    </message>
    <message>
        <source>Code refusé</source>
        <translation>Code abgelehnt</translation>
    </message>
    <message>
        <source>Trop d'essais : attendez une minute</source>
        <translation>Zu viele Versuche: eine Minute warten</translation>
    </message>
    <message>
        <source>Déjà 4 téléphones associés</source>
        <translation>Bereits 4 Telefone gekoppelt</translation>
    </message>
    <message>
        <source>Téléphone oublié : entrez le nouveau code</source>
        <translation>Telefon vergessen: neuen Code eingeben</translation>
    </message>
    <message>
        <source>refusé : %1</source>
        <translation>abgelehnt: %1</translation>
    </message>
</context>
<context>
    <name>scoring::ScreenAwake</name>
    <message>
        <source>Match en cours</source>
        <translation>Spiel läuft</translation>
    </message>
</context>
<context>
    <name>scoring::SheetBin</name>
    <message>
        <source>fichier tronqué</source>
        <translation>abgeschnittene Datei</translation>
    </message>
    <message>
        <source>données en trop</source>
        <translation>überzählige Daten</translation>
    </message>
    <message>
        <source>ligne invalide</source>
        <translation>ungültige Zeile</translation>
    </message>
    <message>
        <source>ce n'est pas un fichier de feuille</source>
        <translation>keine Spielberichtsdatei</translation>
    </message>
    <message>
        <source>version %1 inconnue</source>
        <translation>unbekannte Version %1</translation>
    </message>
    <message>
        <source>en-tête invalide</source>
        <translation>ungültiger Kopf</translation>
    </message>
    <message>
        <source>somme de contrôle incorrecte</source>
        <translation>falsche Prüfsumme</translation>
    </message>
    <message>
        <source>Le fichier "%1" est illisible (%2).</source>
        <translation>Die Datei „%1“ ist unlesbar (%2).</translation>
    </message>
    <message>
        <source>Impossible de renommer le fichier "%1". %2</source>
        <translation>Die Datei „%1“ kann nicht umbenannt werden. %2</translation>
    </message>
</context>
<context>
    <name>scoring::SingleInstance</name>
    <message>
        <source>Avertissement</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Scorvane est déjà ouvert sur ce dossier de données :<byte value="xd" />
%1<byte value="xd" />
Utilisez la fenêtre déjà ouverte : un second Scorvane effacerait les séries de l'autre.</source>
        <translation>Scorvane ist für diesen Datenordner bereits geöffnet:<byte value="xd" />
%1<byte value="xd" />
Verwenden Sie das offene Fenster: ein zweites Scorvane würde die Serien des anderen löschen.</translation>
    </message>
</context>
<context>
    <name>scoring::SpectatorWindow</name>
    <message>
        <source>Scorvane — écran public</source>
        <translation>Scorvane — Publikumsanzeige</translation>
    </message>
    <message>
        <source>ext. %1</source>
        <translation>Verl. %1</translation>
    </message>
</context>
<context>
    <name>scoring::TMainFrm</name>
    <message>
        <source>Fin du match</source>
        <translation>Spielende</translation>
    </message>
    <message>
        <source>Le match est terminé : « Nouveau match » pour en commencer un autre.</source>
        <translation>Das Spiel ist beendet: „Neues Spiel“, um ein weiteres zu beginnen.</translation>
    </message>
    <message>
        <source>Informations</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Effacer les données actuelles ?</source>
        <translation>Die aktuellen Daten löschen?</translation>
    </message>
    <message>
        <source>Confirmer</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Remettre à zéro le chrono en cours</source>
        <translation>Die laufende Uhr zurücksetzen</translation>
    </message>
    <message>
        <source>Modifier la durée</source>
        <translation>Zeit ändern</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>secondes</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Saisir le nom du joueur</source>
        <translation>Namen des Spielers eingeben</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Écran public</source>
        <translation>Publikumsanzeige</translation>
    </message>
    <message>
        <source>Tableau de marque pour la salle, sur un autre écran</source>
        <translation>Anzeigetafel für den Saal, auf einem anderen Bildschirm</translation>
    </message>
    <message>
        <source>Diffusion du score</source>
        <translation>Übertragung des Spielstands</translation>
    </message>
    <message>
        <source>Adresse :</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Port (0 : arrêt) :</source>
        <translation>Port (0: aus):</translation>
    </message>
    <message>
        <source>Appliquer</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>'%1' n'est pas un port correct</source>
        <translation>'%1' ist kein gültiger Port</translation>
    </message>
    <message>
        <source>Diffusion arrêtée : adresse « %1 » incorrecte</source>
        <translation>Übertragung angehalten: Adresse „%1“ ungültig</translation>
    </message>
    <message>
        <source>Diffusion arrêtée : %1</source>
        <translation>Übertragung angehalten: %1</translation>
    </message>
    <message>
        <source>Diffusion arrêtée</source>
        <translation>Übertragung angehalten</translation>
    </message>
    <message>
        <source>Diffusion en service, %1 écran(s) connecté(s)</source>
        <translation>Übertragung läuft, %1 Bildschirm(e) verbunden</translation>
    </message>
    <message>
        <source>OBS (source navigateur) : %1/overlay
Téléviseur : %1/tableau
Données : %1/score.json</source>
        <translation>OBS (Browserquelle): %1/overlay
Fernseher: %1/tableau
Daten: %1/score.json</translation>
    </message>
    <message>
        <source>Avertissement</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source><byte value="xd" />
Il a été mis de côté sous le nom :<byte value="xd" />
</source>
        <translation><byte value="xd" />
Sie wurde unter folgendem Namen beiseitegelegt:<byte value="xd" />
</translation>
    </message>
    <message>
        <source><byte value="xd" />
Une nouvelle feuille est commencée.</source>
        <translation><byte value="xd" />
Ein neuer Spielbericht wird begonnen.</translation>
    </message>
    <message>
        <source>Plus 1 (%1)</source>
        <translation>Plus 1 (%1)</translation>
    </message>
    <message>
        <source>Moins 1 (%1)</source>
        <translation>Minus 1 (%1)</translation>
    </message>
    <message>
        <source>OK (%1)</source>
        <translation>OK (%1)</translation>
    </message>
    <message>
        <source>Chrono (%1)</source>
        <translation>Uhr (%1)</translation>
    </message>
    <message>
        <source>Vous devez sélectionner une action et une touche de code non nul sur la télécommande</source>
        <translation>Sie müssen eine Aktion und eine Taste mit einem Code ungleich null auf der Fernbedienung wählen</translation>
    </message>
    <message>
        <source>Libre</source>
        <translation>Freie Partie</translation>
    </message>
    <message>
        <source>Bande</source>
        <translation>Einband</translation>
    </message>
    <message>
        <source>3 bandes</source>
        <translation>Dreiband</translation>
    </message>
    <message>
        <source>Cadre</source>
        <translation>Cadre</translation>
    </message>
    <message>
        <source>Règles du match…</source>
        <translation>Spielregeln…</translation>
    </message>
    <message>
        <source>reste %1</source>
        <translation>noch %1</translation>
    </message>
    <message>
        <source>reste %1 rep.</source>
        <translation>noch %1 Aufn.</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>Spiel</translation>
    </message>
    <message>
        <source>Personnalisé</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>aucune</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Reprise d'égalisation</source>
        <translation>Nachstoß</translation>
    </message>
    <message>
        <source>Discipline :</source>
        <translation>Disziplin:</translation>
    </message>
    <message>
        <source>Distance %1 :</source>
        <translation>Distanz %1:</translation>
    </message>
    <message>
        <source>Limite de reprises :</source>
        <translation>Aufnahmebegrenzung:</translation>
    </message>
    <message>
        <source>Vérifiez que la fenêtre de réception du serveur d'impression est ouverte sur ce port.</source>
        <translation>Prüfen Sie, ob das Empfangsfenster des Druckservers auf diesem Port geöffnet ist.</translation>
    </message>
    <message>
        <source>Reprises de la feuille en cours</source>
        <translation>Aufnahmen des laufenden Spiels</translation>
    </message>
    <message>
        <source>supprimer reprise</source>
        <translation>Aufnahme löschen</translation>
    </message>
    <message>
        <source>Envoi feuille sur réseau wifi</source>
        <translation>Bericht über WLAN senden</translation>
    </message>
    <message>
        <source>Port écoute :</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>feuille en cours</source>
        <translation>laufendes Spiel</translation>
    </message>
    <message>
        <source>archives</source>
        <translation>Archiv</translation>
    </message>
    <message>
        <source>Envoyer ...</source>
        <translation>Senden ...</translation>
    </message>
    <message>
        <source>Supprimer la reprise %1 ?</source>
        <translation>Aufnahme %1 löschen?</translation>
    </message>
    <message>
        <source>Feuille en cours vide</source>
        <translation>Laufendes Spiel leer</translation>
    </message>
    <message>
        <source>Aucune archive disponible</source>
        <translation>Kein Archiv vorhanden</translation>
    </message>
    <message>
        <source>La feuille en cours est vide</source>
        <translation>Das laufende Spiel ist leer</translation>
    </message>
    <message>
        <source>Affichage</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>Utilitaires</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Nouveau match</source>
        <translation>Neues Spiel</translation>
    </message>
    <message>
        <source>Imprimer la feuille</source>
        <translation>Spielbericht drucken</translation>
    </message>
    <message>
        <source>Chrono et temps des joueurs</source>
        <translation>Uhr und Spielzeit der Spieler</translation>
    </message>
    <message>
        <source>Chrono</source>
        <translation>Uhr</translation>
    </message>
    <message>
        <source>Tableau de marque</source>
        <translation>Anzeigetafel</translation>
    </message>
    <message>
        <source>Outils</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Joueur 1</source>
        <translation>Spieler 1</translation>
    </message>
    <message>
        <source>Joueur 2</source>
        <translation>Spieler 2</translation>
    </message>
    <message>
        <source>pause du chrono</source>
        <translation>Uhr anhalten</translation>
    </message>
    <message>
        <source>relancer le chrono</source>
        <translation>Uhr weiterlaufen lassen</translation>
    </message>
    <message>
        <source>moins 1</source>
        <translation>minus 1</translation>
    </message>
    <message>
        <source>plus 1</source>
        <translation>plus 1</translation>
    </message>
    <message>
        <source>valider la série</source>
        <translation>Serie bestätigen</translation>
    </message>
    <message>
        <source>Scorvane, feuille de match de billard, écrit par l'équipe Scorvane.
Ce programme est utilisé à vos propres risques et sous votre seule responsabilité.</source>
        <translation>Scorvane, Billard-Spielbericht, geschrieben vom Scorvane-Team.
Die Verwendung dieses Programms erfolgt auf eigene Gefahr und in alleiniger Verantwortung.</translation>
    </message>
    <message>
        <source>Télécommande :</source>
        <translation>Fernbedienung:</translation>
    </message>
    <message>
        <source>Action (code)</source>
        <translation>Aktion (Code)</translation>
    </message>
    <message>
        <source>Test touche</source>
        <translation>Tastentest</translation>
    </message>
    <message>
        <source>Affecter touche</source>
        <translation>Taste zuweisen</translation>
    </message>
    <message>
        <source>À propos</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Feuille de match de billard carambole, tenue à la table.</source>
        <translation>Spielbericht für Karambolage-Billard, am Tisch geführt.</translation>
    </message>
    <message>
        <source>Nouveau match ; la flèche : règles du match</source>
        <translation>Neues Spiel; der Pfeil: Spielregeln</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Verlängerung</translation>
    </message>
    <message>
        <source>Extension : le temps du coup en cours est prolongé</source>
        <translation>Verlängerung: der laufende Stoß bekommt mehr Zeit</translation>
    </message>
    <message>
        <source>Extensions restantes du joueur 1</source>
        <translation>Verbleibende Verlängerungen von Spieler 1</translation>
    </message>
    <message>
        <source>Extensions restantes du joueur 2</source>
        <translation>Verbleibende Verlängerungen von Spieler 2</translation>
    </message>
    <message>
        <source>Extension (%1)</source>
        <translation>Verlängerung (%1)</translation>
    </message>
    <message>
        <source>+%1 s</source>
        <translation>+%1 s</translation>
    </message>
    <message>
        <source>ext. %1</source>
        <translation>Verl. %1</translation>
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
        <translation type="unfinished" />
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
        <translation>Blatt an %1, Port %2 gesendet (%3 Zeilen)</translation>
    </message>
    <message>
        <source>Backup : </source>
        <translation>Sicherung: </translation>
    </message>
    <message>
        <source>Host serveur :</source>
        <translation>Server-Host:</translation>
    </message>
    <message>
        <source>Une fenêtre est ouverte sur la table</source>
        <translation>Am Tisch ist ein Fenster geöffnet</translation>
    </message>
    <message>
        <source>Téléphone associé</source>
        <translation>Telefon verbunden</translation>
    </message>
</context>
<context>
    <name>widgets</name>
    <message>
        <source>Erreur</source>
        <translation>Fehler</translation>
    </message>
</context>
</TS>