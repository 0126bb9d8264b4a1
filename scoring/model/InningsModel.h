#pragma once

#include "core/InningsTable.h"

#include <QAbstractTableModel>
#include <optional>
#include <vector>

namespace scoring {

// The innings table as the tools page grid shows it: "Reprise" (the 1-based inning number), Pts1,
// Pts2. Edits go through the table, so its after-change hook refreshes the statistics and saves.
//
// The table tells nobody but its hook what changed, so the model keeps a copy of the rows the
// views know and sync() works out the difference (one row written, appended or deleted, or a
// reset) after each change, copying only the rows that changed.
class InningsModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InningsModel)

public:
    enum Column { ColReprise, ColPts1, ColPts2, ColumnCount };
    static constexpr int InningNumberRole = Qt::UserRole; // the 1-based row number, every column

    explicit InningsModel(core::InningsTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Text that is not a 32-bit integer is refused (editRefused); an empty text makes the run null.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The last value changed through setData, so that a slip of the keyboard can be taken back.
    struct Edit
    {
        int row = 0;
        int column = ColPts1;
        std::optional<qint32> before, after;
    };
    const std::optional<Edit>& lastEdit() const { return m_lastEdit; }
    // Puts the cell back as it was before the last edit, through the table like any edit. False
    // (and nothing changed) when the cell no longer holds the edited value.
    bool undoLastEdit();

    // Brings the rows in step with the table and reports a move of its current row.
    void sync();
    // The grid's current row becomes the table's current row.
    void setCurrentRow(int row);

Q_SIGNALS:
    void currentRowMoved(int row); // the table's current row, -1 when it has none
    void editRefused(const QString& message);
    void editFailed(const QString& message); // the row is in the table, the hook raised this error
    void lastEditChanged();

private:
    bool isRow(const QModelIndex& index) const;
    bool post(int row, int column, const std::optional<qint32>& v);
    void forgetEdit();

    core::InningsTable& m_table;
    std::vector<core::InningsRow> m_rows;
    int m_current = -1;
    std::optional<Edit> m_lastEdit;
};

} // namespace scoring
