/*
 * Makes club API keys and checks presented ones: NewClubKey joins a 12-digit hex prefix and a
 * 64-digit hex secret, both from the system generator, with a dot and keeps the SHA-256 hex of the
 * whole key; KeyPrefix accepts only that shape, BearerToken lifts the key out of a header value,
 * and SameHash compares hashes.
 */
#include "ClubKeys.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace league {

namespace {

constexpr qsizetype PrefixDigits = 12;
constexpr qsizetype SecretBytes = 32;

QString randomHex(qsizetype bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator* g = QRandomGenerator::system();
    for (qsizetype i = 0; i < bytes; ++i)
        raw[i] = char(g->bounded(256));
    return QString::fromLatin1(raw.toHex());
}

bool isLowerHex(QStringView text)
{
    for (QChar c : text)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    return true;
}

} // namespace

ClubKey NewClubKey()
{
    ClubKey k;
    // Six random bytes, each shown as two lowercase hex digits, give the 12-digit prefix.
    k.prefix = randomHex(PrefixDigits / 2);
    k.key = k.prefix + QLatin1Char('.') + randomHex(SecretBytes);
    k.hash = KeyHash(k.key);
    return k;
}

QByteArray KeyHash(QStringView key)
{
    return QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
}

std::optional<QString> KeyPrefix(QStringView key)
{
    // Exactly 12 + 1 + 64 = 77 characters with the dot at index 12; anything else returns nothing.
    if (key.size() != PrefixDigits + 1 + 2 * SecretBytes || key[PrefixDigits] != QLatin1Char('.'))
        return std::nullopt;
    const QStringView prefix = key.left(PrefixDigits);
    if (!isLowerHex(prefix) || !isLowerHex(key.mid(PrefixDigits + 1)))
        return std::nullopt;
    return prefix.toString();
}

bool SameHash(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QString BearerToken(const QByteArray& headerValue)
{
    const QByteArray v = headerValue.trimmed();
    static const QByteArray scheme = QByteArrayLiteral("bearer ");
    // Something must follow the scheme, whose match ignores case: "  BEARER  abc " gives "abc".
    if (v.size() <= scheme.size() || v.left(scheme.size()).toLower() != scheme)
        return QString();
    return QString::fromLatin1(v.mid(scheme.size()).trimmed());
}

} // namespace league
