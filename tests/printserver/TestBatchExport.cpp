#include "common/TestMain.h"
#include "common/TestUtil.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The export forms of ScorvanePrn over several files, run as a user runs them.
class TestBatchExport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_program = QStringLiteral(SCORVANE_BUILD_DIR "/bin/ScorvanePrn");

    QString path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    int run(QStringList arguments, QString* error = nullptr)
    {
        for (QString& a : arguments)
            a.replace(QStringLiteral("DIR/"), m_dir.path() + u'/');
        QProcess p;
        p.start(m_program, arguments);
        if (!p.waitForFinished(60000))
            return -1;
        if (error)
            *error = QString::fromLocal8Bit(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!QFile::exists(m_program))
            QSKIP("ScorvanePrn is not built");
        // Two files sharing one match (it counts once), names with accents in Windows-1252.
        testing::writeBytes(
            path("a.txt"), "L\xE9o Dupr\xE9\tAnne\t01/02/2026 20:00\r\r\n3\t1\r\r\n5\t\r\r\n");
        testing::writeBytes(path("b.txt"),
            "L\xE9o Dupr\xE9\tAnne\t01/02/2026 20:00\r\r\n3\t1\r\r\n5\t\r\r\n"
            "Anne\tLEO DUPRE\t02/02/2026 20:00\r\r\n9\t1\r\r\n");
        testing::writeBytes(path("empty.txt"), "");
    }

    void csv()
    {
        QCOMPARE(run({ QStringLiteral("--csv"), path("m.csv"), path("a.txt"), path("b.txt") }), 0);
        QCOMPARE(testing::readAll(path("m.csv")),
            QByteArray("\xEF\xBB\xBF"
                       "Date;Joueur 1;Joueur 2;Points 1;Points 2;Reprises 1;Reprises 2;Moyenne 1;"
                       "Moyenne 2;Meilleure s\xC3\xA9rie 1;Meilleure s\xC3\xA9rie 2\r\n"
                       "01/02/2026 20:00;L\xC3\xA9o Dupr\xC3\xA9;Anne;8;1;2;1;4,000;1,000;5;1\r\n"
                       "02/02/2026 20:00;Anne;LEO DUPRE;9;1;1;1;9,000;1,000;9;1\r\n"));
        QCOMPARE(run({ QStringLiteral("--csv"), path("i.csv"), QStringLiteral("--innings"),
                     QStringLiteral("--separateur"), QStringLiteral(","), path("a.txt") }),
            0);
        QCOMPARE(testing::readAll(path("i.csv")),
            QByteArray("\xEF\xBB\xBF"
                       "Date,Joueur 1,Joueur 2,Reprise,Points 1,Points 2,Total 1,Total 2\r\n"
                       "01/02/2026 20:00,L\xC3\xA9o Dupr\xC3\xA9,Anne,1,3,1,3,1\r\n"
                       "01/02/2026 20:00,L\xC3\xA9o Dupr\xC3\xA9,Anne,2,5,,8,1\r\n"));
    }

    void stats()
    {
        QCOMPARE(
            run({ QStringLiteral("--stats"), path("s.pdf"), path("a.txt"), path("b.txt") }), 0);
        const QString text = testing::pdfText(path("s.pdf"));
        if (text.isEmpty())
            QSKIP("pdftotext is not installed");
        // Léo's two seats are one player, named as first seen; Anne has the better average.
        const qsizetype anne = text.indexOf(QStringLiteral("Anne"));
        const qsizetype leo = text.indexOf(QString::fromUtf8("Léo Dupré"));
        QVERIFY2(anne >= 0 && leo > anne, qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("LEO DUPRE")));
        QVERIFY(text.contains(QStringLiteral("page 1 / 1")));
    }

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
        QTest::newRow("output not writable") << QStringList {
            QStringLiteral("--csv"), QStringLiteral("DIR/no/x.csv"), QStringLiteral("DIR/a.txt")
        } << 1 << QString::fromUtf8("Impossible de créer le fichier");
    }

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
