/*
 * Exercises core::IniFile against files in a temporary directory: values are written and saved,
 * the raw bytes on disk are compared with expected byte strings, and a fresh IniFile reads them
 * back. Section and key lookups ignore letter case, and writing an existing key under another
 * spelling replaces its value in place. Saving writes CRLF-terminated lines with sections and keys
 * in first-write order. Other cases cover files from other editors (LF endings, byte-order mark,
 * 8-bit lines), per-line encoding kept on save, empty versus missing values, integer parsing, line
 * breaks flattened inside values, and the FileError thrown when save cannot write.
 */
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/Error.h"
#include "core/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using core::IniFile;

namespace {

using testing::writeBytes;

} // namespace

// All slots share one temporary directory that lives as long as the test object; slots use
// distinct file names, and data-driven rows reuse one name and overwrite it each time.
class TestIniFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The name is decoded as UTF-8 and joined to the temporary directory.
    QString path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

private Q_SLOTS:
    // The file does not exist yet, so the first IniFile starts empty and creates it on save.
    void roundTripKeepsOrderAndWritesCrLfUtf8()
    {
        const QString p = path("order.ini");
        {
            // The inner scope destroys the writer before the file is read, so the check sees only
            // what save put on disk.
            IniFile ini(p);
            ini.writeString(
                QStringLiteral("JOUEURS"), QStringLiteral("Joueur2"), QStringLiteral("Léo"));
            ini.writeInteger(QStringLiteral("WIFI"), QStringLiteral("Port"), 50000);
            ini.writeString(
                QStringLiteral("JOUEURS"), QStringLiteral("Joueur1"), QStringLiteral("Zoé"));
            // A lower-case section and upper-case key still match JOUEURS/Joueur2, so this
            // replaces that value: the expected bytes keep the first spelling of both names and
            // keep Joueur2 before Joueur1.
            ini.writeString(
                QStringLiteral("joueurs"), QStringLiteral("JOUEUR2"), QStringLiteral("Ève"));
            ini.save();
        }
        // Sections come in the order first created and keys in first-write order; each line ends
        // in CRLF, and non-ASCII text is written as UTF-8 with no byte-order mark before the first
        // header.
        const QByteArray expected("[JOUEURS]\r\nJoueur2=\xC3\x88ve\r\nJoueur1=Zo\xC3\xA9\r\n"
                                  "[WIFI]\r\nPort=50000\r\n");
        QCOMPARE(testing::readAll(p), expected);

        IniFile back(p);
        // Yet another spelling of section and key, to show that reading also ignores case.
        QCOMPARE(back.readString(QStringLiteral("Joueurs"), QStringLiteral("joueur1"), {}),
            QStringLiteral("Zoé"));
        QCOMPARE(back.readInteger(QStringLiteral("wifi"), QStringLiteral("PORT"), 0), 50000);
        // Saving a loaded file with nothing changed must reproduce its bytes exactly.
        back.save();
        QCOMPARE(testing::readAll(p), expected); // rewriting unchanged gives the same file
    }

    // Each row gives raw file bytes and the value that TITRES/Titre must read as.
    void readsWhatOtherEditorsWrite_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        // A bare LF also ends a line, and blanks around both key and value are trimmed.
        QTest::newRow("LF, blanks around key and value")
            << QByteArray("[TITRES]\n  Titre  =  Léo  \n") << QStringLiteral("Léo");
        // The byte-order mark is skipped, so the first header is still recognised as a section.
        QTest::newRow("UTF-8 with byte-order mark")
            << QByteArray("\xEF\xBB\xBF[TITRES]\r\nTitre=L\xC3\xA9o\r\n") << QStringLiteral("Léo");
        // A line that is not valid UTF-8 is decoded as Windows-1252, where byte 0x80 is the euro
        // sign.
        QTest::newRow("Windows-1252 bytes")
            << QByteArray("[TITRES]\r\nTitre=L\xE9o \x80\r\n") << QStringLiteral("Léo €");
        // The key before any section and the one in [AUTRE] are not in TITRES, the line starting
        // with ';' is skipped, and of the two spellings in [titres] the first one returned is A.
        QTest::newRow("first occurrence wins, other sections ignored") << QByteArray(
            "Titre=x\r\n[AUTRE]\r\nTitre=y\r\n[titres]\r\n; note\r\ntitre=A\r\nTITRE=B\r\n")
                                                                       << QStringLiteral("A");
        // A header met again (in another case) reopens the same section instead of making a second
        // one, so the key found first keeps precedence.
        QTest::newRow("a section met again continues, its first key still wins")
            << QByteArray("[TITRES]\r\nTitre=A\r\n[AUTRE]\r\nx=1\r\n[Titres]\r\nTITRE=B\r\n")
            << QStringLiteral("A");
        // When only the reopened part holds the key it is still found: a section's keys are
        // gathered over all its occurrences.
        QTest::newRow("the key only in the section met again")
            << QByteArray("[TITRES]\r\nx=1\r\n[AUTRE]\r\nTitre=C\r\n[TITRES]\r\ntitre=D\r\n")
            << QStringLiteral("D");
    }

    void readsWhatOtherEditorsWrite()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        const QString p = path("read.ini");
        writeBytes(p, bytes);
        // The default {} is an empty QString, so a missing key would fail the comparison instead
        // of passing silently.
        QCOMPARE(
            IniFile(p).readString(QStringLiteral("TITRES"), QStringLiteral("Titre"), {}), name);
    }

    // One line from an 8-bit editor in an otherwise UTF-8 file: each line is read in its own
    // encoding, and saving writes every line nobody changed with the bytes it had.
    void eachLineKeepsItsEncoding_data()
    {
        // The rows below reuse one file whose JOUEURS section has a UTF-8 line and an 8-bit line,
        // plus an 8-bit TITRES line nobody writes.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("changedKey"); // empty: every value written back unchanged
        QTest::addColumn<QString>("newValue");
        QTest::addColumn<QStringList>("names"); // joueur1, joueur2 as read
        QTest::addColumn<QByteArray>("saved");
        const QByteArray mixed("[JOUEURS]\r\njoueur1=L\xC3\xA9o Dupr\xC3\xA9\r\n"
                               "joueur2=Zo\xE9 \x80\r\n[TITRES]\r\nTitre=Caf\xE9\r\n");
        // Writing back the same values leaves every byte as it was, 8-bit lines included.
        QTest::newRow("all written back unchanged")
            << mixed << QString() << QString() << testing::strings({ "Léo Dupré", "Zoé €" })
            << mixed;
        // Only the changed line is re-encoded, as UTF-8; the untouched TITRES line keeps its 8-bit
        // bytes.
        QTest::newRow("the Windows-1252 value changed")
            << mixed << QStringLiteral("joueur2") << QStringLiteral("Ève")
            << testing::strings({ "Léo Dupré", "Zoé €" })
            << QByteArray("[JOUEURS]\r\njoueur1=L\xC3\xA9o Dupr\xC3\xA9\r\njoueur2=\xC3\x88ve\r\n"
                          "[TITRES]\r\nTitre=Caf\xE9\r\n");
        // Here the 8-bit joueur2 line is rewritten with its own value and so stays 8-bit, while
        // the changed line is written as UTF-8.
        QTest::newRow("the UTF-8 value changed")
            << mixed << QStringLiteral("joueur1") << QStringLiteral("Noé")
            << testing::strings({ "Léo Dupré", "Zoé €" })
            << QByteArray("[JOUEURS]\r\njoueur1=No\xC3\xA9\r\njoueur2=Zo\xE9 \x80\r\n"
                          "[TITRES]\r\nTitre=Caf\xE9\r\n");
        // joueur1 holds a valid UTF-8 pair next to a lone 8-bit byte, so the whole line falls back
        // to Windows-1252 and the pair reads as two characters; joueur2 holds the pair alone and
        // reads as UTF-8; both are saved byte for byte.
        QTest::newRow("bytes that look like UTF-8 on a Windows-1252 line")
            << QByteArray("[JOUEURS]\r\njoueur1=\xC3\xA9\xE9\r\njoueur2=\xC3\xA9\r\n") << QString()
            << QString() << testing::strings({ "Ã©é", "é" })
            << QByteArray("[JOUEURS]\r\njoueur1=\xC3\xA9\xE9\r\njoueur2=\xC3\xA9\r\n");
    }

    void eachLineKeepsItsEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, changedKey);
        QFETCH(QString, newValue);
        QFETCH(QStringList, names);
        QFETCH(QByteArray, saved);
        const QString p = path("mixed.ini");
        writeBytes(p, bytes);
        const QString joueurs = QStringLiteral("JOUEURS");
        const QStringList keys { QStringLiteral("joueur1"), QStringLiteral("joueur2") };
        {
            IniFile ini(p);
            for (qsizetype i = 0; i < keys.size(); ++i) {
                // Each value must decode as expected before it is written back.
                QCOMPARE(ini.readString(joueurs, keys[i], {}), names[i]);
                // What the settings do: every value written back, changed or not.
                ini.writeString(joueurs, keys[i], keys[i] == changedKey ? newValue : names[i]);
            }
            ini.save();
        }
        QCOMPARE(testing::readAll(p), saved);
        // A fresh reader confirms the saved values read the same in either encoding.
        const IniFile back(p);
        for (qsizetype i = 0; i < keys.size(); ++i)
            QCOMPARE(
                back.readString(joueurs, keys[i], {}), keys[i] == changedKey ? newValue : names[i]);
    }

    void emptyValueIsPresentMissingKeyIsDefault()
    {
        const QString p = path("empty.ini");
        writeBytes(p, "[JOUEURS]\r\nJoueur1=\r\nPort=\r\n");
        const IniFile ini(p);
        const QString def = QStringLiteral("Joueur 1");
        // A key with an empty value still counts as present.
        QVERIFY(ini.contains(QStringLiteral("JOUEURS"), QStringLiteral("Joueur1")));
        QCOMPARE(
            ini.readString(QStringLiteral("JOUEURS"), QStringLiteral("Joueur1"), def), QString());
        QCOMPARE(ini.readString(QStringLiteral("JOUEURS"), QStringLiteral("Joueur2"), def), def);
        QCOMPARE(ini.readString(QStringLiteral("AUTRE"), QStringLiteral("Joueur1"), def), def);
        // An empty value is not a number, so readInteger returns its default even though the key
        // exists.
        QCOMPARE(ini.readInteger(QStringLiteral("JOUEURS"), QStringLiteral("Port"), 7), 7);
        // A file that does not exist reads as empty instead of failing.
        QVERIFY(!IniFile(path("missing.ini"))
                     .contains(QStringLiteral("JOUEURS"), QStringLiteral("Joueur1")));
    }

    // Each text is written as a string and read back with default -1, so an expected -1 marks text
    // that is rejected.
    void readInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("decimal") << QStringLiteral("50000") << qint64(50000);
        QTest::newRow("signs") << QStringLiteral("-12") << qint64(-12);
        QTest::newRow("plus") << QStringLiteral("+12") << qint64(12);
        // "0x" or "0X" marks hexadecimal, with digits in either case.
        QTest::newRow("0x") << QStringLiteral("0xFF00FF") << qint64(0xFF00FF);
        QTest::newRow("0X lower digits") << QStringLiteral("0Xff") << qint64(255);
        // '$' also marks hexadecimal and the sign comes before it: -$10 is -16.
        QTest::newRow("dollar, negative") << QStringLiteral("-$10") << qint64(-16);
        // 0xFF008000 is 4278222848, above the 32-bit range, and stays positive because the result
        // is 64-bit.
        QTest::newRow("colour") << QStringLiteral("$FF008000") << qint64(0xFF008000);
        QTest::newRow("largest") << QStringLiteral("9223372036854775807")
                                 << std::numeric_limits<qint64>::max();
        QTest::newRow("smallest") << QStringLiteral("-9223372036854775808")
                                  << std::numeric_limits<qint64>::min();
        // One past the largest value is rejected instead of wrapping to a negative number.
        QTest::newRow("too big") << QStringLiteral("9223372036854775808") << qint64(-1);
        // 0x8000000000000000 is 2^63, one past the largest value, so it is rejected and not read
        // as the smallest.
        QTest::newRow("too big hex") << QStringLiteral("$8000000000000000") << qint64(-1);
        QTest::newRow("far too big") << QStringLiteral("123456789012345678901234") << qint64(-1);
        QTest::newRow("prefix alone") << QStringLiteral("0x") << qint64(-1);
        QTest::newRow("sign alone") << QStringLiteral("-") << qint64(-1);
        QTest::newRow("trailing letters") << QStringLiteral("12a") << qint64(-1);
        QTest::newRow("inner blank") << QStringLiteral("1 2") << qint64(-1);
        // Without a prefix only decimal digits are accepted.
        QTest::newRow("hex letters in decimal") << QStringLiteral("FF") << qint64(-1);
        QTest::newRow("empty") << QString() << qint64(-1);
    }

    void readInteger()
    {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        // Nothing is ever saved here, so readInteger works on values held only in memory.
        IniFile ini(path("int.ini"));
        ini.writeString(QStringLiteral("S"), QStringLiteral("K"), text);
        QCOMPARE(ini.readInteger(QStringLiteral("S"), QStringLiteral("K"), -1), expected);
    }

    void lineBreaksInAValueCannotAddKeys()
    {
        const QString p = path("inject.ini");
        IniFile ini(p);
        ini.writeString(QStringLiteral("WIFI"), QStringLiteral("Host"),
            QStringLiteral("x\r\n[REMOTE]\nKeyPlus=13"));
        ini.save();
        const IniFile back(p);
        QVERIFY(!back.contains(QStringLiteral("REMOTE"), QStringLiteral("KeyPlus")));
        QCOMPARE(back.readString(QStringLiteral("WIFI"), QStringLiteral("Host"), {}),
            QStringLiteral("x  [REMOTE] KeyPlus=13"));
    }

    void failedWriteNamesThePath_data()
    {
        QTest::addColumn<QString>("target");
        // The first target lies in a folder that does not exist; the second is the temporary
        // directory itself.
        QTest::newRow("missing folder") << path("no/such/folder/x.ini");
        QTest::newRow("a directory") << m_dir.path();
    }

    void failedWriteNamesThePath()
    {
        QFETCH(QString, target);
        // Neither target makes the constructor throw; only save does.
        IniFile ini(target);
        ini.writeInteger(QStringLiteral("S"), QStringLiteral("K"), 1);
        try {
            ini.save();
            // Reached only if save returned without throwing.
            QFAIL("no error");
        } catch (const core::FileError& e) {
            // The message is a fixed French text followed by the target path exactly as it was
            // given.
            QCOMPARE(e.message(), QStringLiteral("Impossible d'écrire dans ") + target);
        }
    }
};

SCORVANE_TEST(TestIniFile)
#include "TestIniFile.moc"
