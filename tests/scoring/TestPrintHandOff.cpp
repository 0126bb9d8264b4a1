#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/Error.h"
#include "scoring/PrintHandOff.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using scoring::PrintHandOff;

class TestPrintHandOff : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        PrintHandOff::setProgramForTests(QString());
        PrintHandOff::setLanguage(QString());
    }

    void programLiesNextToTheExecutable()
    {
        const QString expected = QDir(QCoreApplication::applicationDirPath())
                                     .filePath(
#ifdef Q_OS_WIN
                                         QStringLiteral("ScorvanePrn.exe"));
#else
                                         QStringLiteral("ScorvanePrn"));
#endif
        QCOMPARE(PrintHandOff::program(), expected);
    }

    void oneArgumentHoldingAPathWithBlanks()
    {
#ifdef Q_OS_WIN
        QSKIP("the stand-in print server is a shell script");
#endif
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/hand off 'x' XXXXXX"));
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("Documents publics"));
        QVERIFY(QDir().mkpath(folder));

        // Records how many arguments it got and each of them, one a line.
        const QString standIn = dir.filePath(QStringLiteral("ScorvanePrn"));
        const QString record = dir.filePath(QStringLiteral("args.txt"));
        testing::writeArgumentRecorder(standIn);
        PrintHandOff::setProgramForTests(standIn);

        core::SheetLines lines;
        lines.lines << QStringLiteral("Joueur 1\tLéo\t14/12/2024 16:58\r")
                    << QStringLiteral("3\t0\r");
        PrintHandOff::handOff(lines, folder);

        const QString tmp = QDir(folder).filePath(QStringLiteral("tmp.txt"));
        QCOMPARE(testing::readAll(tmp),
            QByteArray("Joueur 1\tL\xE9o\t14/12/2024 16:58\r\r\n3\t0\r\r\n"));
        QTRY_VERIFY(QFile::exists(record));
        QCOMPARE(QString::fromUtf8(testing::readAll(record)),
            QStringLiteral("1\n") + tmp + QLatin1Char('\n'));
    }

    // The print server starts in the scorer's language: --lang and its code before the path.
    void languageIsPassedOn_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("before"); // the arguments before the path
        QTest::newRow("English") << QStringLiteral("en")
                                 << QStringList { QStringLiteral("--lang"), QStringLiteral("en") };
        QTest::newRow("French, the default, said all the same") << QStringLiteral(
            "fr") << QStringList { QStringLiteral("--lang"), QStringLiteral("fr") };
        QTest::newRow("none set: the path alone") << QString() << QStringList {};
    }

    void languageIsPassedOn()
    {
#ifdef Q_OS_WIN
        QSKIP("the stand-in print server is a shell script");
#endif
        QFETCH(QString, language);
        QFETCH(QStringList, before);
        QTemporaryDir dir;
        const QString standIn = dir.filePath(QStringLiteral("ScorvanePrn"));
        const QString record = dir.filePath(QStringLiteral("args.txt"));
        testing::writeArgumentRecorder(standIn);
        PrintHandOff::setProgramForTests(standIn);
        PrintHandOff::setLanguage(language);
        PrintHandOff::handOff({}, dir.path());
        QTRY_VERIFY(QFile::exists(record));
        const QStringList expected = QStringList { QString::number(before.size() + 1) } + before
            + QStringList { dir.filePath(QStringLiteral("tmp.txt")) };
        QTRY_COMPARE(QString::fromUtf8(testing::readAll(record)),
            expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    }

    void unwritableTmpStartsNothing()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("tmp.txt"))); // a folder in the way
        QVERIFY_THROWS_EXCEPTION(core::FileError, PrintHandOff::handOff({}, dir.path()));
    }

    void missingProgramIsReported()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("nowhere/ScorvanePrn"));
        PrintHandOff::setProgramForTests(missing);
        try {
            PrintHandOff::handOff({}, dir.path());
            QFAIL("a program that does not start should be reported");
        } catch (const core::FileError& e) {
            QCOMPARE(e.message(),
                QStringLiteral("Impossible de lancer le programme \"%1\".")
                    .arg(QDir::toNativeSeparators(missing)));
        }
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("tmp.txt")))); // written before the start
    }
};

SCORVANE_TEST(TestPrintHandOff)
#include "TestPrintHandOff.moc"
