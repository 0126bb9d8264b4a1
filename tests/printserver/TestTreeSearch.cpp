/*
 * Tests a sheet tree model's search, ordering and duplicate hiding against a fixed season of six
 * matches. They then test the main window's search field, sort box, open dialog, command-line file
 * list, and the merging of several files into the statistics. The helpers turn the model's top
 * level into "date|player1|player2" strings, so each expected order is written as indexes into
 * season(). Each slot gets a fresh temporary data folder, named through SCORVANE_DATA_DIR in init
 * and removed in cleanup. The model tests wrap the model in QAbstractItemModelTester, so any break
 * of the item-model contract during a change fails the test.
 */
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/SheetIndex.h"
#include "printserver/MainPrn.h"
#include "printserver/SheetTreeModel.h"
#include "printserver/StatsFrm.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <memory>

using core::SheetMatch;
using printserver::SheetTreeModel;
using printserver::TMainFrm;
using Order = SheetTreeModel::Order;

// Lets Order be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(SheetTreeModel::Order)

namespace {

// The runs default to {"1"} for the first player and {"2"} for the second, so tests only spell out
// runs where they matter.
SheetMatch match(const QString& date, const QString& p1, const QString& p2,
    QStringList runs1 = { QStringLiteral("1") }, QStringList runs2 = { QStringLiteral("2") })
{
    return SheetMatch { date, p1, p2, std::move(runs1), std::move(runs2) };
}

// Added in this order; the dates are not: sorting has to read them.
QList<SheetMatch> season()
{
    // Rows 0 and 4 share 14/03/2024 20:15 and row 2 has no readable date. The names differ only in
    // accents and case ("Léo Dupré" and "leo dupre", "Anne ÉLOI" and "Anne Eloi"), so searches
    // must fold both.
    return { match(QStringLiteral("14/03/2024 20:15"), QStringLiteral("Léo Dupré"),
                 QStringLiteral("Martin Roux"), { QStringLiteral("3"), QStringLiteral("0") },
                 { QStringLiteral("1") }),
        match(QStringLiteral("02/11/2023 19:00"), QStringLiteral("Anne ÉLOI"),
            QStringLiteral("leo dupre")),
        match(QStringLiteral("sans date"), QStringLiteral("Zoé"), QStringLiteral("Martin Roux")),
        match(QStringLiteral("05/01/2024 18:30"), QStringLiteral("Martin Roux"),
            QStringLiteral("Anne Eloi")),
        match(QStringLiteral("14/03/2024 20:15"), QStringLiteral("Bruno"), QStringLiteral("Zoé")),
        match(QStringLiteral("14/03/2024 09:05"), QStringLiteral("Bruno"),
            QStringLiteral("Léo Dupré")) };
}

// For each top-level row, takes its text (the date) and the text of its first two children (the
// players), joined by '|'. This relies on a match node's first two children being the player
// nodes.
QStringList shown(const QAbstractItemModel& model)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r) {
        const QModelIndex m = model.index(r, 0);
        out << m.data().toString() + u'|' + model.index(0, 0, m).data().toString() + u'|'
                + model.index(1, 0, m).data().toString();
    }
    return out;
}

// Builds the same format as shown(), so the expected and the shown lists compare directly.
QString row(const SheetMatch& m)
{
    return m.MatchDate + u'|' + m.Player1Name + u'|' + m.Player2Name;
}

// Maps indexes into season() to rows in the given order; for example, {1, 3} gives the two Eloi
// matches.
QStringList rows(const QList<int>& which)
{
    const QList<SheetMatch> all = season();
    QStringList out;
    for (const int i : which)
        out << row(all.at(i));
    return out;
}

} // namespace

class TestTreeSearch : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_data;

private Q_SLOTS:
    void init()
    {
        // The variable is set before each slot builds any window, so the open dialog test can
        // expect this folder as its directory.
        m_data = std::make_unique<QTemporaryDir>();
        qputenv("SCORVANE_DATA_DIR", QFile::encodeName(m_data->path()));
    }

    // Resetting the pointer deletes the temporary folder and its files after each slot.
    void cleanup() { m_data.reset(); }

    void searchAndOrder_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<Order>("order");
        QTest::addColumn<QList<int>>("expected"); // rows of season(), in the order shown

        QTest::newRow("empty: all as added")
            << QString() << Order::Added << QList<int> { 0, 1, 2, 3, 4, 5 };
        // A query of blanks alone acts as no query, so every match shows.
        QTest::newRow("blanks only")
            << QStringLiteral("   ") << Order::Added << QList<int> { 0, 1, 2, 3, 4, 5 };
        QTest::newRow("no accent in the query")
            << QStringLiteral("dupre") << Order::Added << QList<int> { 0, 1, 5 };
        // "DUPRÉ" matches "Léo Dupré" in rows 0 and 5 and "leo dupre" in row 1.
        QTest::newRow("accent and capitals in the query")
            << QStringLiteral("DUPRÉ") << Order::Added << QList<int> { 0, 1, 5 };
        // "eloi" matches "ÉLOI" in row 1 and "Eloi" in row 3.
        QTest::newRow("capital accented letter in the name")
            << QStringLiteral("eloi") << Order::Added << QList<int> { 1, 3 };
        // Every word must match one of the players. "roux" and "léo" meet only in row 0: row 2 has
        // Roux without Léo, and row 5 has Léo without Roux.
        QTest::newRow("every word, either player")
            << QStringLiteral("roux léo") << Order::Added << QList<int> { 0 };
        // "03/2024" is found inside the dates of rows 0, 4 and 5.
        QTest::newRow("part of a date")
            << QStringLiteral("03/2024") << Order::Added << QList<int> { 0, 4, 5 };
        // "14/03" keeps rows 0, 4 and 5, and "bruno" then leaves rows 4 and 5.
        QTest::newRow("date and name")
            << QStringLiteral("14/03 bruno") << Order::Added << QList<int> { 4, 5 };
        // The query is not found across the end of one player's name and the start of the other's.
        QTest::newRow("a word across two names")
            << QStringLiteral("dupremartin") << Order::Added << QList<int> {};
        QTest::newRow("nothing") << QStringLiteral("zzz") << Order::Added << QList<int> {};
        // Same date and time: the order added; no readable date: last either way.
        QTest::newRow("newest first")
            << QString() << Order::NewestFirst << QList<int> { 0, 4, 5, 3, 1, 2 };
        // Row 1 (2023), then row 3 (05/01/2024), then row 5 (09:05), then rows 0 and 4 in the
        // order added, with undated row 2 last.
        QTest::newRow("oldest first")
            << QString() << Order::OldestFirst << QList<int> { 1, 3, 5, 0, 4, 2 };
        // "martin" keeps rows 0, 2 and 3. Newest first puts row 0 (14/03) before row 3 (05/01),
        // with undated row 2 at the end.
        QTest::newRow("search, newest first")
            << QStringLiteral("martin") << Order::NewestFirst << QList<int> { 0, 3, 2 };
    }

    void searchAndOrder()
    {
        QFETCH(QString, query);
        QFETCH(Order, order);
        QFETCH(QList<int>, expected);

        SheetTreeModel model;
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // With true, the model's matches are replaced rather than appended, as addedWhileSearching
        // shows.
        model.addMatches(season(), true);
        model.setView(query, order);
        QCOMPARE(shown(model), rows(expected));

        // Every node shown leads back to its own match: players, runs and the report's match.
        const QList<SheetMatch> all = season();
        // Checks the mapping both ways: matchRow gives the index in the full list, matchIndex
        // gives back the same node, and matchAt gives the match itself.
        for (int r = 0; r < model.rowCount(); ++r) {
            const QModelIndex m = model.index(r, 0);
            const SheetMatch& want = all.at(expected.at(r));
            QCOMPARE(model.matchRow(m), expected.at(r));
            QCOMPARE(model.matchIndex(expected.at(r)), m);
            QCOMPARE(*model.matchAt(m), want);
            // A match node's two children are the players, and each player's children are that
            // player's runs in order.
            for (int p = 0; p < 2; ++p) {
                const QModelIndex player = model.index(p, 0, m);
                QCOMPARE(model.parent(player), m);
                const QStringList& runs = p == 0 ? want.Runs1 : want.Runs2;
                QCOMPARE(model.rowCount(player), int(runs.size()));
                for (int k = 0; k < runs.size(); ++k) {
                    const QModelIndex run = model.index(k, 0, player);
                    QCOMPARE(run.data().toString(), runs.at(k));
                    QCOMPARE(model.parent(run), player);
                }
            }
        }
        // The statistics still see every match, whatever is shown.
        QCOMPARE(model.allMatches(), all);
    }

    // A match added while a search is on goes where the search and order put it, or stays
    // hidden; the search then still applies to every match.
    void addedWhileSearching()
    {
        SheetTreeModel model;
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.addMatches(season(), true);
        model.setView(QStringLiteral("bruno"), Order::NewestFirst);
        // Rows 4 and 5 are Bruno's, with 20:15 before 09:05 on the same day.
        QCOMPARE(shown(model), rows({ 4, 5 }));

        const SheetMatch later = match(
            QStringLiteral("15/03/2024 10:00"), QStringLiteral("Bruno"), QStringLiteral("X"));
        // With false, the match is appended and its node is returned. At 15/03 it is newer than
        // both shown matches, so it lands at row 0.
        const QModelIndex added = model.addMatches({ later }, false);
        QCOMPARE(added, model.index(0, 0));
        QCOMPARE(shown(model), QStringList { row(later) } + rows({ 4, 5 }));

        // This match does not contain "bruno", so no node is returned. Three rows stay shown,
        // while matchCount counts all 8 matches (6 + 2).
        const QModelIndex hidden = model.addMatches(
            { match(QStringLiteral("16/03/2024 10:00"), QStringLiteral("Y"), QStringLiteral("Z")) },
            false);
        QVERIFY(!hidden.isValid());
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.matchCount(), 8);
        QCOMPARE(
            model.lastShown(), model.index(0, 0)); // the "15/03" match, added last of those shown

        // Clearing keeps the search: a file opened next is searched too.
        model.addMatches(season(), true);
        // The replacing add keeps the query "bruno", so only rows 4 and 5 show. An empty query
        // with Order::Added then brings back all six in season order.
        QCOMPARE(shown(model), rows({ 4, 5 }));
        model.setView(QString(), Order::Added);
        QCOMPARE(shown(model), rows({ 0, 1, 2, 3, 4, 5 }));
    }

    void duplicatesHidden_data()
    {
        QTest::addColumn<QList<SheetMatch>>("matches");
        QTest::addColumn<QList<int>>("expected");
        // The match a has runs 5, 0 against 3. The variants each change one thing: the second
        // player's runs, the time by a minute, or the seats.
        const SheetMatch a = match(QStringLiteral("01/02/2024 10:00"), QStringLiteral("Alice"),
            QStringLiteral("Bruno"), { QStringLiteral("5"), QStringLiteral("0") },
            { QStringLiteral("3") });
        SheetMatch otherRuns = a;
        otherRuns.Runs2 = { QStringLiteral("4") };
        SheetMatch otherDate = a;
        otherDate.MatchDate = QStringLiteral("01/02/2024 10:01");
        SheetMatch seatsSwapped = a;
        std::swap(seatsSwapped.Player1Name, seatsSwapped.Player2Name);
        const SheetMatch b = match(
            QStringLiteral("03/02/2024 11:00"), QStringLiteral("Claire"), QStringLiteral("Denis"));

        QTest::newRow("same match twice") << QList<SheetMatch> { a, b, a } << QList<int> { 0, 1 };
        // Only the first b and the first a are kept, at rows 0 and 1.
        QTest::newRow("three times, apart")
            << QList<SheetMatch> { b, a, b, a, b } << QList<int> { 0, 1 };
        // A sheet with the same header but other runs still shows; only the repeat of a is hidden.
        QTest::newRow("same header, other runs")
            << QList<SheetMatch> { a, otherRuns, a } << QList<int> { 0, 1 };
        // A minute's difference makes it another match.
        QTest::newRow("other date") << QList<SheetMatch> { a, otherDate } << QList<int> { 0, 1 };
        // The same two players with seats swapped are not a duplicate.
        QTest::newRow("seats swapped")
            << QList<SheetMatch> { a, seatsSwapped } << QList<int> { 0, 1 };
    }

    void duplicatesHidden()
    {
        QFETCH(QList<SheetMatch>, matches);
        QFETCH(QList<int>, expected);
        SheetTreeModel model;
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.addMatches(matches, true);
        // Each first occurrence keeps its place; later copies are dropped from the view.
        model.setHideDuplicates(true);
        QStringList want;
        for (const int i : expected)
            want << row(matches.at(i));
        QCOMPARE(shown(model), want);
        for (int r = 0; r < model.rowCount(); ++r)
            QCOMPARE(*model.matchAt(model.index(r, 0)), matches.at(expected.at(r)));
        // Turning hiding off shows every row again, duplicates included.
        model.setHideDuplicates(false);
        QCOMPARE(model.rowCount(), int(matches.size()));
    }

    void windowSearchField()
    {
        TMainFrm win;
        auto* edSearch = win.findChild<QLineEdit*>(QStringLiteral("edSearch"));
        auto* cbSort = win.findChild<QComboBox*>(QStringLiteral("cbSort"));
        QVERIFY(edSearch && cbSort);
        QCOMPARE(edSearch->placeholderText(), QStringLiteral("Rechercher un joueur ou une date"));
        QTreeView* tv = win.findChild<QTreeView*>(QStringLiteral("tv"));
        // The file holds three matches dated from 01/02/2024 to 03/02/2024. Opening it makes the
        // last match current.
        win.OpenFile(testing::dataPath(QStringLiteral("prn-three-matches.txt")));
        const QAbstractItemModel& model = *tv->model();
        const QModelIndex shownMatch = tv->currentIndex(); // 03/02, Eva and Frédéric

        // Typing "frederic" without an accent finds Frédéric. The match stays expanded and remains
        // the current node.
        QTest::keyClicks(edSearch, QStringLiteral("frederic"));
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("03/02/2024 14:15"));
        QVERIFY(tv->isExpanded(model.index(0, 0)));
        QCOMPARE(tv->currentIndex(), model.index(0, 0)); // the match shown stays current
        QCOMPARE(cbSort->currentIndex(), 1); // a search lists the newest first

        // All three dates contain "2024". Newest first puts 03/02 at the top and 01/02 at the
        // bottom.
        edSearch->setText(QStringLiteral("2024"));
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("03/02/2024 14:15"));
        QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("01/02/2024 10:00"));

        // Emptied: the plain tree again, in file order.
        edSearch->clear();
        // Emptying the field resets the sort box to index 0 and returns to file order.
        QCOMPARE(cbSort->currentIndex(), 0);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("01/02/2024 10:00"));
        QCOMPARE(tv->currentIndex(), shownMatch);

        // A chosen order holds whatever the search.
        cbSort->setCurrentIndex(2);
        // QComboBox only emits activated on user interaction, not from setCurrentIndex, so it is
        // emitted here to act as the user's choice.
        Q_EMIT cbSort->activated(2);
        edSearch->setText(QStringLiteral("a"));
        // The chosen index 2 survives the new search, and 01/02 stays first.
        QCOMPARE(cbSort->currentIndex(), 2);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("01/02/2024 10:00"));

        // Opening a file ends the search, so that its last match is shown and selected.
        win.OpenFile(testing::dataPath(QStringLiteral("prn-innings-before-header.txt")));
        // The new file clears the search field, so its one match is shown and current.
        QCOMPARE(edSearch->text(), QString());
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(tv->currentIndex(), model.index(0, 0));
    }

    void openDialogStartsInTheDataFolderAndTakesSeveralFiles()
    {
        TMainFrm win;
        QFileDialog* dialog = win.openDialog();
        // Canonical paths are compared, so a symbolic link in the temporary path does not cause a
        // mismatch.
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(m_data->path()).canonicalPath());
        // ExistingFiles lets the dialog return several files at once.
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFiles);
    }

    void sheetArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("files");
        // The first argument is the program name and is never taken as a file.
        const QString prn = QStringLiteral("ScorvanePrn");
        const QString a = testing::dataPath(QStringLiteral("prn-three-matches.txt"));
        const QString b = testing::dataPath(QStringLiteral("prn-no-match.txt"));
        const QString c = testing::dataPath(QStringLiteral("sheet-44.txt"));
        const QString missing = testing::dataPath(QStringLiteral("missing.txt"));
        QTest::newRow("none") << QStringList { prn } << QStringList {};
        QTest::newRow("one") << QStringList { prn, a } << QStringList { a };
        QTest::newRow("three files") << QStringList { prn, a, b, c } << QStringList { a, b, c };
        // The first is opened (and reported when missing) as ever; the others must be files.
        QTest::newRow("first missing")
            << QStringList { prn, missing, a } << QStringList { missing, a };
        // The files before the missing one are kept, and the list stops there.
        QTest::newRow("a further one missing")
            << QStringList { prn, a, b, missing } << QStringList { a };
        // A word that is not a file, after the first argument, ends the list.
        QTest::newRow("a further word")
            << QStringList { prn, a, QStringLiteral("ignored") } << QStringList { a };
        QTest::newRow("a folder") << QStringList { prn, a, testing::dataPath(QString()) }
                                  << QStringList { a };
        // With --pdf the arguments are in batch form, so no files are returned for the tree.
        QTest::newRow("batch form")
            << QStringList { prn, QStringLiteral("--pdf"), QStringLiteral("out.pdf"), a }
            << QStringList {};
    }

    void sheetArguments()
    {
        QFETCH(QStringList, arguments);
        // QTEST fetches the "files" column and compares it with the result.
        QTEST(TMainFrm::SheetArguments(arguments), "files");
    }

    // Two files sharing a match, plus one that does not open: the matches merge, the shared one
    // once, the unreadable file reported; then the statistics count every match of the tree.
    void severalFilesMergeAndFeedTheStatistics()
    {
        const QString first = m_data->filePath(QStringLiteral("a.txt"));
        const QString second = m_data->filePath(QStringLiteral("b.txt"));
        // Each sheet is a tab-separated header (player, player, date) followed by one line of runs
        // per innings. This file is in Latin-1 with CRLF line ends.
        testing::writeBytes(first,
            "L\xe9o\tMartin\t01/03/2024 20:00\r\n5\t3\r\n2\t\r\n"
            "Anne\tL\xe9o\t02/03/2024 20:00\r\n1\t4\r\n");
        // This file starts with a UTF-8 byte order mark and encodes é in UTF-8. The 02/03 sheet
        // must match its Latin-1 copy to be merged once.
        testing::writeBytes(second,
            "\xef\xbb\xbfLEO\tAnne\t03/03/2024 20:00\r\n0\t0\r\n"
            "Anne\tL\xc3\xa9o\t02/03/2024 20:00\r\n1\t4\r\n");

        TMainFrm win;
        QTreeView* tv = win.findChild<QTreeView*>(QStringLiteral("tv"));
        QString caption;
        // Records the title of the error box raised for the missing file, then closes it so
        // loading can go on.
        testing::whenModal([&caption](QWidget* w) {
            caption = w->windowTitle();
            if (auto* box = qobject_cast<QDialog*>(w))
                box->accept();
        });
        // The missing file sits between the two readable ones, so the second file still loads
        // after the error.
        win.OpenFiles({ first, m_data->filePath(QStringLiteral("missing.txt")), second });
        QCOMPARE(caption, QStringLiteral("Erreur"));
        // Four headers are read, but 02/03 appears in both files, so three matches remain.
        QCOMPARE(tv->model()->rowCount(), 3);
        QStringList dates;
        for (int r = 0; r < 3; ++r)
            dates << tv->model()->index(r, 0).data().toString();
        QCOMPARE(dates,
            (QStringList { QStringLiteral("01/03/2024 20:00"), QStringLiteral("02/03/2024 20:00"),
                QStringLiteral("03/03/2024 20:00") }));
        QCOMPARE(tv->currentIndex(), tv->model()->index(2, 0)); // the last match of the last file
        QVERIFY(win.report() != nullptr);

        // A received sheet joins them.
        win.AddSheetsToTree(
            { QStringLiteral("Martin\tAnne\t04/03/2024 20:00"), QStringLiteral("7\t1") }, false);
        // The received sheet adds Martin 7 against Anne 1 on 04/03.
        QCOMPARE(tv->model()->rowCount(), 4);

        QList<core::PlayerSeason> players;
        // Reads the players from the statistics window and closes every modal window, so the click
        // returns.
        testing::whenModal([&players](QWidget* w) {
            if (auto* stats = qobject_cast<printserver::TStatsFrm*>(w))
                players = stats->model()->players();
            w->close();
        });
        win.findChild<QToolButton*>(QStringLiteral("btnStats"))->click();
        QCOMPARE(players.size(), 3);
        // Sorting by name gives Anne, Léo and Martin at indexes 0, 1 and 2.
        std::sort(players.begin(), players.end(),
            [](const core::PlayerSeason& a, const core::PlayerSeason& b) {
                return a.name < b.name;
            });
        // Léo: 7-3 won, 4-1 won (the shared match once), 0-0 drawn.
        QCOMPARE(players.at(1).name, QStringLiteral("Léo"));
        // "LEO" in the second file counts as Léo. The 01/03 runs give 5 + 2 = 7 against 3.
        QCOMPARE(players.at(1).matches, 3);
        QCOMPARE(players.at(1).won, 2);
        QCOMPARE(players.at(1).drawn, 1);
        // The points are Léo's runs: 7 + 4 + 0 = 11.
        QCOMPARE(players.at(1).points, 11);
        // Anne: 1-4 lost, 0-0 drawn, 1-7 lost.
        QCOMPARE(players.at(0).name, QStringLiteral("Anne"));
        QCOMPARE(players.at(0).matches, 3);
        QCOMPARE(players.at(0).lost, 2);
        // Martin played on 01/03 and 04/03 only.
        QCOMPARE(players.at(2).name, QStringLiteral("Martin"));
        QCOMPARE(players.at(2).matches, 2);
    }
};

SCORVANE_TEST(TestTreeSearch)

#include "TestTreeSearch.moc"
