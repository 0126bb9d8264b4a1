/*
 * Checks the JSON body of a match push and turns it into a PushRequest, or into a PushRefusal that
 * carries the first reason found. DecodePushRequest checks the uuid first, then the sheet text,
 * then the optional club and numeric fields. The sheet must hold exactly one match with non-empty
 * names of at most 200 characters. ParseSheetDate turns that match's date text into playedAt.
 * Absent or null optional fields keep their defaults.
 */
#include "PushRequest.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUuid>

namespace league {

namespace {

constexpr int MaxTextField = 200;

PushRefusal refuse(const char* reason) { return PushRefusal { QString::fromLatin1(reason) }; }

// A whole number within [0, max]; nothing for another JSON value.
std::optional<qint64> wholeNumber(const QJsonValue& v, qint64 max)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    // The negated range test also turns away NaN. The second test turns away fractions: 3.5
    // becomes qint64 3, and 3.0 differs from 3.5.
    if (!(d >= 0 && d <= double(max)) || d != double(qint64(d)))
        return std::nullopt;
    return qint64(d);
}

// A line that held only CR before the LF split counts as blank.
bool isBlankLine(const QString& line) { return line.isEmpty() || line == QLatin1String("\r"); }

} // namespace

QDateTime ParseSheetDate(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^\\s*(\\d{1,2})\\D(\\d{1,2})\\D(\\d{4})\\s+(\\d{1,2})\\D(\\d{2})(?:\\D\\d{2})?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return QDateTime();
    // Captures are day, month, year: "05/03/2024 14:30" gives 5 March 2024 at 14:30. Optional
    // seconds are matched but dropped.
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt());
    // Values the pattern allows but the calendar or clock does not, such as 31/02 or 25:00, end
    // here.
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    // Wall-clock time at the table, as the sheet says it: no zone is converted.
    return QDateTime(date, time, Qt::UTC);
}

std::variant<PushRequest, PushRefusal> DecodePushRequest(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return refuse("body is not a JSON object");
    const QJsonObject o = doc.object();

    PushRequest r;
    const QJsonValue uuid = o.value(QLatin1String("uuid"));
    static const QRegularExpression uuidText(QStringLiteral(
        "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    // The pattern takes only the bare hyphenated 36-character form, so braced or unhyphenated text
    // is refused before QUuid parses it.
    if (!uuid.isString() || !uuidText.match(uuid.toString()).hasMatch())
        return refuse("uuid is not an RFC 4122 UUID");
    const QUuid parsed = QUuid::fromString(uuid.toString());
    if (parsed.isNull())
        return refuse("uuid is the nil UUID");
    // The stored form is the braces-free text, whatever letter case was sent.
    r.uuid = parsed.toString(QUuid::WithoutBraces);

    const QJsonValue sheet = o.value(QLatin1String("sheet"));
    if (!sheet.isString())
        return refuse("sheet is missing");
    r.sheet = sheet.toString();
    // Lines are joined by CR LF: splitting on LF keeps each line's CR, which tells the parser
    // that an empty run of player 2 is there.
    const QStringList lines = r.sheet.split(QLatin1Char('\n'));
    qsizetype first = 0;
    while (first < lines.size() && isBlankLine(lines[first]))
        ++first;
    // The first non-blank line, parsed alone, must give one match, so the sheet has to open with a
    // header rather than runs.
    if (first == lines.size() || core::ParseSheetLines({ lines[first] }).size() != 1)
        return refuse("sheet does not start with a match header");
    const QList<core::SheetMatch> matches = core::ParseSheetLines(lines);
    if (matches.size() != 1)
        return refuse("sheet holds more than one match");
    r.match = matches.first();
    // Names are trimmed before the checks, so a name of only spaces counts as empty.
    r.match.Player1Name = r.match.Player1Name.trimmed();
    r.match.Player2Name = r.match.Player2Name.trimmed();
    if (r.match.Player1Name.isEmpty() || r.match.Player2Name.isEmpty()
        || r.match.Player1Name.size() > MaxTextField || r.match.Player2Name.size() > MaxTextField)
        return refuse("a player name is empty or too long");
    r.playedAt = ParseSheetDate(r.match.MatchDate);
    if (!r.playedAt.isValid())
        return refuse("the sheet's date is not readable");

    const auto text = [&](const char* key, QString& out) {
        const QJsonValue v = o.value(QLatin1String(key));
        // An absent or null key leaves the field as it was and is not an error.
        if (v.isUndefined() || v.isNull())
            return true;
        if (!v.isString() || v.toString().size() > MaxTextField)
            return false;
        out = v.toString().trimmed();
        return true;
    };
    const auto number = [&](const char* key, qint64 max, auto& out) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return true;
        const std::optional<qint64> n = wholeNumber(v, max);
        if (!n)
            return false;
        // Unary plus gives the field's own arithmetic type, int or qint64, so one lambda converts
        // the checked value for both.
        out = decltype(+out)(*n);
        return true;
    };
    QString club;
    if (!text("club", club))
        return refuse("club is not a text");
    // A club present as null still sets r.club, to an empty string; only a missing key leaves it
    // unset.
    if (o.contains(QLatin1String("club")))
        r.club = club;
    // -1 marks "not sent": number leaves these untouched when the key is absent or null. Sent
    // values are never negative.
    qint64 fixture = -1, competition = -1;
    // 2^53 is the largest range in which a JSON double holds every whole number exactly.
    if (!number("fixture", 1LL << 53, fixture) || !number("competition", 1LL << 53, competition)
        || !number("table", 10000, r.table) || !number("distance", 100000, r.distance)
        || !number("inningsLimit", 100000, r.inningsLimit))
        return refuse("a number field is not a whole number in range");
    if (fixture >= 0)
        r.fixture = fixture;
    if (competition >= 0)
        r.competition = competition;
    if (!text("licence1", r.licence1) || !text("licence2", r.licence2)
        || !text("discipline", r.discipline))
        return refuse("a text field is not a short text");
    return r;
}

} // namespace league
