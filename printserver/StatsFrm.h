#pragma once

#include "core/CsvExport.h"
#include "core/SeasonStats.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>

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

    QList<core::SheetMatch> m_matches;
    SeasonModel* m_model = nullptr;
    QTableView* gridStats = nullptr;
};

} // namespace printserver
