#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "printserver/MainPrn.h"
#include "printserver/ReportPreview.h"
#include "printserver/ScoreReport.h"
#include "printserver/WindowPlacement.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <memory>

using printserver::InitialWindowSize;
using printserver::ReportPreview;
using printserver::TMainFrm;

// The print server window's size and place, its preview tool bar, the complete-sheet option and
// printing without a printer.
class TestPrnWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<TMainFrm> m_win;

    QString iniPath() const { return m_data->filePath(QStringLiteral("FeuilleMatchPrn.ini")); }
    ReportPreview* preview() const
    {
        return m_win->findChild<ReportPreview*>(QStringLiteral("frxPreview1"));
    }
    QCheckBox* complete() const
    {
        return m_win->findChild<QCheckBox*>(QStringLiteral("cbComplete"));
    }

private Q_SLOTS:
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

    void initialSize_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("size");
        QTest::newRow("full HD") << QSize(1920, 1040) << QSize(1536, 832);
        QTest::newRow("4K") << QSize(3840, 2100) << QSize(3072, 1680);
        QTest::newRow("laptop") << QSize(1366, 728) << QSize(1092, 582);
        QTest::newRow("small: the designed size") << QSize(900, 600) << QSize(785, 528);
        QTest::newRow("smaller than the design") << QSize(640, 480) << QSize(640, 480);
        QTest::newRow("portrait") << QSize(1080, 1880) << QSize(864, 1504);
        QTest::newRow("no screen known") << QSize() << QSize(785, 528);
    }

    void initialSize()
    {
        QFETCH(QSize, available);
        QTEST(InitialWindowSize(available), "size");
    }

    // With no geometry saved the window takes its share of the screen; the geometry it has at
    // close comes back at the next start.
    void geometryIsRemembered()
    {
        m_win = std::make_unique<TMainFrm>();
        QCOMPARE(m_win->size(), InitialWindowSize(m_win->screen()->availableGeometry().size()));
        m_win->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_win.get()));
        const QRect wanted(QPoint(31, 42), QSize(700, 500));
        m_win->setGeometry(wanted);
        QTRY_COMPARE(m_win->geometry(), wanted);
        QVERIFY(m_win->close());
        QVERIFY(testing::readAll(iniPath()).contains("\r\n[GENERAL]\r\nGeometrie="));

        m_win = std::make_unique<TMainFrm>();
        QCOMPARE(m_win->size(), wanted.size());
        m_win->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_win.get()));
        QTRY_COMPARE(m_win->geometry(), wanted);
    }

    // A geometry that is not one (edited by hand, cut short) leaves the window at its share of
    // the screen.
    void unusableGeometryIsIgnored()
    {
        testing::writeBytes(iniPath(), "[GENERAL]\r\nGeometrie=AdnQywAD\r\n");
        m_win = std::make_unique<TMainFrm>();
        QCOMPARE(m_win->size(), InitialWindowSize(m_win->screen()->availableGeometry().size()));
    }

    // The option shows the same match again, complete or not, at once; it is kept in the
    // settings file and read at the next start.
    void completeSheetOption()
    {
        m_win = std::make_unique<TMainFrm>();
        QCheckBox* box = complete();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Feuille complète"));
        QVERIFY(!box->isChecked());
        m_win->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_win.get()));
        box->click(); // before any report: nothing to show again
        QVERIFY(m_win->report() == nullptr);
        box->click();

        // 52 innings fill the first page: the result goes to a second page.
        m_win->OpenFile(testing::dataPath(QStringLiteral("report_match.txt")));
        QCOMPARE(m_win->report()->pageCount(), 1);
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(box->isChecked());
        QCOMPARE(m_win->report()->pageCount(), 2);
        QCOMPARE(preview()->pageCount(), 2);
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(m_win->report()->pageCount(), 1);
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(m_win->close());
        QVERIFY(testing::readAll(iniPath()).contains("\r\n[REPORT]\r\nComplete=1\r\n"));

        m_win = std::make_unique<TMainFrm>();
        QVERIFY(complete()->isChecked());
        m_win->OpenFile(testing::dataPath(QStringLiteral("report_match.txt")));
        QCOMPARE(m_win->report()->pageCount(), 2);
    }

    // The zoom keys work with the focus in the tree, and the tool bar drives the preview.
    void previewToolBarInTheWindow()
    {
        m_win = std::make_unique<TMainFrm>();
        m_win->show();
        QVERIFY(QTest::qWaitForWindowActive(m_win.get()));
        m_win->OpenFile(testing::dataPath(QStringLiteral("report_match.txt")));
        auto* tv = m_win->findChild<QTreeView*>(QStringLiteral("tv"));
        QVERIFY(tv->hasFocus());
        QCOMPARE(preview()->zoom(), 1.0);
        QTest::keyClick(tv, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(preview()->zoom(), 1.1);
        QTest::keyClick(tv, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(preview()->zoom(), 1.0);

        for (const char* name : { "actFitPage", "actFitWidth", "actZoomOut", "actZoomIn",
                 "actZoom100", "actFirstPage", "actPreviousPage", "actNextPage", "actLastPage" })
            QVERIFY2(m_win->findChild<QAction*>(QLatin1String(name)), name);
        m_win->findChild<QAction*>(QStringLiteral("actFitPage"))->trigger();
        QCOMPARE(preview()->zoomMode(), ReportPreview::ZoomMode::FitPage);
        QVERIFY(preview()->zoom() < 1);
    }

    // Without a printer the print button says so, once a report is shown; before, it does nothing.
    void printWithoutAPrinter()
    {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("a printer is installed on this machine");
        m_win = std::make_unique<TMainFrm>();
        m_win->show();
        auto* print = m_win->findChild<QToolButton*>(QStringLiteral("btnPrint"));

        int boxes = 0;
        QString caption, text;
        const auto answer = [&](QWidget* w) {
            ++boxes;
            caption = w->windowTitle();
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                text = box->text();
                QCOMPARE(box->icon(), QMessageBox::Critical);
            }
            w->close();
        };
        testing::whenModal(answer, 5);
        print->click();
        for (int i = 0; i < 10; ++i) // the answer's tries run out: no box came
            QCoreApplication::processEvents();
        QCOMPARE(boxes, 0);

        m_win->OpenFile(testing::dataPath(QStringLiteral("report_match.txt")));
        testing::whenModal(answer);
        print->click();
        QCOMPARE(boxes, 1);
        QCOMPARE(caption, QStringLiteral("Erreur"));
        QCOMPARE(text, QStringLiteral("Aucune imprimante n'est installée."));
    }
};

SCORVANE_TEST(TestPrnWindow)
#include "TestPrnWindow.moc"
