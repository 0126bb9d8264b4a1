#include "common/ManualClock.h"
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "scoring/SheetBin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <limits>

using core::InningsRow;
using Rows = std::vector<InningsRow>;
namespace SheetBin = scoring::SheetBin;

Q_DECLARE_METATYPE(Rows)

namespace {

constexpr std::nullopt_t null = std::nullopt;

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
        QTest::newRow("32-bit extremes and negatives")
            << Rows { { std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max() },
                   { -1, 0 } };
    }

    void roundTrip()
    {
        QFETCH(Rows, rows);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("FeuilleMatch.bin"));
        SheetBin::save(rows, path);
        QCOMPARE(SheetBin::load(path), rows);
        // A zero is not a null: the flags, not the value, carry the null.
        QCOMPARE(testing::readAll(path).size(), 10 + qsizetype(rows.size()) * 9 + 4);
    }

    void exactBytes()
    {
        // Fixed layout: a change to it must be deliberate (bump the version).
        const QByteArray bytes = SheetBin::encode({ { 3, null } });
        QCOMPARE(bytes.left(19).toHex(' '),
            QByteArray("53 56 46 42 01 00 01 00 00 00 01 03 00 00 00 00 00 00 00"));
        QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 19), 0x137318B1u);
    }

    void corruptFilesAreRecognised_data()
    {
        const QByteArray good = SheetBin::encode({ { 3, 5 }, { 4, null } });
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty file") << QByteArray() << QStringLiteral("tronqué");
        QTest::newRow("truncated in the rows")
            << good.left(good.size() - 6) << QStringLiteral("tronqué");
        QTest::newRow("checksum cut off") << good.chopped(1) << QStringLiteral("tronqué");
        QTest::newRow("extra bytes") << good + '\0' << QStringLiteral("en trop");
        QByteArray magic = good;
        magic[0] = 'X';
        QTest::newRow("wrong magic") << magic << QStringLiteral("pas un fichier de feuille");
        QTest::newRow("a text file") << QByteArray("Joueur 1\tJoueur 2\t14/12/2024 16:58\r\r\n")
                                     << QStringLiteral("pas un fichier de feuille");
        QByteArray version = good;
        version[4] = 2;
        QTest::newRow("future version") << version << QStringLiteral("version 2");
        QByteArray flipped = good;
        flipped[12] = char(flipped[12] ^ 0x10);
        QTest::newRow("bit flipped in a value") << flipped << QStringLiteral("somme de contrôle");
        QByteArray count = good;
        count[6] = 1; // one row announced, two present
        QTest::newRow("row count changed") << count << QStringLiteral("en trop");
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
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
            QVERIFY(e.message().contains(path));
        }
    }

    void missingFileIsNotCorrupt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("FeuilleMatch.bin"));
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
            SheetBin::save({ { 1, 2 } }, path);
            QFAIL("no error");
        } catch (const core::FileError& e) {
            QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        }
    }

    void keepAsideNeverOverwrites()
    {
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
