#include "Stats.h"

#include <QLocale>

namespace core {

namespace {

QString aggregateText(const std::optional<qint64>& v)
{
    return v ? QString::number(*v) : QString();
}

// A player without innings always shows the fixed text, with a full stop whatever the locale.
const QString noAverage = QStringLiteral("0.000");

} // namespace

QString FormatAverage(qint64 total, qint64 innings, QChar decimalSeparator)
{
    Q_ASSERT(innings > 0);
    const bool negative = (total < 0) != (innings < 0);
    const quint64 t = total < 0 ? 0 - quint64(total) : quint64(total);
    const quint64 r = innings < 0 ? 0 - quint64(innings) : quint64(innings);

    // Integer arithmetic on the exact quotient: whole part, then thousandths of the remainder.
    quint64 whole = t / r;
    const quint64 rem = t % r;
    // rem < r, and r counts innings, so rem * 1000 cannot overflow.
    quint64 thousandths = rem * 1000 / r;
    const quint64 rest = rem * 1000 % r;
    if (rest * 2 >= r)
        ++thousandths;
    if (thousandths == 1000) {
        thousandths = 0;
        ++whole;
    }
    QString text = QString::number(whole) + decimalSeparator
        + QStringLiteral("%1").arg(thousandths, 3, 10, QLatin1Char('0'));
    if (negative && (whole != 0 || thousandths != 0))
        text.prepend(QLatin1Char('-'));
    return text;
}

StatTexts ComputeStats(const InningsTable& t, bool combinedAverage, QChar decimalSeparator)
{
    StatTexts s;
    qint32 last1 = -1, last2 = -1;
    t.FindLastRuns(last1, last2);
    const InningsTable::Aggregates a = t.aggregates();

    const qint64 t1 = a.Total1.value_or(0);
    const qint64 r1 = a.Reprises1.value_or(0);
    qint64 innings = 0;
    if (r1 < 1) {
        s.Moyenne1 = noAverage;
    } else {
        innings = r1;
        s.Moyenne1 = FormatAverage(t1, r1, decimalSeparator);
    }
    s.Total1 = aggregateText(a.Total1);
    s.Serie1 = aggregateText(a.Serie1);
    if (last1 >= 0)
        s.Serie1 += QStringLiteral(" (%1)").arg(last1);

    const qint64 t2 = a.Total2.value_or(0);
    const qint64 r2 = a.Reprises2.value_or(0);
    s.Moyenne2 = r2 < 1 ? noAverage : FormatAverage(t2, r2, decimalSeparator);
    s.Total2 = aggregateText(a.Total2);
    // The right-hand player's text is the mirror image: last run first.
    s.Serie2 = aggregateText(a.Serie2);
    if (last2 >= 0)
        s.Serie2.prepend(QStringLiteral("(%1) ").arg(last2));

    // The innings count is player 1's alone.
    s.Reprises = innings >= 1 ? QString::number(innings) : QStringLiteral("--");

    if (combinedAverage && r1 + r2 >= 1)
        s.AutresStats = FormatAverage(t1 + t2, r1 + r2, decimalSeparator);
    return s;
}

QChar RegionalDecimalPoint()
{
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 ? point.front() : QLatin1Char('.');
}

} // namespace core
