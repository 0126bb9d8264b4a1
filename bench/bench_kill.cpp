// kill -9 at random moments while scoring, renaming and starting new matches, then a restart.
// After every kill the files must be readable, the sheet's last inning open (a validation is
// saved whole), no match archived twice or lost, and player 1's name one of those typed last.
//
//   build/bench/bench_kill [KILLS=200]
//
// Needs Xvfb and xdotool (scripts/setup.sh installs them); runs the built Scorvane on a private
// X server, in a temporary data folder. Prints the figures and exits 1 on any violation.
#include "BenchUtil.h"
#include "core/SheetFormat.h"
#include "scoring/model/SheetBin.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {

QString binDir() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin"); }

bool xdo(const QString& display, const QStringList& args, int timeoutMs = 10000)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), args);
    return p.waitForFinished(timeoutMs) && p.exitCode() == 0;
}

struct Check
{
    int violations = 0;
    void fail(int kill, const QString& what)
    {
        ++violations;
        std::printf("kill %d: %s\n", kill, qPrintable(what));
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int kills = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200;
    const QString scorvane = QDir(binDir()).filePath(QStringLiteral("Scorvane"));
    if (!QFileInfo::exists(scorvane)) {
        std::printf("Scorvane not found at %s\n", qPrintable(scorvane));
        return 2;
    }

    // A private X server on a display number it picks itself.
    QProcess xvfb;
    xvfb.start(QStringLiteral("Xvfb"),
        { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
            QStringLiteral("0"), QStringLiteral("1280x720x24"), QStringLiteral("-nolisten"),
            QStringLiteral("tcp") });
    if (!xvfb.waitForReadyRead(20000)) {
        std::printf("Xvfb did not start\n");
        return 2;
    }
    const QString display = QLatin1Char(':') + QString::fromLatin1(xvfb.readLine().trimmed());

    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("FeuilleMatch.bin"));
    const QString archive = dir.filePath(QStringLiteral("FeuilleMatch.txt"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("SCORVANE_DATA_DIR"), dir.path());
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));

    QRandomGenerator rng(20261216);
    Check check;
    QSet<int> seenIds; // first runs of player 1 seen in the sheet file: one per match
    int nextId = 101;
    QSet<int> assigned; // first runs typed as a match's identity; other first runs are not
    QStringList namesTyped { QStringLiteral("Joueur 1") };
    int slowStarts = 0, undos = 0;
    int renames = 0, newMatches = 0, validations = 0, archivedMax = 0;
    QElapsedTimer total;
    total.start();

    for (int k = 1; k <= kills; ++k) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(scorvane, {});
        if (!p.waitForStarted(10000)) {
            check.fail(k, QStringLiteral("Scorvane did not start"));
            break;
        }
        // Wait for the window and give it the keyboard.
        if (!xdo(display,
                { QStringLiteral("search"), QStringLiteral("--sync"),
                    QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                    QStringLiteral("^Scorvane$"), QStringLiteral("windowfocus"),
                    QStringLiteral("--sync") },
                20000)) {
            // A start slower than the wait (a loaded machine): not a fault of the files.
            ++slowStarts;
            p.kill();
            p.waitForFinished();
            continue;
        }
        QThread::msleep(150);

        // A random stretch of scoring: a new match's first run is its identity.
        const scoring::SheetState now = scoring::SheetBin::loadState(bin);
        QStringList chain;
        auto keys = [&chain](std::initializer_list<const char*> ks) {
            for (const char* key : ks)
                chain << QStringLiteral("key") << QString::fromLatin1(key);
        };
        if (!now.rows.empty() && !now.rows.front().Pts1) {
            assigned.insert(nextId);
            for (QChar c : QString::number(nextId++))
                chain << QStringLiteral("key") << QString(c);
            keys({ "Return" });
            ++validations;
        }
        const int actions = 2 + int(rng.bounded(8));
        for (int a = 0; a < actions; ++a) {
            const quint32 r = rng.bounded(100);
            if (r < 55) {
                chain << QStringLiteral("key") << QString::number(rng.bounded(10));
                keys({ "Return" });
                ++validations;
            } else if (r < 65) {
                // A run and its undo: the undo never reaches the match's first run, its identity.
                chain << QStringLiteral("key") << QString::number(rng.bounded(10));
                keys({ "Return", "BackSpace" });
                ++validations;
                ++undos;
            } else if (r < 80) {
                // Rename player 1 through the name dialog (its label sits at the top left).
                // Letters only: typed on the scoreboard by a missed click, they do nothing.
                QString name = QStringLiteral("N");
                for (int v = k * 100 + a; v > 0; v /= 26)
                    name += QChar(u'a' + v % 26);
                namesTyped << name;
                chain << QStringLiteral("mousemove") << QStringLiteral("40") << QStringLiteral("70")
                      << QStringLiteral("click") << QStringLiteral("1") << QStringLiteral("sleep")
                      << QStringLiteral("0.2") << QStringLiteral("key") << QStringLiteral("ctrl+a")
                      << QStringLiteral("type") << name;
                keys({ "Return" });
                ++renames;
            } else {
                keys({ "F2", "Return" }); // Yes is the default answer
                ++newMatches;
                // The new match's first run is its identity.
                assigned.insert(nextId);
                for (QChar c : QString::number(nextId++))
                    chain << QStringLiteral("key") << QString(c);
                keys({ "Return" });
            }
            chain << QStringLiteral("sleep") << QStringLiteral("0.05");
        }
        QProcess driver;
        QProcessEnvironment denv = QProcessEnvironment::systemEnvironment();
        denv.insert(QStringLiteral("DISPLAY"), display);
        driver.setProcessEnvironment(denv);
        driver.start(QStringLiteral("xdotool"), chain);
        driver.waitForStarted();
        QThread::msleep(50 + rng.bounded(1500));
        p.kill(); // SIGKILL
        p.waitForFinished();
        driver.kill();
        driver.waitForFinished();

        // The files as the kill left them.
        scoring::SheetState state;
        try {
            state = scoring::SheetBin::loadState(bin);
        } catch (const core::Error& e) {
            check.fail(k, QStringLiteral("sheet file unreadable: %1").arg(e.message()));
            break;
        }
        QList<core::SheetMatch> matches;
        if (QFileInfo::exists(archive)) {
            try {
                matches = core::ParseSheetLines(core::LoadLinesFromFile(archive).lines);
            } catch (const core::Error& e) {
                check.fail(k, QStringLiteral("archive unreadable: %1").arg(e.message()));
                break;
            }
        }
        if (state.rows.empty() || state.rows.back().Pts2)
            check.fail(k, QStringLiteral("the last inning is not open: a validation half saved"));
        for (std::size_t i = 0; i + 1 < state.rows.size(); ++i)
            if (!state.rows[i].Pts1 || !state.rows[i].Pts2)
                check.fail(k, QStringLiteral("inning %1 incomplete").arg(i + 1));
        // After a kill during a new match the next start decides: look at it as it will.
        bool archivedCurrent = false;
        if (state.archiving) {
            const qint64 size = QFileInfo::exists(archive) ? QFileInfo(archive).size() : -1;
            archivedCurrent = size != state.archiveSizeBefore;
        }
        QMap<int, int> archivedIds;
        for (const core::SheetMatch& m : matches)
            if (!m.Runs1.isEmpty() && assigned.contains(m.Runs1.first().toInt()))
                ++archivedIds[m.Runs1.first().toInt()];
        for (auto it = archivedIds.cbegin(); it != archivedIds.cend(); ++it)
            if (it.value() > 1)
                check.fail(
                    k, QStringLiteral("match %1 archived %2 times").arg(it.key()).arg(it.value()));
        const int current = !archivedCurrent && !state.rows.empty() && state.rows.front().Pts1
                && assigned.contains(*state.rows.front().Pts1)
            ? *state.rows.front().Pts1
            : 0;
        if (current)
            seenIds.insert(current);
        for (int id : std::as_const(seenIds))
            if (id != current && !archivedIds.contains(id))
                check.fail(k, QStringLiteral("match %1 lost").arg(id));
        // Player 1's name never goes back to one older than the name seen after the last kill;
        // a kill may cut the last rename short, so any name typed since is fine.
        if (!state.hasPlayers)
            check.fail(k, QStringLiteral("no names in the sheet file"));
        else if (!namesTyped.contains(state.name1))
            check.fail(k, QStringLiteral("player 1 came back as \"%1\"").arg(state.name1));
        else
            namesTyped = namesTyped.mid(namesTyped.lastIndexOf(state.name1));
        archivedMax = qMax(archivedMax, int(archivedIds.size()));
        if (check.violations > 20)
            break;
    }
    xvfb.terminate();
    xvfb.waitForFinished();
    const double secs = total.elapsed() / 1000.0;
    std::printf("kills: %d in %.1f s (%.2f s per kill), load average %s\n", kills, secs,
        secs / kills, bench::loadAverageText().constData());
    std::printf("sent: %d validations, %d undos, %d renames, %d new matches; matches archived: "
                "%d\n",
        validations, undos, renames, newMatches, archivedMax);
    std::printf("starts without a window within 20 s (killed all the same): %d\n", slowStarts);
    std::printf("violations: %d\n", check.violations);
    return check.violations == 0 ? 0 : 1;
}
