#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace league {

// A club's API key: "<prefix>.<secret>", a public prefix of 12 hexadecimal digits that finds the
// club without scanning every hash, and 256 random bits. Only the SHA-256 of the whole key is
// stored: a key that random cannot be guessed from its hash, so a slow password hash would only
// slow every push down.
struct ClubKey
{
    QString prefix;
    QString key; // shown once, to the secretary who created the club
    QByteArray hash; // hexadecimal SHA-256 of key
};

ClubKey NewClubKey(); // from the system's cryptographic generator

QByteArray KeyHash(QStringView key);

// The prefix of a well-formed key; nothing for anything else (no lookup is made for it).
std::optional<QString> KeyPrefix(QStringView key);

// Compares two hashes in a time that does not depend on where they differ.
bool SameHash(const QByteArray& a, const QByteArray& b);

// The key of an "Authorization: Bearer <key>" header value; empty when it is not one.
QString BearerToken(const QByteArray& headerValue);

} // namespace league
