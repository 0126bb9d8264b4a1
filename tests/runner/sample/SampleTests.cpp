// Two small classes run by TestRunner through the real test main: one passes (with a data
// table), one has a failure and a skip, so that a report shows every kind of result.
#include "common/TestMain.h"

#include <QTest>

class SampleAlpha : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void passes() { QVERIFY(true); }
    void rows_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
    }
    void rows()
    {
        QFETCH(int, n);
        QVERIFY(n > 0);
    }
};

class SampleBeta : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void passes() { QVERIFY(true); }
    void fails() { QCOMPARE(1, 2); }
    void skips() { QSKIP("not here"); }
};

SCORVANE_TEST(SampleAlpha)
SCORVANE_TEST(SampleBeta)

#include "SampleTests.moc"
