/*
 * Builds the season statistics dialog: a table of per-player season totals with CSV, PDF and print
 * exports. The constructor replays every match from a match source, through a fresh duplicate
 * filter, into a season builder. It then hands the players to SeasonModel, which keeps them ranked
 * and re-sorts them in place when a header is clicked. The CSV export replays the source again,
 * while the PDF and the print both render a report of the model's players in their current order.
 */
#include "StatsFrm.h"

#include "MessageBox.h"
#include "StatsReport.h"
#include "core/AtomicFile.h"
#include "core/Clock.h"
#include "core/DataFolder.h"
#include "core/Error.h"
#include "core/Stats.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace printserver {

namespace {

// Orders two players by one column; ties keep the ranking order (stable sort).
bool less(const core::PlayerSeason& a, const core::PlayerSeason& b, int column)
{
    // Every branch compares a to b; a column with no branch (or out of range) returns false, which
    // leaves the stable sort order unchanged.
    switch (column) {
    case SeasonModel::Name:
        return a.name.localeAwareCompare(b.name) < 0;
    case SeasonModel::Matches:
        return a.matches < b.matches;
    case SeasonModel::Won:
        return a.won < b.won;
    case SeasonModel::Drawn:
        return a.drawn < b.drawn;
    case SeasonModel::Lost:
        return a.lost < b.lost;
    case SeasonModel::Points:
        return a.points < b.points;
    case SeasonModel::Innings:
        return a.innings < b.innings;
    case SeasonModel::Average:
        // The arguments are given b first, so a sorts before b when b's average is above a's,
        // ascending by average with no division done here.
        return core::AverageAbove(b.points, b.innings, a.points, a.innings);
    case SeasonModel::BestRun:
        // A player with no best run counts as -1, so he sorts below a player whose best run is 0.
        return a.bestRun.value_or(-1) < b.bestRun.value_or(-1);
    case SeasonModel::BestMatchAverage:
        return core::AverageAbove(
            b.bestMatchPoints, b.bestMatchInnings, a.bestMatchPoints, a.bestMatchInnings);
    default:
        return false;
    }
}

} // namespace

// The players start in ranking order; sort() later keeps that order among ties because it is
// stable.
SeasonModel::SeasonModel(QList<core::PlayerSeason> players, QObject* parent)
    : QAbstractTableModel(parent)
    , m_players(StatsReport::Ranked(std::move(players)))
{
}

int SeasonModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_players.size());
}

int SeasonModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SeasonModel::data(const QModelIndex& index, int role) const
{
    // Guards against an index from a model state older than the current player list.
    if (!index.isValid() || index.row() >= m_players.size())
        return {};
    // The name is left-aligned and every number is right-aligned, all centred vertically.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            (index.column() == Name ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const core::PlayerSeason& p = m_players.at(index.row());
    switch (index.column()) {
    case Name:
        return p.name;
    case Matches:
        return p.matches;
    case Won:
        return p.won;
    case Drawn:
        return p.drawn;
    case Lost:
        return p.lost;
    case Points:
        return QString::number(p.points);
    case Innings:
        return QString::number(p.innings);
    case Average:
        return p.average(core::RegionalDecimalPoint());
    case BestRun:
        return p.bestRun ? QString::number(*p.bestRun) : QString();
    case BestMatchAverage:
        return p.bestMatchAverage(core::RegionalDecimalPoint());
    default:
        return {};
    }
}

QVariant SeasonModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Marked for translation but kept untranslated here; tr() is applied per request, so the
    // headings follow the current language.
    static const char* const titles[ColumnCount] = { QT_TR_NOOP("Joueur"), QT_TR_NOOP("Matchs"),
        QT_TR_NOOP("Gagnés"), QT_TR_NOOP("Nuls"), QT_TR_NOOP("Perdus"), QT_TR_NOOP("Points"),
        QT_TR_NOOP("Reprises"), QT_TR_NOOP("Moyenne"), QT_TR_NOOP("Meilleure série"),
        QT_TR_NOOP("Meilleure moyenne") };
    return section >= 0 && section < ColumnCount ? tr(titles[section]) : QVariant();
}

void SeasonModel::sort(int column, Qt::SortOrder order)
{
    // The hints let attached views keep their selection across the row moves, since no rows are
    // added or removed.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::stable_sort(m_players.begin(), m_players.end(),
        [column, order](const core::PlayerSeason& a, const core::PlayerSeason& b) {
            // Descending swaps the arguments rather than reversing the result, so equal players
            // still keep their previous relative order.
            return order == Qt::AscendingOrder ? less(a, b, column) : less(b, a, column);
        });
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// The list is moved into the lambda, which replays it through ForEachMatch each time the source is
// called, and passes no club title.
TStatsFrm::TStatsFrm(QList<core::SheetMatch> matches, QWidget* parent)
    : TStatsFrm([matches = std::move(matches)](
                    const core::MatchVisitor& visit) { core::ForEachMatch(matches, visit); },
        QString(), parent)
{
}

void TStatsFrm::forEachUniqueMatch(const core::MatchVisitor& visit) const
{
    // A fresh filter on each call: each pass (building the season, writing a CSV) drops duplicate
    // matches on its own, and visit only receives the matches firstTime reports as new.
    core::UniqueMatchFilter unique;
    m_source([&](const core::SheetMatch& header, const core::SheetIndex::RunNumbers& runs) {
        if (unique.firstTime(header, runs))
            visit(header, runs);
    });
}

TStatsFrm::TStatsFrm(MatchSource source, QString clubTitle, QWidget* parent)
    : QDialog(parent)
    , m_source(std::move(source))
    , m_clubTitle(std::move(clubTitle))
{
    setObjectName(QStringLiteral("StatsFrm"));
    setWindowTitle(tr("Statistiques"));
    // The season is built once, here; later exports do not change the table or its date range.
    core::SeasonBuilder season;
    forEachUniqueMatch([&](const core::SheetMatch& header,
                           const core::SheetIndex::RunNumbers& runs) { season.add(header, runs); });
    // The first and last dates are kept for the report heading.
    m_firstDate = season.firstDate();
    m_lastDate = season.lastDate();
    m_model = new SeasonModel(season.players(), this);

    gridStats = new QTableView(this);
    gridStats->setObjectName(QStringLiteral("gridStats"));
    gridStats->setModel(m_model);
    // Opens on the ranking: best average first, ties in ranking order.
    gridStats->horizontalHeader()->setSortIndicator(SeasonModel::Average, Qt::DescendingOrder);
    // Enabling sorting sorts at once by the indicator set just above, so the table opens ranked by
    // average, best first.
    gridStats->setSortingEnabled(true);
    gridStats->horizontalHeader()->setSortIndicatorShown(true);
    gridStats->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    gridStats->horizontalHeader()->setStretchLastSection(true);
    gridStats->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridStats->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridStats->setAccessibleName(tr("Statistiques des joueurs"));
    // Tab leaves the table for the buttons; the arrows move from cell to cell.
    gridStats->setTabKeyNavigation(false);

    auto* buttons = new QHBoxLayout;
    // Each button's text is translated from its untranslated source, and its click is wired to a
    // member handler.
    const auto button = [&](const char* name, const char* text, void (TStatsFrm::*handler)()) {
        auto* b = new QPushButton(tr(text), this);
        b->setObjectName(QString::fromUtf8(name));
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
    };
    button("btnCsv", QT_TR_NOOP("Exporter CSV..."), &TStatsFrm::btnCsvClick);
    button("btnPdf", QT_TR_NOOP("Exporter PDF..."), &TStatsFrm::btnPdfClick);
    button("btnPrint", QT_TR_NOOP("Imprimer..."), &TStatsFrm::btnPrintClick);
    buttons->addStretch();
    auto* close = new QPushButton(tr("Fermer"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gridStats);
    layout->addLayout(buttons);
    // The width comes from defaultWidth(), so the table must already hold its model and the layout
    // must exist before this call.
    resize(defaultWidth(), 480);
}

int TStatsFrm::defaultWidth() const
{
    // Every column whole, in whatever language its headings are: well within the smallest screen
    // the program supports (1280 pixels wide).
    const QAbstractItemView* view = gridStats; // where the column's size hint is public
    // For each column, the wider of its cell contents and its heading is summed.
    int columns = 0;
    for (int c = 0; c < m_model->columnCount(); ++c)
        columns += std::max(
            view->sizeHintForColumn(c), gridStats->horizontalHeader()->sectionSizeHint(c));
    const QMargins margins = layout()->contentsMargins();
    const int needed = columns + gridStats->verticalHeader()->sizeHint().width()
        + 2 * gridStats->frameWidth() + gridStats->verticalScrollBar()->sizeHint().width()
        + margins.left() + margins.right();
    // The width never goes below 900; for example, if the columns and chrome need 760 pixels, the
    // dialog opens 900 wide.
    return std::max(900, needed);
}

void TStatsFrm::exportCsv(const QString& path, core::CsvRows rows, QChar separator) const
{
    // Written as the matches are read, into the file's temporary copy.
    core::AtomicFile file(path);
    // Nothing is written to path itself until commit; a failure leaves any existing file
    // untouched.
    if (!file.open())
        throw core::FileError::cannotCreate(path, file.errorString());
    core::CsvWriter csv(file.device(), rows, separator);
    forEachUniqueMatch(
        [&](const core::SheetMatch& header, const core::SheetIndex::RunNumbers& runs) {
            // Once the writer has failed, the remaining matches are still visited but no longer
            // written; the failure surfaces from finish().
            if (!csv.failed())
                csv.add(header, runs);
        });
    if (!csv.finish()) // the temporary copy is dropped, the old file stays
        throw core::FileError::cannotCreate(path, csv.errorString());
    // The temporary copy replaces the file only after every row was written.
    if (!file.commit())
        throw core::FileError::cannotCreate(path, file.errorString());
}

StatsReport TStatsFrm::report() const
{
    // Uses the model's players in their current on-screen order, and today's local date from the
    // program clock.
    return StatsReport(
        StatsHeading { m_clubTitle, m_firstDate, m_lastDate, core::clock().localNow().date() },
        m_model->players());
}

void TStatsFrm::exportPdf(const QString& path) const { report().exportPdf(path); }

void TStatsFrm::btnCsvClick()
{
    QDialog choice(this);
    choice.setObjectName(QStringLiteral("CsvChoiceFrm"));
    choice.setWindowTitle(tr("Exporter CSV"));
    auto* rows = new QComboBox(&choice);
    rows->setObjectName(QStringLiteral("cbRows"));
    rows->addItems({ tr("Une ligne par match"), tr("Une ligne par reprise") });
    auto* separator = new QComboBox(&choice);
    separator->setObjectName(QStringLiteral("cbSeparator"));
    // Both choices are one character, so at(0) below always takes the whole separator.
    separator->addItems({ QStringLiteral(";"), QStringLiteral(",") });
    auto* form = new QFormLayout(&choice);
    form->addRow(tr("Lignes"), rows);
    form->addRow(tr("Séparateur"), separator);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &choice);
    connect(box, &QDialogButtonBox::accepted, &choice, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, &choice, &QDialog::reject);
    form->addRow(box);
    if (choice.exec() != QDialog::Accepted)
        return;
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Exporter CSV"), core::DataFolder(), QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    try {
        // Index 0 is the first item, one line per match; any other choice writes one line per
        // inning.
        exportCsv(path,
            rows->currentIndex() == 0 ? core::CsvRows::PerMatch : core::CsvRows::PerInning,
            separator->currentText().at(0));
    } catch (const core::Error& e) {
        showError(e.message());
    } catch (const std::bad_alloc&) {
        // Only the CSV path catches bad_alloc, since it writes every match (or inning) of the
        // source.
        showError(OutOfMemoryText());
    }
}

void TStatsFrm::btnPdfClick()
{
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Exporter PDF"), core::DataFolder(), QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    try {
        exportPdf(path);
    } catch (const core::Error& e) {
        showError(e.message());
    }
}

void TStatsFrm::btnPrintClick()
{
    // Checked before opening the print dialog, so that with no printer installed the user gets a
    // message instead of an empty dialog.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        showError(NoPrinterText());
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A false return means the printing did not start, and the user is told.
    if (!report().render(printer))
        showError(PrintNotStartedText());
}

void TStatsFrm::showError(const QString& message) { ShowErrorBox(this, message); }

} // namespace printserver
