#include "common/TestMain.h"
#include "printserver/ReportLayout.h"
#include "printserver/ReportPreview.h"
#include "printserver/ScoreReport.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

using printserver::ReportInput;
using printserver::ReportPreview;
using printserver::ScoreReport;
using printserver::ScoreRow;

namespace {

ScoreReport reportOf(int innings)
{
    ReportInput in { QStringLiteral("Titre"), QStringLiteral("Ligne 1"), QStringLiteral("A"),
        QStringLiteral("B"), {} };
    in.rows.reserve(std::size_t(innings));
    for (int i = 0; i < innings; ++i)
        in.rows.push_back(ScoreRow { i + 1, 1, i + 1, 1, i + 1 });
    return ScoreReport(std::move(in));
}

} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
        QCOMPARE(first + count == report.pageCount(), toTheEnd || report.pageCount() == 1);
        QCOMPARE(first == 0, !toTheEnd);

        preview.setReport(nullptr);
        preview.viewport()->repaint();
        QCOMPARE(preview.pagesPainted().second, 0);
    }

    // One page painted on its own lands inside its printable area, from the page corner.
    void onePagePaintsInsideItsMargins()
    {
        const ScoreReport report = reportOf(200);
        const qreal dotsPerMm = 4;
        QImage image(qRound(210 * dotsPerMm), qRound(297 * dotsPerMm), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            report.paintPage(p, 1, dotsPerMm);
        }
        int inside = 0, outside = 0;
        const QRect printable(QPoint(qRound(9.5 * dotsPerMm), qRound(9.5 * dotsPerMm)),
            QPoint(qRound(200.5 * dotsPerMm), qRound(287.5 * dotsPerMm)));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    ++(printable.contains(x, y) ? inside : outside);
        QVERIFY(inside > 1000);
        QCOMPARE(outside, 0);
    }
};

SCORVANE_TEST(TestReportPreview)
#include "TestReportPreview.moc"
