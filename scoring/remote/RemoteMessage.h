#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace scoring {

// What a phone asks the table to do; the names are the page's data-action attributes.
enum class RemoteAction { Plus, Minus, Validate, Clock, Undo, Extension };

QByteArray actionName(RemoteAction action);
std::optional<RemoteAction> actionFromName(QByteArrayView name);

// One message of a phone over the remote's WebSocket, decoded from its JSON text:
//   {"type":"pair","code":"123456"}       pairing with the code the table shows
//   {"type":"hello","token":"<64 hex>"}   a phone paired before comes back with its token
//   {"type":"action","action":"plus"}     a press, taken only on a paired connection
// Anything else, malformed or oversized, decodes to Kind::Invalid: the caller never sees a
// half-read message.
struct RemoteMessage
{
    enum class Kind { Invalid, Pair, Hello, Action };

    static constexpr qsizetype MaxBytes = 512;
    static constexpr int CodeDigits = 6;
    static constexpr int TokenBytes = 32; // 256 random bits, sent as lower-case hex

    Kind kind = Kind::Invalid;
    QString code; // Pair: exactly six ASCII digits
    QByteArray token; // Hello: TokenBytes * 2 lower-case hex digits
    RemoteAction action = RemoteAction::Plus; // Action

    static RemoteMessage decode(QByteArrayView bytes);
    // The text a phone sends; decode(encode()) gives the message back.
    QByteArray encode() const;
};

bool isPairingCode(QStringView code);
bool isToken(QByteArrayView token);

} // namespace scoring
