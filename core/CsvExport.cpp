#include "CsvExport.h"

#include "SeasonStats.h"
#include "Stats.h"

namespace core {

namespace {

QString number(const std::optional<qint32>& v) { return v ? QString::number(*v) : QString(); }

QString average(const MatchSide& side, QChar decimal)
{
    return side.innings > 0 ? FormatAverage(side.points, side.innings, decimal) : QString();
}

void appendRecord(QString& out, const QStringList& fields, QChar separator)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += separator;
        out += CsvField(fields.at(i), separator);
    }
    out += QLatin1String("\r\n");
}

} // namespace

QString CsvField(const QString& text, QChar separator)
{
    const bool quote = text.contains(separator) || text.contains(u'"') || text.contains(u'\r')
        || text.contains(u'\n');
    if (!quote)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

QByteArray MatchesToCsv(const QList<SheetMatch>& matches, CsvRows rows, QChar separator)
{
    const QChar decimal = separator == u',' ? u'.' : u',';
    QString out;
    if (rows == CsvRows::PerMatch) {
        appendRecord(out,
            { QStringLiteral("Date"), QStringLiteral("Joueur 1"), QStringLiteral("Joueur 2"),
                QStringLiteral("Points 1"), QStringLiteral("Points 2"),
                QStringLiteral("Reprises 1"), QStringLiteral("Reprises 2"),
                QStringLiteral("Moyenne 1"), QStringLiteral("Moyenne 2"),
                QStringLiteral("Meilleure série 1"), QStringLiteral("Meilleure série 2") },
            separator);
        for (const SheetMatch& m : matches) {
            const MatchSummary s = SummarizeMatch(m);
            appendRecord(out,
                { m.MatchDate, m.Player1Name, m.Player2Name, QString::number(s.side1.points),
                    QString::number(s.side2.points), QString::number(s.side1.innings),
                    QString::number(s.side2.innings), average(s.side1, decimal),
                    average(s.side2, decimal), number(s.side1.bestRun), number(s.side2.bestRun) },
                separator);
        }
    } else {
        appendRecord(out,
            { QStringLiteral("Date"), QStringLiteral("Joueur 1"), QStringLiteral("Joueur 2"),
                QStringLiteral("Reprise"), QStringLiteral("Points 1"), QStringLiteral("Points 2"),
                QStringLiteral("Total 1"), QStringLiteral("Total 2") },
            separator);
        for (const SheetMatch& m : matches) {
            // Every inning either player has, so that no run of the sheet is left out.
            const qsizetype n = std::max(m.Runs1.size(), m.Runs2.size());
            qint64 total1 = 0, total2 = 0;
            for (qsizetype i = 0; i < n; ++i) {
                const std::optional<qint32> r1 = RunValue(m.Runs1.value(i));
                const std::optional<qint32> r2 = RunValue(m.Runs2.value(i));
                total1 += r1.value_or(0);
                total2 += r2.value_or(0);
                appendRecord(out,
                    { m.MatchDate, m.Player1Name, m.Player2Name, QString::number(i + 1), number(r1),
                        number(r2), QString::number(total1), QString::number(total2) },
                    separator);
            }
        }
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}

} // namespace core
