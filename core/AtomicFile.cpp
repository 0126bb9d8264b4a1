#include "AtomicFile.h"

#include "Log.h"
#include <QBuffer>
#include <QCoreApplication>

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace core {

namespace {

#ifdef Q_OS_UNIX
// A file system that cannot sync (some virtual ones) says so with these; nothing is lost then.
bool syncUnsupported(int error) { return error == EINVAL || error == ENOTSUP || error == EROFS; }

// Only the file's data and size need to reach the disk before the rename; fdatasync skips the
// times, which nothing reads back.
int syncData(int fd)
{
#if defined(Q_OS_LINUX)
    return ::fdatasync(fd);
#else
    return ::fsync(fd);
#endif
}

// Makes the rename itself durable. Best effort: the new file is already in place, and reporting a
// failure now would make the caller write the same data a second time.
void syncFolderOf(const QByteArray& file)
{
    const qsizetype slash = file.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".")
        : slash == 0                    ? QByteArray("/")
                                        : file.left(slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
#endif

} // namespace

AtomicFile::AtomicFile(const QString& path)
    : m_path(path)
#ifndef Q_OS_UNIX
    , m_file(path)
#endif
{
}

AtomicFile::~AtomicFile() { discard(); }

#ifdef Q_OS_UNIX

bool AtomicFile::open()
{
    const QFileInfo info(m_path);
    // Like QSaveFile: a link is followed, so that the link stays and its target is replaced.
    const QString target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    m_target = QFile::encodeName(target);
    struct stat old = {};
    const bool exists = ::stat(m_target.constData(), &old) == 0;
    QString reason;
    for (int attempt = 0; attempt < 16 && m_temporary.isEmpty(); ++attempt) {
        const QByteArray name
            = m_target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        // 0666 less the umask, as any new file; an existing file's permissions are kept below.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            reason = qt_error_string(errno);
            break;
        }
        if (exists)
            ::fchmod(fd, old.st_mode & 07777);
        m_temporary = name;
        if (!m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return fail();
        }
    }
    if (m_temporary.isEmpty())
        return fail(reason);
    return true;
}

bool AtomicFile::write(QByteArrayView bytes)
{
    return m_file.write(bytes.data(), bytes.size()) == bytes.size() || fail();
}

bool AtomicFile::commit(FolderSync folder)
{
    if (!m_file.isOpen())
        return fail();
    // The error of the last buffered bytes shows only here.
    if (m_file.error() != QFileDevice::NoError || !m_file.flush())
        return fail();
    if (syncData(m_file.handle()) != 0 && !syncUnsupported(errno))
        return fail(qt_error_string(errno));
    m_file.close();
    if (::rename(m_temporary.constData(), m_target.constData()) != 0)
        return fail(qt_error_string(errno));
    m_temporary.clear();
    if (folder == FolderSync::Now)
        syncFolderOf(m_target);
    return true;
}

void AtomicFile::discard()
{
    if (m_file.isOpen())
        m_file.close();
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
}

#else

bool AtomicFile::open() { return m_file.open(QIODevice::WriteOnly) || fail(); }

bool AtomicFile::write(QByteArrayView bytes)
{
    return m_file.write(bytes.data(), bytes.size()) == bytes.size() || fail();
}

bool AtomicFile::commit(FolderSync)
{
    if (!m_file.isOpen())
        return fail();
    // The error of the last buffered bytes shows only here: QSaveFile::commit() would ignore it.
    if (m_file.error() != QFileDevice::NoError || !m_file.flush())
        return fail();
    return m_file.commit() || fail();
}

void AtomicFile::discard() { m_file.cancelWriting(); }

#endif

bool AtomicFile::fail(const QString& reason)
{
    const int systemError = errno; // of the call that failed, before anything else runs
    const bool first = m_error.isEmpty();
    if (!first && reason.isEmpty()) { // a later step of a write that already failed
        discard();
        return false;
    }
    m_error = !reason.isEmpty()                  ? reason
        : m_file.error() != QFileDevice::NoError ? m_file.errorString()
        : systemError != 0                       ? qt_error_string(systemError)
                                                 : QString();
    if (m_error.isEmpty()) // an empty reason would read as success to WriteFileAtomically's callers
        m_error = QCoreApplication::translate("core::AtomicFile", "Erreur d'écriture");
    discard(); // the temporary file is removed, the old one stays as it was
    if (first)
        qCWarning(lcFiles).noquote()
            << "write failed, file kept as it was:" << m_path << "-" << m_error;
    return false;
}

void SyncFolder(const QString& folder)
{
#ifdef Q_OS_UNIX
    syncFolderOf(QFile::encodeName(QDir(folder).absoluteFilePath(QStringLiteral("x"))));
#else
    Q_UNUSED(folder);
#endif
}

QString WriteFileAtomically(const QString& path, QByteArrayView bytes, bool* createFailed)
{
    AtomicFile file(path);
    const bool opened = file.open();
    if (createFailed)
        *createFailed = !opened;
    if (opened && file.write(bytes) && file.commit())
        return QString();
    return file.errorString();
}

} // namespace core
