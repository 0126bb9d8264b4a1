/*
 * Lays out the season's player table on A4 pages and writes it out as a PDF. Ranked sorts the
 * players by general average, using core::AverageAbove in both directions, then by points, then by
 * name. render sets the page layout and works out how many rows fit on a page. On each page it
 * then draws the page number, the title, the period line, the key at the foot, the header row and
 * that page's slice of players. exportPdf renders into memory through render and only then writes
 * the file, throwing core::FileError when either step fails.
 */
#include "StatsReport.h"

#include "core/AtomicFile.h"
#include "core/Error.h"
#include "core/Stats.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace printserver {

namespace {

// A column of the printed table. Titles are marked with QT_TRANSLATE_NOOP and translated only when
// drawn, in the context "printserver::StatsReport".
struct Column
{
    const char* title;
    // The full slot. drawRow keeps 1 mm free on each side, so the text gets widthMm - 2 mm.
    qreal widthMm;
    Qt::Alignment alignment;
};

// 190 mm: the A4 width less the 10 mm margins of the other reports.
constexpr Column columns[] = {
    { QT_TRANSLATE_NOOP("printserver::StatsReport", "Joueur"), 52, Qt::AlignLeft },
    { QT_TRANSLATE_NOOP("printserver::StatsReport", "Matchs"), 14, Qt::AlignRight },
    { QT_TRANSLATE_NOOP("printserver::StatsReport", "G"), 10, Qt::AlignRight },
    { QT_TRANSLATE_NOOP("printserver::StatsReport", "N"), 10, Qt::AlignRight },
    { QT_TRANSLATE_NOOP("printserver::StatsReport", "P"), 10, Qt::AlignRight },
    { QT_TRANSLATE_NOOP("printserver::StatsReport", "Points"), 18, Qt::AlignRight },
    { QT_TRANSLATE_NOOP("printserver::StatsReport", "Reprises"), 18, Qt::AlignRight },
    { QT_TRANSLATE_NOOP("printserver::StatsReport", "Moyenne"), 18, Qt::AlignRight },
    { QT_TRANSLATE_NOOP("printserver::StatsReport", "Série"), 16, Qt::AlignRight },
    { QT_TRANSLATE_NOOP("printserver::StatsReport", "Meill. moy."), 24, Qt::AlignRight },
};
// Band heights in millimetres: one table row, the title band at the top, the period line under it,
// and the key band at the page's foot.
constexpr qreal rowMm = 7;
constexpr qreal titleMm = 12;
constexpr qreal periodMm = 7;
constexpr qreal keyMm = 8;

// One text per column, in the order of `columns`. drawRow takes each text's width and alignment
// from the column at the same index. A player with no best run gets an empty cell.
QStringList cells(const core::PlayerSeason& p, QChar point)
{
    return { p.name, QString::number(p.matches), QString::number(p.won), QString::number(p.drawn),
        QString::number(p.lost), QString::number(p.points), QString::number(p.innings),
        p.average(point), p.bestRun ? QString::number(*p.bestRun) : QString(),
        p.bestMatchAverage(point) };
}

// The date of a sheet's date and time ("01/02/2026 20:00" gives "01/02/2026").
QString dayOf(const QString& dateTime) { return dateTime.section(u' ', 0, 0); }

} // namespace

StatsReport::StatsReport(StatsHeading heading, QList<core::PlayerSeason> players)
    : m_heading(std::move(heading))
    , m_players(std::move(players))
{
}

QString StatsReport::periodLine() const
{
    // The day the table was made, in the locale's short date format.
    const QString made = QLocale().toString(m_heading.made, QLocale::ShortFormat);
    // Only firstDate is tested. Without it the line gives no range of matches.
    if (m_heading.firstDate.isEmpty())
        return QCoreApplication::translate("printserver::StatsReport", "Statistiques, le %1")
            .arg(made);
    return QCoreApplication::translate(
        "printserver::StatsReport", "Statistiques des matchs du %1 au %2, le %3")
        .arg(dayOf(m_heading.firstDate), dayOf(m_heading.lastDate), made);
}

QString StatsReport::keyLine()
{
    return QCoreApplication::translate("printserver::StatsReport",
        "G : gagnés, N : nuls, P : perdus, Série : meilleure série, Meill. moy. : meilleure "
        "moyenne d'un match");
}

QList<core::PlayerSeason> StatsReport::Ranked(QList<core::PlayerSeason> players)
{
    // Stable, so players equal on every key keep their given order.
    std::stable_sort(players.begin(), players.end(),
        [](const core::PlayerSeason& a, const core::PlayerSeason& b) {
            // Neither AverageAbove holding means the two averages tie, and more points decide.
            if (core::AverageAbove(a.points, a.innings, b.points, b.innings))
                return true;
            if (core::AverageAbove(b.points, b.innings, a.points, a.innings))
                return false;
            if (a.points != b.points)
                return a.points > b.points;
            return a.name.localeAwareCompare(b.name) < 0;
        });
    return players;
}

bool StatsReport::render(QPagedPaintDevice& device) const
{
    // Set before the painter begins, so the first page already has A4 and its 10 mm margins.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    QPainter p;
    if (!p.begin(&device))
        return false;
    const QRectF page = device.pageLayout().paintRectPixels(device.logicalDpiY());
    // Device pixels per millimetre; at 300 dpi that is about 11.81.
    const qreal mm = device.logicalDpiY() / 25.4;
    // The title, period and key bands are taken off, and one more row for the header. For A4 that
    // is 297 - 20 = 277 mm, then 277 - 12 - 7 - 8 - 7 = 243, and 243 / 7 gives 34 rows. The floor
    // of 1 keeps at least one player per page.
    const int rowsPerPage
        = std::max(1, int((page.height() / mm - titleMm - periodMm - keyMm - rowMm) / rowMm));
    const QChar point = core::RegionalDecimalPoint();
    const QString title = m_heading.title.isEmpty()
        ? QCoreApplication::translate("printserver::StatsReport", "Statistiques")
        : m_heading.title;
    const QString period = periodLine();
    const QString key = keyLine();

    QFont titleFont(QStringLiteral("Liberation Sans"), 16, QFont::Bold);
    QFont headFont(QStringLiteral("Liberation Sans"), 9, QFont::Bold);
    QFont bodyFont(QStringLiteral("Liberation Sans"), 9);
    // Ceiling division: 70 players at 34 rows make (70 + 33) / 34 = 3 pages. An empty list still
    // prints one page with the header alone.
    const int pages = std::max<int>(1, int((m_players.size() + rowsPerPage - 1) / rowsPerPage));
    for (int page_ = 0; page_ < pages; ++page_) {
        if (page_ > 0)
            device.newPage();
        const QString number
            = QCoreApplication::translate("printserver::ReportLayout", "page %1 / %2")
                  .arg(page_ + 1)
                  .arg(pages);
        p.setFont(bodyFont);
        // Measured in the body font the number is drawn in, plus a 2 mm gap. The title is elided
        // short of it.
        const qreal numberWidth = p.fontMetrics().horizontalAdvance(number) + 2 * mm;
        p.drawText(
            QRectF(0, 0, page.width(), titleMm * mm), Qt::AlignRight | Qt::AlignVCenter, number);
        p.drawText(QRectF(0, titleMm * mm, page.width(), periodMm * mm),
            Qt::AlignLeft | Qt::AlignVCenter,
            p.fontMetrics().elidedText(period, Qt::ElideRight, int(page.width())));
        // Word-wrapped inside the key band at the bottom of the page.
        p.drawText(QRectF(0, page.height() - keyMm * mm, page.width(), keyMm * mm),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, key);
        p.setFont(titleFont);
        p.drawText(QRectF(0, 0, page.width() - numberWidth, titleMm * mm),
            Qt::AlignLeft | Qt::AlignVCenter,
            p.fontMetrics().elidedText(title, Qt::ElideRight, int(page.width() - numberWidth)));

        // x walks across the column widths. Each text is elided to its box, and a rule under the
        // row spans the 190 mm table.
        const auto drawRow = [&](const QStringList& texts, qreal top) {
            qreal x = 0;
            for (qsizetype c = 0; c < texts.size(); ++c) {
                const QRectF box(x + mm, top, columns[c].widthMm * mm - 2 * mm, rowMm * mm);
                const QString text
                    = p.fontMetrics().elidedText(texts.at(c), Qt::ElideRight, int(box.width()));
                p.drawText(box, columns[c].alignment | Qt::AlignVCenter, text);
                x += columns[c].widthMm * mm;
            }
            p.drawLine(QPointF(0, top + rowMm * mm), QPointF(190 * mm, top + rowMm * mm));
        };
        // The header row sits just under the title and period bands. Each player row then moves
        // down one rowMm.
        qreal top = (titleMm + periodMm) * mm;
        QStringList head;
        for (const Column& c : columns)
            head << QCoreApplication::translate("printserver::StatsReport", c.title);
        p.setFont(headFont);
        drawRow(head, top);
        p.setFont(bodyFont);
        // This page's slice: players first up to last, with last clamped to the list's size on the
        // final page.
        const qsizetype first = qsizetype(page_) * rowsPerPage;
        const qsizetype last = std::min<qsizetype>(m_players.size(), first + rowsPerPage);
        for (qsizetype i = first; i < last; ++i) {
            top += rowMm * mm;
            drawRow(cells(m_players.at(i), point), top);
        }
    }
    // The painter's end result is what render reports.
    return p.end();
}

void StatsReport::exportPdf(const QString& path) const
{
    // Builds the FileError that names the target path with a reason.
    const auto fail
        = [&path](const QString& reason) { return core::FileError::cannotCreate(path, reason); };
    // Laid out in memory first, then replaced in one step: an existing PDF is never left
    // half-written.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("ScorvanePrn"));
        writer.setTitle(m_heading.title.isEmpty()
                ? QCoreApplication::translate("printserver::StatsReport", "Statistiques")
                : m_heading.title);
        if (!render(writer))
            throw fail(QCoreApplication::translate(
                "printserver::ScoreReport", "Le document PDF n'a pas pu être écrit."));
    }
    // An empty string means the file was written.
    const QString error = core::WriteFileAtomically(path, buffer.data());
    if (!error.isEmpty())
        throw fail(error);
}

} // namespace printserver
