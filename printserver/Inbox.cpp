#include "Inbox.h"

#include "core/AtomicFile.h"
#include "core/DataFolder.h"
#include "core/Error.h"
#include "core/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include <algorithm>
#include <cstring>
#include <thread>

namespace printserver {

namespace {

constexpr char TAB = '\t';
constexpr char CR = '\r';
constexpr char LF = '\n';
// The first line of a stored sheet: what the list shows of it, so that a start reads no sheet.
constexpr qint64 MaxMetaBytes = 64 * 1024;
const QLatin1String Suffix(".sheet");

// The items of one line (no CR, no LF in it) as the sheet parse cuts them: a TAB ends an item,
// one at the very end adds no empty item, a NUL ends the line. Counts at most three.
int countItems(const char* p, const char* end)
{
    int count = 0;
    while (p < end && *p != 0 && count < 3) {
        while (p < end && *p != TAB && *p != 0)
            ++p;
        ++count;
        if (p < end && *p == TAB)
            ++p;
    }
    return count;
}

QString itemText(QStringView line, int item)
{
    const char16_t* p = line.utf16();
    const char16_t* const end = p + line.size();
    for (int i = 0; p < end && *p != 0; ++i) {
        const char16_t* const start = p;
        while (p < end && *p != TAB && *p != 0)
            ++p;
        if (i == item)
            return QStringView(start, p).toString();
        if (p < end && *p == TAB)
            ++p;
    }
    return QString();
}

// The names of a header: the wire line is decoded whole (its validity as UTF-8 decides for all of
// it), then cut at its CRs as the window cuts it; `piece` is the header's place among the pieces.
void readNames(QByteArrayView wireLine, int piece, InboxSummary& summary)
{
    const QString text = core::FrameLines::decode(wireLine);
    const QStringView line = QStringView(text).split(QLatin1Char(CR)).value(piece);
    summary.player1 = itemText(line, 0);
    summary.player2 = itemText(line, 1);
}

QString fileName(const QDateTime& received, quint64 sequence)
{
    return received.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + QLatin1Char('-')
        + QString::number(sequence) + Suffix;
}

QByteArray metaLine(const Inbox::Entry& entry, const InboxSummary& summary)
{
    const QJsonObject meta { { QStringLiteral("received"),
                                 entry.received.toString(Qt::ISODateWithMs) },
        { QStringLiteral("sender"), entry.sender },
        { QStringLiteral("lines"), double(entry.lines) },
        { QStringLiteral("player1"), summary.player1 },
        { QStringLiteral("player2"), summary.player2 },
        { QStringLiteral("innings"), double(summary.innings) },
        { QStringLiteral("moreMatches"), double(summary.moreMatches) },
        { QStringLiteral("hasMatch"), summary.hasMatch } };
    return QJsonDocument(meta).toJson(QJsonDocument::Compact) + LF;
}

} // namespace

QString InboxSummary::text() const
{
    if (!hasMatch)
        return QCoreApplication::translate("printserver::TserveurFrm", "(aucun match)");
    QString text = QCoreApplication::translate("printserver::TserveurFrm", "%1 – %2, %3 reprise%4")
                       .arg(player1, player2)
                       .arg(innings)
                       .arg(innings > 1 ? QCoreApplication::translate(
                                "printserver::TserveurFrm", "s", "plural ending of reprise")
                                        : QString());
    if (moreMatches > 0)
        text += QCoreApplication::translate("printserver::TserveurFrm", " (+%1 matchs)")
                    .arg(moreMatches);
    return text;
}

InboxSummary SummarizeFrame(QByteArrayView bytes)
{
    InboxSummary summary;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        const auto* lf = static_cast<const char*>(std::memchr(p, LF, size_t(end - p)));
        const char* lineEnd = lf ? lf : end;
        QByteArrayView wireLine(p, lineEnd);
        if (lf && !wireLine.isEmpty() && wireLine.back() == CR)
            wireLine.chop(1); // CR LF is one break
        // Every other CR ends a line too, as in the window.
        qsizetype start = 0;
        for (int piece = 0; start <= wireLine.size(); ++piece) {
            qsizetype stop = wireLine.sliced(start).indexOf(CR);
            stop = stop < 0 ? wireLine.size() : start + stop;
            const int items = countItems(wireLine.data() + start, wireLine.data() + stop);
            if (items >= 3) {
                if (summary.hasMatch) {
                    ++summary.moreMatches;
                } else {
                    summary.hasMatch = true;
                    readNames(wireLine, piece, summary);
                }
            } else if (items > 0 && summary.hasMatch && summary.moreMatches == 0) {
                ++summary.innings;
            }
            start = stop + 1;
        }
        p = lf ? lf + 1 : end;
    }
    return summary;
}

Inbox::Inbox(const QString& folder, QObject* parent)
    : QObject(parent)
    , m_folder(folder)
{
    m_pool.setMaxThreadCount(1);
}

Inbox::~Inbox() { m_pool.waitForDone(); }

QString Inbox::DefaultFolder()
{
    return QDir(core::DataFolder()).filePath(QStringLiteral("FeuillesRecues"));
}

void Inbox::setLimits(const Limits& limits)
{
    m_limits = limits;
    noteFullness();
}

bool Inbox::isFull() const
{
    return m_storeFailed || size() + m_pending >= m_limits.entries || m_bytes >= m_limits.bytes;
}

void Inbox::noteFullness()
{
    const bool full = isFull();
    if (full == m_wasFull)
        return;
    m_wasFull = full;
    Q_EMIT fullChanged(full);
}

int Inbox::restore()
{
    const QDir dir(m_folder);
    std::vector<Entry> found;
    for (const QString& name :
        dir.entryList({ QLatin1String("*") + Suffix }, QDir::Files, QDir::Name)) {
        if (std::any_of(m_entries.cbegin(), m_entries.cend(),
                [&name](const Entry& e) { return e.file == name; }))
            continue;
        QFile file(dir.filePath(name));
        QJsonObject meta;
        qint64 metaBytes = 0;
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray line = file.readLine(MaxMetaBytes);
            metaBytes = line.size();
            meta = QJsonDocument::fromJson(line).object();
        }
        Entry entry;
        entry.received = QDateTime::fromString(
            meta.value(QStringLiteral("received")).toString(), Qt::ISODateWithMs);
        if (meta.isEmpty() || !entry.received.isValid()) {
            qCWarning(core::lcFiles).noquote()
                << "inbox: cannot read" << QDir::toNativeSeparators(file.fileName())
                << "- left where it is";
            continue;
        }
        entry.file = name;
        entry.sender = meta.value(QStringLiteral("sender")).toString();
        entry.lines = qsizetype(meta.value(QStringLiteral("lines")).toDouble());
        entry.bytes = file.size() - metaBytes;
        entry.summary.player1 = meta.value(QStringLiteral("player1")).toString();
        entry.summary.player2 = meta.value(QStringLiteral("player2")).toString();
        entry.summary.innings = qsizetype(meta.value(QStringLiteral("innings")).toDouble());
        entry.summary.moreMatches = qsizetype(meta.value(QStringLiteral("moreMatches")).toDouble());
        entry.summary.hasMatch = meta.value(QStringLiteral("hasMatch")).toBool();
        found.push_back(std::move(entry));
    }
    // Oldest first, so that each goes to the top in turn.
    std::stable_sort(found.begin(), found.end(),
        [](const Entry& a, const Entry& b) { return a.received < b.received; });
    for (Entry& entry : found) {
        m_bytes += entry.bytes;
        m_entries.push_front(std::move(entry));
    }
    noteFullness();
    return int(found.size());
}

void Inbox::add(const core::FrameLines& lines, const QString& sender, const QDateTime& received)
{
    Entry entry;
    entry.received = received;
    entry.sender = sender;
    entry.bytes = lines.bytes().size();
    entry.lines = lines.count();
    entry.held = lines;
    ++m_pending;
    m_bytes += entry.bytes;
    noteFullness();
    const quint64 sequence = ++m_sequence;
    {
        const QMutexLocker lock(&m_queueMutex);
        m_queue.push_back(Queued { std::move(entry), sequence });
    }
    // On the inbox's own thread: the summaries' pass over the bytes and the writes with their
    // syncs keep the window's loop free, whatever the sheets' size. A store that finds the queue
    // emptied by the one before it has nothing to do.
    m_pool.start([this, folder = m_folder] { storeQueued(folder); });
}

void Inbox::storeQueued(const QString& folder)
{
    std::vector<Queued> batch;
    {
        const QMutexLocker lock(&m_queueMutex);
        batch.swap(m_queue);
    }
    if (batch.empty())
        return;
    std::vector<Stored> results(batch.size());
    std::vector<QString> names(batch.size());
    const QDir dir(folder);
    const bool folderMade = dir.mkpath(QStringLiteral("."));
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const Entry& entry = batch[i].entry;
        results[i].summary = SummarizeFrame(entry.held.bytes());
        if (!folderMade) {
            results[i].error = QCoreApplication::translate(
                "printserver::Inbox", "Impossible de créer le dossier \"%1\".")
                                   .arg(QDir::toNativeSeparators(folder));
            continue;
        }
        QString name = fileName(entry.received, batch[i].sequence);
        for (int again = 1; QFile::exists(dir.filePath(name)); ++again)
            name = fileName(entry.received, batch[i].sequence) + QString::number(again) + Suffix;
        names[i] = name;
    }
    const auto storeOne = [&](std::size_t i) {
        core::AtomicFile file(dir.filePath(names[i]));
        if (file.open() && file.write(metaLine(batch[i].entry, results[i].summary))
            && file.write(batch[i].entry.held.bytes())
            && file.commit(core::AtomicFile::FolderSync::ByCaller))
            results[i].file = names[i];
        else
            results[i].error = file.errorString();
    };
    if (folderMade) {
        // Sheets that arrived together are written and synced side by side, a few threads at a
        // time: their syncs join the same journal commits instead of queueing one after another.
        constexpr std::size_t together = 16;
        for (std::size_t first = 0; first < batch.size(); first += together) {
            const std::size_t last = std::min(batch.size(), first + together);
            std::vector<std::thread> others;
            for (std::size_t i = first + 1; i < last; ++i)
                others.emplace_back(storeOne, i);
            storeOne(first);
            for (std::thread& t : others)
                t.join();
        }
        // One folder sync makes every rename of the batch durable, before any sheet is listed.
        core::SyncFolder(folder);
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
        QMetaObject::invokeMethod(
            this,
            [this, entry = std::move(batch[i].entry), result = std::move(results[i])]() mutable {
                stored(std::move(entry), result);
            },
            Qt::QueuedConnection);
    }
}

void Inbox::stored(Entry entry, const Stored& result)
{
    --m_pending;
    entry.summary = result.summary;
    if (result.file.isEmpty()) {
        entry.storeError = result.error;
        m_storeFailed = true;
        qCWarning(core::lcFiles).noquote()
            << "inbox: the sheet received from" << entry.sender << "(" << entry.summary.text()
            << ") could not be stored, it is kept in memory:" << result.error;
    } else {
        entry.file = result.file;
        entry.held = core::FrameLines(); // on disk now: the memory goes back
    }
    m_entries.push_front(std::move(entry));
    Q_EMIT entryAdded(0);
    noteFullness();
}

core::FrameLines Inbox::lines(int row) const
{
    const Entry& entry = at(row);
    if (entry.file.isEmpty())
        return entry.held;
    QFile file(QDir(m_folder).filePath(entry.file));
    if (!file.open(QIODevice::ReadOnly))
        throw core::FileError::cannotOpen(file.fileName(), file.errorString());
    file.readLine(MaxMetaBytes);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw core::FileError::cannotOpen(file.fileName(), file.errorString());
    return core::FrameLines(std::move(bytes), entry.lines);
}

void Inbox::remove(int row)
{
    if (row < 0 || row >= size())
        return;
    const Entry& entry = at(row);
    if (!entry.file.isEmpty()) {
        QFile file(QDir(m_folder).filePath(entry.file));
        if (!file.remove())
            qCWarning(core::lcFiles).noquote()
                << "inbox: cannot remove" << QDir::toNativeSeparators(file.fileName()) << "-"
                << file.errorString();
    }
    m_bytes -= entry.bytes;
    // Room again, perhaps: the next sheet tries the disk again.
    m_storeFailed = false;
    m_entries.erase(m_entries.begin() + row);
    noteFullness();
}

void Inbox::waitForStores() { m_pool.waitForDone(); }

} // namespace printserver
