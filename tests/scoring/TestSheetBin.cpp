/*
 * Exercises SheetBin, the binary sheet file: encode and save write rows or a whole SheetState,
 * load, loadState and decodeState read them back, and crc32 checks the trailing checksum. Round
 * trips cover nulls, 32-bit and 64-bit extremes, names, archive marks and extension counts, while
 * fixed byte strings pin the version 2 and 3 layouts, and older files must still load. Damaged
 * input must raise CorruptSheetFile with a reason and the path, whereas a missing or unwritable
 * file raises core::FileError. keepAside moves a damaged file to a dated name without ever
 * replacing an existing file.
 */
#include "common/ManualClock.h"
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "scoring/model/SheetBin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <limits>

using core::InningsRow;
using Rows = std::vector<InningsRow>;
namespace SheetBin = scoring::SheetBin;

// Registered so that the data-driven tests can carry row lists and whole states as column values.
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(scoring::SheetState)

namespace {

// Short name for an empty cell in the row literals below, so { 3, null } reads as a row whose
// second cell is empty.
constexpr std::nullopt_t null = std::nullopt;

// The little-endian CRC-32 of hex bytes, to complete a hand-made fixture.
QByteArray crcOf(const char* hex)
{
    // The caller appends the result to the same hex body, so a hand-made fixture gets a valid
    // trailer; the checksum is stored as four little-endian bytes, the order that exactBytes reads
    // back.
    const QByteArray bytes = QByteArray::fromHex(hex);
    QByteArray out(4, '\0');
    qToLittleEndian<quint32>(scoring::SheetBin::crc32(bytes.constData(), bytes.size()), out.data());
    return out;
}

} // namespace

class TestSheetBin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::newRow("no rows") << Rows {};
        QTest::newRow("one empty row") << Rows { { null, null } };
        QTest::newRow("nulls in both columns, order kept")
            << Rows { { 3, 5 }, { 0, null }, { null, 7 }, { null, null }, { 12, 0 } };
        // The signed 32-bit limits must pass unchanged, so values are neither clipped nor read as
        // unsigned.
        QTest::newRow("32-bit extremes and negatives")
            << Rows { { std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max() },
                   { -1, 0 } };
    }

    void roundTrip()
    {
        QFETCH(Rows, rows);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("FeuilleMatch.bin"));
        // Each row takes the same 9 bytes whether a cell is null or zero: the five-row case gives
        // 44 + 45 + 4 = 93 bytes, and the empty case 48.
        SheetBin::save(rows, path);
        QCOMPARE(SheetBin::load(path), rows);
        // A zero is not a null: the flags, not the value, carry the null.
        QCOMPARE(testing::readAll(path).size(), 44 + qsizetype(rows.size()) * 9 + 4);
    }

    // Names and times travel with the rows, so that a crash loses neither; the marks of a clean
    // exit and of a new match in progress come back as written.
    void stateRoundTrip_data()
    {
        // Each row starts from s and changes one or two fields, so a failure points to the field
        // that broke; 0x1'0000'0001 needs more than 32 bits, and −1 marks an archive that does not
        // exist yet.
        QTest::addColumn<scoring::SheetState>("state");
        scoring::SheetState s;
        s.rows = { { 3, 5 }, { 7, null } };
        s.hasPlayers = true;
        s.name1 = QStringLiteral("Léa Dubœuf 🎱");
        s.name2 = QString();
        s.chrono1 = 125400;
        s.chrono2 = -90000;
        QTest::newRow("names with accents and an empty name, negative time") << s;
        scoring::SheetState big = s;
        // A time at the largest qint64 and a 5000-character name must survive, so the state's
        // times and names are not limited the way the settings file limits them.
        big.chrono1 = std::numeric_limits<qint64>::max();
        big.name2 = QString(5000, QLatin1Char('x'));
        big.settingsCurrent = true;
        QTest::newRow("time beyond 32 bits, long name, settings current") << big;
        scoring::SheetState archiving = s;
        archiving.archiving = true;
        archiving.archiveSizeBefore = 0x1'0000'0001LL;
        QTest::newRow("new match in progress, archive past 4 GiB") << archiving;
        archiving.archiveSizeBefore = -1;
        QTest::newRow("new match in progress, no archive yet") << archiving;
        scoring::SheetState extensions = s;
        extensions.extensionsUsed1 = 2;
        QTest::newRow("extensions used by player 1") << extensions;
        extensions.extensionsUsed1 = 0;
        extensions.extensionsUsed2 = 1;
        extensions.settingsCurrent = true;
        QTest::newRow("extensions used by player 2, settings current") << extensions;
    }

    void stateRoundTrip()
    {
        QFETCH(scoring::SheetState, state);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("FeuilleMatch.bin"));
        SheetBin::save(state, path);
        // The whole state is compared through SheetState's equality, flags and extension counts
        // included.
        QCOMPARE(SheetBin::loadState(path), state);
    }

    void exactBytes()
    {
        // Fixed layout: a change to it must be deliberate (bump the version).
        scoring::SheetState s;
        s.rows = { { 3, null } };
        s.hasPlayers = true;
        s.name1 = QStringLiteral("é");
        s.name2 = QStringLiteral("B");
        s.chrono1 = 1000;
        s.chrono2 = 2;
        // encode builds the bytes in memory; the expected hex covers all but the last four bytes,
        // which are checked separately against crc32 of the rest.
        const QByteArray bytes = SheetBin::encode(s);
        QCOMPARE(bytes.left(bytes.size() - 4).toHex(' '),
            QByteArray("53 56 46 42 02 00 01 00 ff ff ff ff ff ff ff ff e8 03 00 00 00 00 00 00 "
                       "02 00 00 00 00 00 00 00 02 00 00 00 c3 a9 01 00 00 00 42 01 00 00 00 01 "
                       "03 00 00 00 00 00 00 00"));
        QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + bytes.size() - 4),
            SheetBin::crc32(bytes.constData(), bytes.size() - 4));
    }

    // Version 3, written once an extension has been used: version 2 with the two counts after the
    // times. Without extensions the file stays version 2, byte for byte (see exactBytes).
    void exactBytesWithExtensions()
    {
        scoring::SheetState s;
        s.rows = { { 3, null } };
        s.hasPlayers = true;
        s.name1 = QStringLiteral("é");
        s.name2 = QStringLiteral("B");
        s.chrono1 = 1000;
        s.chrono2 = 2;
        s.extensionsUsed1 = 1;
        s.extensionsUsed2 = 258;
        // 258 is above 255, so this count cannot fit in one byte, and its byte order is pinned as
        // well.
        const QByteArray bytes = SheetBin::encode(s);
        QCOMPARE(bytes.left(bytes.size() - 4).toHex(' '),
            QByteArray("53 56 46 42 03 00 01 00 ff ff ff ff ff ff ff ff e8 03 00 00 00 00 00 00 "
                       "02 00 00 00 00 00 00 00 01 00 00 00 02 01 00 00 02 00 00 00 c3 a9 01 00 "
                       "00 00 42 01 00 00 00 01 03 00 00 00 00 00 00 00"));
        QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + bytes.size() - 4),
            SheetBin::crc32(bytes.constData(), bytes.size() - 4));
    }

    // A file that the previous version wrote (fixture), read unchanged: no extension used.
    void versionTwoFileStillRead()
    {
        // A version 2 file has no extension counts, so both read as 0; because encode still writes
        // version 2 when no extension is used, encoding the state again must reproduce the fixture
        // byte for byte.
        const scoring::SheetState state
            = SheetBin::loadState(QStringLiteral(SCORVANE_TEST_DATA "/FeuilleMatch-v2.bin"));
        QCOMPARE(state.rows, (Rows { { 3, 5 }, { 7, null } }));
        QVERIFY(state.hasPlayers);
        QCOMPARE(state.name1, QStringLiteral("Léa"));
        QCOMPARE(state.name2, QStringLiteral("Marc"));
        QCOMPARE(state.chrono1, 125400);
        QCOMPARE(state.chrono2, 98000);
        QVERIFY(!state.settingsCurrent);
        QVERIFY(!state.archiving);
        QCOMPARE(state.extensionsUsed1, 0);
        QCOMPARE(state.extensionsUsed2, 0);
        // Saved again without extensions, it is the same file.
        QCOMPARE(SheetBin::encode(state),
            testing::readAll(QStringLiteral(SCORVANE_TEST_DATA "/FeuilleMatch-v2.bin")));
    }

    // The CRC-32 of zip, checked against its published check value and known strings.
    void crcKnownValues_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<quint32>("crc");
        // With no bytes the checksum is 0.
        QTest::newRow("empty") << QByteArray() << 0u;
        QTest::newRow("check value") << QByteArray("123456789") << 0xCBF43926u;
        QTest::newRow("one byte 0xFF") << QByteArray(1, char(0xFF)) << 0xFF000000u;
        QTest::newRow("sentence") << QByteArray("The quick brown fox jumps over the lazy dog")
                                  << 0x414FA339u;
    }

    void crcKnownValues()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(quint32, crc);
        QCOMPARE(SheetBin::crc32(bytes.constData(), bytes.size()), crc);
    }

    // Files written by the first version of the program: rows only, still read.
    void versionOneStillRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Rows>("rows");
        // The first fixture carries its checksum inline; the second builds its trailer with crcOf
        // from the same hex.
        QTest::newRow("one row, player 2 null")
            << QByteArray::fromHex("53564642010001000000010300000000000000b1187313")
            << Rows { { 3, null } };
        QTest::newRow("no rows") << QByteArray::fromHex("53564642010000000000")
                + crcOf("53564642010000000000")
                                 << Rows {};
    }

    void versionOneStillRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Rows, rows);
        // decodeState reads from memory, so no file is needed; version 1 holds rows only, so
        // hasPlayers and archiving stay false.
        const scoring::SheetState state = SheetBin::decodeState(bytes);
        QCOMPARE(state.rows, rows);
        QVERIFY(!state.hasPlayers); // the settings file keeps the names
        QVERIFY(!state.archiving);
    }

    void corruptFilesAreRecognised_data()
    {
        // good is a valid encoding of two rows, and each case damages a copy in one place: byte 4
        // holds the version, 6 a flag, 32 a name length and 40 the row count, as the row names and
        // reasons show.
        const QByteArray good = SheetBin::encode({ { 3, 5 }, { 4, null } });
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty file") << QByteArray() << QStringLiteral("tronqué");
        QTest::newRow("truncated in the rows")
            << good.left(good.size() - 6) << QStringLiteral("tronqué");
        // Losing one byte of the checksum counts as truncated, while one extra trailing byte
        // counts as surplus data.
        QTest::newRow("checksum cut off") << good.chopped(1) << QStringLiteral("tronqué");
        QTest::newRow("extra bytes") << good + '\0' << QStringLiteral("en trop");
        QByteArray magic = good;
        magic[0] = 'X';
        QTest::newRow("wrong magic") << magic << QStringLiteral("pas un fichier de feuille");
        QTest::newRow("a text file") << QByteArray("Joueur 1\tJoueur 2\t14/12/2024 16:58\r\r\n")
                                     << QStringLiteral("pas un fichier de feuille");
        QByteArray version = good;
        version[4] = 4;
        QTest::newRow("future version") << version << QStringLiteral("version 4");
        QByteArray flipped = good;
        // One bit flipped in a row value leaves every length right, so only the checksum can catch
        // it.
        flipped[12] = char(flipped[12] ^ 0x10);
        QTest::newRow("bit flipped in a value") << flipped << QStringLiteral("somme de contrôle");
        QByteArray count = good;
        // With one row announced, the second row's bytes are left over, which is reported as
        // surplus rather than as a checksum error.
        count[40] = 1; // one row announced, two present
        QTest::newRow("row count changed") << count << QStringLiteral("en trop");
        QByteArray name = good;
        // The name length now reaches past the end of the data, which is read as truncation.
        name[32] = 100; // a name longer than the file
        QTest::newRow("name length past the end") << name << QStringLiteral("tronqué");
        QByteArray flags = good;
        flags[6] = 8;
        QTest::newRow("unknown flag") << flags << QStringLiteral("en-tête invalide");
        scoring::SheetState used;
        used.rows = { { 3, 5 } };
        used.extensionsUsed1 = 1;
        QByteArray negative = SheetBin::encode(used);
        // The four bytes at offset 32 are set to all ones and the checksum is recomputed, so the
        // file passes the checksum and must fail on the header check alone.
        negative.replace(32, 4, QByteArray::fromHex("ffffffff"));
        const qsizetype body = negative.size() - 4;
        QByteArray crc(4, '\0');
        qToLittleEndian<quint32>(SheetBin::crc32(negative.constData(), body), crc.data());
        negative.replace(body, 4, crc);
        QTest::newRow("negative extensions") << negative << QStringLiteral("en-tête invalide");
    }

    void corruptFilesAreRecognised()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("FeuilleMatch.bin"));
        testing::writeBytes(path, bytes);
        try {
            SheetBin::load(path);
            QFAIL("no error");
        } catch (const scoring::CorruptSheetFile& e) {
            // The message must give both the reason and the path of the file.
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
            QVERIFY(e.message().contains(path));
        }
    }

    void missingFileIsNotCorrupt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("FeuilleMatch.bin"));
        // CorruptSheetFile is caught first, so a missing file reported as damaged fails the test
        // instead of reaching the FileError branch, whose message must start with the open error
        // and the path.
        try {
            SheetBin::load(path);
            QFAIL("no error");
        } catch (const scoring::CorruptSheetFile&) {
            QFAIL("a file that cannot be opened is not a damaged sheet");
        } catch (const core::FileError& e) {
            QVERIFY(e.message().startsWith(
                QStringLiteral("Impossible d'ouvrir le fichier \"%1\". ").arg(path)));
        }
    }

    void failedSaveIsReported()
    {
        QTemporaryDir dir;
        // A folder standing where the file should go: refused even to a superuser.
        const QString path = dir.filePath(QStringLiteral("FeuilleMatch.bin"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("FeuilleMatch.bin")));
        try {
            // save fails when the path is a folder, and the error must name that path.
            SheetBin::save({ { 1, 2 } }, path);
            QFAIL("no error");
        } catch (const core::FileError& e) {
            QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        }
    }

    void keepAsideNeverOverwrites()
    {
        // The manual clock fixes local time at 16:58:03, so the names can be predicted; a file
        // that already holds the first dated name forces the -2 suffix, and the next damaged file
        // gets -3.
        testing::ManualClock clock;
        clock.setLocalNow(QDateTime(QDate(2024, 12, 14), QTime(16, 58, 3)));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("FeuilleMatch.bin"));
        const QString first
            = dir.filePath(QStringLiteral("FeuilleMatch-illisible-20241214-165803.bin"));
        testing::writeBytes(first, "older");
        testing::writeBytes(path, "damaged 1");

        const QString aside = SheetBin::keepAside(path);
        QCOMPARE(
            aside, dir.filePath(QStringLiteral("FeuilleMatch-illisible-20241214-165803-2.bin")));
        // keepAside moves the file, so the original path is free afterwards, while the older file
        // keeps its own content.
        QVERIFY(!QFile::exists(path));
        QCOMPARE(testing::readAll(aside), QByteArray("damaged 1"));
        QCOMPARE(testing::readAll(first), QByteArray("older"));

        testing::writeBytes(path, "damaged 2");
        QCOMPARE(SheetBin::keepAside(path),
            dir.filePath(QStringLiteral("FeuilleMatch-illisible-20241214-165803-3.bin")));
    }
};

SCORVANE_TEST(TestSheetBin)
#include "TestSheetBin.moc"
