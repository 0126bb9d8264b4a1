#include "common/FullDisk.h"
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/AtomicFile.h"
#include "core/Error.h"
#include "core/IniFile.h"
#include "core/SheetFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <cerrno>
#include <functional>

#ifdef Q_OS_LINUX
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

// Every sync this process asks for is counted here, then done for real: a save must cost one sync
// of the file and one of the folder, and neither may go missing.
namespace {
std::atomic<int> g_fileSyncs { 0 }, g_folderSyncs { 0 };

void countSync(int fd)
{
    struct stat st = {};
    if (::fstat(fd, &st) == 0)
        (S_ISDIR(st.st_mode) ? g_folderSyncs : g_fileSyncs)++;
}
} // namespace

extern "C" int fsync(int fd)
{
    countSync(fd);
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

extern "C" int fdatasync(int fd)
{
    countSync(fd);
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
    return real(fd);
}
#endif

namespace {

enum class Writer { Plain, SaveLines, AppendLines, Ini };

} // namespace

Q_DECLARE_METATYPE(Writer)

namespace {

// What the folder holds besides the filler: a failed write leaves no temporary file behind.
QStringList filesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll(QStringLiteral("filler"));
    return names;
}

// Runs the writer; returns the message of its failure, or an empty text when it succeeded.
QString attempt(Writer writer, const QString& path, qsizetype size)
{
    const QByteArray bytes(size, 'a');
    try {
        switch (writer) {
        case Writer::Plain:
            return core::WriteFileAtomically(path, bytes);
        case Writer::SaveLines:
            core::SaveLinesToFile(
                { { QString::fromLatin1(bytes) }, core::TextEncoding::Ansi }, path);
            break;
        case Writer::AppendLines:
            core::AppendLinesToFile({ QString::fromLatin1(bytes) }, path);
            break;
        case Writer::Ini: {
            core::IniFile ini(path);
            ini.writeString(
                QStringLiteral("JOUEURS"), QStringLiteral("joueur1"), QString::fromLatin1(bytes));
            ini.save();
            break;
        }
        }
    } catch (const core::FileError& e) {
        return e.message();
    }
    return QString();
}

} // namespace

class TestAtomicFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replacesTheFileAndLeavesNothingElse()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.txt"));
        testing::writeBytes(path, "old contents");
        QCOMPARE(core::WriteFileAtomically(path, "new"), QString());
        QCOMPARE(testing::readAll(path), QByteArray("new"));
        QCOMPARE(filesIn(dir.path()), QStringList { QStringLiteral("f.txt") });
    }

#ifdef Q_OS_LINUX
    void oneSyncOfTheFileAndOneOfTheFolder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.txt"));
        for (const char* bytes : { "first", "second, over an existing file" }) {
            g_fileSyncs = 0;
            g_folderSyncs = 0;
            QCOMPARE(core::WriteFileAtomically(path, bytes), QString());
            QCOMPARE(g_fileSyncs.load(), 1);
            QCOMPARE(g_folderSyncs.load(), 1);
            QCOMPARE(testing::readAll(path), QByteArray(bytes));
        }
    }

    // The replacement keeps what the old file was: its permissions, and a link stays a link with
    // its target replaced. A new file gets the usual permissions (0666 less the umask).
    void keepsPermissionsAndLinks()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.txt"));
        testing::writeBytes(path, "old");
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(core::WriteFileAtomically(path, "new"), QString());
        QCOMPARE(QFile::permissions(path),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                | QFileDevice::WriteUser);

        const QString link = dir.filePath(QStringLiteral("link.txt"));
        QVERIFY(QFile::link(path, link));
        QCOMPARE(core::WriteFileAtomically(link, "through the link"), QString());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(testing::readAll(path), QByteArray("through the link"));

        const mode_t mask = ::umask(022);
        const QString fresh = dir.filePath(QStringLiteral("new.txt"));
        QCOMPARE(core::WriteFileAtomically(fresh, "x"), QString());
        ::umask(mask);
        struct stat st = {};
        QCOMPARE(::stat(QFile::encodeName(fresh).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0644));
        QCOMPARE(filesIn(dir.path()),
            QStringList({ QStringLiteral("f.txt"), QStringLiteral("link.txt"),
                QStringLiteral("new.txt") }));
    }

    // A write given up before commit() leaves the old file and no temporary file.
    void abandonedWriteLeavesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.txt"));
        testing::writeBytes(path, "old");
        {
            core::AtomicFile file(path);
            QVERIFY(file.open());
            QVERIFY(file.write("half of it"));
        }
        QCOMPARE(testing::readAll(path), QByteArray("old"));
        QCOMPARE(filesIn(dir.path()), QStringList { QStringLiteral("f.txt") });
    }
#endif

    void cannotCreateSaysSo()
    {
        QTemporaryDir dir;
        bool createFailed = false;
        const QString reason = core::WriteFileAtomically(
            dir.filePath(QStringLiteral("missing/f.txt")), "x", &createFailed);
        QVERIFY(!reason.isEmpty());
        QVERIFY(createFailed);
    }

    // The last bytes of a write are refused only when they are flushed: every writer must see
    // that, report it, and leave the file it was replacing exactly as it was.
    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<QString>("message");

        const QString cannotCreate = QStringLiteral("Impossible de créer le fichier \"%1\". ");
        const QString cannotWrite = QStringLiteral("Impossible d'écrire dans %1");
        QTest::newRow("plain, 1 byte") << Writer::Plain << qsizetype(1) << QString();
        QTest::newRow("plain, 4 KiB") << Writer::Plain << qsizetype(4096) << QString();
        QTest::newRow("plain, 16 KiB") << Writer::Plain << qsizetype(16 * 1024) << QString();
        QTest::newRow("plain, 100 KiB") << Writer::Plain << qsizetype(100 * 1024) << QString();
        QTest::newRow("sheet lines") << Writer::SaveLines << qsizetype(300) << cannotCreate;
        QTest::newRow("appended sheet") << Writer::AppendLines << qsizetype(300) << cannotCreate;
        QTest::newRow("settings") << Writer::Ini << qsizetype(300) << cannotWrite;
    }

    void fullDiskKeepsTheOldFile()
    {
        QFETCH(Writer, writer);
        QFETCH(qsizetype, size);
        QFETCH(QString, message);

        testing::FullDisk disk;
        if (!disk.isMounted())
            QSKIP(disk.skipReason());
        const QString path = disk.filePath(QStringLiteral("data.txt"));
        const QByteArray old = QByteArray("[JOUEURS]\r\njoueur1=Ancien\r\n").repeated(300);
        testing::writeBytes(path, old);
        QVERIFY(disk.fill());

        const QString error = attempt(writer, path, size);
        QVERIFY2(!error.isEmpty(), "the write was reported as a success");
        if (!message.isEmpty())
            QVERIFY2(error.startsWith(message.arg(path)), qPrintable(error));
        QCOMPARE(testing::readAll(path), old);
        QCOMPARE(filesIn(disk.path()), QStringList { QStringLiteral("data.txt") });
        if (writer == Writer::Plain) // the system's reason, not a generic one
            QCOMPARE(error, qt_error_string(ENOSPC));

        // Once there is room again the same write goes through.
        QVERIFY(QFile::remove(disk.filePath(QStringLiteral("filler"))));
        QCOMPARE(attempt(writer, path, size), QString());
    }
};

SCORVANE_TEST(TestAtomicFile)
#include "TestAtomicFile.moc"
