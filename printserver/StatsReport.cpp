#include "StatsReport.h"

#include "core/AtomicFile.h"
#include "core/Error.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace printserver {

namespace {

struct Column
{
    const char* title;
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
constexpr qreal rowMm = 7;
constexpr qreal titleMm = 16;

QStringList cells(const core::PlayerSeason& p)
{
    return { p.name, QString::number(p.matches), QString::number(p.won), QString::number(p.drawn),
        QString::number(p.lost), QString::number(p.points), QString::number(p.innings),
        p.average(u','), p.bestRun ? QString::number(*p.bestRun) : QString(),
        p.bestMatchAverage(u',') };
}

} // namespace

StatsReport::StatsReport(QString title, QList<core::PlayerSeason> players)
    : m_title(std::move(title))
    , m_players(std::move(players))
{
}

QList<core::PlayerSeason> StatsReport::Ranked(QList<core::PlayerSeason> players)
{
    std::stable_sort(players.begin(), players.end(),
        [](const core::PlayerSeason& a, const core::PlayerSeason& b) {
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
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    QPainter p;
    if (!p.begin(&device))
        return false;
    const QRectF page = device.pageLayout().paintRectPixels(device.logicalDpiY());
    const qreal mm = device.logicalDpiY() / 25.4;
    const int rowsPerPage = std::max(1, int((page.height() / mm - titleMm - rowMm) / rowMm));

    QFont titleFont(QStringLiteral("Liberation Sans"), 16, QFont::Bold);
    QFont headFont(QStringLiteral("Liberation Sans"), 9, QFont::Bold);
    QFont bodyFont(QStringLiteral("Liberation Sans"), 9);
    const int pages = std::max<int>(1, int((m_players.size() + rowsPerPage - 1) / rowsPerPage));
    for (int page_ = 0; page_ < pages; ++page_) {
        if (page_ > 0)
            device.newPage();
        p.setFont(titleFont);
        p.drawText(
            QRectF(0, 0, page.width(), titleMm * mm), Qt::AlignLeft | Qt::AlignVCenter, m_title);
        p.setFont(bodyFont);
        p.drawText(QRectF(0, 0, page.width(), titleMm * mm), Qt::AlignRight | Qt::AlignVCenter,
            QCoreApplication::translate("printserver::ReportLayout", "page %1 / %2")
                .arg(page_ + 1)
                .arg(pages));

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
        qreal top = titleMm * mm;
        QStringList head;
        for (const Column& c : columns)
            head << QCoreApplication::translate("printserver::StatsReport", c.title);
        p.setFont(headFont);
        drawRow(head, top);
        p.setFont(bodyFont);
        const qsizetype first = qsizetype(page_) * rowsPerPage;
        const qsizetype last = std::min<qsizetype>(m_players.size(), first + rowsPerPage);
        for (qsizetype i = first; i < last; ++i) {
            top += rowMm * mm;
            drawRow(cells(m_players.at(i)), top);
        }
    }
    return p.end();
}

void StatsReport::exportPdf(const QString& path) const
{
    const auto fail
        = [&path](const QString& reason) { return core::FileError::cannotCreate(path, reason); };
    // Laid out in memory first, then replaced in one step: an existing PDF is never left
    // half-written.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("ScorvanePrn"));
        writer.setTitle(m_title);
        if (!render(writer))
            throw fail(QCoreApplication::translate(
                "printserver::ScoreReport", "Le document PDF n'a pas pu être écrit."));
    }
    const QString error = core::WriteFileAtomically(path, buffer.data());
    if (!error.isEmpty())
        throw fail(error);
}

} // namespace printserver
