#pragma once

#include <QByteArrayView>
#include <QString>

#ifdef Q_OS_UNIX
#include <QFile>
#else
#include <QSaveFile>
#endif

namespace core {

// Replaces a file all at once or not at all: the bytes go to a temporary file in the same folder,
// which is flushed, checked and synced to disk before it takes the file's name; the folder is then
// synced too, where the platform allows, so that a power cut cannot undo the rename. Until commit()
// succeeds the old file is untouched; a file never committed is thrown away.
//
// Every write of user data goes through here: QSaveFile alone renames even when the last buffered
// bytes could not be written (a full disk), leaving an empty or cut file behind. On POSIX systems
// the temporary file is our own, so that a save costs one sync of the file and one of the folder
// (QSaveFile::commit() would sync the file a second time).
class AtomicFile
{
public:
    explicit AtomicFile(const QString& path);
    ~AtomicFile();
    Q_DISABLE_COPY_MOVE(AtomicFile)

    bool open();
    bool write(QByteArrayView bytes);
    // For writers that need a device of their own (a PDF writer); check with commit() as usual.
    QIODevice& device() { return m_file; }
    // ByCaller leaves the folder's sync to the caller (SyncFolder), who must do it before the file
    // counts as saved: files stored together then share one folder sync.
    enum class FolderSync { Now, ByCaller };
    bool commit(FolderSync folder = FolderSync::Now);
    // The system's reason for the last failure.
    QString errorString() const { return m_error; }

private:
    bool fail(const QString& reason = QString()); // logs the first failure
    void discard(); // the temporary file goes, the old file stays

    QString m_path;
    QString m_error;
#ifdef Q_OS_UNIX
    QByteArray m_target; // the file replaced (a symbolic link's target, as QSaveFile does)
    QByteArray m_temporary; // empty when there is none
    QFile m_file;
#else
    QSaveFile m_file;
#endif
};

// Makes the renames done in a folder durable (where the platform allows; best effort).
void SyncFolder(const QString& folder);

// The usual case in one call: returns an empty text on success, else the system's reason, and
// whether the file could not even be created (`createFailed`), which some callers report apart.
QString WriteFileAtomically(
    const QString& path, QByteArrayView bytes, bool* createFailed = nullptr);

} // namespace core
