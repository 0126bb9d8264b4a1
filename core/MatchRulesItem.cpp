/*
 * Writes and reads the rules item of a sheet header, and decides a match from it.
 * FormatMatchRulesItem clamps negative numbers to 0 and blanks the separator characters, so that
 * ParseMatchRulesItem, which accepts digits only, reads back what was written. DecideMatch falls
 * back on the totals when there are no rules or the rules cannot end a match.
 */
#include "MatchRulesItem.h"

#include "SeasonStats.h"

namespace core {

namespace {

const QString Prefix = QStringLiteral("regles=");
constexpr qsizetype MaxDigits = 9; // every such number fits 32 bits

std::optional<qint32> numberOf(QStringView text)
{
    // Empty text and anything but ASCII digits give no value, so a sign is refused.
    if (text.isEmpty() || text.size() > MaxDigits)
        return std::nullopt;
    qint32 v = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

// A distance of 0 is none and is never reached.
bool reached(qint64 total, qint32 distance) { return distance > 0 && total >= distance; }

} // namespace

QString FormatMatchRulesItem(const MatchRulesItem& rules)
{
    QString discipline = rules.Discipline;
    for (QChar& c : discipline) {
        if (c == u'\t' || c == u'\r' || c == u'\n' || c == u'\0')
            c = u' ';
    }
    return Prefix + QString::number(qMax(0, rules.Distance1)) + u'/'
        + QString::number(qMax(0, rules.Distance2)) + u'/'
        + QString::number(qMax(0, rules.MaxInnings)) + u'/' + (rules.Equalising ? u'1' : u'0')
        + u'/' + discipline;
}

std::optional<MatchRulesItem> ParseMatchRulesItem(QStringView item)
{
    if (!item.startsWith(Prefix))
        return std::nullopt;
    // The first four slashes end the numeric fields; everything after the fourth is the
    // discipline, slashes included: "regles=30/20/50/1/A/B" has discipline "A/B".
    QStringView rest = item.sliced(Prefix.size());
    QStringView fields[4];
    for (QStringView& field : fields) {
        const qsizetype slash = rest.indexOf(u'/');
        if (slash < 0)
            return std::nullopt;
        field = rest.first(slash);
        rest = rest.sliced(slash + 1);
    }
    const auto d1 = numberOf(fields[0]), d2 = numberOf(fields[1]), max = numberOf(fields[2]);
    if (!d1 || !d2 || !max || (fields[3] != u"0" && fields[3] != u"1"))
        return std::nullopt;
    return MatchRulesItem { rest.toString(), *d1, *d2, *max, fields[3] == u"1" };
}

MatchOutcome DecideMatch(const std::optional<MatchRulesItem>& rules, qint64 total1, qint64 innings1,
    qint64 total2, qint64 innings2)
{
    const auto byTotals = [](qint64 a, qint64 b) {
        return a > b ? MatchOutcome::Player1 : a < b ? MatchOutcome::Player2 : MatchOutcome::Draw;
    };
    if (!rules || !rules->decides())
        return byTotals(total1, total2);

    const bool one = reached(total1, rules->Distance1);
    const bool two = reached(total2, rules->Distance2);
    // Both distances reached is a draw, whatever the innings.
    if (one && two)
        return MatchOutcome::Draw;
    if (two)
        return MatchOutcome::Player2;
    // Player 2 still owed the inning that equalises: the match was not over.
    if (one && !(rules->Equalising && innings2 < innings1))
        return MatchOutcome::Player1;
    if (one)
        return MatchOutcome::Undecided;
    // The limit ends the match only once both have played it; with two distances the shares
    // compare: 25 of 30 against 18 of 20 is 0.83 against 0.9, so player 2 wins.
    if (rules->MaxInnings > 0 && innings1 >= rules->MaxInnings && innings2 >= rules->MaxInnings) {
        if (rules->Distance1 > 0 && rules->Distance2 > 0) {
            // Each total's share of its own distance, compared exactly.
            if (AverageAbove(total1, rules->Distance1, total2, rules->Distance2))
                return MatchOutcome::Player1;
            if (AverageAbove(total2, rules->Distance2, total1, rules->Distance1))
                return MatchOutcome::Player2;
            return MatchOutcome::Draw;
        }
        // Without both distances, the limit falls back on the higher total.
        return byTotals(total1, total2);
    }
    return MatchOutcome::Undecided;
}

} // namespace core
