#include "AtomicFile.h"

#include "Log.h"
#include <QBuffer>
#include <QCoreApplication>

#include <QFileInfo>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace core {

namespace {

#ifdef Q_OS_UNIX
// A file system that cannot sync (some virtual ones) says so with these; nothing is lost then.
bool syncUnsupported(int error) { return error == EINVAL || error == ENOTSUP || error == EROFS; }
#endif

// Makes the rename itself durable. Best effort: the new file is already in place, and reporting a
// failure now would make the caller write the same data a second time.
void syncFolderOf(const QString& path)
{
#ifdef Q_OS_UNIX
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(path);
#endif
}

} // namespace

AtomicFile::AtomicFile(const QString& path)
    : m_file(path)
{
}

bool AtomicFile::open() { return m_file.open(QIODevice::WriteOnly) || fail(); }

bool AtomicFile::write(QByteArrayView bytes)
{
    return m_file.write(bytes.data(), bytes.size()) == bytes.size() || fail();
}

bool AtomicFile::commit()
{
    if (!m_file.isOpen())
        return fail();
    // The error of the last buffered bytes shows only here: QSaveFile::commit() would ignore it.
    if (m_file.error() != QFileDevice::NoError || !m_file.flush())
        return fail();
#ifdef Q_OS_UNIX
    if (::fsync(m_file.handle()) != 0 && !syncUnsupported(errno))
        return fail(qt_error_string(errno));
#endif
    if (!m_file.commit())
        return fail();
    syncFolderOf(m_file.fileName());
    return true;
}

bool AtomicFile::fail(const QString& reason)
{
    const int systemError = errno; // of the call that failed, before anything else runs
    const bool first = m_error.isEmpty();
    m_error = reason.isEmpty() ? m_file.errorString() : reason;
    // A write refused by a full disk can leave only Qt's "Unknown error": the system says why.
    if (systemError != 0 && (m_error.isEmpty() || m_error == QBuffer().errorString()))
        m_error = qt_error_string(systemError);
    if (m_error.isEmpty()) // an empty reason would read as success to WriteFileAtomically's callers
        m_error = QCoreApplication::translate("core::AtomicFile", "Erreur d'écriture");
    m_file.cancelWriting(); // the temporary file is removed, the old one stays as it was
    if (first)
        qCWarning(lcFiles).noquote()
            << "write failed, file kept as it was:" << m_file.fileName() << "-" << m_error;
    return false;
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
