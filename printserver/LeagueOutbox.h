#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace printserver {

// The sheets the club accepted, on their way to the league: a SQLite file in the data folder
// (write-ahead log, every commit synced), so that a sheet once recorded survives a kill or a power
// cut and is pushed exactly once. Each match gets its uuid when it is recorded, before any try:
// every retry, in this run or the next, sends the same uuid and the league stores it once.
class LeagueOutbox final
{
public:
    enum class State { Waiting = 0, Sent = 1, Refused = 2 };

    struct Entry
    {
        qint64 id = 0;
        QString uuid;
        QString sheet; // one match, its lines as accepted, each ended by CR LF
        State state = State::Waiting;
        QString reason; // why it was refused, or why the last try failed
        int status = 0; // the league's last HTTP answer; 0 for none
        int attempts = 0;
        QDateTime nextAttempt; // UTC
        QString player1, player2, date;
        QString licence1, licence2; // from the league's list; empty when unknown
    };

    // Opens or creates the file; throws core::FileError when it cannot.
    explicit LeagueOutbox(const QString& path);
    ~LeagueOutbox();
    LeagueOutbox(const LeagueOutbox&) = delete;
    LeagueOutbox& operator=(const LeagueOutbox&) = delete;

    static QString DefaultPath(); // LigueEnvoi.sqlite in the data folder

    // Records every match of the lines (a sheet may hold several); a match already recorded, from
    // any path, keeps its row and uuid. Returns the rows' ids. Throws core::FileError.
    QList<qint64> record(const QStringList& lines, const QDateTime& now);

    // The waiting entry due first at `now`, if any.
    std::optional<Entry> nextDue(const QDateTime& now) const;
    // When the earliest waiting entry is due; none when nothing waits.
    std::optional<QDateTime> nextAttemptTime() const;

    void markSent(qint64 id, int status);
    void markRefused(qint64 id, int status, const QString& reason);
    void markRetry(qint64 id, int status, const QString& reason, const QDateTime& next);
    // Sheets refused for a wrong key wait again: the key may have been corrected since.
    int retryUnauthorized(const QDateTime& now);

    void setLicences(qint64 id, const QString& licence1, const QString& licence2);
    // The licence the user chose for a name (empty: none of the league's players); nothing when
    // never asked.
    std::optional<QString> rememberedLicence(const QString& nameKey) const;
    void rememberLicence(const QString& nameKey, const QString& licence);

    QList<Entry> entries(int limit = 500) const; // newest first
    std::optional<Entry> entry(qint64 id) const;

private:
    QString m_connection;
};

// The matches of sheet lines, each as its own lines (the header and its runs, exactly as given):
// what the league takes in one push.
QList<QStringList> SplitSheetMatches(const QStringList& lines);

} // namespace printserver
