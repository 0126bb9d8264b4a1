/*
 * Turns sheet matches into per-player season figures. Runs become numbers, -1 for one that does
 * not count, and are summed per side; the outcome comes from DecideMatch through the sheet's
 * rules, and each side is folded into the player found by exact spelling, else by PlayerKey.
 * Duplicates are dropped before SeasonBuilder sees them, by full comparison in UniqueMatches or by
 * a two-part digest in UniqueMatchFilter. Averages are compared as exact fractions and turned into
 * text only at the end.
 */
#include "SeasonStats.h"

#include "Stats.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace core {

std::optional<qint32> RunValue(const QString& run)
{
    // toInt fails on empty, non-numeric and out-of-range text, all of which give no value; it does
    // accept a sign, hence the negative check.
    bool ok = false;
    const qint32 v = run.toInt(&ok, 10);
    if (!ok || v < 0)
        return std::nullopt;
    return v;
}

namespace {

MatchSide summarizeSide(const std::vector<qint32>& runs)
{
    MatchSide side;
    for (const qint32 v : runs) {
        // Skips the -1 that numbersOf puts for a run that does not count: it adds neither points
        // nor an inning.
        if (v < 0)
            continue;
        side.points += v;
        ++side.innings;
        if (!side.bestRun || v > *side.bestRun)
            side.bestRun = v;
    }
    return side;
}

std::vector<qint32> numbersOf(const QStringList& runs)
{
    std::vector<qint32> numbers;
    numbers.reserve(std::size_t(runs.size()));
    for (const QString& run : runs)
        numbers.push_back(RunValue(run).value_or(-1));
    return numbers;
}

QString averageText(qint64 points, qint64 innings, QChar decimalSeparator)
{
    if (innings < 1)
        return QStringLiteral("0") + decimalSeparator + QStringLiteral("000");
    return FormatAverage(points, innings, decimalSeparator);
}

// a/b > c/d for non-negative points and positive innings, exactly: the products could pass 64
// bits, so compare the continued fractions term by term.
bool above(qint64 a, qint64 b, qint64 c, qint64 d)
{
    // For example 7/2 against 10/3: both whole parts are 3 and the remainders 1/2 and 1/3; the
    // loop then compares 3/1 (from the right's 1/3) with 2/1, and 3 > 2 makes 7/2 above. Each
    // round is a Euclid step on both pairs, so the loop ends.
    for (;;) {
        const qint64 qa = a / b, qc = c / d;
        if (qa != qc)
            return qa > qc;
        a %= b;
        c %= d;
        if (a == 0)
            return false;
        if (c == 0)
            return true;
        // Both below 1: a/b > c/d exactly when d/c > b/a.
        const qint64 na = d, nb = c, nc = b, nd = a;
        a = na;
        b = nb;
        c = nc;
        d = nd;
    }
}

void addSide(PlayerSeason& p, const MatchSide& mine, MatchOutcome outcome, MatchOutcome won)
{
    // An undecided match counts among the matches but in none of won, drawn and lost.
    ++p.matches;
    if (outcome == MatchOutcome::Draw)
        ++p.drawn;
    else if (outcome == won)
        ++p.won;
    else if (outcome != MatchOutcome::Undecided)
        ++p.lost;
    p.points += mine.points;
    p.innings += mine.innings;
    if (mine.bestRun && (!p.bestRun || *mine.bestRun > *p.bestRun))
        p.bestRun = mine.bestRun;
    // The first match with innings always becomes the best; later ones replace it only when
    // strictly above, so a tie keeps the earlier match.
    if (mine.innings > 0
        && (p.bestMatchInnings == 0
            || AverageAbove(mine.points, mine.innings, p.bestMatchPoints, p.bestMatchInnings))) {
        p.bestMatchPoints = mine.points;
        p.bestMatchInnings = mine.innings;
    }
}

// Two independent 64-bit digests of the same bytes, fed piece by piece.
struct Digest
{
    quint64 a = 0x243F6A8885A308D3ull, b = 0x13198A2E03707344ull;
    void add(const void* data, std::size_t size)
    {
        a = qHashBits(data, size, std::size_t(a));
        b = qHashBits(data, size, std::size_t(b) ^ 0x9E3779B97F4A7C15ull);
    }
    void add(const QString& text)
    {
        const qsizetype n = text.size();
        add(&n, sizeof n); // so that "ab"+"c" and "a"+"bc" differ
        add(text.constData(), std::size_t(n) * sizeof(QChar));
    }
    void add(const std::vector<qint32>& runs)
    {
        const std::size_t n = runs.size();
        add(&n, sizeof n);
        add(runs.data(), n * sizeof(qint32));
    }
};

} // namespace

bool AverageAbove(qint64 points1, qint64 innings1, qint64 points2, qint64 innings2)
{
    // With a side lacking innings, true only when the first has innings and the second none; two
    // such sides are not above each other. Negative points count as 0, as above needs.
    if (innings1 < 1 || innings2 < 1)
        return innings1 >= 1 && innings2 < 1;
    return above(std::max<qint64>(points1, 0), innings1, std::max<qint64>(points2, 0), innings2);
}

MatchSummary SummarizeMatch(const SheetMatch& match)
{
    return { summarizeSide(numbersOf(match.Runs1)), summarizeSide(numbersOf(match.Runs2)) };
}

MatchSummary SummarizeRuns(const SheetIndex::RunNumbers& runs)
{
    return { summarizeSide(runs.Runs1), summarizeSide(runs.Runs2) };
}

SheetIndex::RunNumbers RunNumbersOf(const SheetMatch& match)
{
    return { numbersOf(match.Runs1), numbersOf(match.Runs2) };
}

qsizetype InningsShown(const SheetIndex::RunNumbers& runs)
{
    return qsizetype(std::min(runs.Runs1.size(), runs.Runs2.size()));
}

MatchOutcome OutcomeOf(const SheetMatch& header, const MatchSummary& s)
{
    return DecideMatch(
        header.Rules, s.side1.points, s.side1.innings, s.side2.points, s.side2.innings);
}

qint64 SheetDateKey(QStringView text)
{
    // Reads at most five digit groups, each cut at nine digits. "25/12/2023 14:30" gives 25, 12,
    // 2023, 14, 30 and the key 202312251430; "2023-12-25" starts with a four-digit group, so day
    // and year swap and it gives 202312250000.
    qint64 numbers[5] = {};
    int digits[5] = {};
    int n = 0;
    bool inNumber = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            if (!inNumber) {
                if (n == 5)
                    break;
                inNumber = true;
                ++n;
            }
            if (digits[n - 1] < 9) {
                numbers[n - 1] = numbers[n - 1] * 10 + (c.unicode() - u'0');
                ++digits[n - 1];
            }
        } else {
            inNumber = false;
        }
    }
    if (n < 3)
        return -1;
    qint64 year = numbers[2], month = numbers[1], day = numbers[0];
    if (digits[0] == 4)
        std::swap(year, day);
    // Every field but the year must fit two digits, or they would run into each other in the key.
    if (day > 99 || month > 99 || numbers[3] > 99 || numbers[4] > 99)
        return -1;
    return (((year * 100 + month) * 100 + day) * 100 + numbers[3]) * 100 + numbers[4];
}

void ForEachMatch(const SheetIndex& index, const MatchVisitor& visit)
{
    SheetIndex::RunNumbers runs; // its vectors keep their room from one match to the next
    for (qsizetype i = 0; i < index.matchCount(); ++i) {
        const SheetMatch header = index.header(i);
        index.runNumbers(i, runs);
        visit(header, runs);
    }
}

void ForEachMatch(const QList<SheetMatch>& matches, const MatchVisitor& visit)
{
    for (const SheetMatch& m : matches) {
        // The header is rebuilt without its run texts, in the shape an index gives, and the runs
        // go to the visitor as numbers.
        const SheetMatch header { m.MatchDate, m.Player1Name, m.Player2Name, {}, {}, m.Rules };
        visit(header, RunNumbersOf(m));
    }
}

bool UniqueMatchFilter::firstTime(const SheetMatch& header, const SheetIndex::RunNumbers& runs)
{
    Digest d;
    d.add(header.MatchDate);
    d.add(header.Player1Name);
    d.add(header.Player2Name);
    d.add(header.Rules ? FormatMatchRulesItem(*header.Rules) : QString());
    const char rules = header.Rules ? 1 : 0; // no rules and rules of an empty text differ
    d.add(&rules, 1);
    d.add(runs.Runs1);
    d.add(runs.Runs2);
    // The second member of insert's result is true only for a key not yet in the set, so the first
    // sighting passes and any later one is refused.
    return m_seen.insert(Key { d.a, d.b }).second;
}

PlayerSeason& SeasonBuilder::playerFor(const QString& name)
{
    // The returned reference into m_players holds only until a new player is appended, which is
    // why add uses each one before the next call.
    if (const auto known = m_bySpelling.constFind(name); known != m_bySpelling.constEnd())
        return m_players[*known];
    const QString key = PlayerKey(name);
    auto it = m_index.constFind(key);
    if (it == m_index.constEnd()) {
        it = m_index.insert(key, m_players.size());
        PlayerSeason p;
        p.name = name.simplified();
        m_players.append(p);
    }
    m_bySpelling.insert(name, *it);
    return m_players[*it];
}

void SeasonBuilder::add(const SheetMatch& header, const SheetIndex::RunNumbers& runs)
{
    const MatchSummary s = SummarizeRuns(runs);
    // A sheet with no inning played by either player adds no match, no player and no date.
    if (!s.played())
        return;
    const MatchOutcome outcome = OutcomeOf(header, s);
    addSide(playerFor(header.Player1Name), s.side1, outcome, MatchOutcome::Player1);
    addSide(playerFor(header.Player2Name), s.side2, outcome, MatchOutcome::Player2);
    // Undated headers stay out of the range; both comparisons are strict, so on a tie the earlier
    // match stays first and last.
    if (const qint64 key = SheetDateKey(header.MatchDate); key >= 0) {
        if (m_first.key < 0 || key < m_first.key)
            m_first = { key, header.MatchDate };
        if (key > m_last.key)
            m_last = { key, header.MatchDate };
    }
}

QString PlayerKey(const QString& name)
{
    // Plain ASCII has no accent to take off: the decomposition, the costly part, is skipped.
    if (std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return name.toCaseFolded().simplified();
    // Compatibility decomposition splits "é" into "e" and a combining accent, which the loop drops
    // as a non-spacing mark before case folding.
    const QString decomposed = name.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        key.append(c);
    }
    return key.toCaseFolded().simplified();
}

QString PlayerSeason::average(QChar decimalSeparator) const
{
    return averageText(points, innings, decimalSeparator);
}

QString PlayerSeason::bestMatchAverage(QChar decimalSeparator) const
{
    return averageText(bestMatchPoints, bestMatchInnings, decimalSeparator);
}

QList<SheetMatch> UniqueMatches(const QList<SheetMatch>& matches)
{
    QList<SheetMatch> unique;
    QHash<QString, QList<qsizetype>> byHeader; // candidates by date and names
    for (const SheetMatch& m : matches) {
        const QString header = m.MatchDate + u'\t' + m.Player1Name + u'\t' + m.Player2Name;
        QList<qsizetype>& seen = byHeader[header];
        bool duplicate = false;
        // A match is compared in full only with kept ones of the same date and names; the first
        // copy stays and later equal ones are dropped.
        for (const qsizetype i : std::as_const(seen))
            duplicate = duplicate || unique.at(i) == m;
        if (duplicate)
            continue;
        seen.append(unique.size());
        unique.append(m);
    }
    return unique;
}

QList<PlayerSeason> ComputeSeason(const QList<SheetMatch>& matches)
{
    SeasonBuilder season;
    for (const SheetMatch& m : UniqueMatches(matches))
        season.add(m, RunNumbersOf(m));
    return season.players();
}

} // namespace core
