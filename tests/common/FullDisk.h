#pragma once

#include "TestUtil.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace testing {

// A real, small file system that a test can fill up: a tmpfs mounted on a temporary folder for
// the fixture's lifetime. Mounting needs root on Linux; elsewhere isMounted() is false and
// skipReason() says why, for QSKIP.
class FullDisk
{
public:
    explicit FullDisk(qint64 bytes = 256 * 1024)
    {
#ifdef Q_OS_LINUX
        if (!m_dir.isValid()) {
            m_reason = "no temporary folder to mount on";
        } else if (::geteuid() != 0) {
            m_reason = "mounting a small tmpfs needs root";
        } else {
            const QByteArray target = QFile::encodeName(m_dir.path());
            const QByteArray options = "size=" + QByteArray::number(bytes);
            if (::mount(
                    "tmpfs", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData())
                == 0)
                m_mounted = true;
            else
                m_reason = QByteArray("cannot mount a tmpfs: ") + std::strerror(errno);
        }
#else
        Q_UNUSED(bytes);
        m_reason = "a small tmpfs is mounted on Linux only";
#endif
    }

    ~FullDisk()
    {
#ifdef Q_OS_LINUX
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
#endif
    }

    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool isMounted() const { return m_mounted; }
    const char* skipReason() const { return m_reason.constData(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Writes a filler file until the file system refuses even one more byte.
    bool fill() const
    {
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) > 0) { }
        while (filler.write("x", 1) > 0) { }
        return true;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QByteArray m_reason;
};

// Every file of a folder but the filler, by name: what a test compares before and after the
// writes that the full disk refused.
inline QMap<QString, QByteArray> folderContents(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (name != QLatin1String("filler"))
            files.insert(name, readAll(QDir(folder).filePath(name)));
    return files;
}

} // namespace testing
