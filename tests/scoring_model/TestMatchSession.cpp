// One match at one table without any window: what a view (the scoring window, a phone) gets
// from the session's actions, and what a kill at any moment leaves for the next start.
#include "common/ManualClock.h"
#include "common/TestMain.h"
#include "core/SheetFormat.h"
#include "scoring/model/MatchSession.h"
#include "scoring/model/SheetBin.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using core::InningsRow;
using scoring::MatchSession;
using scoring::SheetState;

namespace {

using Rows = std::vector<InningsRow>;

QString binPath(const QTemporaryDir& dir)
{
    return dir.filePath(QStringLiteral("FeuilleMatch.bin"));
}
QString iniPath(const QTemporaryDir& dir)
{
    return dir.filePath(QStringLiteral("FeuilleMatch.ini"));
}
QString txtPath(const QTemporaryDir& dir)
{
    return dir.filePath(QStringLiteral("FeuilleMatch.txt"));
}

void writeSettings(const QTemporaryDir& dir, const std::function<void(scoring::Settings&)>& edit)
{
    scoring::Settings s;
    edit(s);
    s.save(iniPath(dir));
}

// Plays runs as the scorer does: points on the counter, then OK.
void play(MatchSession& m, std::initializer_list<int> runs)
{
    for (int run : runs) {
        for (int i = 0; i < run; ++i)
            m.addPoint();
        m.validate();
    }
}

// A save that cannot succeed: the sheet file's name taken by a folder, which no rename replaces
// (not even for root).
void blockSheetFile(const QTemporaryDir& dir)
{
    QVERIFY(QFile::remove(binPath(dir)));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("FeuilleMatch.bin")));
}

int archivedMatches(const QTemporaryDir& dir)
{
    if (!QFile::exists(txtPath(dir)))
        return 0;
    return int(core::ParseSheetLines(core::LoadLinesFromFile(txtPath(dir)).lines).size());
}

} // namespace

class TestMatchSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<testing::ManualClock> m_clock;

private Q_SLOTS:
    void init() { m_clock = std::make_unique<testing::ManualClock>(); }
    void cleanup() { m_clock.reset(); }

    // What the files hold at each moment a kill can come brings back the right sheet: before the
    // new match's mark, between the mark and the archive, after the archive, and the names and
    // times written since the settings file last was.
    void crashRecovery_data()
    {
        QTest::addColumn<bool>("archiving");
        QTest::addColumn<bool>("archiveWritten");
        QTest::addColumn<bool>("archiveExisted");
        QTest::addColumn<bool>("settingsCurrent");
        QTest::addColumn<bool>("keepsSheet");
        QTest::addColumn<QString>("name1");

        QTest::newRow("during play, settings older")
            << false << false << true << false << true << "Bin";
        QTest::newRow("clean exit, settings current")
            << false << false << true << true << true << "Ini";
        QTest::newRow("new match marked, archive not yet written")
            << true << false << true << false << true << "Bin";
        QTest::newRow("new match marked, archive written")
            << true << true << true << false << false << "Bin";
        QTest::newRow("first archive marked, not yet written")
            << true << false << false << false << true << "Bin";
        QTest::newRow("first archive marked and written")
            << true << true << false << false << false << "Bin";
    }
    void crashRecovery()
    {
        QFETCH(bool, archiving);
        QFETCH(bool, archiveWritten);
        QFETCH(bool, archiveExisted);
        QFETCH(bool, settingsCurrent);
        QFETCH(bool, keepsSheet);
        QFETCH(QString, name1);

        QTemporaryDir dir;
        writeSettings(dir, [](scoring::Settings& s) {
            s.joueur1 = QStringLiteral("Ini");
            s.Chrono1 = 1000;
            s.Decompte = 40;
            s.Extensions = 2;
        });
        QByteArray archive = "older match\r\n";
        if (archiveExisted) {
            QFile f(txtPath(dir));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(archive);
        }
        SheetState st;
        st.rows = { { 3, 4 }, { 5, std::nullopt } };
        st.hasPlayers = true;
        st.name1 = QStringLiteral("Bin");
        st.name2 = QStringLiteral("Deux");
        st.chrono1 = 61000;
        st.chrono2 = 62000;
        st.settingsCurrent = settingsCurrent;
        st.archiving = archiving;
        st.archiveSizeBefore = archiveExisted ? archive.size() : -1;
        st.extensionsUsed1 = 1;
        scoring::SheetBin::save(st, binPath(dir));
        if (archiveWritten) {
            QFile f(txtPath(dir));
            QVERIFY(f.open(QIODevice::Append));
            f.write("this match\r\n");
        }

        MatchSession m(dir.path());
        QVERIFY(m.openErrors().isEmpty());
        QVERIFY(m.openWarnings().isEmpty());
        QCOMPARE(m.name(1), name1);
        if (keepsSheet) {
            QCOMPARE(m.table().rows(), st.rows);
            QCOMPARE(m.playerAtTable(), 2);
            QCOMPARE(m.time(1), settingsCurrent ? 1000 : 61000);
            QCOMPARE(m.extensionsLeft(1), 1);
        } else {
            // The archive holds the match: a new, empty sheet, times at zero.
            QCOMPARE(m.table().rows(), Rows { InningsRow {} });
            QCOMPARE(m.playerAtTable(), 1);
            QCOMPARE(m.time(1), 0);
            QCOMPARE(m.time(2), 0);
            QCOMPARE(m.extensionsLeft(1), 2);
        }
    }

    // A sheet file that cannot be read is put aside, never overwritten, and the scorer told.
    void damagedSheetKeptAside()
    {
        QTemporaryDir dir;
        const QByteArray garbage = "not a sheet at all";
        {
            QFile f(binPath(dir));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(garbage);
        }
        MatchSession m(dir.path());
        QCOMPARE(m.openWarnings().size(), 1);
        QVERIFY(m.openErrors().isEmpty());
        QCOMPARE(m.table().rows(), Rows { InningsRow {} });
        const QStringList aside
            = QDir(dir.path()).entryList({ QStringLiteral("FeuilleMatch-illisible-*") });
        QCOMPARE(aside.size(), 1);
        QVERIFY(m.openWarnings().first().contains(aside.first()));
        QFile kept(dir.filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), garbage);
        // The fresh sheet is on disk in place of the damaged one.
        QCOMPARE(scoring::SheetBin::load(binPath(dir)), Rows { InningsRow {} });
    }

    // A new match archives the sheet once and starts an empty one; when the archive cannot be
    // written, nothing changes and the sheet file carries no stale mark.
    void newMatchAndRollback_data()
    {
        QTest::addColumn<bool>("archiveBlocked");
        QTest::newRow("archived") << false;
        QTest::newRow("archive cannot be written") << true;
    }
    void newMatchAndRollback()
    {
        QFETCH(bool, archiveBlocked);
        QTemporaryDir dir;
        writeSettings(dir, [](scoring::Settings& s) {
            s.Decompte = 30;
            s.Extensions = 1;
            s.InChrono = 1;
        });
        MatchSession m(dir.path());
        play(m, { 2, 3, 4 });
        m.toggleClock();
        QCOMPARE(m.playerAtTable(), 2);
        QVERIFY(m.takeExtension());
        m.setTime(1, 90000);
        const Rows before = m.table().rows();
        if (archiveBlocked)
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("FeuilleMatch.txt")));

        QSignalSpy changed(&m, &MatchSession::changed);
        QSignalSpy failed(&m, &MatchSession::failed);
        QCOMPARE(m.newMatch(), !archiveBlocked);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(failed.size(), archiveBlocked ? 1 : 0);
        const SheetState onDisk = scoring::SheetBin::loadState(binPath(dir));
        QVERIFY(!onDisk.archiving);
        if (archiveBlocked) {
            QCOMPARE(m.table().rows(), before);
            QCOMPARE(onDisk.rows, before);
            QCOMPARE(m.time(1), 90000);
            QCOMPARE(m.extensionsLeft(2), 0);
            QCOMPARE(m.playerAtTable(), 2);
        } else {
            QCOMPARE(archivedMatches(dir), 1);
            QCOMPARE(m.table().rows(), Rows { InningsRow {} });
            QCOMPARE(onDisk.rows, Rows { InningsRow {} });
            QCOMPARE(m.time(1), 0);
            QCOMPARE(m.extensionsLeft(2), 1);
            QCOMPARE(m.playerAtTable(), 1);
        }
        // A second start finds the same sheet.
        MatchSession again(dir.path());
        QCOMPARE(again.table().rows(), m.table().rows());
    }

    // F3: the players swap places only before the second inning; a handicap's distances go with
    // the names, in the settings file too; equal distances leave the settings file alone.
    void swapNames_data()
    {
        QTest::addColumn<QList<int>>("runs");
        QTest::addColumn<int>("distance1");
        QTest::addColumn<int>("distance2");
        QTest::addColumn<bool>("swaps");

        QTest::newRow("empty sheet, no rules") << QList<int> {} << 0 << 0 << true;
        QTest::newRow("first inning, handicap") << QList<int> { 3 } << 50 << 30 << true;
        QTest::newRow("first inning, equal") << QList<int> { 3 } << 40 << 40 << true;
        QTest::newRow("first inning over, handicap") << QList<int> { 3, 1 } << 50 << 30 << false;
        QTest::newRow("second inning, handicap") << QList<int> { 3, 1, 2 } << 50 << 30 << false;
    }
    void swapNames()
    {
        QFETCH(QList<int>, runs);
        QFETCH(int, distance1);
        QFETCH(int, distance2);
        QFETCH(bool, swaps);

        QTemporaryDir dir;
        writeSettings(dir, [&](scoring::Settings& s) {
            s.joueur1 = QStringLiteral("Anne");
            s.joueur2 = QStringLiteral("Bert");
            s.Match.Distance1 = distance1;
            s.Match.Distance2 = distance2;
            s.Extensions = 3;
        });
        const QByteArray iniBefore = [&] {
            QFile f(iniPath(dir));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        MatchSession m(dir.path());
        for (int r : runs)
            play(m, { r });
        QCOMPARE(m.swapNames(), swaps);
        QCOMPARE(m.name(1), swaps ? QStringLiteral("Bert") : QStringLiteral("Anne"));
        const bool handicap = swaps && distance1 != distance2;
        QCOMPARE(m.settings().Match.Distance1, handicap ? distance2 : distance1);

        const scoring::Settings onDisk = scoring::Settings::load(iniPath(dir));
        QCOMPARE(onDisk.Match.Distance1, handicap ? distance2 : distance1);
        if (!handicap) {
            QFile f(iniPath(dir));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), iniBefore);
        }
        // The sheet file carries the names: a kill now brings the swap back.
        MatchSession again(dir.path());
        QCOMPARE(again.name(1), m.name(1));
        QCOMPARE(again.name(2), m.name(2));
    }

    // Each player has his own extensions; one per shot; none without a countdown; a used one
    // stays used after a kill, and goes with the name on F3.
    void extensionsPerPlayer()
    {
        QTemporaryDir dir;
        writeSettings(dir, [](scoring::Settings& s) {
            s.Decompte = 30;
            s.Extensions = 2;
            s.InChrono = 1;
        });
        MatchSession m(dir.path());
        m.toggleClock();
        QVERIFY(m.takeExtension());
        QVERIFY(!m.takeExtension()); // the same shot
        QCOMPARE(m.extensionsLeft(1), 1);
        QCOMPARE(m.extensionsLeft(2), 2);
        m.addPoint();
        QVERIFY(m.takeExtension()); // a new shot
        QCOMPARE(m.extensionsLeft(1), 0);
        m.addPoint();
        QVERIFY(!m.takeExtension()); // none left
        m.validate();
        QCOMPARE(m.playerAtTable(), 2);
        QVERIFY(m.takeExtension());
        QCOMPARE(m.extensionsLeft(1), 0);
        QCOMPARE(m.extensionsLeft(2), 1);

        MatchSession again(dir.path());
        QCOMPARE(again.extensionsLeft(1), 0);
        QCOMPARE(again.extensionsLeft(2), 1);
        QVERIFY(again.swapNames());
        QCOMPARE(again.extensionsLeft(1), 1);
        QCOMPARE(again.extensionsLeft(2), 0);

        QTemporaryDir plain;
        MatchSession noCountdown(plain.path());
        noCountdown.toggleClock();
        QVERIFY(!noCountdown.takeExtension());
        QCOMPARE(noCountdown.extensionsLeft(1), 0);
    }

    // The live feed's JSON comes from the session alone: names, totals, the turn, the run.
    void snapshot()
    {
        QTemporaryDir dir;
        writeSettings(dir, [](scoring::Settings& s) {
            s.Match.Distance1 = 10;
            s.Match.Distance2 = 8;
        });
        MatchSession m(dir.path());
        m.rename(1, QStringLiteral("Zoë <b>"));
        m.rename(2, QStringLiteral("Luc"));
        play(m, { 4, 2, 3 });
        m.addPoint();
        m.addPoint();
        QCOMPARE(m.scoreJson(), m.snapshot().toJson());
        const QJsonObject o = QJsonDocument::fromJson(m.scoreJson()).object();
        const QJsonArray players = o.value(QStringLiteral("players")).toArray();
        QCOMPARE(players.size(), 2);
        QCOMPARE(players[0].toObject().value(QStringLiteral("name")).toString(),
            QStringLiteral("Zoë <b>"));
        QCOMPARE(
            players[1].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Luc"));
        QCOMPARE(players[0].toObject().value(QStringLiteral("total")).toInt(), 7);
        QCOMPARE(players[1].toObject().value(QStringLiteral("total")).toInt(), 2);
        QCOMPARE(m.snapshot().atTable, 2);
        QCOMPARE(m.snapshot().currentRun, 2);
        QVERIFY(m.snapshot().match);
        QCOMPARE(m.snapshot().match->toMake[0], std::optional<qint64>(3));
        QCOMPARE(m.snapshot().match->toMake[1], std::optional<qint64>(6));
    }

    // A rename and a time correction are saved at once (one save, one change), so that a kill
    // right after them brings them back.
    void renameAndTimeSurviveAKill_data()
    {
        QTest::addColumn<int>("player");
        QTest::newRow("player 1") << 1;
        QTest::newRow("player 2") << 2;
    }
    void renameAndTimeSurviveAKill()
    {
        QFETCH(int, player);
        QTemporaryDir dir;
        MatchSession m(dir.path());
        QSignalSpy changed(&m, &MatchSession::changed);
        m.rename(player, QStringLiteral("Nouveau nom"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(MatchSession(dir.path()).name(player), QStringLiteral("Nouveau nom"));
        m.setTime(player, 3 * 60000 + 7000);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(m.time(3 - player), 0);

        MatchSession again(dir.path());
        QCOMPARE(again.name(player), QStringLiteral("Nouveau nom"));
        QCOMPARE(again.time(player), 3 * 60000 + 7000);
        QCOMPARE(again.time(3 - player), 0);
    }

    // A validation whose save fails takes nothing: the table, the turn and the run on the counter
    // are as before, and the view is told, once.
    void failedSaveTakesTheRunBack()
    {
        QTemporaryDir dir;
        MatchSession m(dir.path());
        play(m, { 5 });
        const Rows before = m.table().rows();
        m.addPoint();
        m.addPoint();
        blockSheetFile(dir);
        QSignalSpy changed(&m, &MatchSession::changed);
        QSignalSpy failed(&m, &MatchSession::failed);
        QByteArray seen;
        connect(&m, &MatchSession::changed, this, [&] { seen = m.scoreJson(); });
        m.validate();
        QCOMPARE(failed.size(), 1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(m.table().rows(), before);
        QCOMPARE(m.playerAtTable(), 2);
        QCOMPARE(m.currentRun(), 2);
        // What a view sees on the change is the state put back, never the run that was refused.
        QCOMPARE(seen, m.scoreJson());
        QCOMPARE(QJsonDocument::fromJson(seen)
                     .object()
                     .value(QStringLiteral("players"))
                     .toArray()[1]
                     .toObject()
                     .value(QStringLiteral("total")),
            QJsonValue(QJsonValue::Null));
    }

    // The scorer's rules: validation passes the turn, undo on an empty run takes back the last
    // entry, nothing is recorded once the rules have ended the match.
    void actions()
    {
        QTemporaryDir dir;
        writeSettings(dir, [](scoring::Settings& s) { s.Match.Distance1 = s.Match.Distance2 = 3; });
        MatchSession m(dir.path());
        QSignalSpy changed(&m, &MatchSession::changed);
        m.addPoint();
        m.addPoint();
        m.removePoint();
        QCOMPARE(m.currentRun(), 1);
        m.validate();
        QCOMPARE(changed.size(), 4);
        QCOMPARE(m.playerAtTable(), 2);
        m.backspace(); // empty run: the last entry back
        QCOMPARE(m.playerAtTable(), 1);
        QCOMPARE(m.table().rows(), Rows { InningsRow {} });
        m.addDigit(3);
        QCOMPARE(m.validateRun(), scoring::MatchController::Validation::Recorded);
        m.addDigit(1);
        QCOMPARE(m.validateRun(), scoring::MatchController::Validation::Ended);
        m.addPoint();
        QCOMPARE(m.validateRun(), scoring::MatchController::Validation::Refused);
        QCOMPARE(m.currentRun(), 1);
        QCOMPARE(m.table().row(0), (InningsRow { 3, 1 }));
        m.undo();
        QVERIFY(!m.state().over());
    }
};

SCORVANE_TEST(TestMatchSession)
#include "TestMatchSession.moc"
