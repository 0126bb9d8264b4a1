#pragma once

#include "scoring/model/MatchSession.h"
#include "scoring/model/SheetBin.h"
#include "scoring/remote/RemoteBinding.h"
#include "scoring/remote/RemoteServer.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include <sys/inotify.h>
#include <unistd.h>

namespace testing {

// The rows of an innings table as "p1|p2" joined by ";", an empty cell for null. The empty row
// the table keeps for the next inning is left out.
inline QString rowsText(const std::vector<core::InningsRow>& rows)
{
    QStringList out;
    for (const core::InningsRow& r : rows)
        out << (r.Pts1 ? QString::number(*r.Pts1) : QString()) + QLatin1Char('|')
                + (r.Pts2 ? QString::number(*r.Pts2) : QString());
    if (!out.isEmpty() && out.last() == QLatin1String("|"))
        out.removeLast();
    return out.join(QLatin1Char(';'));
}

// A table as users have it on the remote's other side: the match session on a data folder of
// its own, bound to the server by RemoteBinding. Counts the session's changes and the times
// FeuilleMatch.bin was replaced on disk (from the kernel's own notices), and reads the file back.
class TableMatch
{
public:
    QString boxOpen; // a dialog on the table's screen: presses are refused with this text

    explicit TableMatch(scoring::RemoteServer& server)
    {
        Q_ASSERT(m_dir.isValid());
        QFile ini(QDir(m_dir.path()).filePath(QStringLiteral("FeuilleMatch.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[JOUEURS]\r\njoueur1=Anne\r\njoueur2=Bruno\r\n");
        ini.close();
        m_session = std::make_unique<scoring::MatchSession>(m_dir.path());
        QObject::connect(m_session.get(), &scoring::MatchSession::changed, m_session.get(),
            [this] { ++m_changes; });
        m_notify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_notify >= 0)
            inotify_add_watch(m_notify, QFile::encodeName(m_dir.path()).constData(),
                IN_MOVED_TO | IN_CLOSE_WRITE);
        m_binding = std::make_unique<scoring::RemoteBinding>(
            server, *m_session, [this] { return boxOpen; });
    }
    ~TableMatch()
    {
        m_binding.reset();
        m_session.reset();
        if (m_notify >= 0)
            ::close(m_notify);
    }
    TableMatch(const TableMatch&) = delete;
    TableMatch& operator=(const TableMatch&) = delete;

    scoring::MatchSession& session() { return *m_session; }
    QString folder() const { return m_dir.path(); }

    QString rows() const { return rowsText(m_session->table().rows()); }
    int run() const { return m_session->currentRun(); }
    int atTable() const { return m_session->playerAtTable(); }
    // The session's changed(): one per action applied.
    int changes() const { return m_changes; }

    // FeuilleMatch.bin replaced (each save writes a new file and renames it over the old one).
    int saves()
    {
        char buffer[4096] __attribute__((aligned(__alignof__(struct inotify_event))));
        for (;;) {
            const ssize_t n = m_notify >= 0 ? ::read(m_notify, buffer, sizeof buffer) : -1;
            if (n <= 0)
                break;
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->len && qstrcmp(e->name, "FeuilleMatch.bin") == 0)
                    ++m_saves;
                p += sizeof(inotify_event) + e->len;
            }
        }
        return m_saves;
    }

    // The rows FeuilleMatch.bin holds now, as a restart would find them.
    QString savedRows() const
    {
        const QString path = QDir(m_dir.path()).filePath(QStringLiteral("FeuilleMatch.bin"));
        if (!QFile::exists(path))
            return QString();
        return rowsText(scoring::SheetBin::loadState(path).rows);
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<scoring::MatchSession> m_session;
    std::unique_ptr<scoring::RemoteBinding> m_binding;
    int m_notify = -1;
    int m_changes = 0;
    int m_saves = 0;
};

} // namespace testing
