/*
 * Drives every print-server window through its keyboard focus chain. open builds the window a data
 * row names and shows and activates it; for the receive window it first sends the two sheet lines
 * to a free local port and waits until they arrive. The first test compares the set of
 * tab-reachable controls with the expected names, then walks the chain from the first name and
 * compares the order. The second test checks that Tab leaves a multi-line field unchanged and
 * lands on the next control. initTestCase points SCORVANE_DATA_DIR at a temporary folder before
 * any window is built.
 */
#include "common/FocusChain.h"
#include "common/Loopback.h"
#include "common/TestMain.h"
#include "core/Transfer.h"
#include "printserver/MainPrn.h"
#include "printserver/StatsFrm.h"
#include "printserver/serveurVCL.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using printserver::TserveurFrm;

namespace {

// One sheet as two lines, each ending in a carriage return; tabTypesNothing expects the first memo
// line to be this one without its trailing \r.
const QStringList sheet { QStringLiteral("Anne\tBruno\t15/12/2024 10:00\r"),
    QStringLiteral("3\t0\r") };

// A window of the print server as a user finds it, shown and active.
std::unique_ptr<QWidget> open(const QString& which)
{
    // Returns nullptr when a wait times out, and each caller QVERIFYs the result.
    std::unique_ptr<QWidget> window;
    if (which == QLatin1String("main")) {
        auto main = std::make_unique<printserver::TMainFrm>();
        main->setArguments({});
        main->resize(1280, 720); // the smallest supported screen
        window = std::move(main);
    } else if (which == QLatin1String("statistics")) {
        core::SheetMatch match { QStringLiteral("15/12/2024 10:00"), QStringLiteral("Anne"),
            QStringLiteral("Bruno"), { QStringLiteral("3") }, { QStringLiteral("0") } };
        // The single match carries the same teams, date and scores as the sheet lines.
        window = std::make_unique<printserver::TStatsFrm>(QList<core::SheetMatch> { match });
    } else {
        // Any other name ("receive", "received" or "inbox") builds the receive window on a free
        // port, and only "inbox" turns on continuous mode.
        auto frm = std::make_unique<TserveurFrm>();
        frm->MainPort = testing::freePort();
        frm->setContinuous(which == QLatin1String("inbox"));
        frm->show();
        // "receive" sends nothing, so the window stays listening with OK disabled, as its data row
        // expects.
        if (which != QLatin1String("receive")) {
            core::SendSheetLines(QStringLiteral("127.0.0.1"), frm->MainPort, sheet);
            auto* list = frm->findChild<QListWidget*>(QStringLiteral("lbInbox"));
            // In continuous mode the sheet should wait as one inbox entry; otherwise it should go
            // straight into the memo lines.
            if (!QTest::qWaitFor([&] {
                    return which == QLatin1String("inbox") ? list->count() == 1
                                                           : !frm->memoLines().isEmpty();
                }))
                return nullptr;
            // The "an entry chosen" row expects btnAccept and btnReject in the chain, so the entry
            // is selected first.
            if (which == QLatin1String("inbox"))
                list->setCurrentRow(0);
        }
        window = std::move(frm);
    }
    window->show();
    window->activateWindow();
    // Key events only reach an active window, so a window that never becomes active fails the test
    // instead.
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    return window;
}

// Turns a brace list of C strings into a QStringList and keeps their order.
QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* name : list)
        out << QLatin1String(name);
    return out;
}

} // namespace

// Every window of the print server can be used from the keyboard alone: Tab reaches every control
// once, in the order of the layout, and never types into a field.
class TestPrnFocus : public QObject
{
    Q_OBJECT

    QTemporaryDir m_data;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        qputenv("SCORVANE_DATA_DIR", m_data.path().toUtf8());
    }

    void tabReachesEveryControlOnceInLayoutOrder_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("main window")
            << "main"
            << names({ "btnOpenFile", "WifiBtn", "btnPrint", "btnRefresh", "btnExportPdf",
                   "btnStats", "TitreEdit1", "MemoTitre", "BitBtn1", "btnAPropos", "edSearch",
                   "cbSort", "tv", "cbComplete", "frxPreview1" });
        // OK is disabled until a sheet has come.
        QTest::newRow("receive window, listening")
            << "receive" << names({ "PortEdit", "BitBtn2", "cbContinuous", "Memo1" });
        QTest::newRow("receive window, a sheet shown")
            << "received" << names({ "PortEdit", "OKbtn", "BitBtn2", "cbContinuous", "Memo1" });
        QTest::newRow("receive window, continuous, an entry chosen")
            << "inbox"
            << names({ "PortEdit", "BitBtn2", "cbContinuous", "lbInbox", "btnAccept", "btnReject",
                   "Memo1" });
        QTest::newRow("statistics")
            << "statistics" << names({ "gridStats", "btnCsv", "btnPdf", "btnPrint", "btnClose" });
    }

    void tabReachesEveryControlOnceInLayoutOrder()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, order);
        const std::unique_ptr<QWidget> w = open(window);
        QVERIFY(w);
        QStringList controls = testing::tabControls(w.get());
        QStringList expected = order;
        // Sorting both sides first reports a missing or extra control apart from a wrong order,
        // and the failure message lists what was found.
        controls.sort();
        expected.sort();
        QVERIFY2(controls == expected, qPrintable(controls.join(u',')));
        // The chain is walked from the first expected control, so order.constFirst() must name a
        // real child.
        QWidget* first = w->findChild<QWidget*>(order.constFirst());
        QCOMPARE(testing::tabChain(first), order);
    }

    // Tab in a multi-line field moves on: nothing is typed into the received lines or the
    // printed sub-title.
    void tabTypesNothing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("next");
        QTest::newRow("Memo1") << "received"
                               << "Memo1"
                               << "PortEdit";
        QTest::newRow("sous titre") << "main"
                                    << "MemoTitre"
                                    << "BitBtn1";
    }

    void tabTypesNothing()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, next);
        const std::unique_ptr<QWidget> w = open(window);
        QVERIFY(w);
        auto* edit = w->findChild<QPlainTextEdit*>(field);
        const QString before = edit->toPlainText();
        QVERIFY(!before.isEmpty());
        edit->setFocus(Qt::TabFocusReason);
        // Memo1 is last in its chain, so Tab from it wraps round to PortEdit.
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
        QCOMPARE(edit->toPlainText(), before);
        // Only the receive window has memoLines, and the sheet must still be there unchanged after
        // the Tab.
        if (auto* frm = qobject_cast<TserveurFrm*>(w.get()))
            QCOMPARE(
                frm->memoLines().constFirst(), QStringLiteral("Anne\tBruno\t15/12/2024 10:00"));
    }
};

SCORVANE_TEST(TestPrnFocus)
#include "TestPrnFocus.moc"
