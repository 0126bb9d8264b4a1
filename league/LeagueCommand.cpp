/*
 * Runs the league's command line: it declares the options, parses the arguments and installs the
 * language, then dispatches on the first positional word. RunLeagueCommand handles parse errors
 * (exit code 2), help and version, then calls run inside a try that turns any core::Error into one
 * error line and exit code 1. run opens a LeagueDatabase (SQLite in the data folder, or the
 * --database URL), migrates it, and builds a LeagueStore on it. It then picks the command from its
 * words and exact argument count; any shape that matches no branch ends in the final "unknown or
 * incomplete" error. serve is the only command that does not return at once, because it binds the
 * HTTP server and runs the event loop.
 */
#include "LeagueCommand.h"

#include "Exports.h"
#include "Imports.h"
#include "LeagueDatabase.h"
#include "LeagueServer.h"
#include "LeagueStore.h"

#include "core/AtomicFile.h"
#include "core/DataFolder.h"
#include "core/Language.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace league {

namespace {

// Writes the line as UTF-8 and flushes at once, so the line is out before the process exits or
// blocks in the event loop under serve.
void out(const QString& line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// Same as out, but on the error output, which is where every failure line of the command goes.
void err(const QString& line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stderr);
    std::fflush(stderr);
}

// Reads the whole file into memory; an open failure throws FileError::cannotOpen with the system's
// reason.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw core::FileError::cannotOpen(path, f.errorString());
    return f.readAll();
}

// core::WriteFileAtomically returns an empty string on success and the reason otherwise; a
// non-empty reason becomes FileError::cannotCreate.
void writeFile(const QString& path, const QByteArray& bytes)
{
    const QString reason = core::WriteFileAtomically(path, bytes);
    if (!reason.isEmpty())
        throw core::FileError::cannotCreate(path, reason);
}

// Returns fallback when the option is absent; otherwise the text must be an integer in [0, max].
// With max 100000, "--distance 120" gives 120, while "-5" or "abc" throws an error naming the
// option and its text.
int intOption(const QCommandLineParser& p, const QString& name, int fallback, int max)
{
    if (!p.isSet(name))
        return fallback;
    bool ok = false;
    const int v = p.value(name).toInt(&ok);
    if (!ok || v < 0 || v > max)
        throw LeagueError(QCoreApplication::translate("league", "Valeur incorrecte pour --%1 : %2")
                              .arg(name, p.value(name)));
    return v;
}

// args[at] is the season and args[at + 1] the competition name, so both must be present. For
// "export german-csv S1 Cup out.csv" and at = 2, the store is asked for competition "Cup" of
// season "S1".
Competition competitionArg(LeagueStore& store, const QStringList& args, qsizetype at)
{
    if (args.size() <= at + 1)
        throw LeagueError(
            QCoreApplication::translate("league", "Saison et compétition attendues."));
    const auto c = store.competitionNamed(args[at], args[at + 1]);
    if (!c)
        throw LeagueError(QCoreApplication::translate(
            "league", "La compétition \"%1\" de la saison \"%2\" n'existe pas.")
                              .arg(args[at + 1], args[at]));
    return *c;
}

// Parses --listen, applies the limit options, loads the optional admin key, binds the server and
// prints its URL before handing control to the event loop.
int serve(LeagueStore& store, const QCommandLineParser& p)
{
    QHostAddress address;
    quint16 port = 0;
    if (!ParseListenAddress(p.value(QStringLiteral("listen")), address, port))
        throw LeagueError(QCoreApplication::translate(
            "league", "Adresse d'écoute incorrecte : attendu ADRESSE:PORT."));
    // The Limits defaults stand unless an option is given; intOption only replaces a field when
    // its option is set.
    LeagueServer::Limits limits;
    limits.maxConnections
        = intOption(p, QStringLiteral("max-connections"), limits.maxConnections, 100000);
    // The request size is capped at 64 MiB; the default is cast to int to fit intOption's
    // signature.
    limits.maxRequestBytes = intOption(
        p, QStringLiteral("max-request-bytes"), int(limits.maxRequestBytes), 64 * 1024 * 1024);
    LeagueServer server(store, limits);
    // Without this file no admin hash is set, and LeagueServer::addClub then answers the
    // club-creation route with 404.
    if (p.isSet(QStringLiteral("admin-key-file"))) {
        // trimmed() drops a trailing newline or spaces from the file, so they never become part of
        // the key.
        const QString key
            = QString::fromUtf8(readFile(p.value(QStringLiteral("admin-key-file")))).trimmed();
        // Short keys could be guessed through the API, throttle or not.
        if (key.size() < 32)
            throw LeagueError(QCoreApplication::translate(
                "league", "La clé d'administration doit compter au moins 32 caractères."));
        // Only the key's hash is handed to the server; requests are compared against that hash.
        server.setAdminKeyHash(KeyHash(key));
    }
    QString why;
    // listenOn returns the bound port, or 0 with the reason in why. When port 0 is asked for, the
    // port the system chose is the one printed below.
    const quint16 bound = server.listenOn(address, port, &why);
    if (bound == 0)
        throw LeagueError(QCoreApplication::translate("league", "Impossible d'écouter sur %1 : %2")
                              .arg(p.value(QStringLiteral("listen")), why));
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
        ? QLatin1Char('[') + address.toString() + QLatin1Char(']')
        : address.toString();
    out(QCoreApplication::translate("league", "Serveur de la ligue à l'écoute sur http://%1:%2/")
            .arg(host)
            .arg(bound));
    // Blocks until the application quits; the event loop's return code becomes the exit code.
    return QCoreApplication::exec();
}

// Dispatches one command. Every failure is thrown as an error and caught in RunLeagueCommand.
int run(QCommandLineParser& p)
{
    const QStringList args = p.positionalArguments();
    if (args.isEmpty())
        throw LeagueError(QCoreApplication::translate("league",
            "Commande attendue : init, club, season, competition, import, export "
            "ou serve (voir --help)."));
    // Without --data, the default data folder is used; an empty --database selects SQLite inside
    // that folder.
    const QString data
        = p.isSet(QStringLiteral("data")) ? p.value(QStringLiteral("data")) : core::DataFolder();
    LeagueDatabase db(data, p.value(QStringLiteral("database")));
    // A reference into args, which outlives every use in this function.
    const QString& cmd = args[0];
    // value(1) gives an empty string when the word is missing, so a lone "club" matches no branch
    // and reaches the final error.
    const QString sub = args.value(1);
    // Reports how many migration steps ran: a second run reports 0, because migrate skips steps
    // already recorded.
    if (cmd == QLatin1String("init") || cmd == QLatin1String("migrate")) {
        const int applied = db.migrate();
        out(QCoreApplication::translate(
            "league", "Base de la ligue prête (version %1, %2 migration(s) appliquée(s)).")
                .arg(db.schemaVersion())
                .arg(applied));
        return 0;
    }
    // Every other command works on an up-to-date schema.
    db.migrate();
    LeagueStore store(db);
    // Each branch checks the exact argument count, so "club add" with a name split into two words
    // falls through to the final error.
    if (cmd == QLatin1String("club") && sub == QLatin1String("add") && args.size() == 3) {
        // The club name is printed simplified, and the key only once, on a line of its own so it
        // can be copied or piped.
        const ClubKey key = store.addClub(args[2]);
        out(QCoreApplication::translate(
            "league", "Club \"%1\" ajouté ; sa clé, affichée cette seule fois :")
                .arg(args[2].simplified()));
        out(key.key);
        return 0;
    }
    if (cmd == QLatin1String("club") && sub == QLatin1String("list")) {
        for (const Club& c : store.clubs())
            out(c.name);
        return 0;
    }
    if (cmd == QLatin1String("season") && sub == QLatin1String("add") && args.size() == 3) {
        store.addSeason(args[2]);
        out(QCoreApplication::translate("league", "Saison \"%1\" ajoutée.").arg(args[2]));
        return 0;
    }
    // Shape: competition add SEASON NAME, where args[2] is the season and args[3] the name; the
    // other fields come from options.
    if (cmd == QLatin1String("competition") && sub == QLatin1String("add") && args.size() == 4) {
        Competition c;
        c.name = args[3];
        c.discipline = p.value(QStringLiteral("discipline"));
        c.distance = intOption(p, QStringLiteral("distance"), 0, 100000);
        c.inningsLimit = intOption(p, QStringLiteral("innings-limit"), 0, 100000);
        // "3,1,0" gives win 3, draw 1, loss 0. "3,1" fails the size check, and "3,x,0" stops the
        // loop at the bad number because ok is in its condition. Without --points, the
        // Competition's own defaults stay.
        if (p.isSet(QStringLiteral("points"))) {
            const QStringList scale = p.value(QStringLiteral("points")).split(QLatin1Char(','));
            bool ok = scale.size() == 3;
            int v[3] = { 0, 0, 0 };
            for (int i = 0; ok && i < 3; ++i)
                v[i] = scale[i].toInt(&ok);
            if (!ok)
                throw LeagueError(QCoreApplication::translate(
                    "league", "--points attend trois nombres : VICTOIRE,NUL,DÉFAITE."));
            c.pointsWin = v[0];
            c.pointsDraw = v[1];
            c.pointsLoss = v[2];
        }
        // The printed number is the one addCompetition returns.
        const qint64 id = store.addCompetition(args[2], c);
        out(QCoreApplication::translate("league", "Compétition \"%1\" ajoutée (numéro %2).")
                .arg(c.name)
                .arg(id));
        return 0;
    }
    // The CSV is read whole before importing; n is the count of lines the importer reports.
    if (cmd == QLatin1String("import") && args.size() == 3
        && (sub == QLatin1String("players") || sub == QLatin1String("fixtures"))) {
        const QByteArray csv = readFile(args[2]);
        const int n = sub == QLatin1String("players") ? ImportPlayers(store, csv)
                                                      : ImportFixtures(store, csv);
        out(QCoreApplication::translate("league", "%1 ligne(s) importée(s).").arg(n));
        return 0;
    }
    // The bytes are fully built before anything is written, so an export that throws writes no
    // file.
    if (cmd == QLatin1String("export")) {
        QByteArray bytes;
        if (sub == QLatin1String("german-csv") && args.size() == 5)
            bytes = GermanResultCsv(store, competitionArg(store, args, 2));
        else if (sub == QLatin1String("french-json") && args.size() == 5)
            bytes = FrenchTournamentJson(store, competitionArg(store, args, 2));
        else if (sub == QLatin1String("csv") && args.size() == 3)
            bytes = InningsCsv(store);
        else
            throw LeagueError(QCoreApplication::translate("league",
                "Export attendu : german-csv SAISON COMPÉTITION FICHIER, "
                "french-json SAISON COMPÉTITION FICHIER ou csv FICHIER."));
        // The output file is the last argument in both shapes: args[4] for the per-competition
        // exports, args[2] for csv.
        writeFile(args.last(), bytes);
        out(QCoreApplication::translate("league", "Export écrit dans %1.").arg(args.last()));
        return 0;
    }
    // --listen is checked here so the message names what serve needs, rather than failing inside
    // ParseListenAddress on an empty value.
    if (cmd == QLatin1String("serve") && args.size() == 1) {
        if (!p.isSet(QStringLiteral("listen")))
            throw LeagueError(
                QCoreApplication::translate("league", "serve attend --listen ADRESSE:PORT."));
        return serve(store, p);
    }
    throw LeagueError(QCoreApplication::translate("league", "Commande inconnue ou incomplète : %1")
                          .arg(args.join(QLatin1Char(' '))));
}

} // namespace

// Declares the options, parses, and answers help and version without opening any database; then
// runs the command.
int RunLeagueCommand(const QStringList& arguments)
{
    QCommandLineParser p;
    p.setApplicationDescription(QCoreApplication::translate(
        "league", "Serveur de ligue : clubs, joueurs, résultats et classements."));
    p.addHelpOption();
    p.addVersionOption();
    // The parser accepts every option with every command; each option is only read by the command
    // its description names.
    p.addOptions({
        { QStringLiteral("data"),
            QCoreApplication::translate("league", "Dossier des données (base SQLite par défaut)."),
            QStringLiteral("DOSSIER") },
        { QStringLiteral("database"),
            QCoreApplication::translate(
                "league", "Base PostgreSQL : postgresql://UTILISATEUR@HÔTE:PORT/NOM."),
            QStringLiteral("URL") },
        { QStringLiteral("listen"),
            QCoreApplication::translate("league", "serve : adresse et port d'écoute."),
            QStringLiteral("ADRESSE:PORT") },
        { QStringLiteral("admin-key-file"),
            QCoreApplication::translate(
                "league", "serve : fichier de la clé d'administration (routes d'administration)."),
            QStringLiteral("FICHIER") },
        { QStringLiteral("max-connections"),
            QCoreApplication::translate("league", "serve : connexions simultanées au plus."),
            QStringLiteral("N") },
        { QStringLiteral("max-request-bytes"),
            QCoreApplication::translate("league", "serve : taille d'une requête au plus."),
            QStringLiteral("OCTETS") },
        { QStringLiteral("discipline"),
            QCoreApplication::translate("league", "competition add : discipline."),
            QStringLiteral("TEXTE") },
        { QStringLiteral("distance"),
            QCoreApplication::translate(
                "league", "competition add : distance (0 : selon la formule)."),
            QStringLiteral("N") },
        { QStringLiteral("innings-limit"),
            QCoreApplication::translate("league", "competition add : limite de reprises."),
            QStringLiteral("N") },
        { QStringLiteral("points"),
            QCoreApplication::translate(
                "league", "competition add : points de match (défaut 2,1,0)."),
            QStringLiteral("V,N,D") },
    });
    // This text is only shown in help; the actual dispatch on the words happens in run.
    p.addPositionalArgument(QStringLiteral("commande"),
        QCoreApplication::translate("league",
            "init | club add NOM | club list | season add NOM | competition add SAISON NOM | "
            "import players|fixtures FICHIER | export german-csv|french-json SAISON COMPÉTITION "
            "FICHIER | export csv FICHIER | serve --listen ADRESSE:PORT"));
    // Registered before parsing so that --lang is a known option.
    core::AddLanguageOption(p);
    // Exit code 2 for bad arguments, kept apart from 1 for a command that failed.
    if (!p.parse(arguments)) {
        err(p.errorText());
        return 2;
    }
    // The league has no settings file of its own: --lang, else the system's language.
    core::InstallLanguage(p, QString());
    if (p.isSet(QStringLiteral("help"))) {
        out(p.helpText());
        return 0;
    }
    if (p.isSet(QStringLiteral("version"))) {
        out(QCoreApplication::applicationName() + QLatin1Char(' ')
            + QCoreApplication::applicationVersion());
        return 0;
    }
    // Any core::Error, LeagueError included, ends as one line on the error output and exit code 1.
    try {
        return run(p);
    } catch (const core::Error& e) {
        err(e.message());
        return 1;
    }
}

} // namespace league
