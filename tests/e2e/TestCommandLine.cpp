// Both programs' command lines as a user types them, on a machine without a display: bad options
// get the usage and exit code 2, no display gets one line and exit code 1, never an abort.
#include "common/TestMain.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {

// SCORVANE_BUILD_DIR is joined by string literal concatenation, so the path to the built programs
// is fixed at compile time.
const QString bin = QStringLiteral(SCORVANE_BUILD_DIR "/bin/");

// The defaults, -1 and CrashExit, are what a run that never finished returns, so any test
// expecting a normal exit fails on it.
struct Run
{
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out, err;
};

// No DISPLAY, no WAYLAND_DISPLAY and no QT_QPA_PLATFORM (the test command sets offscreen).
Run run(const QString& program, const QStringList& args, const QString& display = QString())
{
    // Each run gets its own empty directory, removed when run() returns, which by then is after
    // the process has ended.
    QTemporaryDir data;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With all three variables gone, a program finds no display unless the display argument puts
    // DISPLAY back.
    for (const char* v : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        env.remove(QString::fromLatin1(v));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("SCORVANE_DATA_DIR"), data.path());
    // Both the data directory and the config home point at the fresh directory, so each run starts
    // without earlier settings or data.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), data.path());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(bin + program, args);
    Run r;
    // Waits at most 60 s; on timeout the process is killed and reaped, and the default Run is
    // returned instead of the test hanging.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitCode();
    r.status = p.exitStatus();
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutDisplay_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("says"); // in the error output
        // The usage text is recognised by the --lang option it lists.
        const QString usage = QStringLiteral("--lang");
        for (const char* p : { "Scorvane", "ScorvanePrn" }) {
            const QString program = QString::fromLatin1(p);
            // Each program gets the same four rows; for example, "--bogus" must give exit code 2
            // and the usage on the error output.
            QTest::addRow("%s: unknown option", p)
                << program << QStringList { QStringLiteral("--bogus") } << 2 << usage;
            QTest::addRow("%s: --lang without a value", p)
                << program << QStringList { QStringLiteral("--lang") } << 2 << usage;
            // -style fusion is an option the toolkit itself takes; an unknown option after it must
            // still be caught and get the usage.
            QTest::addRow("%s: unknown option after a toolkit option", p)
                << program
                << QStringList { QStringLiteral("-style"), QStringLiteral("fusion"),
                       QStringLiteral("--bogus") }
                << 2 << usage;
            // No arguments and no display: exit code 1, with an error naming DISPLAY.
            QTest::addRow("%s: no display", p)
                << program << QStringList {} << 1 << QStringLiteral("DISPLAY");
        }
        // Scorvane takes no file argument, so the rejected name must appear in the error.
        QTest::newRow("Scorvane: a file it does not take")
            << QStringLiteral("Scorvane") << QStringList { QStringLiteral("feuille.txt") } << 2
            << QStringLiteral("feuille.txt");
        // ScorvanePrn takes one file; the second is the stray one named in the error.
        QTest::newRow("ScorvanePrn: a stray second file")
            << QStringLiteral("ScorvanePrn")
            << QStringList { QStringLiteral("a.txt"), QStringLiteral("b.txt") } << 2
            << QStringLiteral("b.txt");
        // One file is accepted, so the run gets as far as the display check and fails there.
        QTest::newRow("ScorvanePrn: one file, no display")
            << QStringLiteral("ScorvanePrn") << QStringList { QStringLiteral("a.txt") } << 1
            << QStringLiteral("DISPLAY");
    }

    void withoutDisplay()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, says);
        const Run r = run(program, args);
        // A crash or abort would give CrashExit; NormalExit means the program returned its own
        // exit code.
        QCOMPARE(r.status, QProcess::NormalExit); // no abort
        QVERIFY2(r.exitCode == exitCode, qPrintable(QString::number(r.exitCode) + r.err));
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        // Exactly one newline means the error output is a single line.
        if (exitCode == 1) // one line, not the platform plugin's paragraph
            QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
        QVERIFY2(!r.err.contains(QStringLiteral("platform plugin")), qPrintable(r.err));
    }

    // A display named but not there: the toolkit's own failure, turned into one line.
    void displayNamedButAbsent()
    {
        for (const char* p : { "Scorvane", "ScorvanePrn" }) {
            // ":65000" sets DISPLAY to a display that is not running here, so the connection
            // attempt itself fails.
            const Run r = run(QString::fromLatin1(p), {}, QStringLiteral(":65000"));
            QCOMPARE(r.status, QProcess::NormalExit);
            QVERIFY2(r.exitCode == 1, qPrintable(QString::number(r.exitCode) + r.err));
            QVERIFY2(r.err.count(QLatin1Char('\n')) == 1, qPrintable(r.err));
        }
    }

    // Help and version still answer without a display; the batch forms still need none.
    void helpAndBatchNeedNoDisplay()
    {
        Run r = run(QStringLiteral("Scorvane"), { QStringLiteral("--help") });
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains(QStringLiteral("--lang")));
        // The batch --pdf form with paths that do not exist fails with exit code 1, but its error
        // must not be about the display.
        r = run(QStringLiteral("ScorvanePrn"),
            { QStringLiteral("--pdf"), QStringLiteral("/nonexistent/x.pdf"),
                QStringLiteral("/nonexistent/sheet.txt") });
        QCOMPARE(r.status, QProcess::NormalExit);
        QVERIFY2(r.exitCode == 1, qPrintable(QString::number(r.exitCode) + r.err));
        QVERIFY2(!r.err.contains(QStringLiteral("DISPLAY")), qPrintable(r.err));
    }
};

SCORVANE_TEST(TestCommandLine)
#include "TestCommandLine.moc"
