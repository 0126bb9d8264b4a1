/*
 * Converts phone messages between JSON text and RemoteMessage, and names RemoteAction values.
 * decode checks the size, parses JSON, reads "type" and then only the one field that type needs,
 * checking it with isPairingCode, isToken or actionFromName; any failed check returns the message
 * still Invalid. encode writes the same keys back as compact JSON. Both directions share the
 * actionNames table, searched linearly.
 */
#include "RemoteMessage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <utility>

namespace scoring {

namespace {

// One table serves both directions, so each action and each name appears once.
constexpr std::array<std::pair<RemoteAction, const char*>, 6> actionNames { {
    { RemoteAction::Plus, "plus" },
    { RemoteAction::Minus, "minus" },
    { RemoteAction::Validate, "validate" },
    { RemoteAction::Clock, "clock" },
    { RemoteAction::Undo, "undo" },
    { RemoteAction::Extension, "extension" },
} };

} // namespace

// A value absent from the table gives an empty name.
QByteArray actionName(RemoteAction action)
{
    for (const auto& [a, name] : actionNames)
        if (a == action)
            return QByteArray(name);
    return QByteArray();
}

// Exact, case-sensitive match: "Plus" is not found.
std::optional<RemoteAction> actionFromName(QByteArrayView name)
{
    for (const auto& [a, text] : actionNames)
        if (name == QByteArrayView(text))
            return a;
    return std::nullopt;
}

bool isPairingCode(QStringView code)
{
    // Exactly six characters, each an ASCII digit: "12345" and "12345a" both fail.
    if (code.size() != RemoteMessage::CodeDigits)
        return false;
    for (QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool isToken(QByteArrayView token)
{
    // 64 characters of lower-case hex; an upper-case digit fails.
    if (token.size() != RemoteMessage::TokenBytes * 2)
        return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

RemoteMessage RemoteMessage::decode(QByteArrayView bytes)
{
    // kind stays Invalid until the last line of a branch sets it, so each early return gives an
    // Invalid message.
    RemoteMessage m;
    // Size is checked before parsing, so at most 512 bytes reach the JSON parser; empty input is
    // Invalid.
    if (bytes.isEmpty() || bytes.size() > MaxBytes)
        return m;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return m;
    const QJsonObject o = doc.object();
    // Keys other than the one each type reads are ignored; an unknown type leaves kind Invalid.
    const QJsonValue type = o.value(QLatin1String("type"));
    if (!type.isString())
        return m;
    const QString t = type.toString();
    if (t == QLatin1String("pair")) {
        const QJsonValue code = o.value(QLatin1String("code"));
        if (!code.isString() || !isPairingCode(code.toString()))
            return m;
        m.code = code.toString();
        m.kind = Kind::Pair;
    } else if (t == QLatin1String("hello")) {
        const QJsonValue token = o.value(QLatin1String("token"));
        if (!token.isString())
            return m;
        const QByteArray bytes = token.toString().toLatin1();
        // isToken accepts only lower-case hex, and the length comparison requires one byte per
        // character of the string.
        if (!isToken(bytes) || token.toString().size() != bytes.size())
            return m;
        m.token = bytes;
        m.kind = Kind::Hello;
    } else if (t == QLatin1String("action")) {
        const QJsonValue name = o.value(QLatin1String("action"));
        if (!name.isString())
            return m;
        const std::optional<RemoteAction> a = actionFromName(name.toString().toUtf8());
        if (!a)
            return m;
        m.action = *a;
        m.kind = Kind::Action;
    }
    return m;
}

QByteArray RemoteMessage::encode() const
{
    QJsonObject o;
    switch (kind) {
    case Kind::Pair:
        o.insert(QLatin1String("type"), QLatin1String("pair"));
        o.insert(QLatin1String("code"), code);
        break;
    case Kind::Hello:
        o.insert(QLatin1String("type"), QLatin1String("hello"));
        o.insert(QLatin1String("token"), QString::fromLatin1(token));
        break;
    case Kind::Action:
        o.insert(QLatin1String("type"), QLatin1String("action"));
        o.insert(QLatin1String("action"), QString::fromLatin1(actionName(action)));
        break;
    // Invalid encodes to an empty byte array, not JSON.
    case Kind::Invalid:
        return QByteArray();
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace scoring
