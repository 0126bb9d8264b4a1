#pragma once

#include "core/Transfer.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <deque>
#include <vector>

namespace printserver {

// What the inbox list says of a received sheet: the first match's names and innings count, and
// how many matches follow it.
struct InboxSummary
{
    QString player1;
    QString player2;
    qsizetype innings = 0;
    qsizetype moreMatches = 0;
    bool hasMatch = false;

    QString text() const; // "Léo – Anne, 12 reprises (+2 matchs)", or "(aucun match)"
};

// The summary read straight from a frame's bytes, as the receive window would parse them, without
// building a text per line: only the first match's header line is decoded.
InboxSummary SummarizeFrame(QByteArrayView bytes);

// The sheets received in continuous reception and not yet accepted or rejected. A received sheet
// is a club's record: each one is written to a file of its own in `folder` as soon as it has been
// read (off the calling thread), found again at the next start, and removed only when the user
// accepts or rejects it. When the bounds are reached the inbox says it is full, and the receive
// window refuses new senders rather than pushing out sheets nobody has seen.
class Inbox final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Inbox)

public:
    struct Limits
    {
        int entries = 500;
        qint64 bytes = qint64(512) << 20; // the stored sheets' bytes, on disk
    };

    struct Entry
    {
        QString file; // in folder(); empty when the sheet could not be stored
        QDateTime received;
        QString sender;
        InboxSummary summary;
        qint64 bytes = 0;
        qsizetype lines = 0;
        // The sheet itself, only while it has no file: a failed store keeps it in memory, so that
        // it can still be accepted in this run.
        core::FrameLines held;
        QString storeError;
    };

    explicit Inbox(const QString& folder, QObject* parent = nullptr);
    ~Inbox() override; // waits for the stores under way: a sheet read is never left half-written

    static QString DefaultFolder(); // FeuillesRecues in the data folder

    QString folder() const { return m_folder; }
    void setLimits(const Limits& limits);
    const Limits& limits() const { return m_limits; }

    // Lists the sheets an earlier run stored, newest first; returns how many were found. A file
    // that cannot be read is left where it is and logged.
    int restore();

    // Stores a sheet received from `sender`; entryAdded follows once it is on disk (or could not
    // be written there). Taken even when full: the refusal happens before a sender starts.
    void add(const core::FrameLines& lines, const QString& sender, const QDateTime& received);

    int size() const { return int(m_entries.size()); }
    const Entry& at(int row) const { return m_entries[std::size_t(row)]; } // newest first
    int pending() const { return m_pending; } // sheets being stored
    qint64 bytes() const { return m_bytes; } // stored and being stored
    // No room for another sheet: the entries or the bytes are at their bound, or the last store
    // failed (the disk is full or the folder cannot be written).
    bool isFull() const;

    // The sheet of an entry, read back from its file; throws core::FileError.
    core::FrameLines lines(int row) const;
    // Forgets an entry and deletes its file.
    void remove(int row);
    // Returns once every store under way has ended (its entryAdded still to be delivered).
    void waitForStores();

Q_SIGNALS:
    void entryAdded(int row); // always row 0: the newest comes first
    void fullChanged(bool full);

private:
    struct Stored
    {
        QString file;
        InboxSummary summary;
        QString error;
    };
    struct Queued
    {
        Entry entry;
        quint64 sequence = 0;
    };
    void storeQueued(const QString& folder); // on the store thread
    void stored(Entry entry, const Stored& result);
    void noteFullness();

    QString m_folder;
    Limits m_limits;
    std::deque<Entry> m_entries;
    qint64 m_bytes = 0;
    int m_pending = 0;
    bool m_storeFailed = false;
    bool m_wasFull = false;
    quint64 m_sequence = 0;
    QMutex m_queueMutex;
    std::vector<Queued> m_queue; // received, not yet taken by the store thread
    QThreadPool m_pool; // one thread: sheets reach the disk, and the list, in their order
};

} // namespace printserver
