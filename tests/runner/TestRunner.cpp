// The test main as ctest and a CI report see it, run as a process on two sample classes.
#include "common/TestMain.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// Path of the sample test binary, fixed at build time.
const QString sample = QStringLiteral(SCORVANE_RUNNER_SAMPLE);

// exitCode stays -1 when the run times out or the process doesn't exit normally.
struct Run
{
    int exitCode = -1;
    QByteArray out;
};

Run run(const QStringList& args)
{
    QProcess p;
    // Only standard output is captured; the sample's standard error goes straight to this
    // process's.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(sample, args);
    // Two minutes at most; a sample that hangs gives a default Run.
    if (!p.waitForFinished(120000))
        return {};
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
        p.readAllStandardOutput() };
}

// What a JUnit report holds: suite names in order, and counts of testcase, failure and skipped
// elements.
struct JUnitCounts
{
    QStringList suites;
    int testcases = 0, failures = 0, skipped = 0;
    QString totals; // the <testsuites> tests/failures attributes, "" when there is no such root
    QString error;
};

// Counts matching start elements at any depth; totals is "tests/failures" from the testsuites
// root, and a parse error is kept in error.
JUnitCounts readJUnit(const QByteArray& xml)
{
    JUnitCounts c;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (r.name() == QLatin1String("testsuites"))
            c.totals = r.attributes().value(QLatin1String("tests")).toString() + QLatin1Char('/')
                + r.attributes().value(QLatin1String("failures")).toString();
        else if (r.name() == QLatin1String("testsuite"))
            c.suites << r.attributes().value(QLatin1String("name")).toString();
        else if (r.name() == QLatin1String("testcase"))
            ++c.testcases;
        else if (r.name() == QLatin1String("failure"))
            ++c.failures;
        else if (r.name() == QLatin1String("skipped"))
            ++c.skipped;
    }
    if (r.hasError())
        c.error = r.errorString();
    return c;
}

} // namespace

class TestRunner : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listsItsClasses()
    {
        const Run r = run({ QStringLiteral("--list-classes") });
        QCOMPARE(r.exitCode, 0);
        // The two sample classes, one per line.
        QCOMPARE(r.out, QByteArray("SampleAlpha\nSampleBeta\n"));
    }

    void exitCodeNamesTheFailure_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("passing class alone") << QStringList { QStringLiteral("SampleAlpha") } << 0;
        QTest::newRow("failing class alone") << QStringList { QStringLiteral("SampleBeta") } << 1;
        // Running every class fails if any one fails, so the exit code is 1.
        QTest::newRow("every class") << QStringList {} << 1;
    }
    void exitCodeNamesTheFailure()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QCOMPARE(run(args).exitCode, exitCode);
    }

    // Every class's results in one valid report, whichever way the report is asked for.
    void junitReportHoldsEveryClass_data()
    {
        QTest::addColumn<QStringList>("classes");
        QTest::addColumn<bool>("legacyForm"); // "-o FILE -junitxml" rather than "-o FILE,junitxml"
        QTest::addColumn<QStringList>("suites");
        QTest::addColumn<int>("testcases");
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("skipped");
        const QString alpha = QStringLiteral("SampleAlpha"), beta = QStringLiteral("SampleBeta");
        // Each class also reports its initTestCase and cleanupTestCase, and each data row counts.
        QTest::newRow("every class")
            << QStringList {} << false << QStringList { alpha, beta } << 10 << 1 << 1;
        QTest::newRow("every class, older option form")
            << QStringList {} << true << QStringList { alpha, beta } << 10 << 1 << 1;
        // Named in reverse order, the suites still appear as alpha then beta.
        QTest::newRow("two classes named")
            << QStringList { beta, alpha } << false << QStringList { alpha, beta } << 10 << 1 << 1;
        // Alpha alone has 5 testcases and no failure or skip, so the failure and the skip in the
        // full runs belong to beta.
        QTest::newRow("one class")
            << QStringList { alpha } << false << QStringList { alpha } << 5 << 0 << 0;
    }
    void junitReportHoldsEveryClass()
    {
        QFETCH(QStringList, classes);
        QFETCH(bool, legacyForm);
        QFETCH(QStringList, suites);
        QFETCH(int, testcases);
        QFETCH(int, failures);
        QFETCH(int, skipped);

        QTemporaryDir dir;
        const QString report = dir.filePath(QStringLiteral("out.xml"));
        QStringList args = classes;
        if (legacyForm)
            args << QStringLiteral("-o") << report << QStringLiteral("-junitxml");
        else
            args << QStringLiteral("-o") << report + QStringLiteral(",junitxml");
        // A second report in another format must not disturb the first.
        args << QStringLiteral("-o")
             << dir.filePath(QStringLiteral("out.txt")) + QStringLiteral(",txt");
        // The exit code is ignored; beta's failure makes it 1 whenever beta runs.
        run(args);

        QFile f(report);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const JUnitCounts c = readJUnit(f.readAll());
        QCOMPARE(c.error, QString());
        QCOMPARE(c.suites, suites);
        QCOMPARE(c.testcases, testcases);
        QCOMPARE(c.failures, failures);
        QCOMPARE(c.skipped, skipped);
        // The root's totals must match the counted elements, for example "10/1" for both classes.
        QCOMPARE(c.totals, QStringLiteral("%1/%2").arg(testcases).arg(failures));

        QFile txt(dir.filePath(QStringLiteral("out.txt")));
        QVERIFY(txt.open(QIODevice::ReadOnly));
        const QByteArray text = txt.readAll();
        // The text report must show every suite starting.
        for (const QString& suite : suites)
            QVERIFY2(text.contains("Start testing of " + suite.toUtf8()), text.constData());
    }
};

SCORVANE_TEST(TestRunner)

#include "TestRunner.moc"
