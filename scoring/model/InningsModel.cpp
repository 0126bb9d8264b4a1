/*
 * Shows a core::InningsTable as a three-column Qt table model and sends every cell edit back
 * through the table. The model holds its own copy of the rows and of the current row; after each
 * write, post() calls sync(), which compares that copy with the table and emits the narrowest
 * notice that fits: a changed range, one appended row, one removed row, or a reset. setData
 * records the last changed value so that undoLastEdit can write the old one back along the same
 * path; a removal or reset forgets it.
 */
#include "InningsModel.h"

#include "core/Convert.h"
#include "core/Error.h"

#include <algorithm>

namespace scoring {

InningsModel::InningsModel(core::InningsTable& table, QObject* parent)
    : QAbstractTableModel(parent)
    , m_table(table)
    , m_rows(table.rows())
    , m_current(table.currentRow())
{
}

bool InningsModel::isRow(const QModelIndex& index) const
{
    // Refuses indexes from another model and rows beyond the copy the views know.
    return index.isValid() && index.model() == this && index.row() < int(m_rows.size())
        && index.column() < ColumnCount;
}

int InningsModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int InningsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant InningsModel::data(const QModelIndex& index, int role) const
{
    if (!isRow(index))
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role == InningNumberRole)
        return index.row() + 1;
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // The inning number is the row's position, bound to no value: the grid's delegate draws it
    // from InningNumberRole, so that a removed row does not look like changed data.
    if (index.column() == ColReprise)
        return {};
    const core::InningsRow& r = m_rows[std::size_t(index.row())];
    // Only ColPts1 or ColPts2 can reach here, since ColReprise returned above.
    const std::optional<qint32>& v = index.column() == ColPts1 ? r.Pts1 : r.Pts2;
    // Text in both roles: the editor is then a line edit, where emptying the cell means null.
    return v ? QString::number(*v) : QString();
}

QVariant InningsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Row headers are 1-based: section 0 shows 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (section) {
    case ColReprise:
        return tr("Reprise");
    case ColPts1:
        return tr("Pts1");
    case ColPts2:
        return tr("Pts2");
    default:
        return {};
    }
}

Qt::ItemFlags InningsModel::flags(const QModelIndex& index) const
{
    if (!isRow(index))
        return Qt::NoItemFlags;
    const Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    return index.column() == ColReprise ? f : f | Qt::ItemIsEditable;
}

bool InningsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !isRow(index) || index.column() == ColReprise)
        return false;
    // A trimmed empty text stores null; any other text must parse, or editRefused is emitted and
    // the table stays untouched.
    const QString text = value.toString().trimmed();
    std::optional<qint32> v;
    if (!text.isEmpty()) {
        v = core::ParseDecimalInt(text);
        if (!v) {
            Q_EMIT editRefused(core::ConvertError::notAnInteger(text).message());
            return false;
        }
    }

    // The old value is read from the table itself, and an edit is recorded only when the value
    // changes, so retyping the same number keeps the earlier undo.
    const core::InningsRow& old = m_table.row(index.row());
    const std::optional<qint32> before = index.column() == ColPts1 ? old.Pts1 : old.Pts2;
    if (before != v) {
        m_lastEdit = Edit { index.row(), index.column(), before, v };
        Q_EMIT lastEditChanged();
    }
    return post(index.row(), index.column(), v);
}

bool InningsModel::post(int row, int column, const std::optional<qint32>& v)
{
    // The row is made current first because postCurrent writes the current row; the copied row has
    // only the one field replaced.
    m_table.setCurrentRow(row);
    core::InningsRow r = m_table.row(row);
    (column == ColPts1 ? r.Pts1 : r.Pts2) = v;
    try {
        m_table.postCurrent(r);
    } catch (const core::Error& e) {
        // The value is in the table (only saving failed): show it, then report.
        sync();
        Q_EMIT editFailed(e.message());
        // Still true: the value did reach the table, so the view keeps it.
        return true;
    }
    sync();
    return true;
}

bool InningsModel::undoLastEdit()
{
    if (!m_lastEdit)
        return false;
    const Edit e = *m_lastEdit;
    // Undo only when the row still exists and the cell still holds the edited value: after 5
    // became 7 and then 9, undo refuses and forgets.
    const bool still = e.row < m_table.rowCount()
        && (e.column == ColPts1 ? m_table.row(e.row).Pts1 : m_table.row(e.row).Pts2) == e.after;
    forgetEdit();
    if (!still)
        return false;
    post(e.row, e.column, e.before);
    return true;
}

void InningsModel::forgetEdit()
{
    if (!m_lastEdit)
        return;
    m_lastEdit.reset();
    Q_EMIT lastEditChanged();
}

void InningsModel::sync()
{
    const std::vector<core::InningsRow>& now = m_table.rows();
    const std::size_t oldSize = m_rows.size(), newSize = now.size();
    bool moved = false;

    // Same size: the first and last differing rows bound the span copied and announced in one
    // dataChanged, so rows 2 and 4 of 6 changed copy rows 2 to 4. The backward search always
    // stops, since row first differs.
    if (newSize == oldSize) {
        const auto differs = [&](std::size_t i) { return m_rows[i] != now[i]; };
        std::size_t first = 0;
        while (first < newSize && !differs(first))
            ++first;
        if (first < newSize) {
            std::size_t last = newSize - 1;
            while (!differs(last))
                --last;
            std::copy(now.begin() + qsizetype(first), now.begin() + qsizetype(last) + 1,
                m_rows.begin() + qsizetype(first));
            Q_EMIT dataChanged(index(int(first), 0), index(int(last), ColumnCount - 1));
        }
    } else if (newSize == oldSize + 1 && std::equal(m_rows.begin(), m_rows.end(), now.begin())) {
        beginInsertRows({}, int(oldSize), int(oldSize));
        m_rows.push_back(now.back());
        endInsertRows();
        moved = true;
    } else {
        // One row removed: the first place where the copies part, provided the rest then matches.
        std::size_t at = 0;
        // at is the first mismatch, or newSize when the last row was removed; the rows after it
        // must then match the old ones shifted by one.
        if (newSize + 1 == oldSize) {
            at = std::size_t(
                std::mismatch(now.begin(), now.end(), m_rows.begin()).first - now.begin());
        }
        if (newSize + 1 == oldSize
            && std::equal(
                now.begin() + qsizetype(at), now.end(), m_rows.begin() + qsizetype(at) + 1)) {
            forgetEdit(); // the rows after it have moved
            beginRemoveRows({}, int(at), int(at));
            m_rows.erase(m_rows.begin() + qsizetype(at));
            endRemoveRows();
        } else {
            forgetEdit();
            beginResetModel();
            m_rows = now;
            endResetModel();
        }
        moved = true;
    }

    // moved forces the signal after any insert, removal or reset, even when the index number is
    // unchanged.
    if (moved || m_current != m_table.currentRow()) {
        m_current = m_table.currentRow();
        Q_EMIT currentRowMoved(m_current);
    }
}

void InningsModel::setCurrentRow(int row)
{
    // Rows outside the copy are ignored, and m_current is updated here without a signal, so the
    // next sync does not report this move.
    if (row < 0 || row >= int(m_rows.size()))
        return;
    m_table.setCurrentRow(row);
    m_current = m_table.currentRow();
}

} // namespace scoring
