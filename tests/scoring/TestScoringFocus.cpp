#include "MainFrmFixture.h"
#include "common/FocusChain.h"
#include "common/TestMain.h"

#include <QTest>
#include <QToolButton>

// The scoring window from the keyboard alone: Tab reaches every control of the page shown once.
// The scoreboard keeps the keys for scoring: its board is its one control.
class TestScoringFocus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tabReachesEveryControlOnce_data()
    {
        QTest::addColumn<bool>("tools");
        QTest::newRow("scoreboard") << false;
        QTest::newRow("tools page") << true;
    }

    void tabReachesEveryControlOnce()
    {
        QFETCH(bool, tools);
        testing::MainFrmFixture t;
        if (tools)
            t.frm->btnAffichTabTools->click();
        t.frm->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t.frm.get()));
        QStringList controls = testing::tabControls(t.frm.get());
        QVERIFY(!controls.isEmpty());
        QWidget* first = nullptr;
        for (QWidget* w : t.frm->findChildren<QWidget*>())
            if (w->objectName() == controls.constFirst())
                first = w;
        QStringList chain = testing::tabChain(first);
        chain.sort();
        controls.sort();
        QCOMPARE(chain, controls);
    }
};

SCORVANE_TEST(TestScoringFocus)
#include "TestScoringFocus.moc"
