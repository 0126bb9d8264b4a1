/*
 * Writes matches as CSV into a `QIODevice`. The constructor writes the byte-order mark and the
 * column titles. Each `add` appends one row per match, or one row per inning with running totals,
 * as UTF-8 bytes to `m_pending`. `flushIfFull` hands the bytes to the device once 64 KiB are
 * gathered. `finish` must come last: it writes the remainder and reports whether any write failed,
 * and the first failure stops all later writes. `MatchesToCsv` runs the same writer into an
 * in-memory buffer.
 */
#include "CsvExport.h"

#include "SeasonStats.h"
#include "Stats.h"

#include <QBuffer>
#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace core {

namespace {

constexpr qsizetype FlushAbove = 64 * 1024; // characters gathered before a write

QString number(const std::optional<qint32>& v) { return v ? QString::number(*v) : QString(); }

// No innings gives an empty field, so no division by zero.
QString average(const MatchSide& side, QChar decimal)
{
    return side.innings > 0 ? FormatAverage(side.points, side.innings, decimal) : QString();
}

QString winnerText(const SheetMatch& header, MatchOutcome outcome)
{
    switch (outcome) {
    case MatchOutcome::Player1:
        return header.Player1Name;
    case MatchOutcome::Player2:
        return header.Player2Name;
    case MatchOutcome::Draw:
        return QCoreApplication::translate("core::CsvExport", "Match nul");
    case MatchOutcome::Undecided:
        break;
    }
    return QString();
}

// No rules, or a distance of 0 or less, gives an empty field.
QString distanceText(const SheetMatch& header, int player)
{
    if (!header.Rules)
        return QString();
    const qint32 d = player == 1 ? header.Rules->Distance1 : header.Rules->Distance2;
    return d > 0 ? QString::number(d) : QString();
}

} // namespace

// With ';' as separator, `a;"b"` becomes `"a;""b"""`; "abc" is returned as it is.
QString CsvField(const QString& text, QChar separator)
{
    const bool quote = text.contains(separator) || text.contains(u'"') || text.contains(u'\r')
        || text.contains(u'\n');
    if (!quote)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

// "=SUM(A1)" becomes "'=SUM(A1)" and "-5" becomes "'-5". The quoted form may then be wrapped
// further by `CsvField`.
QString CsvTextField(const QString& text, QChar separator)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!text.isEmpty() && formulaStarts.contains(text.front()))
        return CsvField(u'\'' + text, separator);
    return CsvField(text, separator);
}

// The decimal mark is '.' for a ',' separator and ',' for any other, so an average never holds the
// separator. The extra 1024 bytes of room let the row that crosses the threshold fit without a
// reallocation in most cases.
CsvWriter::CsvWriter(QIODevice& out, CsvRows rows, QChar separator)
    : m_out(out)
    , m_rows(rows)
    , m_separator(separator)
    , m_decimal(separator == u',' ? u'.' : u',')
    , m_separatorUtf8(QString(separator).toUtf8())
{
    m_pending.reserve(FlushAbove + 1024);
    write(QByteArrayLiteral("\xEF\xBB\xBF"));
    if (rows == CsvRows::PerMatch) {
        record({ QStringLiteral("Date"), QStringLiteral("Joueur 1"), QStringLiteral("Joueur 2"),
            QStringLiteral("Points 1"), QStringLiteral("Points 2"), QStringLiteral("Reprises 1"),
            QStringLiteral("Reprises 2"), QStringLiteral("Moyenne 1"), QStringLiteral("Moyenne 2"),
            QStringLiteral("Meilleure série 1"), QStringLiteral("Meilleure série 2"),
            QStringLiteral("Vainqueur"), QStringLiteral("Discipline"), QStringLiteral("Distance 1"),
            QStringLiteral("Distance 2") });
    } else {
        record({ QStringLiteral("Date"), QStringLiteral("Joueur 1"), QStringLiteral("Joueur 2"),
            QStringLiteral("Reprise"), QStringLiteral("Points 1"), QStringLiteral("Points 2"),
            QStringLiteral("Total 1"), QStringLiteral("Total 2") });
    }
}

// Fields are joined as given: callers pass numbers or texts already made fields by `CsvField` or
// `CsvTextField`.
void CsvWriter::record(const QStringList& fields)
{
    m_pending += fields.join(m_separator).toUtf8();
    m_pending += "\r\n";
}

void CsvWriter::flushIfFull()
{
    if (m_pending.size() < FlushAbove)
        return;
    write(m_pending);
    m_pending.resize(0); // the room is kept for the next block
}

// Once a write has failed, every later write is dropped, and empty writes are skipped.
void CsvWriter::write(const QByteArray& bytes)
{
    if (m_failed || bytes.isEmpty())
        return;
    if (m_out.write(bytes) == bytes.size())
        return;
    // Read right after the failing write, before another call can change `errno`. A fresh
    // `QBuffer`'s error text is the toolkit's default one, used to spot a device that gave no
    // reason.
    const int systemError = errno; // of the write that failed
    m_failed = true;
    m_error = m_out.errorString();
    // A full disk can leave the device with Qt's "Unknown error" only: the system says why.
    if (systemError != 0 && (m_error.isEmpty() || m_error == QBuffer().errorString()))
        m_error = qt_error_string(systemError);
}

void CsvWriter::add(const SheetMatch& header, const SheetIndex::RunNumbers& runs)
{
    const QString date = CsvTextField(header.MatchDate, m_separator);
    const QString name1 = CsvTextField(header.Player1Name, m_separator);
    const QString name2 = CsvTextField(header.Player2Name, m_separator);
    if (m_rows == CsvRows::PerMatch) {
        const MatchSummary s = SummarizeRuns(runs);
        record({ date, name1, name2, QString::number(s.side1.points),
            QString::number(s.side2.points), QString::number(s.side1.innings),
            QString::number(s.side2.innings), average(s.side1, m_decimal),
            average(s.side2, m_decimal), number(s.side1.bestRun), number(s.side2.bestRun),
            CsvTextField(
                s.played() ? winnerText(header, OutcomeOf(header, s)) : QString(), m_separator),
            CsvTextField(header.Rules ? header.Rules->Discipline : QString(), m_separator),
            distanceText(header, 1), distanceText(header, 2) });
        flushIfFull();
        return;
    }
    // The innings the report prints, so that the two never disagree.
    const qsizetype n = InningsShown(runs);
    // The three fields every row of the match starts with, joined once; the numbers are appended
    // straight after them, without a text of their own.
    const QByteArray start
        = (date + m_separator + name1 + m_separator + name2 + m_separator).toUtf8();
    const QByteArray& separator = m_separatorUtf8;
    // Each row is written straight into the room made for the longest one it can be.
    const qsizetype rowRoom = start.size() + 5 * (20 + separator.size()) + 2;
    char* p = nullptr;
    const auto put = [&p](const QByteArray& bytes) {
        std::memcpy(p, bytes.constData(), size_t(bytes.size()));
        p += bytes.size();
    };
    // Only ever given non-negative values. Digits are filled from the end: 305 puts '5', '0', '3'
    // at `digits[19]`, `[18]`, `[17]`, and "305" is copied out.
    const auto number = [&p](qint64 v) {
        char digits[20];
        int length = 0;
        do {
            digits[sizeof digits - 1 - length++] = char('0' + v % 10);
            v /= 10;
        } while (v > 0);
        std::memcpy(p, digits + sizeof digits - length, size_t(length));
        p += length;
    };
    qint64 total1 = 0, total2 = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const qint32 r1 = runs.Runs1[std::size_t(i)], r2 = runs.Runs2[std::size_t(i)];
        // A negative run is an inning without a value: an empty field that adds 0. Runs1 {3, -1,
        // 4} gives points 3, empty, 4 and totals 3, 3, 7.
        total1 += qMax(r1, 0);
        total2 += qMax(r2, 0);
        const qsizetype used = m_pending.size();
        // Grows the buffer by the largest possible row, writes into it, then shrinks it to the
        // bytes actually used.
        m_pending.resize(used + rowRoom);
        p = m_pending.data() + used;
        put(start);
        number(i + 1);
        put(separator);
        if (r1 >= 0)
            number(r1);
        put(separator);
        if (r2 >= 0)
            number(r2);
        put(separator);
        number(total1);
        put(separator);
        number(total2);
        *p++ = '\r';
        *p++ = '\n';
        m_pending.resize(p - m_pending.constData());
        flushIfFull(); // a match of a million innings is written as it goes too
    }
}

bool CsvWriter::finish()
{
    write(m_pending);
    m_pending.clear();
    return !m_failed;
}

// `ForEachMatch` hands each match's header and runs to `add`, and the whole export is kept in
// memory.
QByteArray MatchesToCsv(const QList<SheetMatch>& matches, CsvRows rows, QChar separator)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CsvWriter csv(buffer, rows, separator);
    ForEachMatch(matches, [&](const SheetMatch& header, const SheetIndex::RunNumbers& runs) {
        csv.add(header, runs);
    });
    csv.finish();
    return buffer.data();
}

} // namespace core
