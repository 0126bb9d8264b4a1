/*
 * Renders the league's public pages as UTF-8 HTML. Each public function builds a body from the
 * store's records and hands it to page, which adds the head, a shared style sheet, a link back to
 * the index and an h1 with the title. Small helpers make the cells, header rows and player links,
 * and matchRows draws the match table that both the results page and a player's page use. Every
 * visible label passes through QCoreApplication::translate in the "league" context.
 */
#include "Pages.h"

#include "core/Stats.h"

#include <QCoreApplication>
#include <QUrl>

namespace league {

namespace {

// Escapes &, <, > and quotes, so a name from a sheet cannot open a tag or break out of an
// attribute.
QString esc(const QString& text) { return text.toHtmlEscaped(); }

// Uses a comma as the decimal separator, as the French pages write numbers.
QString average(qint64 points, qint64 innings)
{
    return core::FormatAverage(points, innings, QLatin1Char(','));
}

// Gives an empty cell when no run is recorded, so it is told apart from a run of 0.
QString number(const std::optional<qint64>& v) { return v ? QString::number(*v) : QString(); }

// The title is escaped both in the title tag and in the h1, but head is inserted as it is, so only
// fixed markup such as the live page's refresh tag may go there.
QByteArray page(const QString& title, const QString& body, const QString& head = QString())
{
    return (QStringLiteral("<!DOCTYPE html>\n<html lang=\"fr\"><head><meta charset=\"utf-8\">"
                           "<meta name=\"viewport\" content=\"width=device-width\">")
        + head + QStringLiteral("<title>") + esc(title)
        + QStringLiteral("</title><style>body{font-family:sans-serif;margin:1em}"
                         "table{border-collapse:collapse}td,th{padding:.2em .6em;"
                         "border-bottom:1px solid #ccc}td.n{text-align:right}</style>"
                         "</head><body><p><a href=\"/\">")
        + esc(QCoreApplication::translate("league", "Ligue")) + QStringLiteral("</a></p><h1>")
        + esc(title) + QStringLiteral("</h1>\n") + body + QStringLiteral("</body></html>\n"))
        .toUtf8();
}

// numeric adds the class n, which the style right-aligns.
QString cell(const QString& text, bool numeric = false)
{
    return (numeric ? QStringLiteral("<td class=\"n\">") : QStringLiteral("<td>")) + esc(text)
        + QStringLiteral("</td>");
}

// Makes one th per title, escaped, in the given order.
QString head(const QStringList& titles)
{
    QString out = QStringLiteral("<tr>");
    for (const QString& t : titles)
        out += QStringLiteral("<th>") + esc(t) + QStringLiteral("</th>");
    return out + QStringLiteral("</tr>\n");
}

// The link is percent-encoded by PlayerLink and then HTML-escaped, so a key with spaces, quotes or
// & stays one query value inside the attribute.
QString playerCell(const QString& key, const QString& name)
{
    return QStringLiteral("<td><a href=\"") + esc(PlayerLink(key)) + QStringLiteral("\">")
        + esc(name) + QStringLiteral("</a></td>");
}

// Rows follow the order of matches as given, and the header row appears even when there are none.
QString matchRows(const QList<MatchRecord>& matches)
{
    QString out = head({ QCoreApplication::translate("league", "Date"),
        QCoreApplication::translate("league", "Club"),
        QCoreApplication::translate("league", "Joueur 1"),
        QCoreApplication::translate("league", "Points"),
        QCoreApplication::translate("league", "Reprises"),
        QCoreApplication::translate("league", "Série"),
        QCoreApplication::translate("league", "Joueur 2"),
        QCoreApplication::translate("league", "Points"),
        QCoreApplication::translate("league", "Reprises"),
        QCoreApplication::translate("league", "Série") });
    for (const MatchRecord& m : matches) {
        // playedAt has a T between date and time, and a space reads better on the page. Each side
        // shows points, innings and best run, with an empty run cell when the sheet had none.
        out += QStringLiteral("<tr>")
            + cell(QString(m.playedAt).replace(QLatin1Char('T'), QLatin1Char(' '))) + cell(m.club)
            + playerCell(m.key1, m.player1) + cell(QString::number(m.points1), true)
            + cell(QString::number(m.innings1), true) + cell(number(m.highRun1), true)
            + playerCell(m.key2, m.player2) + cell(QString::number(m.points2), true)
            + cell(QString::number(m.innings2), true) + cell(number(m.highRun2), true)
            + QStringLiteral("</tr>\n");
    }
    return QStringLiteral("<table>\n") + out + QStringLiteral("</table>\n");
}

} // namespace

// Percent-encodes the whole key, the colon included: a key "L:123" gives "/player?key=L%3A123".
QString PlayerLink(const QString& key)
{
    return QStringLiteral("/player?key=") + QString::fromLatin1(QUrl::toPercentEncoding(key));
}

QByteArray IndexPage(const QList<Competition>& competitions)
{
    QString body = QStringLiteral("<p><a href=\"/results\">")
        + esc(QCoreApplication::translate("league", "Résultats du jour"))
        + QStringLiteral("</a> · <a href=\"/live\">")
        + esc(QCoreApplication::translate("league", "En direct"))
        + QStringLiteral("</a></p>\n<ul>\n");
    // Only the competition id, a number, goes into the URL unescaped. The season and name shown
    // are escaped.
    for (const Competition& c : competitions)
        body += QStringLiteral("<li><a href=\"/standings?competition=%1\">").arg(c.id)
            + esc(c.season + QStringLiteral(" — ") + c.name) + QStringLiteral("</a></li>\n");
    return page(QCoreApplication::translate("league", "Ligue"), body + QStringLiteral("</ul>\n"));
}

QByteArray ResultsPage(const QDate& day, const QList<MatchRecord>& matches)
{
    const QString title = QCoreApplication::translate("league", "Résultats du %1")
                              .arg(day.toString(QStringLiteral("dd/MM/yyyy")));
    // The < and > links go to the day before and the day after in ISO form, the form the results
    // URL carries. An empty list shows a sentence instead of an empty table.
    const QString body
        = QStringLiteral("<p><a href=\"/results?date=%1\">&lt;</a> "
                         "<a href=\"/results?date=%2\">&gt;</a></p>\n")
              .arg(day.addDays(-1).toString(Qt::ISODate), day.addDays(1).toString(Qt::ISODate))
        + (matches.isEmpty()
                ? QStringLiteral("<p>") + esc(QCoreApplication::translate("league", "Aucun match."))
                    + QStringLiteral("</p>")
                : matchRows(matches));
    return page(title, body);
}

// Ranks are positions in lines, so lines must already be sorted, as RanksBefore orders them. Two
// tied players still get different ranks.
QByteArray StandingsPage(const Competition& competition, const QList<PlayerLine>& lines)
{
    QString rows = head({ QCoreApplication::translate("league", "Rang"),
        QCoreApplication::translate("league", "Joueur"),
        QCoreApplication::translate("league", "Licence"),
        QCoreApplication::translate("league", "Matchs"),
        QCoreApplication::translate("league", "Points de match"),
        QCoreApplication::translate("league", "Points"),
        QCoreApplication::translate("league", "Reprises"),
        QCoreApplication::translate("league", "Moyenne générale"),
        QCoreApplication::translate("league", "Meilleure série") });
    int rank = 0;
    for (const PlayerLine& l : lines)
        rows += QStringLiteral("<tr>") + cell(QString::number(++rank), true)
            + playerCell(l.key, l.name) + cell(l.licence) + cell(QString::number(l.matches), true)
            + cell(QString::number(l.matchPoints), true) + cell(QString::number(l.points), true)
            + cell(QString::number(l.innings), true) + cell(average(l.points, l.innings), true)
            + cell(number(l.bestRun), true) + QStringLiteral("</tr>\n");
    return page(QCoreApplication::translate("league", "Classement : %1 — %2")
                    .arg(competition.season, competition.name),
        QStringLiteral("<table id=\"standings\">\n") + rows + QStringLiteral("</table>\n"));
}

// Shows the season line on top, then every match. The last cell of that line is the average of the
// single best match, from bestMatchPoints over bestMatchInnings.
QByteArray PlayerPage(const PlayerLine& line, const QList<MatchRecord>& matches)
{
    QString body = QStringLiteral("<table id=\"season\">\n")
        + head({ QCoreApplication::translate("league", "Matchs"),
            QCoreApplication::translate("league", "Gagnés"),
            QCoreApplication::translate("league", "Nuls"),
            QCoreApplication::translate("league", "Perdus"),
            QCoreApplication::translate("league", "Points"),
            QCoreApplication::translate("league", "Reprises"),
            QCoreApplication::translate("league", "Moyenne générale"),
            QCoreApplication::translate("league", "Meilleure série"),
            QCoreApplication::translate("league", "Meilleure moyenne de match") })
        + QStringLiteral("<tr>") + cell(QString::number(line.matches), true)
        + cell(QString::number(line.won), true) + cell(QString::number(line.drawn), true)
        + cell(QString::number(line.lost), true) + cell(QString::number(line.points), true)
        + cell(QString::number(line.innings), true) + cell(average(line.points, line.innings), true)
        + cell(number(line.bestRun), true)
        + cell(average(line.bestMatchPoints, line.bestMatchInnings), true)
        + QStringLiteral("</tr>\n</table>\n<h2>")
        + esc(QCoreApplication::translate("league", "Matchs")) + QStringLiteral("</h2>\n")
        + matchRows(matches);
    // The licence is added only when known; a player without one is shown by name alone.
    QString title = line.name;
    if (!line.licence.isEmpty())
        title += QStringLiteral(" (") + line.licence + QStringLiteral(")");
    return page(title, body);
}

// When no table has been heard from, the body is a sentence, not an empty table, and the refresh
// meta goes into the head either way.
QByteArray LivePage(const QList<LiveBoard::Table>& tables)
{
    QString body;
    if (tables.isEmpty()) {
        body = QStringLiteral("<p>")
            + esc(QCoreApplication::translate("league", "Aucune table en jeu."))
            + QStringLiteral("</p>\n");
    } else {
        body = QStringLiteral("<table>\n")
            + head({ QCoreApplication::translate("league", "Club"),
                QCoreApplication::translate("league", "Table"),
                QCoreApplication::translate("league", "Joueur 1"),
                QCoreApplication::translate("league", "Points 1"),
                QCoreApplication::translate("league", "Points 2"),
                QCoreApplication::translate("league", "Joueur 2"),
                QCoreApplication::translate("league", "Reprises"),
                QCoreApplication::translate("league", "Série en cours") });
        for (const LiveBoard::Table& t : tables) {
            // The player at the table in bold; a finished match says so.
            const auto name = [&](const QString& n, int side) {
                return t.atTable == side && !t.over
                    ? QStringLiteral("<td><b>") + esc(n) + QStringLiteral("</b></td>")
                    : cell(n);
            };
            // The last cell shows the current run while the match is played, and the translated
            // word for finished once it is over.
            body += QStringLiteral("<tr>") + cell(t.club) + cell(QString::number(t.table), true)
                + name(t.player1, 0) + cell(QString::number(t.total1), true)
                + cell(QString::number(t.total2), true) + name(t.player2, 1)
                + cell(QString::number(t.innings), true)
                + cell(t.over ? QCoreApplication::translate("league", "terminé")
                              : QString::number(t.currentRun),
                    true)
                + QStringLiteral("</tr>\n");
        }
        body += QStringLiteral("</table>\n");
    }
    return page(QCoreApplication::translate("league", "En direct"), body,
        QStringLiteral("<meta http-equiv=\"refresh\" content=\"1\">"));
}

} // namespace league
