#pragma once

#include "StatsReport.h"
#include "core/CsvExport.h"
#include "core/SeasonStats.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>
#include <functional>

class QTableView;

namespace printserver {

// The season's players as a table, sorted by any column (numbers and averages by value).
class SeasonModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        Name,
        Matches,
        Won,
        Drawn,
        Lost,
        Points,
        Innings,
        Average,
        BestRun,
        BestMatchAverage,
        ColumnCount
    };

    explicit SeasonModel(QList<core::PlayerSeason> players, QObject* parent = nullptr);

    const QList<core::PlayerSeason>& players() const { return m_players; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QList<core::PlayerSeason> m_players;
};

// "Statistiques": every player of the matches loaded, with exports of the ranking (PDF, printer)
// and of the matches themselves (CSV).
class TStatsFrm final : public QDialog
{
    Q_OBJECT

public:
    // Every match of the source, a match at a time, as often as asked: the statistics and each
    // export read it again rather than keep the matches' texts.
    using MatchSource = std::function<void(const core::MatchVisitor&)>;
    // Throws std::bad_alloc when even the season's figures do not fit.
    TStatsFrm(MatchSource source, QString clubTitle, QWidget* parent = nullptr);
    TStatsFrm(QList<core::SheetMatch> matches, QWidget* parent = nullptr);

    SeasonModel* model() const { return m_model; }

    void exportCsv(const QString& path, core::CsvRows rows, QChar separator) const; // throws
    void exportPdf(const QString& path) const; // throws
    void btnCsvClick();
    void btnPdfClick();
    void btnPrintClick();

private:
    int defaultWidth() const;
    void showError(const QString& message);

    StatsReport report() const;
    // The source's matches once each.
    void forEachUniqueMatch(const core::MatchVisitor& visit) const;

    MatchSource m_source;
    QString m_clubTitle;
    QString m_firstDate, m_lastDate;
    SeasonModel* m_model = nullptr;
    QTableView* gridStats = nullptr;
};

} // namespace printserver
