#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <optional>

class QTimer;
class QUdpSocket;

namespace discovery {

// A table says it is there with one UDP datagram every HeartbeatIntervalMs to the print server's
// receive port number; the TCP sheet protocol on that port stays as it is. The print server
// takes a table for gone after MissedHeartbeats intervals without a word: the mDNS cache keeps a
// vanished table for minutes, so liveness never comes from it.
inline constexpr int HeartbeatIntervalMs = 2000;
inline constexpr int MissedHeartbeats = 3;
inline constexpr qsizetype MaxTableNameChars = 64;
inline constexpr qsizetype MaxHeartbeatBytes = 512; // larger datagrams are not ours

// "SCORVANE-TABLE 1\n" then the table's name in UTF-8 (cut to MaxTableNameChars).
QByteArray EncodeHeartbeat(const QString& tableName);
// The name a heartbeat carries, tidied for showing (no control characters, cut); nullopt for
// anything else that reaches the port.
std::optional<QString> DecodeHeartbeat(const QByteArray& datagram);

class HeartbeatSender final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HeartbeatSender)

public:
    explicit HeartbeatSender(QObject* parent = nullptr);
    ~HeartbeatSender() override;

    // The print server: an IPv4 address, or a name looked up at each beat. An empty host or a
    // port of 0 sends nothing.
    void setTarget(const QString& host, quint16 port);
    void setName(const QString& tableName) { m_name = tableName; }
    void start(); // a beat now, then every HeartbeatIntervalMs
    void stop();
    bool isActive() const;
    void beat();

private:
    void sendTo(const QHostAddress& address, quint16 port);

    QUdpSocket* m_socket;
    QTimer* m_timer;
    QString m_name;
    QString m_host;
    quint16 m_port = 0;
    int m_lookup = -1; // the name lookup under way, if any
};

class HeartbeatListener final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HeartbeatListener)

public:
    explicit HeartbeatListener(QObject* parent = nullptr);
    ~HeartbeatListener() override;

    bool listen(quint16 port); // every IPv4 address; false when the port is taken
    void stop();
    bool isListening() const;
    quint16 port() const;

Q_SIGNALS:
    void heard(const QString& tableName, const QString& address);

private:
    void read();

    QUdpSocket* m_socket;
};

} // namespace discovery
