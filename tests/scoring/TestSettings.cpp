/*
 * Checks that Settings::load reads the key=value file into a Settings value and that save writes
 * it back, using one path in a temporary folder that is emptied between tests. Most cases write
 * raw bytes, load them, compare fields, then save and load again to show that what was read
 * survives unchanged; others compare the saved text byte for byte. Together they pin the defaults
 * for a missing file or key, number parsing and wrapping, the 2047-character cut of names, the
 * keeping of unknown keys and sections, the sections written only when in use, and the FileError
 * raised when the file cannot be written.
 */
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/Error.h"
#include "scoring/model/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using scoring::Settings;

namespace {

using testing::writeBytes;

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function: m_dir is created once with the object, so only the path is
    // set here, and cleanup removes the file so that each test starts with none, which
    // defaultsWithoutFile relies on.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("FeuilleMatch.ini"));
    }
    void cleanup() { QFile::remove(m_path); }

    // With no file every field falls back to its default; the last check shows that load leaves no
    // file behind.
    void defaultsWithoutFile()
    {
        const Settings s = Settings::load(m_path);
        QCOMPARE(s.KeyPlus, 37);
        QCOMPARE(s.KeyMoins, 39);
        QCOMPARE(s.KeyOK, 38);
        QCOMPARE(s.KeyChrono, 40);
        QCOMPARE(s.joueur1, QStringLiteral("Joueur 1"));
        QCOMPARE(s.joueur2, QStringLiteral("Joueur 2"));
        QCOMPARE(s.Chrono1, 0);
        QCOMPARE(s.Chrono2, 0);
        QCOMPARE(s.host, Settings::DefaultHost);
        QCOMPARE(s.port, QStringLiteral("50000"));
        QCOMPARE(s.InChrono, 0);
        QVERIFY(!QFile::exists(m_path)); // reading never writes
    }

    // A default Settings with three fields changed saves four sections with CRLF line ends in the
    // order REMOTE, JOUEURS, TEMPS, WIFI; with the countdown and match fields at their defaults,
    // no MATCH section and no countdown key is written.
    void fileWrittenFromNothing()
    {
        Settings s;
        s.joueur2 = QStringLiteral("Léo");
        s.Chrono1 = 125400;
        s.InChrono = 2;
        s.save(m_path);
        QCOMPARE(QString::fromUtf8(testing::readAll(m_path)),
            QStringLiteral("[REMOTE]\r\nKeyPlus=37\r\nKeyMoins=39\r\nKeyOK=38\r\nKeyChrono=40\r\n"
                           "[JOUEURS]\r\njoueur1=Joueur 1\r\njoueur2=Léo\r\n"
                           "[TEMPS]\r\nChrono1=125400\r\nChrono2=0\r\nInChrono=2\r\n"
                           "[WIFI]\r\nhost=%1\r\nport=50000\r\n")
                .arg(Settings::DefaultHost));
    }

    // Values at the edges: a key code of 65535, a negative time, an empty name, accented text and
    // a port that is not a number must all load back equal to what was saved.
    void roundTrip()
    {
        Settings s;
        s.KeyPlus = 33;
        s.KeyMoins = 34;
        s.KeyOK = 65535;
        s.KeyChrono = 179;
        s.joueur1 = QString(); // an empty name stays empty: the key is present
        s.joueur2 = QStringLiteral("Émile Dupré");
        s.Chrono1 = 5400000;
        s.Chrono2 = -3000;
        s.host = QStringLiteral("prn.local");
        s.port = QStringLiteral("5a"); // stored unchecked; converted only when sending
        s.InChrono = 1;
        s.save(m_path);
        QCOMPARE(Settings::load(m_path), s);
        s.save(m_path); // a second write rewrites the keys in place
        QCOMPARE(Settings::load(m_path), s);
        // A single "KeyPlus" proves that the second save replaced the line instead of appending a
        // copy.
        QCOMPARE(testing::readAll(m_path).count("KeyPlus"), 1);
    }

    // The file keeps a signed 32-bit time: 2147483653 wraps to 2147483653 − 4294967296 =
    // −2147483643, while 2147483647, the largest signed 32-bit value, comes back as it was.
    void chronoKeepsOnlySigned32Bits()
    {
        Settings s;
        s.Chrono1 = 2147483648LL + 5; // about 24.8 days: does not survive
        s.Chrono2 = 2147483647LL;
        s.save(m_path);
        QVERIFY(testing::readAll(m_path).contains("Chrono1=-2147483643\r\n"));
        const Settings back = Settings::load(m_path);
        QCOMPARE(back.Chrono1, -2147483643LL);
        QCOMPARE(back.Chrono2, 2147483647LL);
    }

    // A text is read up to 2047 characters; the name shown must be the one that comes back after
    // the next save and start.
    void longNameCutStaysTheSame_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("name");
        const QByteArray a2046(2046, 'A');
        const QString s2046(2046, QLatin1Char('A'));
        // 2046 letters plus a four-byte UTF-8 character make 2048 UTF-16 units; a cut at 2047
        // would keep half of the pair, so the whole pair goes and 2046 letters remain.
        QTest::newRow("a pair of surrogates is not cut in half")
            << a2046 + "\xF0\x9F\x8E\xB1" << s2046;
        // 2046 letters and " Z" cut to 2047 end in the space, which is dropped, leaving 2046
        // letters.
        QTest::newRow("a blank left at the end is dropped") << a2046 + " Z" << s2046;
        // 2044 letters, two spaces and a pair make 2048 units; the half pair goes, then both
        // trailing spaces, leaving 2044 letters.
        QTest::newRow("blanks before a pair")
            << QByteArray(2044, 'A') + "  \xF0\x9F\x8E\xB1" << QString(2044, QLatin1Char('A'));
        // 2045 letters and the pair fill exactly 2047 units, so only the Z is cut.
        QTest::newRow("a whole pair within the limit stays")
            << QByteArray(2045, 'A') + "\xF0\x9F\x8E\xB1Z"
            << QString(2045, QLatin1Char('A')) + QStringLiteral("\U0001F3B1");
        // With no pair or blank at the cut, the text is simply kept to 2047 units: 2046 letters
        // and the B.
        QTest::newRow("plain cut") << a2046 + "BC" << s2046 + QLatin1Char('B');
    }

    void longNameCutStaysTheSame()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, name);
        // Only joueur1 is in the file, so every other field takes its default; saving the first
        // result and loading it again must give the same name, so a second cut changes nothing.
        writeBytes(m_path, "[JOUEURS]\r\njoueur1=" + stored + "\r\n");
        const Settings first = Settings::load(m_path);
        QCOMPARE(first.joueur1, name);
        first.save(m_path);
        QCOMPARE(Settings::load(m_path).joueur1, name);
    }

    void readingValues_data()
    {
        // The expected values trace the parse: 0x26 and $71 are hexadecimal, giving 38 and 113;
        // 65574 keeps its low 16 bits, 65574 − 65536 = 38; −1 wraps to 65535; unreadable or empty
        // values give the defaults 38 and 0.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("keyOK");
        QTest::addColumn<qint64>("chrono1");
        QTest::addColumn<int>("inChrono");
        QTest::newRow("decimal") << QByteArray("KeyOK=13\nChrono1=90000\nInChrono=1") << 13
                                 << 90000LL << 1;
        QTest::newRow("0x hexadecimal")
            << QByteArray("KeyOK=0x26\nChrono1=0x10\nInChrono=0x2") << 38 << 16LL << 2;
        QTest::newRow("$ hexadecimal") << QByteArray("KeyOK=$71") << 113 << 0LL << 0;
        QTest::newRow("low 16 bits of the code") << QByteArray("KeyOK=65574") << 38 << 0LL << 0;
        QTest::newRow("negative code wraps") << QByteArray("KeyOK=-1") << 65535 << 0LL << 0;
        QTest::newRow("not a number")
            << QByteArray("KeyOK=abc\nChrono1=1:00\nInChrono=x") << 38 << 0LL << 0;
        QTest::newRow("empty values")
            << QByteArray("KeyOK=\nChrono1=\nInChrono=") << 38 << 0LL << 0;
        // Chrono1 one past the signed 32-bit range reads as 0, not as the wrapped −2147483648; for
        // KeyOK, 4294967334 = 2^32 + 38 also yields 38.
        QTest::newRow("beyond 32 bits")
            << QByteArray("KeyOK=4294967334\nChrono1=2147483648") << 38 << 0LL << 0;
        QTest::newRow("negative time")
            << QByteArray("Chrono1=-2147483648") << 38 << -2147483648LL << 0;
        // An InChrono of 3 is kept as read: load does no range check on the clock mode.
        QTest::newRow("unknown clock mode kept") << QByteArray("InChrono=3") << 38 << 0LL << 3;
    }

    void readingValues()
    {
        QFETCH(QByteArray, line);
        // Keys are found whatever their section's case or order in the file.
        QByteArray text = "[temps]\r\n" + line + "\r\n[REMOTE]\r\n" + line + "\r\n";
        writeBytes(m_path, text);
        const Settings s = Settings::load(m_path);
        // KeyOK is converted to int to match the type of the data column.
        QTEST(int(s.KeyOK), "keyOK");
        QTEST(s.Chrono1, "chrono1");
        QTEST(s.InChrono, "inChrono");
    }

    // A key present with an empty value gives an empty string, while a missing key keeps its
    // default: joueur1 and port are empty, joueur2 and host are the defaults.
    void presentTextKeysWinOverDefaults()
    {
        writeBytes(m_path, "[JOUEURS]\njoueur1=\n[WIFI]\nport=\n");
        const Settings s = Settings::load(m_path);
        QCOMPARE(s.joueur1, QString());
        QCOMPARE(s.joueur2, QStringLiteral("Joueur 2"));
        QCOMPARE(s.port, QString());
        QCOMPARE(s.host, Settings::DefaultHost);
    }

    // Each CR and each LF in a name is written as a space, so the CRLF pairs become two spaces and
    // the lone LF one. The name stays on one line, the false [TEMPS] header and the keys inside it
    // are never parsed, and Chrono1 and InChrono keep their saved values.
    void lineBreakInANameInjectsNothing()
    {
        Settings s;
        s.joueur1 = QStringLiteral("Léo\r\n[TEMPS]\r\nChrono1=999\nInChrono=1");
        s.Chrono1 = 7000;
        s.save(m_path);
        const Settings back = Settings::load(m_path);
        QCOMPARE(back.Chrono1, 7000);
        QCOMPARE(back.InChrono, 0);
        QCOMPARE(back.joueur1, QStringLiteral("Léo  [TEMPS]  Chrono1=999 InChrono=1"));
        QCOMPARE(testing::readAll(m_path).count("[TEMPS]\r\n"), 1);
    }

    // Without a MATCH section the four numbers are 0 and Egalisation is true; negative or
    // unreadable numbers read as 0 and an unreadable Egalisation as true, with a lowercase section
    // name as well.
    void matchSection_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("discipline");
        QTest::addColumn<int>("distance1");
        QTest::addColumn<int>("distance2");
        QTest::addColumn<int>("maxReprises");
        QTest::addColumn<bool>("egalisation");
        QTest::newRow("absent: no rules, equalising on")
            << QByteArray() << QString() << 0 << 0 << 0 << true;
        QTest::newRow("handicap and limit")
            << QByteArray("[MATCH]\nDiscipline=3 bandes\nDistance1=30\nDistance2=20\n"
                          "MaxReprises=50\nEgalisation=0\n")
            << QStringLiteral("3 bandes") << 30 << 20 << 50 << false;
        QTest::newRow("negative and bad values are none") << QByteArray(
            "[match]\nDistance1=-5\nDistance2=abc\nMaxReprises=-1\n"
            "Egalisation=x\n") << QString() << 0 << 0 << 0 << true;
    }

    void matchSection()
    {
        QFETCH(QByteArray, text);
        writeBytes(m_path, text);
        const Settings s = Settings::load(m_path);
        QTEST(s.Match.Discipline, "discipline");
        QTEST(s.Match.Distance1, "distance1");
        QTEST(s.Match.Distance2, "distance2");
        QTEST(s.Match.MaxReprises, "maxReprises");
        QTEST(s.Match.Egalisation, "egalisation");
        // What was read comes back unchanged.
        s.save(m_path);
        QCOMPARE(Settings::load(m_path), s);
    }

    // Once set, the MATCH section is written last with all five keys, the unset MaxReprises and
    // Egalisation as 0 and 1. After a reset to defaults the section is written again with zeros
    // and reads back equal to a default MatchSettings.
    void matchSectionWritten()
    {
        Settings s;
        s.Match.Discipline = QStringLiteral("Libre");
        s.Match.Distance1 = 150;
        s.Match.Distance2 = 100;
        s.save(m_path);
        QVERIFY(
            QString::fromUtf8(testing::readAll(m_path))
                .endsWith(QStringLiteral("[MATCH]\r\nDiscipline=Libre\r\nDistance1=150\r\n"
                                         "Distance2=100\r\nMaxReprises=0\r\nEgalisation=1\r\n")));
        // Back to no rules: the section stays, so the file says so.
        s.Match = {};
        s.save(m_path);
        QVERIFY(testing::readAll(m_path).contains("Distance1=0\r\n"));
        QCOMPARE(Settings::load(m_path).Match, scoring::MatchSettings {});
    }

    // Without the keys, Decompte and Extensions are 0 and Alerte is 10; a negative or unreadable
    // value falls back to these, but an Alerte of 0 is kept. KeyExtension is read like the other
    // codes: 0x22 and 65570 − 65536 both give 34.
    void countdownKeys_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("decompte");
        QTest::addColumn<int>("alerte");
        QTest::addColumn<int>("extensions");
        QTest::addColumn<int>("keyExtension");
        QTest::newRow("absent: off, warning at 10, no extension")
            << QByteArray("[TEMPS]\nInChrono=1\n") << 0 << 10 << 0 << 0;
        QTest::newRow("competition")
            << QByteArray("[REMOTE]\nKeyExtension=0x22\n[TEMPS]\nDecompte=40\nAlerte=5\n"
                          "Extensions=2\n")
            << 40 << 5 << 2 << 34;
        QTest::newRow("negative and bad values")
            << QByteArray("[temps]\nDecompte=-40\nAlerte=abc\nExtensions=-1\n") << 0 << 10 << 0
            << 0;
        QTest::newRow("a negative warning is the default")
            << QByteArray("[TEMPS]\nDecompte=30\nAlerte=-3\n") << 30 << 10 << 0 << 0;
        QTest::newRow("no warning before 0")
            << QByteArray("[TEMPS]\nDecompte=30\nAlerte=0\n") << 30 << 0 << 0 << 0;
        QTest::newRow("key keeps its low 16 bits")
            << QByteArray("[REMOTE]\nKeyExtension=65570\n") << 0 << 10 << 0 << 34;
    }

    void countdownKeys()
    {
        QFETCH(QByteArray, text);
        writeBytes(m_path, text);
        const Settings s = Settings::load(m_path);
        QTEST(s.Decompte, "decompte");
        QTEST(s.Alerte, "alerte");
        QTEST(s.Extensions, "extensions");
        QTEST(int(s.KeyExtension), "keyExtension");
        s.save(m_path);
        QCOMPARE(Settings::load(m_path), s);
    }

    // KeyExtension is written right after KeyChrono, and the three countdown keys after InChrono,
    // with Alerte at its default of 10. Set back to 0, the keys stay in the file with zeros, and
    // the file loads equal to a default Settings.
    void countdownKeysWritten()
    {
        Settings s;
        s.Decompte = 40;
        s.KeyExtension = 34;
        s.save(m_path);
        const QString text = QString::fromUtf8(testing::readAll(m_path));
        QVERIFY2(text.contains(QStringLiteral("KeyChrono=40\r\nKeyExtension=34\r\n[JOUEURS]")),
            qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral(
                     "InChrono=0\r\nDecompte=40\r\nAlerte=10\r\nExtensions=0\r\n[WIFI]")),
            qPrintable(text));
        // Switched off again: the keys stay and say so.
        s.Decompte = 0;
        s.KeyExtension = 0;
        s.save(m_path);
        QVERIFY(testing::readAll(m_path).contains("Decompte=0\r\n"));
        QVERIFY(testing::readAll(m_path).contains("KeyExtension=0\r\n"));
        QCOMPARE(Settings::load(m_path), Settings {});
    }

    // A file from before the countdown, saved with nothing changed, keeps every byte.
    void fileWithoutCountdownKeysUnchanged()
    {
        // The Settings loaded from this file keeps Decompte, KeyExtension and Match at their
        // defaults, so save adds none of their keys.
        const QByteArray before("[REMOTE]\r\nKeyPlus=33\r\nKeyMoins=34\r\nKeyOK=38\r\n"
                                "KeyChrono=40\r\n[JOUEURS]\r\njoueur1=Anne\r\njoueur2=Bruno\r\n"
                                "[TEMPS]\r\nChrono1=61000\r\nChrono2=0\r\nInChrono=1\r\n"
                                "[WIFI]\r\nhost=10.0.0.5\r\nport=50000\r\n");
        writeBytes(m_path, before);
        Settings::load(m_path).save(m_path);
        QCOMPARE(testing::readAll(m_path), before);
    }

    // Unknown keys and sections survive a save; a known key missing from its section, host here,
    // is appended after the keys already there, so it comes behind note.
    void otherKeysAreKept()
    {
        writeBytes(m_path, "[WIFI]\r\nport=6000\r\nnote=garder\r\n[AUTRE]\r\nx=1\r\n");
        Settings s = Settings::load(m_path);
        QCOMPARE(s.port, QStringLiteral("6000"));
        s.save(m_path);
        const QString text = QString::fromUtf8(testing::readAll(m_path));
        QVERIFY(text.startsWith(QStringLiteral("[WIFI]\r\nport=6000\r\nnote=garder\r\nhost=")));
        QVERIFY(text.contains(QStringLiteral("[AUTRE]\r\nx=1\r\n")));
    }

    // The folder is removed at the end because cleanup uses QFile::remove, which does not delete a
    // folder, and the next test would find it at m_path.
    void failedWrite()
    {
        // A folder where the file should be: the write fails even for a superuser.
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("FeuilleMatch.ini")));
        try {
            Settings().save(m_path);
            QFAIL("no error");
        } catch (const core::FileError& e) {
            QCOMPARE(e.message(), QStringLiteral("Impossible d'écrire dans %1").arg(m_path));
        }
        QDir(m_dir.path()).rmdir(QStringLiteral("FeuilleMatch.ini"));
    }

private:
    // One temporary folder serves the whole object and is deleted when the object is destroyed;
    // init checks isValid because its creation can fail.
    QTemporaryDir m_dir;
    QString m_path;
};

SCORVANE_TEST(TestSettings)
#include "TestSettings.moc"
