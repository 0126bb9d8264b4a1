/*
 * Checks the season statistics window built from a list of matches, or from a visitor over matches
 * with a club title. SeasonModel gives one row per player with name, points, innings, average and
 * match count. The tests cover whole columns at the default size in three languages, sorting by
 * value with ties keeping the previous order, CSV export through the row, separator and file
 * dialogs, the PDF's order, heading and legend, and decimal separators from the default locale.
 * PDF checks are skipped when pdfText returns nothing.
 */
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/Clock.h"
#include "core/Language.h"
#include "printserver/StatsFrm.h"

#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using core::SheetMatch;
using printserver::SeasonModel;
using printserver::TStatsFrm;

namespace {

// Every match gets the same date. The runs become strings, one per innings.
SheetMatch match(
    const char* p1, const char* p2, std::initializer_list<int> r1, std::initializer_list<int> r2)
{
    SheetMatch m { QStringLiteral("01/02/2026 20:00"), QString::fromUtf8(p1), QString::fromUtf8(p2),
        {}, {} };
    for (int r : r1)
        m.Runs1 << QString::number(r);
    for (int r : r2)
        m.Runs2 << QString::number(r);
    return m;
}

// Player names in display order, read from the Name column.
QStringList names(const SeasonModel& model)
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list << model.index(row, SeasonModel::Name).data().toString();
    return list;
}

// Anne 3 points in 2 innings (1.500), Bruno 2 in 2 (1.000), Chloé 4 in 4 (1.000, more points than
// Bruno), Denis 0 in 4.
const QList<SheetMatch> season { match("Anne", "Bruno", { 1, 2 }, { 2, 0 }),
    match("Chloé", "Denis", { 1, 1, 1, 1 }, { 0, 0, 0, 0 }) };

} // namespace

class TestStatsFrm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // At its default size every column shows whole, in each language, and the window fits the
    // smallest supported screen.
    void everyColumnShowsAtTheDefaultSize_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("fr") << "fr";
        QTest::newRow("de") << "de";
        QTest::newRow("nl") << "nl";
    }

    void everyColumnShowsAtTheDefaultSize()
    {
        QFETCH(QString, language);
        // The language is set before the window is built, so the headings are measured in that
        // language. It is set back to French at the end of the test.
        core::InstallLanguage(language, QString());
        // Long names and two-digit runs make the widest cells. The two season matches come after
        // them.
        const QList<SheetMatch> names { match("Marie-Charlotte Vandenbroucke", "Émile Dupré",
                                            { 12, 7, 0, 3 }, { 1, 1, 15, 2 }),
            season.at(0), season.at(1) };
        {
            TStatsFrm dlg(names);
            QVERIFY(dlg.width() <= 1280);
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            auto* grid = dlg.findChild<QTableView*>(QStringLiteral("gridStats"));
            const QHeaderView* header = grid->horizontalHeader();
            for (int c = 0; c < header->count(); ++c) {
                const QString heading
                    = dlg.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                // Each column must be at least its size hint and end inside the viewport, so no
                // heading or value is cut off.
                QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c), qPrintable(heading));
                QVERIFY2(header->sectionViewportPosition(c) + header->sectionSize(c)
                        <= grid->viewport()->width(),
                    qPrintable(heading));
            }
            QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
        }
        core::InstallLanguage(QStringLiteral("fr"), QString());
    }

    void sortsByValue_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("expected");
        // The ranking first: best general average, then points.
        const QString chloe = QString::fromUtf8("Chloé");
        const QString anne = QStringLiteral("Anne"), bruno = QStringLiteral("Bruno"),
                      denis = QStringLiteral("Denis");
        // The ranking first: best general average, then points. Ties keep the previous order.
        QTest::newRow("opened") << -1 << 0 << QStringList { anne, chloe, bruno, denis };
        QTest::newRow("points, descending") << int(SeasonModel::Points) << int(Qt::DescendingOrder)
                                            << QStringList { chloe, anne, bruno, denis };
        // Anne and Bruno have 2 innings each, Chloé and Denis 4 each. Each tied pair keeps its
        // ranking order.
        QTest::newRow("innings, ascending") << int(SeasonModel::Innings) << int(Qt::AscendingOrder)
                                            << QStringList { anne, bruno, chloe, denis };
        // Denis has 0.000, then come the two at 1.000 in ranking order (Chloé before Bruno), then
        // Anne.
        QTest::newRow("average, ascending") << int(SeasonModel::Average) << int(Qt::AscendingOrder)
                                            << QStringList { denis, chloe, bruno, anne };
        QTest::newRow("name") << int(SeasonModel::Name) << int(Qt::AscendingOrder)
                              << QStringList { anne, bruno, chloe, denis };
    }

    void sortsByValue()
    {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QStringList, expected);
        TStatsFrm frm(season + season); // a match loaded twice counts once
        if (column >= 0)
            frm.model()->sort(column, Qt::SortOrder(order));
        QCOMPARE(names(*frm.model()), expected);
        // The top row shows one match, not two, even though every match was given twice.
        QCOMPARE(frm.model()->index(0, SeasonModel::Matches).data().toInt(), 1);
    }

    // The user's path: the button, the choice of rows and separator, the file dialog.
    void csvThroughTheDialogs()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saison.csv"));
        TStatsFrm frm(season);
        // The first modal is the choice of rows and separator, where the second entry of each list
        // is chosen. Before accepting it, a nested handler is set up for the file dialog that
        // follows.
        testing::whenModal([&](QWidget* choice) {
            choice->findChild<QComboBox*>(QStringLiteral("cbRows"))->setCurrentIndex(1);
            choice->findChild<QComboBox*>(QStringLiteral("cbSeparator"))->setCurrentIndex(1);
            testing::whenModal([&](QWidget* w) {
                auto* files = qobject_cast<QFileDialog*>(w);
                QVERIFY(files);
                files->selectFile(path);
                // accept is called through the meta-object, so it runs as a slot of the file
                // dialog.
                QMetaObject::invokeMethod(files, "accept");
            });
            // Accepting the choice dialog opens the file dialog, which the nested handler then
            // answers.
            static_cast<QDialog*>(choice)->accept();
        });
        frm.findChild<QPushButton*>(QStringLiteral("btnCsv"))->click();
        const QByteArray csv = testing::readAll(path);
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"
                               "Date,Joueur 1,Joueur 2,Reprise,"));
        // One header line, then the innings rows: 2 for the first season match and 4 for the
        // second.
        QCOMPARE(csv.count("\r\n"), 1 + 2 + 4);
    }

    void pdfRanking()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saison.pdf"));
        TStatsFrm frm(season);
        // Sorting by points puts Chloé (4) before Anne (3), and the PDF must list them in that
        // same order.
        frm.model()->sort(SeasonModel::Points, Qt::DescendingOrder);
        frm.exportPdf(path);
        const QString text = testing::pdfText(path);
        if (text.isEmpty())
            QSKIP("pdftotext is not installed");
        // The PDF follows the order on screen.
        QVERIFY2(text.indexOf(QString::fromUtf8("Chloé")) < text.indexOf(QStringLiteral("Anne")),
            qPrintable(text));
    }

    // The table says whose it is, what it covers, when it was made and what its letters mean.
    void pdfHeading_data()
    {
        QTest::addColumn<QString>("club");
        QTest::addColumn<QString>("title");
        QTest::newRow("the club's title")
            << QStringLiteral("Club de Lyon") << QStringLiteral("Club de Lyon");
        QTest::newRow("no title") << QString() << QStringLiteral("Statistiques");
    }

    void pdfHeading()
    {
        QFETCH(QString, club);
        QFETCH(QString, title);
        QList<SheetMatch> matches = season;
        matches[0].MatchDate = QStringLiteral("03/02/2026 20:00");
        matches[1].MatchDate = QStringLiteral("28/01/2026 21:30");
        // Both of this match's players have no innings, so it is left out of the counts and of the
        // date range in the heading.
        matches.append(match("Anne", "Denis", {}, {})); // never played: not counted
        matches.last().MatchDate = QStringLiteral("01/01/2020 10:00");
        // This constructor takes a function that visits the matches, plus a club title, which
        // heads the PDF.
        TStatsFrm frm(
            [&](const core::MatchVisitor& visit) { core::ForEachMatch(matches, visit); }, club);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saison.pdf"));
        frm.exportPdf(path);
        const QString text = testing::pdfText(path).simplified();
        if (text.isEmpty())
            QSKIP("pdftotext is not installed");
        // With an empty club, the heading falls back to "Statistiques".
        QVERIFY2(text.startsWith(title + QStringLiteral(" page 1 / 1")), qPrintable(text));
        const QString made
            = QLocale().toString(core::clock().localNow().date(), QLocale::ShortFormat);
        // The range runs from the earliest to the latest counted match, whatever the list order,
        // and is followed by today's date in the short format.
        QVERIFY2(
            text.contains(
                QStringLiteral("Statistiques des matchs du 28/01/2026 au 03/02/2026, le ") + made),
            qPrintable(text));
        QVERIFY2(
            text.contains(QString::fromUtf8("G : gagnés, N : nuls, P : perdus")), qPrintable(text));
    }

    // Averages take the decimal separator of the regional settings, whatever the language.
    void averagesFollowTheRegionalSettings_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("average");
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France)
                                << QStringLiteral("1,500");
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                                 << QStringLiteral("1.500");
        QTest::newRow("C") << QLocale::c() << QStringLiteral("1.500");
    }

    void averagesFollowTheRegionalSettings()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, average);
        // The current default is saved and restored before any comparison. A failing QCOMPARE
        // returns early, and the new default would otherwise leak into the tests after this one.
        const QLocale before;
        QLocale::setDefault(locale);
        TStatsFrm frm(season);
        // Row 0 is Anne, first in the opening order, whose average is 1.500.
        const QString shown = frm.model()->index(0, SeasonModel::Average).data().toString();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saison.pdf"));
        frm.exportPdf(path);
        QLocale::setDefault(before);
        QCOMPARE(shown, average);
        const QString text = testing::pdfText(path);
        if (text.isEmpty())
            QSKIP("pdftotext is not installed");
        // The leading space requires the average to appear as a value on its own in the PDF text.
        QVERIFY2(text.contains(QStringLiteral(" ") + average), qPrintable(text));
    }
};

SCORVANE_TEST(TestStatsFrm)
#include "TestStatsFrm.moc"
