<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>core</name>
    <message>
        <source>Impossible de créer le fichier "%1". %2</source>
        <translation>Cannot create the file "%1". %2</translation>
    </message>
    <message>
        <source>Impossible d'ouvrir le fichier "%1". %2</source>
        <translation>Cannot open the file "%1". %2</translation>
    </message>
    <message>
        <source>Impossible d'écrire dans %1</source>
        <translation>Cannot write to %1</translation>
    </message>
    <message>
        <source>Impossible d'écrire dans %1. %2</source>
        <translation>Cannot write to %1. %2</translation>
    </message>
    <message>
        <source>'%1' n'est pas une valeur entière correcte</source>
        <translation>'%1' is not a valid integer value</translation>
    </message>
</context>
<context>
    <name>core::About</name>
    <message>
        <source>%1 version %2
%3

Licence : GPL-3.0-or-later
Qt %4</source>
        <translation>%1 version %2
%3

Licence: GPL-3.0-or-later
Qt %4</translation>
    </message>
    <message>
        <source>À propos de %1</source>
        <translation>About %1</translation>
    </message>
</context>
<context>
    <name>core::AtomicFile</name>
    <message>
        <source>Erreur d'écriture</source>
        <translation>Write error</translation>
    </message>
</context>
<context>
    <name>core::CommandLine</name>
    <message>
        <source>Argument inattendu : « %1 » (le programme ne prend aucun fichier).</source>
        <translation>Unexpected argument: "%1" (the program takes no file).</translation>
    </message>
    <message>
        <source>Argument en trop : « %1 ».</source>
        <translation>Extra argument: "%1".</translation>
    </message>
    <message>
        <source>%1 : aucun écran (DISPLAY n'est pas défini) ; lancez-le dans une session graphique.</source>
        <translation>%1: no display (DISPLAY is not set); start it in a graphical session.</translation>
    </message>
    <message>
        <source>%1 : impossible d'ouvrir l'écran ; lancez-le dans une session graphique.</source>
        <translation>%1: cannot open the display; start it in a graphical session.</translation>
    </message>
</context>
<context>
    <name>core::CsvExport</name>
    <message>
        <source>Match nul</source>
        <translation>Draw</translation>
    </message>
</context>
<context>
    <name>core::Language</name>
    <message>
        <source>Langue « %1 » sans traduction : le programme reste en français.</source>
        <translation>No translation for language "%1": the program stays in French.</translation>
    </message>
    <message>
        <source>Langue de l'interface : fr, en, de ou nl (sinon celle du système).</source>
        <translation>Language of the interface: fr, en, de or nl (otherwise the system's).</translation>
    </message>
</context>
<context>
    <name>core::Transfer</name>
    <message>
        <source>Longueur de ligne maximale dépassée.</source>
        <translation>Maximum line length exceeded.</translation>
    </message>
    <message>
        <source>Connexion refusée.</source>
        <translation>Connection refused.</translation>
    </message>
    <message>
        <source>Connexion réinitialisée par le correspondant.</source>
        <translation>Connection reset by peer.</translation>
    </message>
    <message>
        <source>Hôte non trouvé.</source>
        <translation>Host not found.</translation>
    </message>
    <message>
        <source>Permission refusée.</source>
        <translation>Permission denied.</translation>
    </message>
    <message>
        <source>Aucun espace tampon disponible.</source>
        <translation>No buffer space available.</translation>
    </message>
    <message>
        <source>Délai de connexion dépassé.</source>
        <translation>Connection timed out.</translation>
    </message>
    <message>
        <source>Réseau inaccessible.</source>
        <translation>Network is unreachable.</translation>
    </message>
    <message>
        <source>Adresse déjà utilisée.</source>
        <translation>Address already in use.</translation>
    </message>
    <message>
        <source>Adresse demandée non valide.</source>
        <translation>Requested address is not valid.</translation>
    </message>
    <message>
        <source>Opération non prise en charge.</source>
        <translation>Operation not supported.</translation>
    </message>
    <message>
        <source>Erreur réseau inconnue.</source>
        <translation>Unknown network error.</translation>
    </message>
    <message>
        <source>Erreur de socket n° %1<byte value="xd" />
%2</source>
        <translation>Socket error no. %1<byte value="xd" />
%2</translation>
    </message>
    <message>
        <source>Taille maximale de trame dépassée.</source>
        <translation>Maximum frame size exceeded.</translation>
    </message>
    <message>
        <source>Envoi impossible : la ligne %1 compte %2 octets, le serveur d'impression en accepte au plus %3 par ligne.</source>
        <translation>Cannot send: line %1 has %2 bytes, the print server accepts at most %3 per line.</translation>
    </message>
    <message>
        <source>Envoi impossible : %1 lignes, le serveur d'impression en accepte au plus %2 par envoi.</source>
        <translation>Cannot send: %1 lines, the print server accepts at most %2 per sending.</translation>
    </message>
    <message>
        <source>Envoi impossible : %1 octets, le serveur d'impression en accepte au plus %2 par envoi.</source>
        <translation>Cannot send: %1 bytes, the print server accepts at most %2 per sending.</translation>
    </message>
    <message>
        <source>Connexion fermée par le correspondant.</source>
        <translation>Connection closed by peer.</translation>
    </message>
    <message>
        <source>Délai de connexion.</source>
        <translation>Connection timeout.</translation>
    </message>
    <message>
        <source>Délai d'envoi dépassé : le serveur d'impression ne lit plus les données envoyées.</source>
        <translation>Send timed out: the print server no longer reads the data sent.</translation>
    </message>
</context>
<context>
    <name>discovery::TableList</name>
    <message>
        <source>présente</source>
        <translation>present</translation>
    </message>
    <message>
        <source>absente</source>
        <translation>gone</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>État</source>
        <translation>State</translation>
    </message>
</context>
<context>
    <name>league</name>
    <message>
        <source>Le fichier CSV est vide.</source>
        <translation>The CSV file is empty.</translation>
    </message>
    <message>
        <source>La colonne "%1" manque dans l'en-tête.</source>
        <translation>The column "%1" is missing from the header.</translation>
    </message>
    <message>
        <source>Ligne %1 : %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>Guillemet non fermé dans le fichier CSV.</source>
        <translation>Unclosed quote in the CSV file.</translation>
    </message>
    <message>
        <source>licence ou nom vide.</source>
        <translation>empty licence or name.</translation>
    </message>
    <message>
        <source>club "%1" inconnu.</source>
        <translation>unknown club "%1".</translation>
    </message>
    <message>
        <source>compétition inconnue.</source>
        <translation>unknown competition.</translation>
    </message>
    <message>
        <source>licence "%1" inconnue.</source>
        <translation>unknown licence "%1".</translation>
    </message>
    <message>
        <source>numéro de partie incorrect.</source>
        <translation>invalid game number.</translation>
    </message>
    <message>
        <source>Valeur incorrecte pour --%1 : %2</source>
        <translation>Invalid value for --%1: %2</translation>
    </message>
    <message>
        <source>Saison et compétition attendues.</source>
        <translation>Season and competition expected.</translation>
    </message>
    <message>
        <source>La compétition "%1" de la saison "%2" n'existe pas.</source>
        <translation>The competition "%1" of the season "%2" does not exist.</translation>
    </message>
    <message>
        <source>Adresse d'écoute incorrecte : attendu ADRESSE:PORT.</source>
        <translation>Invalid listening address: expected ADDRESS:PORT.</translation>
    </message>
    <message>
        <source>La clé d'administration doit compter au moins 32 caractères.</source>
        <translation>The admin key must have at least 32 characters.</translation>
    </message>
    <message>
        <source>Impossible d'écouter sur %1 : %2</source>
        <translation>Cannot listen on %1: %2</translation>
    </message>
    <message>
        <source>Serveur de la ligue à l'écoute sur http://%1:%2/</source>
        <translation>League server listening on http://%1:%2/</translation>
    </message>
    <message>
        <source>Commande attendue : init, club, season, competition, import, export ou serve (voir --help).</source>
        <translation>Command expected: init, club, season, competition, import, export or serve (see --help).</translation>
    </message>
    <message>
        <source>Base de la ligue prête (version %1, %2 migration(s) appliquée(s)).</source>
        <translation>League database ready (version %1, %2 migration(s) applied).</translation>
    </message>
    <message>
        <source>Club "%1" ajouté ; sa clé, affichée cette seule fois :</source>
        <translation>Club "%1" added; its key, shown this one time only:</translation>
    </message>
    <message>
        <source>Saison "%1" ajoutée.</source>
        <translation>Season "%1" added.</translation>
    </message>
    <message>
        <source>--points attend trois nombres : VICTOIRE,NUL,DÉFAITE.</source>
        <translation>--points expects three numbers: WIN,DRAW,LOSS.</translation>
    </message>
    <message>
        <source>Compétition "%1" ajoutée (numéro %2).</source>
        <translation>Competition "%1" added (number %2).</translation>
    </message>
    <message>
        <source>%1 ligne(s) importée(s).</source>
        <translation>%1 line(s) imported.</translation>
    </message>
    <message>
        <source>Export attendu : german-csv SAISON COMPÉTITION FICHIER, french-json SAISON COMPÉTITION FICHIER ou csv FICHIER.</source>
        <translation>Export expected: german-csv SEASON COMPETITION FILE, french-json SEASON COMPETITION FILE or csv FILE.</translation>
    </message>
    <message>
        <source>Export écrit dans %1.</source>
        <translation>Export written to %1.</translation>
    </message>
    <message>
        <source>serve attend --listen ADRESSE:PORT.</source>
        <translation>serve expects --listen ADDRESS:PORT.</translation>
    </message>
    <message>
        <source>Commande inconnue ou incomplète : %1</source>
        <translation>Unknown or incomplete command: %1</translation>
    </message>
    <message>
        <source>Serveur de ligue : clubs, joueurs, résultats et classements.</source>
        <translation>League server: clubs, players, results and standings.</translation>
    </message>
    <message>
        <source>Dossier des données (base SQLite par défaut).</source>
        <translation>Data folder (SQLite database by default).</translation>
    </message>
    <message>
        <source>Base PostgreSQL : postgresql://UTILISATEUR@HÔTE:PORT/NOM.</source>
        <translation>PostgreSQL database: postgresql://USER@HOST:PORT/NAME.</translation>
    </message>
    <message>
        <source>serve : adresse et port d'écoute.</source>
        <translation>serve: listening address and port.</translation>
    </message>
    <message>
        <source>serve : fichier de la clé d'administration (routes d'administration).</source>
        <translation>serve: file holding the admin key (admin routes).</translation>
    </message>
    <message>
        <source>serve : connexions simultanées au plus.</source>
        <translation>serve: most simultaneous connections.</translation>
    </message>
    <message>
        <source>serve : taille d'une requête au plus.</source>
        <translation>serve: largest request size.</translation>
    </message>
    <message>
        <source>competition add : discipline.</source>
        <translation>competition add: discipline.</translation>
    </message>
    <message>
        <source>competition add : distance (0 : selon la formule).</source>
        <translation>competition add: distance (0: by the formula).</translation>
    </message>
    <message>
        <source>competition add : limite de reprises.</source>
        <translation>competition add: innings limit.</translation>
    </message>
    <message>
        <source>competition add : points de match (défaut 2,1,0).</source>
        <translation>competition add: match points (default 2,1,0).</translation>
    </message>
    <message>
        <source>init | club add NOM | club list | season add NOM | competition add SAISON NOM | import players|fixtures FICHIER | export german-csv|french-json SAISON COMPÉTITION FICHIER | export csv FICHIER | serve --listen ADRESSE:PORT</source>
        <translation>init | club add NAME | club list | season add NAME | competition add SEASON NAME | import players|fixtures FILE | export german-csv|french-json SEASON COMPETITION FILE | export csv FILE | serve --listen ADDRESS:PORT</translation>
    </message>
    <message>
        <source>Erreur de la base de données : %1</source>
        <translation>Database error: %1</translation>
    </message>
    <message>
        <source>Impossible de créer le dossier "%1".</source>
        <translation>Cannot create the folder "%1".</translation>
    </message>
    <message>
        <source>Adresse de base de données incorrecte : attendu postgresql://UTILISATEUR@HÔTE:PORT/NOM.</source>
        <translation>Invalid database address: expected postgresql://USER@HOST:PORT/NAME.</translation>
    </message>
    <message>
        <source>Pas de mot de passe dans l'adresse de la base de données : utilisez PGPASSWORD ou ~/.pgpass.</source>
        <translation>No password in the database address: use PGPASSWORD or ~/.pgpass.</translation>
    </message>
    <message>
        <source>Mode TLS inconnu : %1</source>
        <translation>Unknown TLS mode: %1</translation>
    </message>
    <message>
        <source>Impossible d'ouvrir la base de données : %1</source>
        <translation>Cannot open the database: %1</translation>
    </message>
    <message>
        <source>Le nom du club est vide.</source>
        <translation>The club's name is empty.</translation>
    </message>
    <message>
        <source>Le club "%1" existe déjà.</source>
        <translation>The club "%1" already exists.</translation>
    </message>
    <message>
        <source>Le nom de la saison est vide.</source>
        <translation>The season's name is empty.</translation>
    </message>
    <message>
        <source>La saison "%1" n'existe pas.</source>
        <translation>The season "%1" does not exist.</translation>
    </message>
    <message>
        <source>Le nom de la compétition est vide.</source>
        <translation>The competition's name is empty.</translation>
    </message>
    <message>
        <source>Ligue</source>
        <translation>League</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Club</source>
        <translation>Club</translation>
    </message>
    <message>
        <source>Joueur 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Reprises</source>
        <translation>Innings</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>High run</translation>
    </message>
    <message>
        <source>Joueur 2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>Résultats du jour</source>
        <translation>Today's results</translation>
    </message>
    <message>
        <source>Résultats du %1</source>
        <translation>Results of %1</translation>
    </message>
    <message>
        <source>Aucun match.</source>
        <translation>No match.</translation>
    </message>
    <message>
        <source>Rang</source>
        <translation>Rank</translation>
    </message>
    <message>
        <source>Joueur</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Licence</source>
        <translation>Licence</translation>
    </message>
    <message>
        <source>Matchs</source>
        <translation>Matches</translation>
    </message>
    <message>
        <source>Points de match</source>
        <translation>Match points</translation>
    </message>
    <message>
        <source>Moyenne générale</source>
        <translation>General average</translation>
    </message>
    <message>
        <source>Meilleure série</source>
        <translation>High run</translation>
    </message>
    <message>
        <source>Classement : %1 — %2</source>
        <translation>Standings: %1 — %2</translation>
    </message>
    <message>
        <source>Gagnés</source>
        <translation>Won</translation>
    </message>
    <message>
        <source>Nuls</source>
        <translation>Drawn</translation>
    </message>
    <message>
        <source>Perdus</source>
        <translation>Lost</translation>
    </message>
    <message>
        <source>Meilleure moyenne de match</source>
        <translation>Best match average</translation>
    </message>
    <message>
        <source>En direct</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>Aucune table en jeu.</source>
        <translation>No table playing.</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Points 1</source>
        <translation>Points 1</translation>
    </message>
    <message>
        <source>Points 2</source>
        <translation>Points 2</translation>
    </message>
    <message>
        <source>Série en cours</source>
        <translation>Current run</translation>
    </message>
    <message>
        <source>terminé</source>
        <translation>finished</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Feuille de match de billard carambole, tenue à la table.</source>
        <translation>Carom billiards score sheet, kept at the table.</translation>
    </message>
    <message>
        <source>Serveur d'impression des feuilles de match de billard carambole.</source>
        <translation>Print server for carom billiards score sheets.</translation>
    </message>
    <message>
        <source>Écrit le rapport du dernier match de FICHIER dans SORTIE.pdf, sans fenêtre.</source>
        <translation>Writes the report of the last match of FICHIER to SORTIE.pdf, without a window.</translation>
    </message>
    <message>
        <source>Feuille de match à ouvrir (ou à exporter avec --pdf).</source>
        <translation>Score sheet to open (or to export with --pdf).</translation>
    </message>
</context>
<context>
    <name>printserver</name>
    <message>
        <source>Aucune imprimante n'est installée.</source>
        <translation>No printer is installed.</translation>
    </message>
    <message>
        <source>L'impression n'a pas pu commencer.</source>
        <translation>Printing could not start.</translation>
    </message>
    <message>
        <source>Mémoire insuffisante : les matchs chargés sont trop nombreux pour les statistiques ou l'export. Rien n'a été écrit.</source>
        <translation>Not enough memory: too many matches are loaded for the statistics or the export. Nothing was written.</translation>
    </message>
</context>
<context>
    <name>printserver::Batch</name>
    <message>
        <source>Exporte les matchs des FICHIERs en CSV (UTF-8) dans SORTIE.csv.</source>
        <translation>Exports the matches of the FICHIERs as CSV (UTF-8) to SORTIE.csv.</translation>
    </message>
    <message>
        <source>Avec --csv : une ligne par reprise.</source>
        <translation>With --csv: one line per inning.</translation>
    </message>
    <message>
        <source>Avec --csv : le séparateur, « ; » (par défaut) ou « , ».</source>
        <translation>With --csv: the separator, ";" (the default) or ",".</translation>
    </message>
    <message>
        <source>Écrit le classement des joueurs des FICHIERs dans SORTIE.pdf.</source>
        <translation>Writes the players' ranking of the FICHIERs to SORTIE.pdf.</translation>
    </message>
    <message>
        <source>Utilisation : ScorvanePrn --csv SORTIE.csv [--innings] [--separateur ;|,] FICHIER...
              ScorvanePrn --stats SORTIE.pdf FICHIER...</source>
        <translation>Usage: ScorvanePrn --csv SORTIE.csv [--innings] [--separateur ;|,] FICHIER...
       ScorvanePrn --stats SORTIE.pdf FICHIER...</translation>
    </message>
    <message>
        <source>Aucune feuille de match dans "%1".</source>
        <translation>No score sheet in "%1".</translation>
    </message>
    <message>
        <source>Utilisation : ScorvanePrn --pdf SORTIE.pdf FICHIER</source>
        <translation>Usage: ScorvanePrn --pdf SORTIE.pdf FICHIER</translation>
    </message>
</context>
<context>
    <name>printserver::Inbox</name>
    <message>
        <source>Impossible de créer le dossier "%1".</source>
        <translation>Cannot create the folder "%1".</translation>
    </message>
</context>
<context>
    <name>printserver::LeagueSide</name>
    <message>
        <source>Envoi à la ligue</source>
        <translation>Sent to the league</translation>
    </message>
    <message>
        <source>État</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Ligue : %1, clé %2</source>
        <translation>League: %1, key %2</translation>
    </message>
    <message>
        <source>envoyée</source>
        <translation>sent</translation>
    </message>
    <message>
        <source>refusée : %1</source>
        <translation>refused: %1</translation>
    </message>
    <message>
        <source>en attente</source>
        <translation>waiting</translation>
    </message>
    <message>
        <source>en attente (%1)</source>
        <translation>waiting (%1)</translation>
    </message>
    <message>
        <source>Licence</source>
        <translation>Licence</translation>
    </message>
    <message>
        <source>Plusieurs joueurs de la ligue s'appellent « %1 ». Lequel a joué ?</source>
        <translation>Several players of the league are called “%1”. Which one played?</translation>
    </message>
    <message>
        <source>Aucun de ces joueurs (sans licence)</source>
        <translation>None of them (no licence)</translation>
    </message>
</context>
<context>
    <name>printserver::PrnInstance</name>
    <message>
        <source>Avertissement</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>ScorvanePrn est déjà ouvert sur ce dossier de données :<byte value="xd" />
%1<byte value="xd" />
Utilisez la fenêtre déjà ouverte : un second ScorvanePrn effacerait les réglages de l'autre.</source>
        <translation>ScorvanePrn is already open on this data folder:<byte value="xd" />
%1<byte value="xd" />
Use the window already open: a second ScorvanePrn would overwrite the other one's settings.</translation>
    </message>
</context>
<context>
    <name>printserver::PrnSettings</name>
    <message>
        <source>Titre</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Ligne 1
Ligne 2

</source>
        <translation>Line 1
Line 2

</translation>
    </message>
</context>
<context>
    <name>printserver::ReportLayout</name>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Reprises</source>
        <translation>Innings</translation>
    </message>
    <message>
        <source>Moyenne générale</source>
        <translation>General average</translation>
    </message>
    <message>
        <source>Meilleure série</source>
        <translation>High run</translation>
    </message>
    <message>
        <source>Match nul</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>%1 gagne</source>
        <translation>%1 wins</translation>
    </message>
    <message>
        <source>Arbitre</source>
        <translation>Referee</translation>
    </message>
    <message>
        <source>série - total</source>
        <translation>run - total</translation>
    </message>
    <message>
        <source>page %1 / %2</source>
        <translation>page %1 / %2</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>Discipline</source>
        <translation>Discipline</translation>
    </message>
    <message>
        <source>Limite de reprises</source>
        <translation>Innings limit</translation>
    </message>
    <message>
        <source>Match non terminé</source>
        <translation>Match not finished</translation>
    </message>
</context>
<context>
    <name>printserver::ReportPreview</name>
    <message>
        <source>Page entière</source>
        <translation>Whole page</translation>
    </message>
    <message>
        <source>ajuster à la page</source>
        <translation>fit to the page</translation>
    </message>
    <message>
        <source>Largeur</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>ajuster à la largeur</source>
        <translation>fit to the width</translation>
    </message>
    <message>
        <source>zoom arrière (Ctrl+-)</source>
        <translation>zoom out (Ctrl+-)</translation>
    </message>
    <message>
        <source>zoom avant (Ctrl++)</source>
        <translation>zoom in (Ctrl++)</translation>
    </message>
    <message>
        <source>Taille réelle</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>taille réelle (Ctrl+0)</source>
        <translation>actual size (Ctrl+0)</translation>
    </message>
    <message>
        <source>première page</source>
        <translation>first page</translation>
    </message>
    <message>
        <source>page précédente (Page préc.)</source>
        <translation>previous page (Page Up)</translation>
    </message>
    <message>
        <source>page suivante (Page suiv.)</source>
        <translation>next page (Page Down)</translation>
    </message>
    <message>
        <source>dernière page</source>
        <translation>last page</translation>
    </message>
    <message>
        <source>page %1 / %2</source>
        <translation>page %1 / %2</translation>
    </message>
    <message>
        <source>Zoom arrière</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Zoom avant</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Première page</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Page précédente</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Page suivante</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Dernière page</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Autres boutons</source>
        <translation>More buttons</translation>
    </message>
</context>
<context>
    <name>printserver::ScoreReport</name>
    <message>
        <source>Le document PDF n'a pas pu être écrit.</source>
        <translation>The PDF document could not be written.</translation>
    </message>
</context>
<context>
    <name>printserver::SeasonModel</name>
    <message>
        <source>Joueur</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Matchs</source>
        <translation>Matches</translation>
    </message>
    <message>
        <source>Gagnés</source>
        <translation>Won</translation>
    </message>
    <message>
        <source>Nuls</source>
        <translation>Drawn</translation>
    </message>
    <message>
        <source>Perdus</source>
        <translation>Lost</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Reprises</source>
        <translation>Innings</translation>
    </message>
    <message>
        <source>Moyenne</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Meilleure série</source>
        <translation>High run</translation>
    </message>
    <message>
        <source>Meilleure moyenne</source>
        <translation>Best average</translation>
    </message>
</context>
<context>
    <name>printserver::StatsReport</name>
    <message>
        <source>Joueur</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Matchs</source>
        <translation>Matches</translation>
    </message>
    <message>
        <source>G</source>
        <translation>W</translation>
    </message>
    <message>
        <source>N</source>
        <translation>D</translation>
    </message>
    <message>
        <source>P</source>
        <translation>L</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Reprises</source>
        <translation>Innings</translation>
    </message>
    <message>
        <source>Moyenne</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>High run</translation>
    </message>
    <message>
        <source>Meill. moy.</source>
        <translation>Best avg.</translation>
    </message>
    <message>
        <source>Statistiques, le %1</source>
        <translation>Statistics, %1</translation>
    </message>
    <message>
        <source>Statistiques des matchs du %1 au %2, le %3</source>
        <translation>Statistics of the matches from %1 to %2, made %3</translation>
    </message>
    <message>
        <source>G : gagnés, N : nuls, P : perdus, Série : meilleure série, Meill. moy. : meilleure moyenne d'un match</source>
        <translation>W: won, D: drawn, L: lost, High run: best run, Best avg.: best average in one match</translation>
    </message>
    <message>
        <source>Statistiques</source>
        <translation>Statistics</translation>
    </message>
</context>
<context>
    <name>printserver::TMainFrm</name>
    <message>
        <source>impression feuilles de match</source>
        <translation>score sheet printing</translation>
    </message>
    <message>
        <source>ouvrir fichier</source>
        <translation>open file</translation>
    </message>
    <message>
        <source>démarrer wifi</source>
        <translation>start wifi</translation>
    </message>
    <message>
        <source>imprimer</source>
        <translation>print</translation>
    </message>
    <message>
        <source>exporter PDF</source>
        <translation>export PDF</translation>
    </message>
    <message>
        <source>Titre :</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>sous titre :</source>
        <translation>subtitle:</translation>
    </message>
    <message>
        <source>&amp;Fermer</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>À propos</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Rechercher un joueur ou une date</source>
        <translation>Search a player or a date</translation>
    </message>
    <message>
        <source>ordre d'ouverture</source>
        <translation>order opened</translation>
    </message>
    <message>
        <source>plus récents d'abord</source>
        <translation>newest first</translation>
    </message>
    <message>
        <source>plus anciens d'abord</source>
        <translation>oldest first</translation>
    </message>
    <message>
        <source>Ordre des matchs</source>
        <translation>Order of the matches</translation>
    </message>
    <message>
        <source>Statistiques</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Matchs</source>
        <translation>Matches</translation>
    </message>
    <message>
        <source>Aperçu du rapport</source>
        <translation>Report preview</translation>
    </message>
    <message>
        <source>Feuille complète</source>
        <translation>Complete sheet</translation>
    </message>
    <message>
        <source>date, résultat, moyennes, numéros de page et signatures</source>
        <translation>date, result, averages, page numbers and signatures</translation>
    </message>
    <message>
        <source>feuille match (feuillematch.txt)</source>
        <translation>score sheet (feuillematch.txt)</translation>
    </message>
    <message>
        <source>tous fichiers (*)</source>
        <translation>all files (*)</translation>
    </message>
    <message>
        <source>Serveur d'impression des feuilles de match de billard carambole.</source>
        <translation>Print server for carom billiards score sheets.</translation>
    </message>
    <message>
        <source>rafraîchir</source>
        <translation>refresh</translation>
    </message>
    <message>
        <source>1 feuille reçue attend dans la liste de la réception continue, à accepter ou rejeter.</source>
        <translation>1 received sheet is waiting in the continuous reception list, to be accepted or rejected.</translation>
    </message>
    <message>
        <source>%1 feuilles reçues attendent dans la liste de la réception continue, à accepter ou rejeter.</source>
        <translation>%1 received sheets are waiting in the continuous reception list, to be accepted or rejected.</translation>
    </message>
    <message>
        <source>Elle sera encore dans la liste au prochain démarrage.</source>
        <translation>It will still be in the list at the next start.</translation>
    </message>
    <message>
        <source>Elles seront encore dans la liste au prochain démarrage.</source>
        <translation>They will still be in the list at the next start.</translation>
    </message>
    <message>
        <source>Elle n'a pas pu être enregistrée : elle sera perdue.</source>
        <translation>It could not be saved: it will be lost.</translation>
    </message>
    <message>
        <source>L'une d'elles n'a pas pu être enregistrée : elle sera perdue.</source>
        <translation>One of them could not be saved: it will be lost.</translation>
    </message>
    <message>
        <source>%1 d'entre elles n'ont pas pu être enregistrées : elles seront perdues.</source>
        <translation>%1 of them could not be saved: they will be lost.</translation>
    </message>
    <message>
        <source>Quitter quand même ?</source>
        <translation>Quit anyway?</translation>
    </message>
    <message>
        <source>Feuilles en attente</source>
        <translation>Sheets waiting</translation>
    </message>
</context>
<context>
    <name>printserver::TStatsFrm</name>
    <message>
        <source>Statistiques</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Statistiques des joueurs</source>
        <translation>Players' statistics</translation>
    </message>
    <message>
        <source>Exporter CSV...</source>
        <translation>Export CSV...</translation>
    </message>
    <message>
        <source>Exporter PDF...</source>
        <translation>Export PDF...</translation>
    </message>
    <message>
        <source>Imprimer...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Exporter CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Une ligne par match</source>
        <translation>One line per match</translation>
    </message>
    <message>
        <source>Une ligne par reprise</source>
        <translation>One line per inning</translation>
    </message>
    <message>
        <source>Lignes</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>Séparateur</source>
        <translation>Separator</translation>
    </message>
    <message>
        <source>Exporter PDF</source>
        <translation>Export PDF</translation>
    </message>
</context>
<context>
    <name>printserver::TablesPanel</name>
    <message>
        <source>Tables vues :</source>
        <translation>Tables seen:</translation>
    </message>
    <message>
        <source>Tables vues</source>
        <translation>Tables seen</translation>
    </message>
</context>
<context>
    <name>printserver::TserveurFrm</name>
    <message>
        <source>Impossible de lier le socket. L'adresse et le port sont déjà en cours d'utilisation.</source>
        <translation>Cannot bind the socket. The address and port are already in use.</translation>
    </message>
    <message>
        <source>Impossible de lier le socket. Permission refusée.</source>
        <translation>Cannot bind the socket. Permission denied.</translation>
    </message>
    <message>
        <source>Impossible de lier le socket.</source>
        <translation>Cannot bind the socket.</translation>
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
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Réception continue</source>
        <translation>Continuous reception</translation>
    </message>
    <message>
        <source>Continuer d'écouter après chaque feuille : les feuilles de toutes les tables s'ajoutent à la liste, à accepter ou rejeter une à une.</source>
        <translation>Keep listening after each sheet: the sheets of every table are added to the list, to accept or reject one by one.</translation>
    </message>
    <message>
        <source>Accepter</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>Rejeter</source>
        <translation>Reject</translation>
    </message>
    <message>
        <source>(aucun match)</source>
        <translation>(no match)</translation>
    </message>
    <message>
        <source>%1 – %2, %3 reprise%4</source>
        <translation>%1 – %2, %3 inning%4</translation>
    </message>
    <message>
        <source>s</source>
        <comment>plural ending of reprise</comment>
        <translation>s</translation>
    </message>
    <message>
        <source> (+%1 matchs)</source>
        <translation> (+%1 matches)</translation>
    </message>
    <message>
        <source>écoute réseau active</source>
        <translation>network listening on</translation>
    </message>
    <message>
        <source>écoute réseau inactive</source>
        <translation>network listening off</translation>
    </message>
    <message>
        <source>Lignes reçues</source>
        <translation>Lines received</translation>
    </message>
    <message>
        <source>Feuilles reçues</source>
        <translation>Sheets received</translation>
    </message>
    <message>
        <source>Liste pleine : les tables qui envoient une feuille reçoivent une erreur. Acceptez ou rejetez des feuilles pour en recevoir d'autres.</source>
        <translation>List full: tables sending a sheet get an error. Accept or reject sheets to receive others.</translation>
    </message>
    <message>
        <source>(non enregistrée : %1)</source>
        <comment>a received sheet that could not be written to disk</comment>
        <translation>(not saved: %1)</translation>
    </message>
</context>
<context>
    <name>scoring</name>
    <message>
        <source>Impossible de lancer le programme "%1".</source>
        <translation>Cannot start the program "%1".</translation>
    </message>
</context>
<context>
    <name>scoring::Archive</name>
    <message>
        <source>Le fichier historique :<byte value="xd" />
%1<byte value="xd" />
contient %2 lignes<byte value="xd" />
après la compétition en cours faites en une copie et supprimez le de l'emplacement actuel</source>
        <translation>The history file:<byte value="xd" />
%1<byte value="xd" />
holds %2 lines<byte value="xd" />
after the current competition make a copy of it and remove it from its current place</translation>
    </message>
</context>
<context>
    <name>scoring::InningsModel</name>
    <message>
        <source>Reprise</source>
        <translation>Inning</translation>
    </message>
    <message>
        <source>Pts1</source>
        <translation>Pts 1</translation>
    </message>
    <message>
        <source>Pts2</source>
        <translation>Pts 2</translation>
    </message>
</context>
<context>
    <name>scoring::LiveFeed</name>
    <message>
        <source>Moy.</source>
        <translation>Avg.</translation>
    </message>
    <message>
        <source>Moyenne</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Série max</source>
        <translation>High run</translation>
    </message>
    <message>
        <source>Dernière série</source>
        <translation>Last run</translation>
    </message>
    <message>
        <source>Reste</source>
        <translation>To go</translation>
    </message>
    <message>
        <source>Temps</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Reprise</source>
        <translation>Inning</translation>
    </message>
    <message>
        <source>sur %1</source>
        <translation>of %1</translation>
    </message>
    <message>
        <source>Ext.</source>
        <translation>Ext.</translation>
    </message>
    <message>
        <source>%1 gagne</source>
        <translation>%1 wins</translation>
    </message>
    <message>
        <source>Match nul</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>fr</source>
        <comment>the language's code (en, de, nl) for the live pages' lang attribute</comment>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>scoring::MatchRules</name>
    <message>
        <source>%1 gagne</source>
        <translation>%1 wins</translation>
    </message>
    <message>
        <source>Match nul</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>
%1 : %2 points en %3 reprises, moyenne %4</source>
        <translation>
%1: %2 points in %3 innings, average %4</translation>
    </message>
    <message>
        <source>
%1 : %2 points en %3 reprise, moyenne %4</source>
        <translation>
%1: %2 points in %3 inning, average %4</translation>
    </message>
</context>
<context>
    <name>scoring::PrintServerPicker</name>
    <message>
        <source>Serveurs d'impression trouvés</source>
        <translation>Print servers found</translation>
    </message>
    <message>
        <source>Serveurs trouvés</source>
        <translation>Servers found</translation>
    </message>
</context>
<context>
    <name>scoring::RemoteBinding</name>
    <message>
        <source>Match terminé</source>
        <translation>Match over</translation>
    </message>
    <message>
        <source>Pas d'extension possible</source>
        <translation>No extension available</translation>
    </message>
</context>
<context>
    <name>scoring::RemotePanel</name>
    <message>
        <source>Oublier les téléphones</source>
        <translation>Forget the phones</translation>
    </message>
    <message>
        <source>Pas de réseau local pour les téléphones</source>
        <translation>No local network for the phones</translation>
    </message>
    <message>
        <source>Téléphones connectés : %1</source>
        <translation>Phones connected: %1</translation>
    </message>
</context>
<context>
    <name>scoring::RemoteServer</name>
    <message>
        <source>Télécommande</source>
        <translation>Remote control</translation>
    </message>
    <message>
        <source>Code affiché sur la table</source>
        <translation>Code shown on the table</translation>
    </message>
    <message>
        <source>Associer</source>
        <translation>Pair</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Validate</translation>
    </message>
    <message>
        <source>Chrono</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Extension</translation>
    </message>
    <message>
        <source>Connecté</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Connexion...</source>
        <translation>Connecting...</translation>
    </message>
    <message>
        <source>Connexion perdue, nouvel essai...</source>
        <translation>Connection lost, trying again...</translation>
    </message>
    <message>
        <source>Connexion rétablie</source>
        <translation>Connection restored</translation>
    </message>
    <message>
        <source>Code refusé</source>
        <translation>Code refused</translation>
    </message>
    <message>
        <source>Trop d'essais : attendez une minute</source>
        <translation>Too many attempts: wait a minute</translation>
    </message>
    <message>
        <source>Déjà 4 téléphones associés</source>
        <translation>4 phones are paired already</translation>
    </message>
    <message>
        <source>Téléphone oublié : entrez le nouveau code</source>
        <translation>Phone forgotten: enter the new code</translation>
    </message>
    <message>
        <source>refusé : %1</source>
        <translation>refused: %1</translation>
    </message>
</context>
<context>
    <name>scoring::ScreenAwake</name>
    <message>
        <source>Match en cours</source>
        <translation>Match in progress</translation>
    </message>
</context>
<context>
    <name>scoring::SheetBin</name>
    <message>
        <source>fichier tronqué</source>
        <translation>truncated file</translation>
    </message>
    <message>
        <source>données en trop</source>
        <translation>extra data</translation>
    </message>
    <message>
        <source>ligne invalide</source>
        <translation>invalid row</translation>
    </message>
    <message>
        <source>ce n'est pas un fichier de feuille</source>
        <translation>not a sheet file</translation>
    </message>
    <message>
        <source>version %1 inconnue</source>
        <translation>unknown version %1</translation>
    </message>
    <message>
        <source>en-tête invalide</source>
        <translation>invalid header</translation>
    </message>
    <message>
        <source>somme de contrôle incorrecte</source>
        <translation>wrong checksum</translation>
    </message>
    <message>
        <source>Le fichier "%1" est illisible (%2).</source>
        <translation>The file "%1" is unreadable (%2).</translation>
    </message>
    <message>
        <source>Impossible de renommer le fichier "%1". %2</source>
        <translation>Cannot rename the file "%1". %2</translation>
    </message>
</context>
<context>
    <name>scoring::SingleInstance</name>
    <message>
        <source>Avertissement</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Scorvane est déjà ouvert sur ce dossier de données :<byte value="xd" />
%1<byte value="xd" />
Utilisez la fenêtre déjà ouverte : un second Scorvane effacerait les séries de l'autre.</source>
        <translation>Scorvane is already open on this data folder:<byte value="xd" />
%1<byte value="xd" />
Use the window already open: a second Scorvane would erase the runs of the other.</translation>
    </message>
</context>
<context>
    <name>scoring::SpectatorWindow</name>
    <message>
        <source>Scorvane — écran public</source>
        <translation>Scorvane — public screen</translation>
    </message>
    <message>
        <source>ext. %1</source>
        <translation>ext. %1</translation>
    </message>
</context>
<context>
    <name>scoring::TMainFrm</name>
    <message>
        <source>Fin du match</source>
        <translation>End of the match</translation>
    </message>
    <message>
        <source>Le match est terminé : « Nouveau match » pour en commencer un autre.</source>
        <translation>The match is over: "New match" to start another one.</translation>
    </message>
    <message>
        <source>Informations</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Effacer les données actuelles ?</source>
        <translation>Erase the current data?</translation>
    </message>
    <message>
        <source>Confirmer</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Remettre à zéro le chrono en cours</source>
        <translation>Reset the running clock</translation>
    </message>
    <message>
        <source>Modifier la durée</source>
        <translation>Change the time</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>secondes</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Saisir le nom du joueur</source>
        <translation>Enter the player's name</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Écran public</source>
        <translation>Public screen</translation>
    </message>
    <message>
        <source>Tableau de marque pour la salle, sur un autre écran</source>
        <translation>Scoreboard for the room, on another screen</translation>
    </message>
    <message>
        <source>Diffusion du score</source>
        <translation>Score broadcast</translation>
    </message>
    <message>
        <source>Adresse :</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>Port (0 : arrêt) :</source>
        <translation>Port (0: off):</translation>
    </message>
    <message>
        <source>Appliquer</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>'%1' n'est pas un port correct</source>
        <translation>'%1' is not a valid port</translation>
    </message>
    <message>
        <source>Diffusion arrêtée : adresse « %1 » incorrecte</source>
        <translation>Broadcast stopped: address "%1" is not valid</translation>
    </message>
    <message>
        <source>Diffusion arrêtée : %1</source>
        <translation>Broadcast stopped: %1</translation>
    </message>
    <message>
        <source>Diffusion arrêtée</source>
        <translation>Broadcast stopped</translation>
    </message>
    <message>
        <source>Diffusion en service, %1 écran(s) connecté(s)</source>
        <translation>Broadcast running, %1 screen(s) connected</translation>
    </message>
    <message>
        <source>OBS (source navigateur) : %1/overlay
Téléviseur : %1/tableau
Données : %1/score.json</source>
        <translation>OBS (browser source): %1/overlay
Television: %1/tableau
Data: %1/score.json</translation>
    </message>
    <message>
        <source>Avertissement</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source><byte value="xd" />
Il a été mis de côté sous le nom :<byte value="xd" />
</source>
        <translation><byte value="xd" />
It has been put aside under the name:<byte value="xd" />
</translation>
    </message>
    <message>
        <source><byte value="xd" />
Une nouvelle feuille est commencée.</source>
        <translation><byte value="xd" />
A new sheet is started.</translation>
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
        <translation>Clock (%1)</translation>
    </message>
    <message>
        <source>Vous devez sélectionner une action et une touche de code non nul sur la télécommande</source>
        <translation>You must select an action and a key of non-zero code on the remote control</translation>
    </message>
    <message>
        <source>Libre</source>
        <translation>Straight rail</translation>
    </message>
    <message>
        <source>Bande</source>
        <translation>One-cushion</translation>
    </message>
    <message>
        <source>3 bandes</source>
        <translation>Three-cushion</translation>
    </message>
    <message>
        <source>Cadre</source>
        <translation>Balkline</translation>
    </message>
    <message>
        <source>Règles du match…</source>
        <translation>Match rules…</translation>
    </message>
    <message>
        <source>reste %1</source>
        <translation>%1 to go</translation>
    </message>
    <message>
        <source>reste %1 rep.</source>
        <translation>%1 inn. left</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>Match</translation>
    </message>
    <message>
        <source>Personnalisé</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>aucune</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Reprise d'égalisation</source>
        <translation>Equalising inning</translation>
    </message>
    <message>
        <source>Discipline :</source>
        <translation>Discipline:</translation>
    </message>
    <message>
        <source>Distance %1 :</source>
        <translation>Distance %1:</translation>
    </message>
    <message>
        <source>Limite de reprises :</source>
        <translation>Innings limit:</translation>
    </message>
    <message>
        <source>Vérifiez que la fenêtre de réception du serveur d'impression est ouverte sur ce port.</source>
        <translation>Check that the print server's receive window is open on this port.</translation>
    </message>
    <message>
        <source>Reprises de la feuille en cours</source>
        <translation>Innings of the current sheet</translation>
    </message>
    <message>
        <source>supprimer reprise</source>
        <translation>delete inning</translation>
    </message>
    <message>
        <source>Envoi feuille sur réseau wifi</source>
        <translation>Send the sheet over wifi</translation>
    </message>
    <message>
        <source>Port écoute :</source>
        <translation>Listen port:</translation>
    </message>
    <message>
        <source>feuille en cours</source>
        <translation>current sheet</translation>
    </message>
    <message>
        <source>archives</source>
        <translation>archive</translation>
    </message>
    <message>
        <source>Envoyer ...</source>
        <translation>Send ...</translation>
    </message>
    <message>
        <source>Supprimer la reprise %1 ?</source>
        <translation>Delete inning %1?</translation>
    </message>
    <message>
        <source>Feuille en cours vide</source>
        <translation>Current sheet empty</translation>
    </message>
    <message>
        <source>Aucune archive disponible</source>
        <translation>No archive available</translation>
    </message>
    <message>
        <source>La feuille en cours est vide</source>
        <translation>The current sheet is empty</translation>
    </message>
    <message>
        <source>Affichage</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Utilitaires</source>
        <translation>Utilities</translation>
    </message>
    <message>
        <source>Nouveau match</source>
        <translation>New match</translation>
    </message>
    <message>
        <source>Imprimer la feuille</source>
        <translation>Print the sheet</translation>
    </message>
    <message>
        <source>Chrono et temps des joueurs</source>
        <translation>Clock and players' time</translation>
    </message>
    <message>
        <source>Chrono</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>Tableau de marque</source>
        <translation>Scoreboard</translation>
    </message>
    <message>
        <source>Outils</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Joueur 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Joueur 2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>pause du chrono</source>
        <translation>pause the clock</translation>
    </message>
    <message>
        <source>relancer le chrono</source>
        <translation>restart the clock</translation>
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
        <translation>validate the run</translation>
    </message>
    <message>
        <source>Scorvane, feuille de match de billard, écrit par l'équipe Scorvane.
Ce programme est utilisé à vos propres risques et sous votre seule responsabilité.</source>
        <translation>Scorvane, billiards score sheet, written by the Scorvane team.
This program is used at your own risk and under your sole responsibility.</translation>
    </message>
    <message>
        <source>Télécommande :</source>
        <translation>Remote control:</translation>
    </message>
    <message>
        <source>Action (code)</source>
        <translation>Action (code)</translation>
    </message>
    <message>
        <source>Test touche</source>
        <translation>Key test</translation>
    </message>
    <message>
        <source>Affecter touche</source>
        <translation>Assign key</translation>
    </message>
    <message>
        <source>À propos</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Feuille de match de billard carambole, tenue à la table.</source>
        <translation>Carom billiards score sheet, kept at the table.</translation>
    </message>
    <message>
        <source>Nouveau match ; la flèche : règles du match</source>
        <translation>New match; the arrow: match rules</translation>
    </message>
    <message>
        <source>Extension</source>
        <translation>Extension</translation>
    </message>
    <message>
        <source>Extension : le temps du coup en cours est prolongé</source>
        <translation>Extension: the current shot gets more time</translation>
    </message>
    <message>
        <source>Extensions restantes du joueur 1</source>
        <translation>Player 1's extensions left</translation>
    </message>
    <message>
        <source>Extensions restantes du joueur 2</source>
        <translation>Player 2's extensions left</translation>
    </message>
    <message>
        <source>Extension (%1)</source>
        <translation>Extension (%1)</translation>
    </message>
    <message>
        <source>+%1 s</source>
        <translation>+%1 s</translation>
    </message>
    <message>
        <source>ext. %1</source>
        <translation>ext. %1</translation>
    </message>
    <message>
        <source>Écran public ouvert sur son écran.</source>
        <translation>Public screen open on its own screen.</translation>
    </message>
    <message>
        <source>Un seul écran : l'écran public est une fenêtre ordinaire, sous le tableau de marque, qu'il ne couvre pas. Branchez un second écran pour la salle.</source>
        <translation>One screen only: the public screen is an ordinary window below the scoreboard, which it does not cover. Connect a second screen for the room.</translation>
    </message>
    <message>
        <source>Un seul écran : l'écran public est une fenêtre ordinaire, sous le tableau de marque. Branchez un second écran.</source>
        <translation>One screen only: the public screen is an ordinary window below the scoreboard. Connect a second screen.</translation>
    </message>
    <message>
        <source>Annuler la modification</source>
        <translation>Undo the change</translation>
    </message>
    <message>
        <source>Reprise %1, %2 : remettre %3 au lieu de %4</source>
        <translation>Inning %1, %2: put back %3 instead of %4</translation>
    </message>
    <message>
        <source>La modification ne peut plus être annulée : la reprise a changé depuis.</source>
        <translation>The change can no longer be undone: the inning has changed since.</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Total, %1</source>
        <translation>Total, %1</translation>
    </message>
    <message>
        <source>Moyenne générale, %1</source>
        <translation>General average, %1</translation>
    </message>
    <message>
        <source>Meilleure série (dernière série), %1</source>
        <translation>High run (last run), %1</translation>
    </message>
    <message>
        <source>Temps de jeu, %1</source>
        <translation>Time at the table, %1</translation>
    </message>
    <message>
        <source>Points à faire, %1</source>
        <translation>Points to make, %1</translation>
    </message>
    <message>
        <source>Extensions restantes, %1</source>
        <translation>Extensions left, %1</translation>
    </message>
    <message>
        <source>Reprises</source>
        <translation>Innings</translation>
    </message>
    <message>
        <source>Série en cours</source>
        <translation>Current run</translation>
    </message>
    <message>
        <source>Chrono du coup</source>
        <translation>Shot clock</translation>
    </message>
    <message>
        <source>Moyenne des deux joueurs</source>
        <translation>Average of both players</translation>
    </message>
    <message>
        <source>Reprises restantes</source>
        <translation>Innings left</translation>
    </message>
    <message>
        <source>Résultat</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Défaire</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Feuille envoyée à %1, port %2 (%3 lignes)</source>
        <translation>Sheet sent to %1, port %2 (%3 lines)</translation>
    </message>
    <message>
        <source>Backup : </source>
        <translation>Backup: </translation>
    </message>
    <message>
        <source>Host serveur :</source>
        <translation>Server host:</translation>
    </message>
    <message>
        <source>Une fenêtre est ouverte sur la table</source>
        <translation>A window is open on the table</translation>
    </message>
    <message>
        <source>Téléphone associé</source>
        <translation>Phone paired</translation>
    </message>
</context>
<context>
    <name>widgets</name>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
</context>
</TS>