#pragma once

#include "Heartbeat.h"

#include <QAbstractTableModel>

#include <vector>

namespace discovery {

// The tables a print server has heard from, with their liveness: present while heartbeats come,
// gone once goneAfterMs passes without one (and present again at the next). UI-free; time comes
// from core::clock(), and refresh() is what a timer calls to let the marks follow it.
class TableList final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TableList)

public:
    enum Column { ColName, ColAddress, ColState, ColumnCount };
    static constexpr int MaxTables = 64; // a flood of forged names cannot grow the list further
    static constexpr qint64 DefaultGoneAfterMs = qint64(HeartbeatIntervalMs) * MissedHeartbeats;

    struct Table
    {
        QString name;
        QString address;
        qint64 lastHeardMs = 0;
        bool present = true;
    };

    explicit TableList(QObject* parent = nullptr, qint64 goneAfterMs = DefaultGoneAfterMs);

    void heard(const QString& name, const QString& address);
    void refresh();
    const std::vector<Table>& tables() const { return m_tables; }
    int presentCount() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    void presenceChanged(const QString& name, const QString& address, bool present);

private:
    void setPresent(std::size_t row, bool present);

    qint64 m_goneAfterMs;
    std::vector<Table> m_tables;
};

} // namespace discovery
