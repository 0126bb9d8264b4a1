#pragma once

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

namespace core {

// Replaces a file all at once or not at all: the bytes go to a temporary file in the same folder,
// which is flushed, checked and synced to disk before it takes the file's name; the folder is then
// synced too, where the platform allows, so that a power cut cannot undo the rename. Until commit()
// succeeds the old file is untouched; a file never committed is thrown away.
//
// Every write of user data goes through here: QSaveFile alone renames even when the last buffered
// bytes could not be written (a full disk), leaving an empty or cut file behind.
class AtomicFile
{
public:
    explicit AtomicFile(const QString& path);

    bool open();
    bool write(QByteArrayView bytes);
    // For writers that need a device of their own (a PDF writer); check with commit() as usual.
    QIODevice& device() { return m_file; }
    bool commit();
    // The system's reason for the last failure.
    QString errorString() const { return m_error; }

private:
    bool fail(const QString& reason = QString()); // logs the first failure

    QSaveFile m_file;
    QString m_error;
};

// The usual case in one call: returns an empty text on success, else the system's reason, and
// whether the file could not even be created (`createFailed`), which some callers report apart.
QString WriteFileAtomically(
    const QString& path, QByteArrayView bytes, bool* createFailed = nullptr);

} // namespace core
