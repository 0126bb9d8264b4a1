/*
 * Tests the print server's main window, TMainFrm, in three league situations. Without league
 * settings it shows no league panel and creates no outbox file. With settings, it lists accepted
 * sheets with their push state, newest first. A player name matching several licences prompts a
 * choice, and that choice is remembered for later sheets. SCORVANE_DATA_DIR points the window at a
 * temporary directory holding its settings file. Sheets are injected by emitting sheetAccepted on
 * the receiving child form, as if a table had sent them.
 */
#include "LeagueProcess.h"
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "printserver/LeagueSide.h"
#include "printserver/MainPrn.h"
#include "printserver/serveurVCL.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using printserver::TMainFrm;

// The print server's window with and without a league in its settings.
class TestLeagueWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutSettingsNothingChanges()
    {
        QTemporaryDir data;
        // The variable is set before the window is built, so it reads settings from, and would
        // write its outbox into, the temporary directory.
        qputenv("SCORVANE_DATA_DIR", data.path().toUtf8());
        TMainFrm w;
        w.setArguments({});
        QVERIFY(!w.league());
        QVERIFY(!w.findChild<QTreeWidget*>(QStringLiteral("lvLeague")));
        // An accepted sheet must not create the outbox database when no league is configured.
        Q_EMIT w.findChild<printserver::TserveurFrm*>(QStringLiteral("serveurFrm"))
            ->sheetAccepted(testing::Sheets(QStringLiteral("A"), 1));
        QVERIFY(!QFile::exists(data.filePath(QStringLiteral("LigueEnvoi.sqlite"))));
    }

    void acceptedSheetsShowTheirState()
    {
        if (!QFile::exists(testing::LeagueProcess::program()))
            QSKIP("ScorvaneLeague is not built");
        QTemporaryDir data;
        testing::LeagueProcess league(data.filePath(QStringLiteral("league")));
        QVERIFY(!league.command({ QStringLiteral("init") }).isEmpty());
        const QString key = league.addClub(QStringLiteral("Club A"));
        QVERIFY(league.start());
        qputenv("SCORVANE_DATA_DIR", data.path().toUtf8());
        // The settings file is written before the window exists, so the window picks up the league
        // when it starts.
        testing::writeBytes(data.filePath(QStringLiteral("FeuilleMatchPrn.ini")),
            QStringLiteral("[LIGUE]\r\nServeur=%1\r\nCle=%2\r\n")
                .arg(league.address(), key)
                .toUtf8());

        TMainFrm w;
        w.setArguments({});
        QVERIFY(w.league());
        auto* list = w.findChild<QTreeWidget*>(QStringLiteral("lvLeague"));
        QVERIFY(list);
        // key.mid(13) is the secret after the 12-character prefix and the dot.
        QVERIFY(!list->toolTip().contains(key.mid(13))); // the secret part is never shown
        auto* receive = w.findChild<printserver::TserveurFrm*>(QStringLiteral("serveurFrm"));
        Q_EMIT receive->sheetAccepted(testing::Sheets(QStringLiteral("A"), 1));
        // "hier soir" is not a date the league accepts, so this sheet comes back refused with 400.
        Q_EMIT receive->sheetAccepted(
            { QStringLiteral("B\tC\thier soir"), QStringLiteral("1\t2") });
        QTRY_COMPARE_WITH_TIMEOUT(list->topLevelItemCount(), 2, 30000);
        // Newest first: the sheet with an unreadable date, refused with the league's reason.
        QTRY_VERIFY_WITH_TIMEOUT(
            list->topLevelItem(0)->text(1).startsWith(QStringLiteral("refusée : 400")), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(list->topLevelItem(1)->text(1), QStringLiteral("envoyée"), 30000);
        // Column 0 is built from the sheet's two names and its date; column 1 holds the push
        // state.
        QCOMPARE(list->topLevelItem(1)->text(0),
            QStringLiteral("A Joueur 0 – A Adversaire 0, 14/12/2024 10:00"));
        // Only the readable sheet reached the league.
        QCOMPARE(league.uuids().size(), 1);
    }

    void ambiguousNameIsAskedNeverGuessed()
    {
        if (!QFile::exists(testing::LeagueProcess::program()))
            QSKIP("ScorvaneLeague is not built");
        QTemporaryDir data;
        testing::LeagueProcess league(data.filePath(QStringLiteral("league")));
        QVERIFY(!league.command({ QStringLiteral("init") }).isEmpty());
        const QString key = league.addClub(QStringLiteral("Club A"));
        QVERIFY(!league.addClub(QStringLiteral("Club B")).isEmpty());
        const QString csv = data.filePath(QStringLiteral("players.csv"));
        // Two players named Jean Martin in different clubs make that name ambiguous, while Anne
        // Roy stays unique.
        testing::writeBytes(csv,
            "licence;name;club\r\nL1;Anne Roy;Club A\r\nL3;Jean Martin;Club A\r\n"
            "L4;Jean Martin;Club B\r\n");
        QVERIFY(!league.command({ QStringLiteral("import"), QStringLiteral("players"), csv })
                     .isEmpty());
        QVERIFY(league.start());
        qputenv("SCORVANE_DATA_DIR", data.path().toUtf8());
        testing::writeBytes(data.filePath(QStringLiteral("FeuilleMatchPrn.ini")),
            QStringLiteral("[LIGUE]\r\nServeur=%1\r\nCle=%2\r\n")
                .arg(league.address(), key)
                .toUtf8());

        TMainFrm w;
        w.setArguments({});
        // The player list loads from the league in the background. Sending before it arrives would
        // leave no candidates to ask about.
        QTRY_VERIFY_WITH_TIMEOUT(w.league()->hasPlayers(), 30000);
        auto* receive = w.findChild<printserver::TserveurFrm*>(QStringLiteral("serveurFrm"));
        const QStringList sheet { QStringLiteral("Anne Roy\tJean Martin\t14/12/2024 16:58"),
            QStringLiteral("3\t4") };
        // Two Jean Martin: the user is asked, and picks Club B's.
        QString asked;
        // The handler runs when the modal opens. asked is checked right after the emit, so the
        // dialog must have run and closed during sheetAccepted.
        testing::whenModal([&](QWidget* box) {
            asked = box->objectName();
            auto* list = box->findChild<QListWidget*>(QStringLiteral("lbLicences"));
            QCOMPARE(list->count(), 3); // both, and "none of them"
            auto* buttons = box->findChild<QDialogButtonBox*>();
            QVERIFY(!buttons->button(QDialogButtonBox::Ok)->isEnabled()); // no choice made for him
            // Row 1 is the second candidate, which the test expects to be L4.
            list->setCurrentRow(1);
            buttons->button(QDialogButtonBox::Ok)->click();
        });
        Q_EMIT receive->sheetAccepted(sheet);
        QCOMPARE(asked, QStringLiteral("LicenceQuestion"));
        auto entries = w.league()->outbox().entries();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].licence1, QStringLiteral("L1")); // one Anne Roy: no question
        QCOMPARE(entries[0].licence2, QStringLiteral("L4"));
        QTRY_COMPARE_WITH_TIMEOUT(
            w.league()->outbox().entries()[0].state, printserver::LeagueOutbox::State::Sent, 30000);
        // Only the chosen licence has a player page, which shows the match was credited to L4 and
        // not L3.
        QCOMPARE(testing::http(league.port(), "GET", "/player?key=L:L4").status, 200);
        QCOMPARE(testing::http(league.port(), "GET", "/player?key=L:L3").status, 404);

        // The answer is kept: the next sheet of that name asks nothing.
        asked.clear();
        // This handler would record and close any dialog; asked staying empty proves none opened.
        testing::whenModal([&](QWidget* box) {
            asked = box->objectName();
            box->close();
        });
        Q_EMIT receive->sheetAccepted(
            { QStringLiteral("Jean Martin\tAnne Roy\t15/12/2024 16:58"), QStringLiteral("1\t2") });
        QCOMPARE(asked, QString());
        entries = w.league()->outbox().entries();
        // Entry 0 is the newest sheet; Jean Martin is now the first player, so the remembered L4
        // lands in licence1.
        QCOMPARE(entries[0].licence1, QStringLiteral("L4"));
    }
};

SCORVANE_TEST(TestLeagueWindow)
#include "TestLeagueWindow.moc"
