/*
 * Runs the built ScorvanePrn program as a child process, the way a user runs it, over score sheets
 * written into a temporary directory, then checks its exit codes, its standard error and the CSV
 * bytes or PDF text it produces. initTestCase must run first: it skips everything when the program
 * is missing and writes a.txt, b.txt and empty.txt, which the other tests read. run and runLimited
 * swap a "DIR/" placeholder in each argument for the temporary directory, and runLimited also caps
 * the child's address space. memoryLimit measures one limit per export form on a small file, keeps
 * it in m_limits and reuses it for every data row of that form.
 */
#include "common/TestMain.h"
#include "common/TestUtil.h"

#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

// The export forms of ScorvanePrn over several files, run as a user runs them.
class TestBatchExport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The path is fixed at build time; when no file is there, initTestCase skips every test.
    QString m_program = QStringLiteral(SCORVANE_BUILD_DIR "/bin/ScorvanePrn");

    // The temporary directory lives as long as the test object, so every test sees the files
    // initTestCase wrote.
    QString path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    // Returns the exit code, or -1 when the child runs past 60 s or does not exit normally;
    // standard error is read only when error is non-null.
    int run(QStringList arguments, QString* error = nullptr)
    {
        // The placeholder lets data rows name files in the temporary directory as plain strings;
        // replace acts on every occurrence in the argument.
        for (QString& a : arguments)
            a.replace(QStringLiteral("DIR/"), m_dir.path() + u'/');
        QProcess p;
        p.start(m_program, arguments);
        if (!p.waitForFinished(60000))
            return -1;
        if (error)
            *error = QString::fromLocal8Bit(p.readAllStandardError());
        // After a crash the exit code means nothing, so it is folded into the same -1 as a
        // timeout.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // Runs with at most `bytes` of address space; -1 for a crash or a timeout.
    int runLimited(QStringList arguments, qint64 bytes, QString* error = nullptr)
    {
        for (QString& a : arguments)
            a.replace(QStringLiteral("DIR/"), m_dir.path() + u'/');
        QProcess p;
        // The modifier runs in the child before the program starts, so only the child is limited;
        // soft and hard limits are both set to bytes, so the child cannot raise its own limit.
        p.setChildProcessModifier([bytes] {
            const rlimit limit { rlim_t(bytes), rlim_t(bytes) };
            ::setrlimit(RLIMIT_AS, &limit);
        });
        p.start(m_program, arguments);
        // Twice run's timeout, because these runs read archives of millions of innings.
        if (!p.waitForFinished(120000))
            return -1;
        if (error)
            *error = QString::fromLocal8Bit(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    // Starts at 0 for each key; the key is the form's arguments joined by spaces, e.g. "--csv
    // DIR/big.out --innings".
    QHash<QString, qint64> m_limits; // by form

private Q_SLOTS:
    // The sheets use Windows-1252 bytes (0xE9 for é) and "\r\r\n" line ends, with a tab between
    // the two values of an inning.
    void initTestCase()
    {
        if (!QFile::exists(m_program))
            QSKIP("ScorvanePrn is not built");
        // Two files sharing one match (it counts once), names with accents in Windows-1252.
        testing::writeBytes(
            path("a.txt"), "L\xE9o Dupr\xE9\tAnne\t01/02/2026 20:00\r\r\n3\t1\r\r\n5\t\r\r\n");
        // The first match repeats a.txt byte for byte, so the CSV lists it only once. The second
        // names Léo as "LEO DUPRE", which the stats export counts as the same player.
        testing::writeBytes(path("b.txt"),
            "L\xE9o Dupr\xE9\tAnne\t01/02/2026 20:00\r\r\n3\t1\r\r\n5\t\r\r\n"
            "Anne\tLEO DUPRE\t02/02/2026 20:00\r\r\n9\t1\r\r\n");
        // Read by errors' "no match" row.
        testing::writeBytes(path("empty.txt"), "");
    }

    // The expected file is UTF-8 with a BOM, CRLF line ends, ";" separators and decimal commas.
    // Léo has 3+5 = 8 points over 2 innings (4,000), while Anne's empty second run leaves her 1
    // point over 1 inning (1,000). The rule and distance columns stay empty because these sheets
    // carry no rules.
    void csv()
    {
        QCOMPARE(run({ QStringLiteral("--csv"), path("m.csv"), path("a.txt"), path("b.txt") }), 0);
        QCOMPARE(testing::readAll(path("m.csv")),
            QByteArray("\xEF\xBB\xBF"
                       "Date;Joueur 1;Joueur 2;Points 1;Points 2;Reprises 1;Reprises 2;Moyenne 1;"
                       "Moyenne 2;Meilleure s\xC3\xA9rie 1;Meilleure s\xC3\xA9rie 2;Vainqueur;"
                       "Discipline;Distance 1;Distance 2\r\n"
                       "01/02/2026 20:00;L\xC3\xA9o Dupr\xC3\xA9;Anne;8;1;2;1;4,000;1,000;5;1;"
                       "L\xC3\xA9o Dupr\xC3\xA9;;;\r\n"
                       "02/02/2026 20:00;Anne;LEO DUPRE;9;1;1;1;9,000;1,000;9;1;Anne;;;\r\n"));
        // Only inning 1 becomes a row, since Anne has no run in inning 2; --separateur swaps ";"
        // for ",".
        QCOMPARE(run({ QStringLiteral("--csv"), path("i.csv"), QStringLiteral("--innings"),
                     QStringLiteral("--separateur"), QStringLiteral(","), path("a.txt") }),
            0);
        QCOMPARE(testing::readAll(path("i.csv")),
            QByteArray("\xEF\xBB\xBF"
                       "Date,Joueur 1,Joueur 2,Reprise,Points 1,Points 2,Total 1,Total 2\r\n"
                       "01/02/2026 20:00,L\xC3\xA9o Dupr\xC3\xA9,Anne,1,3,1,3,1\r\n"));
    }

    // The rules a sheet carries name the winner; the empty inning after player 2's last run is
    // no row; a name that would be a formula is text.
    void csvOfSheetsWithRules()
    {
        // The header's fifth field carries the rules, which the output shows as distances 30 and
        // 20 and discipline Libre. The final "\t" line is an empty inning.
        testing::writeBytes(path("rules.txt"),
            "=Ann\tBob\t03/02/2026 "
            "20:00\tregles=30/20/0/1/Libre\r\r\n20\t12\r\r\n5\t8\r\r\n\t\r\r\n");
        QCOMPARE(run({ QStringLiteral("--csv"), path("r.csv"), path("rules.txt") }), 0);
        // Ann has 20+5 = 25 points and Bob 12+8 = 20, so Bob wins because he reached his distance
        // of 20 while Ann fell short of 30. The averages are 25/2 = 12,500 and 20/2 = 10,000. The
        // leading "=" is written as "'=Ann" so the name reads as text.
        QVERIFY2(testing::readAll(path("r.csv"))
                     .endsWith("03/02/2026 20:00;'=Ann;Bob;25;20;2;2;12,500;10,000;20;12;Bob;Libre;"
                               "30;20\r\n"),
            testing::readAll(path("r.csv")).constData());
        QCOMPARE(run({ QStringLiteral("--csv"), path("ri.csv"), QStringLiteral("--innings"),
                     path("rules.txt") }),
            0);
        // The Total columns run cumulatively: 20 and 12 after inning 1, then 25 and 20 after
        // inning 2.
        QVERIFY(testing::readAll(path("ri.csv"))
                    .endsWith(
                        ";'=Ann;Bob;1;20;12;20;12\r\n03/02/2026 20:00;'=Ann;Bob;2;5;8;25;20\r\n"));
    }

    // Under a memory limit: an archive read a match at a time fits in a few times its size; one
    // that cannot fit is said so, with exit code 1 and the older export left as it was, never an
    // abort.
    void memoryLimit_data()
    {
        QTest::addColumn<QStringList>("form");
        QTest::addColumn<qint64>("innings"); // of the one large match
        QTest::addColumn<bool>("fits");
        // runLimited turns "DIR/big.out" into a path in the temporary directory.
        const QStringList csv { QStringLiteral("--csv"), QStringLiteral("DIR/big.out") };
        const QStringList innings = csv + QStringList { QStringLiteral("--innings") };
        const QStringList stats { QStringLiteral("--stats"), QStringLiteral("DIR/big.out") };
        // 1.2 million innings: a 7 MB file, read well within the 48 MB left to the process.
        QTest::newRow("csv, streamed") << csv << qint64(1200000) << true;
        QTest::newRow("csv per inning, streamed") << innings << qint64(1200000) << true;
        QTest::newRow("stats, streamed") << stats << qint64(1200000) << true;
        // 12 million innings: 72 MB, more than the process has left.
        QTest::newRow("csv, too large") << csv << qint64(12000000) << false;
        QTest::newRow("stats, too large") << stats << qint64(12000000) << false;
    }

    // The 16 MB step and the 48 MB margin both come from the calibration below.
    void memoryLimit()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer's shadow memory takes terabytes of address space: no limit fits");
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
        QSKIP("AddressSanitizer's shadow memory takes terabytes of address space: no limit fits");
#endif
#endif
        QFETCH(QStringList, form);
        QFETCH(qint64, innings);
        QFETCH(bool, fits);
        // The reference default-inserts 0 on first use, so setting limit below also caches it in
        // m_limits.
        qint64& limit = m_limits[form.join(u' ')];
        // For example, if runs under 64 and 80 MB fail and the run under 96 MB exits 0, the limit
        // becomes 96 + 48 = 144 MB; the loop stops at the first limit that passes or after 4 GB.
        if (limit == 0) {
            // The least address space (in 16 MB steps) in which the same form runs on a small
            // file, plus 48 MB.
            for (qint64 l = 64 << 20; l <= qint64(4) << 30 && limit == 0; l += 16 << 20) {
                if (runLimited(form + QStringList { path("a.txt") }, l) == 0)
                    limit = l + (48 << 20);
            }
            // Fails when even 4 GB was not enough for the small file.
            QVERIFY(limit > 0);
        }
        const QString big = path("big.txt");
        // The header line is 16 bytes and each inning line is 6 bytes. When the size already
        // matches this row's count, the file from an earlier row is reused; any other size is
        // rewritten from scratch, since WriteOnly truncates.
        if (QFileInfo(big).size() != 16 + 6 * innings) {
            QFile f(big);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("A\tB\t01/01/2026\r\n");
            // Each block holds 100 000 inning lines (600 000 bytes). The loop writes only whole
            // blocks, so counts must be multiples of 100 000 for the size check above to hold.
            const QByteArray block = QByteArray("12\t7\r\n").repeated(100000);
            for (qint64 i = 0; i < innings / 100000; ++i)
                QVERIFY(f.write(block) == block.size());
        }
        const QByteArray old = "an older export\n";
        // Writing a known older export first lets the check below prove the run replaced it when
        // it fits, and left it untouched when it did not.
        testing::writeBytes(path("big.out"), old);

        QString stderrText;
        // The large file runs under the limit measured on the small one.
        const int code = runLimited(form + QStringList { big }, limit, &stderrText);
        if (fits) {
            QVERIFY2(code == 0, qPrintable(stderrText));
            QVERIFY(testing::readAll(path("big.out")) != old);
        } else {
            QVERIFY2(
                code == 1, qPrintable(QStringLiteral("exit %1: %2").arg(code).arg(stderrText)));
            QVERIFY2(stderrText.contains(QString::fromUtf8("Mémoire insuffisante")),
                qPrintable(stderrText));
            QCOMPARE(testing::readAll(path("big.out")), old);
        }
    }

    // An empty text means pdftotext is missing, so the test skips rather than failing.
    void stats()
    {
        QCOMPARE(
            run({ QStringLiteral("--stats"), path("s.pdf"), path("a.txt"), path("b.txt") }), 0);
        const QString text = testing::pdfText(path("s.pdf"));
        if (text.isEmpty())
            QSKIP("pdftotext is not installed");
        // Léo's two seats are one player, named as first seen; Anne has the better average.
        const qsizetype anne = text.indexOf(QStringLiteral("Anne"));
        // Anne has 1+9 = 10 points over 1+1 innings, an average of 5. Léo has 8+1 = 9 over 2+1
        // innings, an average of 3. So Anne comes first.
        const qsizetype leo = text.indexOf(QString::fromUtf8("Léo Dupré"));
        QVERIFY2(anne >= 0 && leo > anne, qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("LEO DUPRE")));
        // Two players fit on a single page.
        QVERIFY(text.contains(QStringLiteral("page 1 / 1")));
    }

    // Usage mistakes expect exit code 2; failures while reading or writing files expect 1.
    void errors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        QTest::newRow("no file") << QStringList { QStringLiteral("--csv"),
            QStringLiteral("DIR/x.csv") }
                                 << 2 << QStringLiteral("Utilisation : ScorvanePrn --csv");
        QTest::newRow("bad separator") << QStringList { QStringLiteral("--csv"),
            QStringLiteral("DIR/x.csv"), QStringLiteral("--separateur"), QStringLiteral("|"),
            QStringLiteral("DIR/a.txt") }
                                       << 2 << QStringLiteral("Utilisation");
        QTest::newRow("unknown option") << QStringList { QStringLiteral("--cvs"),
            QStringLiteral("x") } << 2 << QStringLiteral("cvs");
        QTest::newRow("missing file") << QStringList { QStringLiteral("--stats"),
            QStringLiteral("DIR/x.pdf"), QStringLiteral("DIR/none.txt") }
                                      << 1 << QStringLiteral("Impossible d'ouvrir le fichier");
        QTest::newRow("no match") << QStringList { QStringLiteral("--csv"),
            QStringLiteral("DIR/x.csv"), QStringLiteral("DIR/empty.txt") }
                                  << 1 << QStringLiteral("Aucune feuille de match");
        // The directory "no" does not exist, so the output file cannot be created.
        QTest::newRow("output not writable") << QStringList {
            QStringLiteral("--csv"), QStringLiteral("DIR/no/x.csv"), QStringLiteral("DIR/a.txt")
        } << 1 << QString::fromUtf8("Impossible de créer le fichier");
    }

    // No row may leave a partial x.csv or x.pdf behind in the temporary directory.
    void errors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        QString stderrText;
        QCOMPARE(run(arguments, &stderrText), exitCode);
        QVERIFY2(stderrText.contains(error), qPrintable(stderrText));
        QVERIFY(!QFile::exists(path("x.csv")) && !QFile::exists(path("x.pdf")));
    }
};

SCORVANE_TEST(TestBatchExport)
#include "TestBatchExport.moc"
