/*
 * Tests the main print window: the settings it loads and writes at close, its buttons, and the
 * open dialog built on first use. It also covers how an opened sheet file fills the tree of
 * matches and players, the score table and the report. The tree expands every match and leaves
 * players collapsed. Beyond SheetTreeView::EagerMatches it expands matches only as they come into
 * view, and runs are parsed only for the match shown or one whose player is expanded. Modal boxes
 * are answered through testing::whenModal, registered before the call that opens them. init and
 * cleanup give each test a fresh data folder and window.
 */
#include "common/Loopback.h"
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "printserver/MainPrn.h"
#include "printserver/SheetTreeModel.h"
#include "printserver/SheetTreeView.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <memory>
#include <optional>

using printserver::ScoreRow;
using printserver::TMainFrm;
using testing::freePort;

namespace {

// Short name for std::nullopt inside ScoreRow initializers.
constexpr std::nullopt_t null = std::nullopt;

// Labels of the top-level rows, the matches' dates, in model order.
QStringList topLabels(const QAbstractItemModel& model)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.index(r, 0).data().toString();
    return out;
}

// Answers the next modal box with OK after noting its caption and text.
void answerBox(QString& caption, QString& text)
{
    // The handler captures caption and text by reference, so both must outlive the box. A modal
    // that is not a QMessageBox is closed with only its caption noted.
    testing::whenModal([&caption, &text](QWidget* w) {
        caption = w->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            text = box->text();
            box->accept();
        } else {
            w->close();
        }
    });
}

} // namespace

class TestMainPrn : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_data;
    // Reset in cleanup before m_data, so the window is destroyed while its data folder still
    // exists.
    std::unique_ptr<TMainFrm> m_win;

    QTreeView* tree() const { return m_win->findChild<QTreeView*>(QStringLiteral("tv")); }
    QString iniPath() const { return m_data->filePath(QStringLiteral("FeuilleMatchPrn.ini")); }

    // Row by row as the tree shows them: each match shown expanded, its two players below it
    // collapsed, with the texts of the match of that row (A<row> and B<row> in the file).
    void checkMatchesExpanded()
    {
        // matchRow maps a tree row to the match's place in the file, which the A and B suffixes
        // carry; after a search the two differ. The indexBelow walk must end past the last player,
        // with no row left over.
        QTreeView* tv = tree();
        const printserver::SheetTreeModel& model = *m_win->treeModel();
        QModelIndex row = model.index(0, 0);
        for (int m = 0; m < model.rowCount(); ++m) {
            const QModelIndex match = model.index(m, 0);
            QCOMPARE(row, match);
            QVERIFY2(tv->isExpanded(match), qPrintable(QString::number(m)));
            const QString source = QString::number(model.matchRow(match));
            for (int p = 0; p < 2; ++p) {
                row = tv->indexBelow(row);
                QCOMPARE(row.parent(), match);
                QCOMPARE(row.data().toString(), (p == 0 ? u'A' : u'B') + source);
                QVERIFY(!tv->isExpanded(row));
            }
            row = tv->indexBelow(row);
        }
        QVERIFY(!row.isValid());
    }

private Q_SLOTS:
    // A fresh folder for each test, so each one starts without a settings file.
    void init()
    {
        m_data = std::make_unique<QTemporaryDir>();
        qputenv("SCORVANE_DATA_DIR", QFile::encodeName(m_data->path()));
    }

    void cleanup()
    {
        m_win.reset();
        m_data.reset();
    }

    // The line between the tree and the preview moves, and the tree keeps its width at the next
    // start; untouched, the settings file does not mention it.
    void treeWidthRemembered()
    {
        // Each opening replaces m_win; the previous window is destroyed only after the new one is
        // built.
        const auto openWindow = [this] {
            m_win = std::make_unique<TMainFrm>();
            m_win->setArguments({});
            m_win->resize(1000, 600);
            m_win->show();
            return QTest::qWaitForWindowExposed(m_win.get());
        };
        const auto treeWidth = [this] {
            return m_win->findChild<QSplitter*>(QStringLiteral("splitTree"))->sizes().value(0);
        };
        QVERIFY(openWindow());
        const int initial = treeWidth();
        // A date with its time and the sort box's longest choice fit.
        const QFontMetrics metrics(tree()->font());
        QVERIFY(initial > metrics.horizontalAdvance(QStringLiteral("21/11/2026 19:00")) + 19);
        auto* sort = m_win->findChild<QComboBox*>(QStringLiteral("cbSort"));
        QVERIFY(sort->width() >= sort->sizeHint().width());
        QVERIFY(m_win->close());
        // Closing with the width untouched writes no LargeurArbre key.
        QVERIFY(!testing::readAll(iniPath()).contains("LargeurArbre"));

        QVERIFY(openWindow());
        QCOMPARE(treeWidth(), initial);
        QSplitterHandle* handle
            = m_win->findChild<QSplitter*>(QStringLiteral("splitTree"))->handle(1);
        const QPoint from = handle->rect().center();
        // Sends mouse events straight to the splitter handle, in its own coordinates, to drag it
        // without a real pointer.
        const auto mouse = [handle](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent event(
                type, at, handle->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(handle, &event);
        };
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(QEvent::MouseMove, from + QPoint(80, 0), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, from + QPoint(80, 0), Qt::NoButton);
        const int chosen = treeWidth();
        // An 80-pixel drag to the right widens the tree by exactly 80 pixels.
        QCOMPARE(chosen, initial + 80);
        QVERIFY(m_win->close());
        // The chosen width is written as LargeurArbre at close and is back at the next start.
        QVERIFY2(testing::readAll(iniPath()).contains("LargeurArbre=" + QByteArray::number(chosen)),
            testing::readAll(iniPath()).constData());

        QVERIFY(openWindow());
        QCOMPARE(treeWidth(), chosen);
    }

    void windowHasItsControls()
    {
        m_win = std::make_unique<TMainFrm>();
        QCOMPARE(m_win->windowTitle(), QStringLiteral("impression feuilles de match"));
        // Each toolbar button by object name, with the tooltip it must show; each must also have a
        // non-null icon.
        const std::pair<const char*, const char*> hints[] = { { "btnOpenFile", "ouvrir fichier" },
            { "WifiBtn", "démarrer wifi" }, { "btnPrint", "imprimer" },
            { "btnRefresh", "rafraîchir" }, { "btnExportPdf", "exporter PDF" } };
        for (const auto& [name, hint] : hints) {
            auto* b = m_win->findChild<QToolButton*>(QLatin1String(name));
            QVERIFY2(b, name);
            QCOMPARE(b->toolTip(), QString::fromUtf8(hint));
            QVERIFY(!b->icon().isNull());
        }
        QVERIFY(m_win->findChild<QWidget*>(QStringLiteral("serveurFrm")));
        // The file dialog is only built when first needed, then kept.
        QVERIFY(!m_win->findChild<QFileDialog*>(QStringLiteral("OpenDialog1")));
        QFileDialog* dialog = m_win->openDialog();
        QCOMPARE(m_win->findChild<QFileDialog*>(QStringLiteral("OpenDialog1")), dialog);
        QCOMPARE(m_win->openDialog(), dialog);
        // The first filter matches by file name and the second takes everything.
        QCOMPARE(dialog->nameFilters(),
            (QStringList { QStringLiteral("feuille match (feuillematch.txt)"),
                QStringLiteral("tous fichiers (*)") }));
        QVERIFY(m_win->findChild<QWidget*>(QStringLiteral("frxPreview1")));
        // At start: the defaults, an empty tree and no report.
        QCOMPARE(m_win->findChild<QLineEdit*>(QStringLiteral("TitreEdit1"))->text(),
            QStringLiteral("Titre"));
        QCOMPARE(m_win->findChild<QPlainTextEdit*>(QStringLiteral("MemoTitre"))->toPlainText(),
            QStringLiteral("Ligne 1\nLigne 2\n\n"));
        // The default port when no settings file exists.
        QCOMPARE(m_win->port, 50000);
        QCOMPARE(tree()->model()->rowCount(), 0);
        QVERIFY(m_win->report() == nullptr);
    }

    // The archive is listed under "feuille match" whatever the letter case of its name.
    void openDialogFilters()
    {
        m_win = std::make_unique<TMainFrm>();
        QTemporaryDir dir;
        // Two names differ from the first filter only by letter case; autre.txt matches only the
        // second filter.
        for (const char* name : { "FEUILLEMATCH.TXT", "FeuilleMatch.txt", "autre.txt" }) {
            QFile f(dir.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QFileDialog* dialog = m_win->openDialog();
        dialog->setDirectory(dir.path());
        dialog->open();
        // The dialog's own file model fills asynchronously, hence the QTRY_COMPARE on the listing.
        auto* files = dialog->findChild<QFileSystemModel*>();
        QVERIFY(files);
        const auto listed = [&] {
            QStringList names;
            const QModelIndex folder = files->index(dir.path());
            for (int r = 0; r < files->rowCount(folder); ++r)
                names << files->index(r, 0, folder).data().toString();
            names.sort();
            return names;
        };
        // The dialog's combo shows the filter names without their patterns.
        const auto chooseFilter = [&](int i) {
            auto* choices = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(choices);
            QCOMPARE(choices->count(), 2);
            QCOMPARE(choices->itemText(0), QStringLiteral("feuille match"));
            QCOMPARE(choices->itemText(1), QStringLiteral("tous fichiers"));
            dialog->selectNameFilter(dialog->nameFilters().at(i));
        };
        chooseFilter(0);
        QTRY_COMPARE(listed(),
            (QStringList {
                QStringLiteral("FEUILLEMATCH.TXT"), QStringLiteral("FeuilleMatch.txt") }));
        chooseFilter(1);
        QTRY_COMPARE(listed(),
            (QStringList { QStringLiteral("FEUILLEMATCH.TXT"), QStringLiteral("FeuilleMatch.txt"),
                QStringLiteral("autre.txt") }));
        dialog->reject();
    }

    // A large file opens with every match expanded and none of its players, the last match
    // current and selected; so again when it is opened once more after the user changed the
    // expansions, and in a search that lists the newest matches first.
    void manyMatchesOpenExpanded()
    {
        constexpr int count = 3000;
        QByteArray bytes;
        // Match m is dated day 1 + m % 28, month 1 + (m / 28) % 12, year 2000 + m / 336. So m =
        // 1999 gives 12/12/2005, the latest date among the matches found by the "a1" search.
        for (int m = 0; m < count; ++m) {
            bytes += QStringLiteral("A%1\tB%1\t%2/%3/%4 10:00\r\n")
                         .arg(m)
                         .arg(1 + m % 28, 2, 10, QLatin1Char('0'))
                         .arg(1 + m / 28 % 12, 2, 10, QLatin1Char('0'))
                         .arg(2000 + m / 336)
                         .toLatin1();
            // Every third match's second player has no run.
            bytes += m % 3 == 1 ? "5\r\n" : "3\t4\r\n";
        }
        const QString path = m_data->filePath(QStringLiteral("many.txt"));
        testing::writeBytes(path, bytes);

        m_win = std::make_unique<TMainFrm>();
        m_win->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_win.get()));
        m_win->OpenFile(path);
        QTreeView* tv = tree();
        const QAbstractItemModel& model = *tv->model();
        QCOMPARE(model.rowCount(), count);
        // The last match in the file is current, selected and shown. For m = 2999, 2999 % 3 is 2,
        // so both runs are present and the table holds a single row.
        const auto lastIsShown = [&] {
            const QModelIndex last = model.index(count - 1, 0);
            QCOMPARE(tv->currentIndex(), last);
            QVERIFY(tv->selectionModel()->isSelected(last));
            QCOMPARE(m_win->memTable().size(), std::size_t(1));
        };
        lastIsShown();
        checkMatchesExpanded();
        if (QTest::currentTestFailed())
            return;

        // Changes a user might make: one match collapsed, one player expanded, another match
        // current. Opening the file again must undo them all.
        tv->collapse(model.index(5, 0));
        tv->expand(model.index(0, 0, model.index(7, 0)));
        tv->setCurrentIndex(model.index(9, 0));
        m_win->OpenFile(path);
        lastIsShown();
        checkMatchesExpanded();
        if (QTest::currentTestFailed())
            return;

        m_win->findChild<QLineEdit*>(QStringLiteral("edSearch"))->setText(QStringLiteral("a1"));
        QCOMPARE(model.rowCount(), 1111); // A1, A10-A19, A100-A199, A1000-A1999
        // The search lists newest first, so A1999 heads it.
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("12/12/2005 10:00"));
        checkMatchesExpanded();
    }

    // Beyond a size the tree's matches are expanded as they come into view: wherever the user
    // looks, each match shows its two players (collapsed) right below it, the last match opens
    // current and in view, a match the user collapsed stays so, and the view holds an expanded
    // state only for what has been in view, not for every match.
    void largeTreeExpandsWhatIsInView_data()
    {
        QTest::addColumn<int>("scroll"); // 0: as opened, else rows moved from the middle
        QTest::newRow("as opened") << 0;
        QTest::newRow("jump to the middle") << 1;
        QTest::newRow("up from a place seen") << -3;
        QTest::newRow("down from a place seen") << 5;
    }

    void largeTreeExpandsWhatIsInView()
    {
        QFETCH(int, scroll);
        // Enough matches to pass the eager limit, so expansion follows the view.
        constexpr int count = printserver::SheetTreeView::EagerMatches + 2000;
        QByteArray bytes;
        for (int m = 0; m < count; ++m)
            bytes += QStringLiteral("A%1\tB%1\t01/01/2024 10:00\r\n3\t4\r\n").arg(m).toLatin1();
        const QString path = m_data->filePath(QStringLiteral("large.txt"));
        testing::writeBytes(path, bytes);

        m_win = std::make_unique<TMainFrm>();
        m_win->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_win.get()));
        m_win->OpenFile(path);
        QTreeView* tv = tree();
        const QAbstractItemModel& model = *tv->model();
        QCOMPARE(model.rowCount(), count);
        // Paints at once, so whatever the view does on painting is done before the next check.
        const auto paint = [tv] { tv->viewport()->repaint(); };
        paint();
        const QModelIndex last = model.index(count - 1, 0);
        QCOMPARE(tv->currentIndex(), last);
        // The last match opens in view as well as current.
        QVERIFY(tv->viewport()->rect().contains(tv->visualRect(last)));

        QScrollBar* bar = tv->verticalScrollBar();
        // A row in the middle of the screen before a small move moves by just as many rows, not
        // pushed further by the matches that opened.
        QModelIndex seen;
        int seenTop = 0;
        if (scroll != 0) {
            // Jumps to the middle. For the -3 and 5 rows, the row at mid-screen is noted and the
            // bar then moved by that many steps.
            bar->setValue(bar->maximum() / 2);
            paint();
            if (scroll != 1) {
                seen = tv->indexAt(QPoint(5, tv->viewport()->height() / 2));
                seenTop = tv->visualRect(seen).top();
                bar->setValue(bar->value() + scroll);
                paint();
            }
        }
        // A move of 5 rows down must raise the noted row by exactly 5 row heights, with nothing
        // extra from matches that opened.
        if (seen.isValid())
            QCOMPARE(tv->visualRect(seen).top(), seenTop - scroll * tv->visualRect(seen).height());

        // Row by row down the screen: a match, then its players.
        const int x = tv->columnViewportPosition(0) + 1;
        int matchesSeen = 0;
        // Starts at the screen's top row and walks down until the rows pass the viewport's bottom,
        // checking each match in view.
        QModelIndex row = tv->indexAt(QPoint(x, 1));
        QVERIFY(row.isValid());
        if (row.parent().isValid()) // the top row may be a player of a match above
            row = row.parent();
        while (row.isValid() && tv->visualRect(row).top() < tv->viewport()->height()) {
            const QModelIndex match = row;
            QVERIFY(!match.parent().isValid());
            QVERIFY2(tv->isExpanded(match), qPrintable(match.data().toString()));
            const QString source = QString::number(match.row());
            for (int p = 0; p < 2; ++p) {
                row = tv->indexBelow(row);
                QCOMPARE(row.parent(), match);
                QCOMPARE(row.data().toString(), (p == 0 ? u'A' : u'B') + source);
                QVERIFY(!tv->isExpanded(row));
            }
            row = tv->indexBelow(row);
            ++matchesSeen;
        }
        QVERIFY(matchesSeen > 2);

        // A few screens' worth of matches are expanded, not every match.
        int expanded = 0;
        // Counts expanded matches across the whole model. The bound is four screenfuls of rows
        // plus 4, using the last match's row height, so a 400-pixel viewport with 20-pixel rows
        // allows 84.
        for (int m = 0; m < count; ++m)
            expanded += tv->isExpanded(model.index(m, 0)) ? 1 : 0;
        QVERIFY2(expanded
                <= 4 * tv->viewport()->height() / std::max(1, tv->visualRect(last).height()) + 4,
            qPrintable(QString::number(expanded)));

        // The match at the top of the screen, or the match of the player shown there.
        const QModelIndex top = tv->indexAt(QPoint(x, 1)).parent().isValid()
            ? tv->indexAt(QPoint(x, 1)).parent()
            : tv->indexAt(QPoint(x, 1));
        // A collapse by the user must still hold after the next repaint.
        tv->collapse(top);
        paint();
        QVERIFY(!tv->isExpanded(top));
    }

    void threeMatchFile()
    {
        m_win = std::make_unique<TMainFrm>();
        m_win->OpenFile(testing::dataPath(QStringLiteral("prn-three-matches.txt")));

        QTreeView* tv = tree();
        const QAbstractItemModel& model = *tv->model();
        QCOMPARE(topLabels(model),
            (QStringList { QStringLiteral("01/02/2024 10:00"), QStringLiteral("02/02/2024 11:30"),
                QStringLiteral("03/02/2024 14:15") }));
        const QModelIndex last = model.index(2, 0);
        QCOMPARE(model.index(1, 0, last).data().toString(), QStringLiteral("Frédéric"));
        // Opening makes the last match current and selected.
        QCOMPARE(tv->currentIndex(), last);
        QVERIFY(tv->selectionModel()->isSelected(last));

        // Every match shows its two players; the runs stay hidden.
        for (int m = 0; m < 3; ++m) {
            const QModelIndex match = model.index(m, 0);
            QVERIFY(tv->isExpanded(match));
            QVERIFY(!tv->isExpanded(model.index(0, 0, match)));
            QVERIFY(!tv->isExpanded(model.index(1, 0, match)));
        }

        // The last match is shown: its unfinished last inning prints no row.
        const std::vector<ScoreRow> rows { { 1, 4, 4, 0, 0 }, { 2, null, 4, 6, 6 } };
        QCOMPARE(m_win->memTable(), rows);
        QVERIFY(m_win->report() != nullptr);
    }

    void inningsBeforeTheHeaderAreDropped()
    {
        m_win = std::make_unique<TMainFrm>();
        m_win->OpenFile(testing::dataPath(QStringLiteral("prn-innings-before-header.txt")));

        const QAbstractItemModel& model = *tree()->model();
        QCOMPARE(topLabels(model), QStringList { QStringLiteral("04/03/2024 09:05") });
        const QModelIndex match = model.index(0, 0);
        QCOMPARE(model.index(0, 0, match).data().toString(), QStringLiteral("Gisèle"));
        // Each player has one run row; the innings before the header are not counted.
        QCOMPARE(model.rowCount(model.index(0, 0, match)), 1);
        QCOMPARE(model.rowCount(model.index(1, 0, match)), 1);
        QCOMPARE(m_win->memTable(), (std::vector<ScoreRow> { { 1, 2, 2, 3, 3 } }));
    }

    void secondFileReplacesTheFirst()
    {
        m_win = std::make_unique<TMainFrm>();
        m_win->OpenFile(testing::dataPath(QStringLiteral("prn-three-matches.txt")));
        m_win->OpenFile(testing::dataPath(QStringLiteral("prn-innings-before-header.txt")));
        QCOMPARE(topLabels(*tree()->model()), QStringList { QStringLiteral("04/03/2024 09:05") });
        // The new file's only match becomes current.
        QCOMPARE(tree()->currentIndex(), tree()->model()->index(0, 0));

        // A file without a header empties the tree; the table and the report stay as they were.
        const printserver::ScoreReport* report = m_win->report();
        // A file with no header.
        m_win->OpenFile(testing::dataPath(QStringLiteral("prn-no-match.txt")));
        QCOMPARE(tree()->model()->rowCount(), 0);
        QCOMPARE(m_win->memTable(), (std::vector<ScoreRow> { { 1, 2, 2, 3, 3 } }));
        QCOMPARE(m_win->report(), report);
    }

    // The tree shows dates and names; only the match shown has its runs parsed, and another's
    // only once one of its players is expanded.
    void onlyTheShownMatchIsParsed()
    {
        m_win = std::make_unique<TMainFrm>();
        m_win->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_win.get()));
        m_win->OpenFile(testing::dataPath(QStringLiteral("prn-three-matches.txt")));
        QTreeView* tv = tree();
        tv->viewport()->repaint();
        QCoreApplication::processEvents();
        // After opening and painting, only the last match, the one shown, has had its runs parsed.
        QCOMPARE(m_win->treeModel()->runsParsed(), 1);
        QCOMPARE(m_win->memTable().size(), std::size_t(2));

        const QModelIndex first = tv->model()->index(0, 0);
        // Expanding a player of the first match parses that match's runs too, bringing the count
        // to 2.
        tv->expand(tv->model()->index(1, 0, first));
        tv->viewport()->repaint();
        QCoreApplication::processEvents();
        QCOMPARE(m_win->treeModel()->runsParsed(), 2);
    }

    void unreadableFileChangesNothing()
    {
        m_win = std::make_unique<TMainFrm>();
        m_win->OpenFile(testing::dataPath(QStringLiteral("prn-three-matches.txt")));
        const QModelIndex selected = tree()->currentIndex();
        const std::vector<ScoreRow> rows = m_win->memTable();
        const printserver::ScoreReport* report = m_win->report();

        const QString missing = m_data->filePath(QStringLiteral("absent.txt"));
        QString caption, text;
        // Registered before OpenFile because the error box is modal.
        answerBox(caption, text);
        m_win->OpenFile(missing);

        QCOMPARE(caption, QStringLiteral("Erreur"));
        QVERIFY2(
            text.startsWith(QStringLiteral("Impossible d'ouvrir le fichier \"%1\". ").arg(missing)),
            qPrintable(text));
        // The tree, current row, table and report are all as they were before the failed open.
        QCOMPARE(tree()->model()->rowCount(), 3);
        QCOMPARE(tree()->currentIndex(), selected);
        QCOMPARE(m_win->memTable(), rows);
        QCOMPARE(m_win->report(), report);
    }

    void onlyAClickOrRefreshFillsTheReport()
    {
        m_win = std::make_unique<TMainFrm>();
        m_win->OpenFile(testing::dataPath(QStringLiteral("prn-three-matches.txt")));
        QTreeView* tv = tree();
        const std::vector<ScoreRow> lastRows = m_win->memTable();

        // Moving the selection with the keyboard shows nothing new.
        tv->setCurrentIndex(tv->model()->index(0, 0));
        // Changing the current row without a click leaves the table on the last match.
        QCOMPARE(m_win->memTable(), lastRows);

        // Nor does refreshing on a player node.
        tv->setCurrentIndex(tv->model()->index(0, 0, tv->model()->index(0, 0)));
        // Refresh with a player current shows nothing new.
        m_win->findChild<QToolButton*>(QStringLiteral("btnRefresh"))->click();
        QCOMPARE(m_win->memTable(), lastRows);

        tv->setCurrentIndex(tv->model()->index(0, 0));
        // Refresh with a match current fills the table from that match.
        m_win->findChild<QToolButton*>(QStringLiteral("btnRefresh"))->click();
        QCOMPARE(m_win->memTable(),
            (std::vector<ScoreRow> {
                { 1, 5, 5, 3, 3 }, { 2, 0, 5, 7, 10 }, { 3, 12, 17, 2, 12 } }));
    }

    // A click on a match shows it; a click anywhere else in the tree shows the selected match
    // again, with the title as it now reads.
    void clickInTheTree()
    {
        m_win = std::make_unique<TMainFrm>();
        m_win->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_win.get()));
        m_win->OpenFile(testing::dataPath(QStringLiteral("prn-three-matches.txt")));
        QTreeView* tv = tree();
        const QModelIndex first = tv->model()->index(0, 0);

        // A click on the first match makes it current and fills the table with its runs.
        QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, tv->visualRect(first).center());
        QCOMPARE(tv->currentIndex(), first);
        const std::vector<ScoreRow> firstRows { { 1, 5, 5, 3, 3 }, { 2, 0, 5, 7, 10 },
            { 3, 12, 17, 2, 12 } };
        QCOMPARE(m_win->memTable(), firstRows);

        const printserver::ScoreReport* before = m_win->report();
        // A point near the bottom of the viewport where no row lies, as the next line checks.
        const QPoint belowTheNodes(tv->viewport()->width() / 2, tv->viewport()->height() - 5);
        QVERIFY(!tv->indexAt(belowTheNodes).isValid());
        QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, belowTheNodes);
        // The report is built anew, as a new pointer, from the same match.
        QVERIFY(m_win->report() != before);
        QCOMPARE(m_win->memTable(), firstRows);
    }

    void receivedSheet_data()
    {
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("portText");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("matches");
        QTest::addColumn<QString>("error");

        // The match date from prn-innings-before-header.txt, already in the tree before the sheet
        // arrives.
        const QString file = QStringLiteral("04/03/2024 09:05");
        // The received text has one inning before its header, so only "4\t1" belongs to the new
        // match.
        const QString sheet = QStringLiteral("3\t3\nIrène\tJules\t05/03/2024 20:00\n4\t1\n");
        QTest::newRow("appended and port kept")
            << sheet << QStringLiteral("50123") << true
            << QStringList { file, QStringLiteral("05/03/2024 20:00") } << QString();
        QTest::newRow("cancelled")
            << sheet << QStringLiteral("50123") << false << QStringList { file } << QString();
        // Without a header nothing is added, and the tree keeps its one match.
        QTest::newRow("no header") << QStringLiteral("3\t3\n") << QStringLiteral("50123") << true
                                   << QStringList { file } << QString();
        // The match is still added, but the port text is refused with this message and the port
        // stays as it was.
        QTest::newRow("port of letters")
            << sheet << QStringLiteral("abc") << true
            << QStringList { file, QStringLiteral("05/03/2024 20:00") }
            << QStringLiteral("'abc' n'est pas une valeur entière correcte");
    }

    void receivedSheet()
    {
        QFETCH(QString, received);
        QFETCH(QString, portText);
        QFETCH(bool, accepted);
        QFETCH(QStringList, matches);
        QFETCH(QString, error);

        m_win = std::make_unique<TMainFrm>();
        m_win->OpenFile(testing::dataPath(QStringLiteral("prn-innings-before-header.txt")));
        const qint32 port = freePort();
        QVERIFY(port > 0);
        m_win->port = port;

        QString caption, text, shownPort;
        // Plays the reception dialog: notes the port it shows, fills Memo1 and the port field,
        // then accepts or cancels. For the error row it first registers answerBox for the box that
        // follows.
        testing::whenModal([&](QWidget* w) {
            auto* dialog = qobject_cast<QDialog*>(w);
            auto* portEdit = w->findChild<QLineEdit*>(QStringLiteral("PortEdit"));
            shownPort = portEdit->text();
            w->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->setPlainText(received);
            portEdit->setText(portText);
            if (!error.isEmpty())
                answerBox(caption, text);
            accepted ? dialog->accept() : dialog->reject();
        });
        // Opens the reception dialog and returns after it is closed and its sheet handled.
        m_win->WifiBtnClick();

        // The dialog shows the window's current port.
        QCOMPARE(shownPort, QString::number(port));
        QCOMPARE(topLabels(*tree()->model()), matches);
        QCOMPARE(caption, error.isEmpty() ? QString() : QStringLiteral("Erreur"));
        QCOMPARE(text, error);
        const bool added = matches.size() > 1;
        // The port becomes 50123 only when a match was added and the port text was a number.
        QCOMPARE(m_win->port, added && error.isEmpty() ? 50123 : port);
        if (added) {
            // The new match is appended, made current and expanded, and its single inning fills
            // the table.
            QCOMPARE(tree()->currentIndex(), tree()->model()->index(1, 0));
            QVERIFY(tree()->isExpanded(tree()->model()->index(1, 0)));
            QCOMPARE(m_win->memTable(), (std::vector<ScoreRow> { { 1, 4, 4, 1, 1 } }));
        } else {
            QCOMPARE(m_win->memTable(), (std::vector<ScoreRow> { { 1, 2, 2, 3, 3 } }));
        }
    }

    void exportedPdf()
    {
        m_win = std::make_unique<TMainFrm>();
        auto* exportButton = m_win->findChild<QToolButton*>(QStringLiteral("btnExportPdf"));
        exportButton->click(); // no report yet: no dialog, nothing written
        QCOMPARE(QApplication::activeModalWidget(), nullptr);

        m_win->OpenFile(testing::dataPath(QStringLiteral("prn-three-matches.txt")));
        const QString pdf = m_data->filePath(QStringLiteral("feuille")); // the suffix is added
        testing::whenModal([&pdf](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            dialog->selectFile(pdf);
            QMetaObject::invokeMethod(dialog, "accept"); // as the Save button does
        });
        exportButton->click();
        // The file gets the .pdf suffix and starts with the PDF header.
        QVERIFY(testing::readAll(pdf + QStringLiteral(".pdf")).startsWith("%PDF"));
    }

    void commandLineFileOpensWhenShown()
    {
        m_win = std::make_unique<TMainFrm>();
        // Only the argument after the program name is opened; later ones are ignored.
        m_win->setArguments({ QStringLiteral("ScorvanePrn"),
            testing::dataPath(QStringLiteral("prn-innings-before-header.txt")),
            QStringLiteral("ignored") });
        m_win->show();
        // The file opens once the window is shown, so the tree fills after show().
        QTRY_COMPARE(tree()->model()->rowCount(), 1);
        QCOMPARE(m_win->memTable().size(), size_t(1));
    }

    void commandLineArgument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        // SheetArgument gives an empty string with no argument or with the --pdf form, and the
        // first argument otherwise.
        QTest::newRow("none") << QStringList { QStringLiteral("ScorvanePrn") } << QString();
        QTest::newRow("a file") << QStringList { QStringLiteral("ScorvanePrn"),
            QStringLiteral("C:/tmp.txt"), QStringLiteral("x") }
                                << QStringLiteral("C:/tmp.txt");
        QTest::newRow("batch form") << QStringList { QStringLiteral("ScorvanePrn"),
            QStringLiteral("--pdf"), QStringLiteral("out.pdf"), QStringLiteral("in.txt") }
                                    << QString();
    }

    void commandLineArgument()
    {
        QFETCH(QStringList, arguments);
        QTEST(TMainFrm::SheetArgument(arguments), "file");
    }

    void settingsLoadedAndWrittenAtClose()
    {
        QFile ini(iniPath());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // titre1 is empty, "__" in titre2 marks a line break, and the port is given in hex.
        ini.write("[TITRES]\r\ntitre1=\r\ntitre2=A__B\r\n[WIFI]\r\nport=0x10\r\n");
        ini.close();

        m_win = std::make_unique<TMainFrm>();
        auto* titre = m_win->findChild<QLineEdit*>(QStringLiteral("TitreEdit1"));
        auto* memo = m_win->findChild<QPlainTextEdit*>(QStringLiteral("MemoTitre"));
        // An empty stored title replaces the default "Titre".
        QCOMPARE(titre->text(), QString());
        QCOMPARE(memo->toPlainText(), QStringLiteral("A\nB"));
        // 0x10 is read as 16.
        QCOMPARE(m_win->port, 16);

        titre->setText(QStringLiteral("Coupe"));
        memo->setPlainText(QStringLiteral("X\nY\n"));
        m_win->port = 50001;
        m_win->show();
        QVERIFY(m_win->close());

        const QString written = QString::fromUtf8(testing::readAll(iniPath()));
        QVERIFY2(written.contains(QStringLiteral("titre1=Coupe")), qPrintable(written));
        // Each line break of the memo, trailing ones included, is written as "__".
        QVERIFY2(written.contains(QStringLiteral("titre2=X__Y__")), qPrintable(written));
        QVERIFY2(written.contains(QStringLiteral("port=50001")), qPrintable(written));
    }

    void failedSettingsWriteKeepsTheWindowOpen()
    {
        m_win = std::make_unique<TMainFrm>();
        m_win->show();
        // A folder in the way of the settings file makes the write fail.
        QVERIFY(QDir().mkpath(iniPath()));

        QString caption, text;
        answerBox(caption, text);
        // close() fails, and the window stays open after the error box.
        QVERIFY(!m_win->close());
        QCOMPARE(caption, QStringLiteral("Erreur"));
        QCOMPARE(text, QStringLiteral("Impossible d'écrire dans %1").arg(iniPath()));
        QVERIFY(m_win->isVisible());

        // With the folder gone the write succeeds and the window closes.
        QVERIFY(QDir(iniPath()).removeRecursively());
        QVERIFY(m_win->close());
    }
};

SCORVANE_TEST(TestMainPrn)
#include "TestMainPrn.moc"
