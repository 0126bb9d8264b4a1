#include "EndToEnd.h"
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "scoring/PrintHandOff.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

using scoring::PrintHandOff;

namespace {

const QString printServer = QStringLiteral(SCORVANE_BUILD_DIR "/bin/ScorvanePrn");

using testing::pdfText;

bool hasLine(const QString& text, const QString& pattern)
{
    return text.contains(QRegularExpression(pattern, QRegularExpression::MultilineOption));
}

// Single quotes for the shell; our temporary paths hold none, but a quote would still pass whole.
QByteArray shellQuoted(const QString& s) { return "'" + s.toUtf8().replace("'", "'\\''") + "'"; }

} // namespace

// Scorvane hands the current sheet to the real ScorvanePrn, started as a separate process: the
// only things passing between them are tmp.txt and its path on the command line.
class TestHandOffToPdf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { PrintHandOff::setProgramForTests(QString()); }

    void scoredSheetPrintsToPdf()
    {
#ifdef Q_OS_WIN
        QSKIP("the stand-in print server is a shell script");
#endif
        if (!QFile::exists(printServer))
            QSKIP("ScorvanePrn is not built");
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");

        testing::MainFrmFixture t;
        testing::startClockAtMatchTime(t);
        testing::scoreMatch(t, QStringLiteral("Anne Durand"), QStringLiteral("Léo"),
            { QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("2"),
                QStringLiteral("12"), QStringLiteral("4"), QStringLiteral("7") });

        // Stands in for ScorvanePrn where the hand-off looks for it: runs the real one in its
        // batch form on the one argument it was given, then records how it ended.
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString pdf = work.filePath(QStringLiteral("sheet.pdf"));
        const QString rc = work.filePath(QStringLiteral("rc.txt"));
        const QString err = work.filePath(QStringLiteral("stderr.txt"));
        const QString wrapper = work.filePath(QStringLiteral("ScorvanePrn"));
        testing::writeScript(wrapper,
            "#!/bin/sh\n" + shellQuoted(printServer) + " --pdf " + shellQuoted(pdf) + " \"$@\" 2>"
                + shellQuoted(err) + "\necho $# $? >" + shellQuoted(rc + QStringLiteral(".part"))
                + "\nmv " + shellQuoted(rc + QStringLiteral(".part")) + " " + shellQuoted(rc)
                + "\n");
        PrintHandOff::setProgramForTests(wrapper);

        {
            testing::BoxCatcher boxes;
            t.frm->btnPrint->click();
            QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('\n'))));
        }

        const QString tmp = t.dir.filePath(QStringLiteral("tmp.txt"));
        QCOMPARE(testing::readAll(tmp),
            QByteArray("Anne Durand\tL\xE9o\t14/12/2024 "
                       "16:58\r\r\n3\t0\r\r\n5\t2\r\r\n12\t4\r\r\n7\t\r\r\n"));

        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(rc), 60000);
        // One argument reached the print server, and it ended well.
        QVERIFY2(testing::readAll(rc) == "1 0\n", testing::readAll(rc) + testing::readAll(err));
        const QString text = pdfText(pdf);
        QVERIFY2(hasLine(text, QStringLiteral("^\\s*Anne Durand\\s+Léo\\s*$")), qPrintable(text));
        // Inning, then each player's run and running total; the unfinished fourth inning, which
        // player 2 has not played yet, prints no row.
        QVERIFY2(
            hasLine(text, QStringLiteral("^\\s*1\\s+3\\s+3\\s+0\\s+0\\s*$")), qPrintable(text));
        QVERIFY2(
            hasLine(text, QStringLiteral("^\\s*2\\s+5\\s+8\\s+2\\s+2\\s*$")), qPrintable(text));
        QVERIFY2(
            hasLine(text, QStringLiteral("^\\s*3\\s+12\\s+20\\s+4\\s+6\\s*$")), qPrintable(text));
        QVERIFY2(!hasLine(text, QStringLiteral("^\\s*4\\s+7")), qPrintable(text));
    }
};

SCORVANE_TEST(TestHandOffToPdf)
#include "TestHandOffToPdf.moc"
