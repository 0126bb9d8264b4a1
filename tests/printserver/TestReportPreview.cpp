/*
 * Drives the ReportPreview widget on reports built by reportOf, whose rows all score 1 per player,
 * so only their count matters. Tests check what the user sees: which pages get painted for a
 * scroll position through pagesPainted, which gives the first page and the count of the last
 * paint, the white page area in grabbed pixels, zoom steps and fit modes, and navigation by keys,
 * tool-bar actions and the wheel. PreviewWindow mirrors the print server's layout so that labels,
 * actions and shortcuts can be reached by their object names. Each test repaints the viewport
 * synchronously before reading pagesPainted or pixels, since both reflect the last paint only.
 */
#include "common/Accessibility.h"
#include "common/TestMain.h"
#include "printserver/ReportLayout.h"
#include "printserver/ReportPreview.h"
#include "printserver/ScoreReport.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

using printserver::ReportInput;
using printserver::ReportPreview;
using printserver::ScoreReport;
using printserver::ScoreRow;

namespace {

// Each row scores 1 for both players, so row i has totals of i; 400 rows make 4 pages and 104000
// about a thousand.
ScoreReport reportOf(int innings)
{
    ReportInput in { QStringLiteral("Titre"), QStringLiteral("Ligne 1"), QStringLiteral("A"),
        QStringLiteral("B"), {} };
    in.rows.reserve(std::size_t(innings));
    for (int i = 0; i < innings; ++i)
        in.rows.push_back(ScoreRow { i + 1, 1, i + 1, 1, i + 1 });
    return ScoreReport(std::move(in));
}

// The white of the first page in view, as the user sees it.
QRect whiteArea(ReportPreview& preview)
{
    // repaint paints at once, so the grab shows the current zoom and scroll, not an older frame.
    preview.viewport()->repaint();
    const QImage image = preview.viewport()->grab().toImage();
    QRect area;
    // Rows are scanned top down; each row's pure-white pixels are united into one rectangle and
    // added to the page's box.
    for (int y = 0; y < image.height(); ++y) {
        QRect row;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                row |= QRect(x, y, 1, 1);
        // The first row without white after the page has started is the gap under it; this relies
        // on the background around the pages not being pure white.
        if (row.isNull() && !area.isNull())
            break; // the gap under the first page
        area |= row;
    }
    return area;
}

// A preview under its tool bar in a window, with a line edit holding the focus, as in the print
// server's window.
struct PreviewWindow
{
    // window is declared first, so it exists when the following members take its address as their
    // parent, and it deletes them as children when PreviewWindow goes.
    QWidget window;
    QLineEdit* edit = new QLineEdit(&window);
    ReportPreview* preview = new ReportPreview(&window);
    // The tool bar comes from the preview itself, so its actions act on that preview.
    QToolBar* bar = preview->createToolBar(&window);

    PreviewWindow()
    {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(edit);
        column->addWidget(bar);
        column->addWidget(preview, 1);
        window.resize(600, 700);
    }
    // Labels and actions are found by object name; a renamed one makes findChild return null and
    // the test crash here.
    QString pageLabel() const { return bar->findChild<QLabel*>(QStringLiteral("lblPage"))->text(); }
    QString zoomLabel() const { return bar->findChild<QLabel*>(QStringLiteral("lblZoom"))->text(); }
    void trigger(const char* action) { bar->findChild<QAction*>(QLatin1String(action))->trigger(); }
};

} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A screen reader says what a button does, not the sign it shows ("|<", "+").
    void signButtonsAreNamedInWords_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("name");
        QTest::newRow("|<") << "actFirstPage"
                            << "Première page";
        QTest::newRow("<") << "actPreviousPage"
                           << "Page précédente";
        QTest::newRow(">") << "actNextPage"
                           << "Page suivante";
        QTest::newRow(">|") << "actLastPage"
                            << "Dernière page";
        QTest::newRow("−") << "actZoomOut"
                           << "Zoom arrière";
        QTest::newRow("+") << "actZoomIn"
                           << "Zoom avant";
        QTest::newRow("a button in words keeps its text") << "actFitWidth"
                                                          << "Largeur";
    }

    void signButtonsAreNamedInWords()
    {
        QFETCH(QString, action);
        QFETCH(QString, name);
        PreviewWindow w;
        // The accessible name is read from the button the tool bar made for the action, which is
        // what a screen reader reaches.
        auto* a = w.bar->findChild<QAction*>(action);
        QVERIFY(a);
        QCOMPARE(testing::accessibleName(w.bar->widgetForAction(a)), name);
    }

    // A long match has thousands of pages: the preview builds and paints only those in view,
    // wherever it is scrolled to.
    void paintsOnlyThePagesInView_data()
    {
        QTest::addColumn<int>("innings");
        QTest::addColumn<bool>("toTheEnd");
        QTest::newRow("one page") << 10 << false;
        QTest::newRow("a thousand pages, top") << 104000 << false;
        QTest::newRow("a thousand pages, bottom") << 104000 << true;
    }

    void paintsOnlyThePagesInView()
    {
        QFETCH(int, innings);
        QFETCH(bool, toTheEnd);
        const ScoreReport report = reportOf(innings);
        ReportPreview preview;
        // A 900-pixel-high view can show the end of one page and the start of the next, hence one
        // or two pages painted.
        preview.resize(700, 900);
        preview.setReport(&report);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QCOMPARE(preview.pageCount(), report.pageCount());
        if (toTheEnd)
            preview.verticalScrollBar()->setValue(preview.verticalScrollBar()->maximum());
        preview.viewport()->repaint();

        const auto [first, count] = preview.pagesPainted();
        QVERIFY2(count >= 1 && count <= 2, qPrintable(QString::number(count)));
        // The last page is painted only when scrolled to the end or when the report has a single
        // page.
        QCOMPARE(first + count == report.pageCount(), toTheEnd || report.pageCount() == 1);
        QCOMPARE(first == 0, !toTheEnd);

        // With no report nothing is painted, so the count is 0.
        preview.setReport(nullptr);
        preview.viewport()->repaint();
        QCOMPARE(preview.pagesPainted().second, 0);
    }

    // One page painted on its own lands inside its printable area, from the page corner.
    void onePagePaintsInsideItsMargins()
    {
        const ScoreReport report = reportOf(200);
        const qreal dotsPerMm = 4;
        // An A4 page at 4 dots per mm: 840 by 1188 pixels, white before painting.
        QImage image(qRound(210 * dotsPerMm), qRound(297 * dotsPerMm), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            report.paintPage(p, 1, dotsPerMm);
        }
        int inside = 0, outside = 0;
        // The 10 mm margin with half a millimetre of slack each way: 9.5 to 200.5 mm across and
        // 9.5 to 287.5 mm down, or pixels 38 to 802 and 38 to 1150.
        const QRect printable(QPoint(qRound(9.5 * dotsPerMm), qRound(9.5 * dotsPerMm)),
            QPoint(qRound(200.5 * dotsPerMm), qRound(287.5 * dotsPerMm)));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    ++(printable.contains(x, y) ? inside : outside);
        // More than 1000 non-white pixels inside show that something was painted; a single one
        // outside fails.
        QVERIFY(inside > 1000);
        QCOMPARE(outside, 0);
    }

    // Zooming steps through a table from whatever zoom is in effect, a fitted one included, and
    // stops at the ends.
    void zoomSteps_data()
    {
        QTest::addColumn<qreal>("start");
        QTest::addColumn<bool>("in");
        QTest::addColumn<qreal>("expected");
        // Near 1, the steps are 0.75, 0.9, 1.0, 1.1 and 1.25; a start between two steps moves to
        // the next step in the chosen direction.
        QTest::newRow("100 % in") << 1.0 << true << 1.1;
        QTest::newRow("100 % out") << 1.0 << false << 0.9;
        QTest::newRow("between steps, in") << 0.8 << true << 0.9;
        QTest::newRow("between steps, out") << 0.8 << false << 0.75;
        QTest::newRow("the top stays") << 4.0 << true << 4.0;
        QTest::newRow("the bottom stays") << 0.1 << false << 0.1;
        QTest::newRow("below the table") << 0.05 << true << 0.25; // 0.05 is clamped to 0.1 first
    }

    void zoomSteps()
    {
        QFETCH(qreal, start);
        QFETCH(bool, in);
        const ScoreReport report = reportOf(10);
        ReportPreview preview;
        preview.setReport(&report);
        preview.setZoom(start);
        in ? preview.zoomIn() : preview.zoomOut();
        // QTEST compares zoom() with the row's expected column, using qreal's fuzzy comparison.
        QTEST(preview.zoom(), "expected");
        // Any step leaves a fitted mode for a fixed zoom.
        QCOMPARE(preview.zoomMode(), ReportPreview::ZoomMode::Fixed);
    }

    // What the user sees: fitted to the page, one whole page fills the view in one direction;
    // fitted to the width, the page spans the view's width. Both follow the view's size.
    void fitModes_data()
    {
        QTest::addColumn<bool>("wholePage");
        QTest::addColumn<QSize>("size");
        QTest::newRow("page, tall view") << true << QSize(500, 900);
        QTest::newRow("page, wide view") << true << QSize(900, 500);
        QTest::newRow("width, tall view") << false << QSize(500, 900);
        QTest::newRow("width, wide view") << false << QSize(900, 500);
    }

    void fitModes()
    {
        QFETCH(bool, wholePage);
        QFETCH(QSize, size);
        const ScoreReport report = reportOf(400);
        ReportPreview preview;
        // The fit is chosen at 700 by 700 and the view resized afterwards, so the check covers a
        // fit following the new size.
        preview.resize(700, 700);
        preview.setReport(&report);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        wholePage ? preview.fitToPage() : preview.fitToWidth();
        preview.resize(size); // the fit follows the view
        // Waits until the layout settles with the vertical scroll bar shown and no horizontal one,
        // so the viewport size below is final.
        QTRY_COMPARE(preview.viewport()->size(),
            preview.size()
                - QSize(preview.verticalScrollBar()->width() + 2 * preview.frameWidth(),
                    2 * preview.frameWidth()));

        const QRect view = preview.viewport()->rect();
        const QRect page = whiteArea(preview);
        const qreal ratio = 297.0 / 210;
        if (wholePage) {
            QCOMPARE(preview.pagesPainted().first, 0);
            // The page box must sit at least 11 pixels inside the view on every side: the view's
            // 12-pixel margin less one pixel of slack.
            QVERIFY2(view.adjusted(11, 11, -11, -11).contains(page),
                qPrintable(QStringLiteral("%1,%2 %3x%4")
                               .arg(page.x())
                               .arg(page.y())
                               .arg(page.width())
                               .arg(page.height())));
            // Touching the view's margin in the direction that limits it.
            const bool byHeight = view.height() < view.width() * ratio;
            // For a 900 by 500 view, the height is below width × 1.414, so the height limits the
            // page, which must measure the view's height less 24 pixels.
            if (byHeight)
                QVERIFY2(qAbs(page.height() - (view.height() - 24)) <= 2,
                    qPrintable(QString::number(page.height())));
            else
                QVERIFY2(qAbs(page.width() - (view.width() - 24)) <= 2,
                    qPrintable(QString::number(page.width())));
        } else {
            // Fitted to the width, the page spans the view less 12 pixels on each side, whatever
            // the view's height.
            QVERIFY2(qAbs(page.width() - (view.width() - 24)) <= 2,
                qPrintable(QString::number(page.width())));
            QCOMPARE(page.left(), 12);
        }
        // The page keeps A4's 297/210 shape unless it runs past the view's bottom, where only its
        // top is visible.
        QVERIFY(qAbs(qreal(page.height()) / page.width() - ratio) < 0.02
            || page.bottom() >= view.bottom());

        // A zoom step leaves the fitted mode: resizing no longer changes the zoom.
        preview.zoomIn();
        const qreal zoom = preview.zoom();
        // The view grows by 100 pixels; the wait below confirms the resize took effect before the
        // zoom is compared.
        preview.resize(size + QSize(100, 100));
        QTRY_COMPARE(preview.viewport()->width(),
            size.width() + 100 - preview.verticalScrollBar()->width() - 2 * preview.frameWidth());
        QCOMPARE(preview.zoom(), zoom);
    }

    // Page by page with the tool bar or the keys; the page shown at the top of the view and the
    // page number shown follow.
    void pageNavigation_data()
    {
        QTest::addColumn<QList<int>>("keys"); // Qt keys, with 1 << 30 meaning Ctrl
        QTest::addColumn<QByteArrayList>("actions");
        QTest::addColumn<int>("page");
        // 1 << 30 lies outside the Qt::Key values used here and is stripped before each key is
        // sent.
        const int ctrl = 1 << 30;
        QTest::newRow("PageDown twice")
            << QList<int> { Qt::Key_PageDown, Qt::Key_PageDown } << QByteArrayList {} << 2;
        // Four pages, indexed 0 to 3: PageDown stops at the last page and PageUp at the first.
        QTest::newRow("PageDown past the end")
            << QList<int>(6, Qt::Key_PageDown) << QByteArrayList {} << 3;
        QTest::newRow("PageUp before the start") << QList<int> { Qt::Key_PageDown, Qt::Key_PageUp,
            Qt::Key_PageUp } << QByteArrayList {} << 0;
        QTest::newRow("Ctrl+End, PageUp")
            << QList<int> { ctrl | Qt::Key_End, Qt::Key_PageUp } << QByteArrayList {} << 2;
        QTest::newRow("Ctrl+End, Ctrl+Home")
            << QList<int> { ctrl | Qt::Key_End, ctrl | Qt::Key_Home } << QByteArrayList {} << 0;
        QTest::newRow("next, next, previous")
            << QList<int> {} << QByteArrayList { "actNextPage", "actNextPage", "actPreviousPage" }
            << 1;
        QTest::newRow("last, previous")
            << QList<int> {} << QByteArrayList { "actLastPage", "actPreviousPage" } << 2;
        QTest::newRow("last, first")
            << QList<int> {} << QByteArrayList { "actLastPage", "actFirstPage" } << 0;
    }

    void pageNavigation()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QByteArrayList, actions);
        QFETCH(int, page);
        const ScoreReport report = reportOf(400);
        PreviewWindow w;
        QCOMPARE(report.pageCount(), 4);
        w.preview->setReport(&report);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        w.preview->fitToPage(); // one page in view: the page painted first is the page shown
        // The label counts from 1 while currentPage counts from 0.
        QCOMPARE(w.pageLabel(), QStringLiteral("page 1 / 4"));

        w.preview->setFocus();
        for (int key : keys)
            QTest::keyClick(w.preview, Qt::Key(key & ~(1 << 30)),
                key & (1 << 30) ? Qt::ControlModifier : Qt::NoModifier);
        for (const QByteArray& a : actions)
            w.trigger(a.constData());
        QCOMPARE(w.preview->currentPage(), page);
        QCOMPARE(w.pageLabel(), QStringLiteral("page %1 / 4").arg(page + 1));
        w.preview->viewport()->repaint();
        QCOMPARE(w.preview->pagesPainted().first, page);
    }

    // Scrolling by hand moves the page shown; zooming keeps the page the user is on in view.
    void scrollingAndZoomingKeepThePage()
    {
        const ScoreReport report = reportOf(400);
        PreviewWindow w;
        w.preview->setReport(&report);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QScrollBar* bar = w.preview->verticalScrollBar();
        // Scrolled just past the middle of four pages, the page at the top is the second or third,
        // depending on the view's height.
        bar->setValue(bar->maximum() / 2 + 10);
        const int middle = w.preview->currentPage();
        QVERIFY(middle == 1 || middle == 2);
        QCOMPARE(w.pageLabel(), QStringLiteral("page %1 / 4").arg(middle + 1));

        // Each zoom action, the fitted width and 100 % included, must keep page 2 at the top of
        // the view.
        w.preview->goToPage(2);
        for (const char* a :
            { "actZoomIn", "actZoomIn", "actZoomOut", "actFitWidth", "actZoom100" }) {
            w.trigger(a);
            QCOMPARE(w.preview->currentPage(), 2);
            w.preview->viewport()->repaint();
            QVERIFY2(w.preview->pagesPainted().first == 2, a);
        }
        QCOMPARE(w.zoomLabel(), QStringLiteral("100 %"));

        // A new report starts at its first page, at the zoom the user chose.
        w.trigger("actZoomIn");
        // Setting the same report again still resets to page 0 and the top of the scroll bar,
        // while keeping the zoom of 1.1.
        w.preview->setReport(&report);
        QCOMPARE(w.preview->currentPage(), 0);
        QCOMPARE(w.pageLabel(), QStringLiteral("page 1 / 4"));
        QCOMPARE(w.preview->zoom(), 1.1);
        QCOMPARE(bar->value(), 0);
    }

    // The zoom keys work wherever the focus is in the window.
    void zoomShortcuts_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<qreal>("zoom");
        QTest::addColumn<QString>("label");
        QTest::newRow("Ctrl++") << QList<int> { Qt::Key_Plus } << 1.1 << QStringLiteral("110 %");
        QTest::newRow("Ctrl+= (the same key without Shift)")
            << QList<int> { Qt::Key_Equal, Qt::Key_Equal } << 1.25 << QStringLiteral("125 %");
        QTest::newRow("Ctrl+-") << QList<int> { Qt::Key_Minus } << 0.9 << QStringLiteral("90 %");
        QTest::newRow("Ctrl+0 after zooming") << QList<int> { Qt::Key_Minus, Qt::Key_Minus,
            Qt::Key_0 } << 1.0 << QStringLiteral("100 %");
    }

    void zoomShortcuts()
    {
        QFETCH(QList<int>, keys);
        const ScoreReport report = reportOf(10);
        PreviewWindow w;
        w.preview->setReport(&report);
        w.window.show();
        // Window activation is awaited because shortcuts reach only the active window.
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.edit->setFocus();
        for (int key : keys)
            QTest::keyClick(w.edit, Qt::Key(key), Qt::ControlModifier);
        QTEST(w.preview->zoom(), "zoom");
        QTEST(w.zoomLabel(), "label");
        QVERIFY(w.edit->text().isEmpty()); // the keys went to the preview, not into the edit
    }

    // Ctrl with the wheel zooms; the wheel alone scrolls.
    void wheel_data()
    {
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<int>("delta");
        QTest::addColumn<qreal>("zoom");
        QTest::addColumn<bool>("scrolled");
        QTest::newRow("Ctrl, away from the user") << true << 120 << 1.1 << false;
        QTest::newRow("Ctrl, towards the user") << true << -120 << 0.9 << false;
        QTest::newRow("the wheel alone") << false << -120 << 1.0 << true;
    }

    void wheel()
    {
        QFETCH(bool, ctrl);
        QFETCH(int, delta);
        const ScoreReport report = reportOf(400);
        ReportPreview preview;
        preview.resize(600, 600);
        preview.setReport(&report);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        const QPointF at(100, 100);
        // An angle delta of (0, 120) is one notch away from the user, with no pixel delta; the
        // event goes straight to the viewport.
        QWheelEvent event(at, preview.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
            Qt::NoButton, ctrl ? Qt::ControlModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(preview.viewport(), &event);
        QTEST(preview.zoom(), "zoom");
        // The scroll bar starts at 0, so any value above it means the wheel scrolled down.
        QTEST(preview.verticalScrollBar()->value() > 0, "scrolled");
    }
};

SCORVANE_TEST(TestReportPreview)
#include "TestReportPreview.moc"
