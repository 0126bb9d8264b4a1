#pragma once

#include "core/SheetFormat.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <variant>

namespace league {

// The body of POST /api/v1/matches, decoded and checked: one match, a readable date, a uuid.
struct PushRequest
{
    QString uuid; // lower case, braces-free RFC 4122 text
    QString sheet; // as sent
    core::SheetMatch match;
    QDateTime playedAt; // from the sheet's header, minutes precision
    // Optional: what the club says the sheet belongs to, checked against its key and the league.
    std::optional<QString> club;
    std::optional<qint64> fixture, competition;
    int table = 0;
    QString licence1, licence2;
    QString discipline;
    int distance = 0, inningsLimit = 0;
};

// The reason a body is refused, as the 400 answer gives it.
struct PushRefusal
{
    QString reason;
};

std::variant<PushRequest, PushRefusal> DecodePushRequest(const QByteArray& body);

// "dd/mm/yyyy hh:nn" with any one-character separators; an invalid QDateTime when unreadable.
QDateTime ParseSheetDate(const QString& text);

} // namespace league
