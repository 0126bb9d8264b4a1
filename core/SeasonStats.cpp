#include "SeasonStats.h"

#include "Stats.h"

#include <QHash>
#include <QSet>

namespace core {

std::optional<qint32> RunValue(const QString& run)
{
    bool ok = false;
    const qint32 v = run.toInt(&ok, 10);
    if (!ok || v < 0)
        return std::nullopt;
    return v;
}

namespace {

MatchSide summarizeSide(const QStringList& runs)
{
    MatchSide side;
    for (const QString& run : runs) {
        const std::optional<qint32> v = RunValue(run);
        if (!v)
            continue;
        side.points += *v;
        ++side.innings;
        if (!side.bestRun || *v > *side.bestRun)
            side.bestRun = v;
    }
    return side;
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

void addSide(PlayerSeason& p, const MatchSide& mine, const MatchSide& theirs)
{
    ++p.matches;
    if (mine.points > theirs.points)
        ++p.won;
    else if (mine.points == theirs.points)
        ++p.drawn;
    else
        ++p.lost;
    p.points += mine.points;
    p.innings += mine.innings;
    if (mine.bestRun && (!p.bestRun || *mine.bestRun > *p.bestRun))
        p.bestRun = mine.bestRun;
    if (mine.innings > 0
        && (p.bestMatchInnings == 0
            || AverageAbove(mine.points, mine.innings, p.bestMatchPoints, p.bestMatchInnings))) {
        p.bestMatchPoints = mine.points;
        p.bestMatchInnings = mine.innings;
    }
}

} // namespace

bool AverageAbove(qint64 points1, qint64 innings1, qint64 points2, qint64 innings2)
{
    if (innings1 < 1 || innings2 < 1)
        return innings1 >= 1 && innings2 < 1;
    return above(std::max<qint64>(points1, 0), innings1, std::max<qint64>(points2, 0), innings2);
}

MatchSummary SummarizeMatch(const SheetMatch& match)
{
    return { summarizeSide(match.Runs1), summarizeSide(match.Runs2) };
}

QString PlayerKey(const QString& name)
{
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
    QList<PlayerSeason> players;
    QHash<QString, qsizetype> index;
    const auto playerFor = [&](const QString& name) -> PlayerSeason& {
        const QString key = PlayerKey(name);
        auto it = index.constFind(key);
        if (it == index.constEnd()) {
            it = index.insert(key, players.size());
            PlayerSeason p;
            p.name = name.simplified();
            players.append(p);
        }
        return players[*it];
    };
    for (const SheetMatch& m : UniqueMatches(matches)) {
        const MatchSummary s = SummarizeMatch(m);
        if (!s.played())
            continue;
        addSide(playerFor(m.Player1Name), s.side1, s.side2);
        addSide(playerFor(m.Player2Name), s.side2, s.side1);
    }
    return players;
}

} // namespace core
