/*
 * Reads CSV uploads into the league database. ReadCsv turns the bytes into records of fields,
 * readHeader maps the first record's column names to positions and checks the required ones, and
 * ImportPlayers and ImportFixtures walk the records after it inside one
 * LeagueDatabase::Transaction, resolving club names, competitions and licences to ids through idOf
 * before each insert. A bad line throws a LeagueError naming its line before t.commit() is
 * reached.
 */
#include "Imports.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <map>

namespace league {

namespace {

// A null of type qlonglong, bound where a club or player id is absent so that the column gets
// NULL.
QVariant nullId() { return QVariant(QMetaType::fromType<qlonglong>()); }

// The columns of a header line, by lower-case name.
struct Columns
{
    std::map<QString, qsizetype> index;
    QString get(const QStringList& record, const char* name) const
    {
        const auto it = index.find(QString::fromLatin1(name));
        // A column missing from the header, or beyond the end of a short record, reads as empty;
        // values come back trimmed.
        return it != index.end() && it->second < record.size() ? record[it->second].trimmed()
                                                               : QString();
    }
    bool has(const char* name) const { return index.count(QString::fromLatin1(name)) > 0; }
};

Columns readHeader(const QList<QStringList>& records, const QStringList& required)
{
    if (records.isEmpty())
        throw LeagueError(QCoreApplication::translate("league", "Le fichier CSV est vide."));
    Columns c;
    for (qsizetype i = 0; i < records.first().size(); ++i)
        c.index[records.first()[i].trimmed().toLower()] = i;
    for (const QString& name : required)
        if (!c.index.count(name))
            throw LeagueError(
                QCoreApplication::translate("league", "La colonne \"%1\" manque dans l'en-tête.")
                    .arg(name));
    return c;
}

LeagueError lineError(qsizetype line, const QString& why)
{
    return LeagueError(
        QCoreApplication::translate("league", "Ligne %1 : %2").arg(line + 1).arg(why));
}

std::optional<qint64> idOf(LeagueDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery& q = db.exec(sql, values);
    // The first column of the first row, or nothing when no row matches.
    std::optional<qint64> id;
    if (q.next())
        id = q.value(0).toLongLong();
    q.finish();
    return id;
}

} // namespace

QList<QStringList> ReadCsv(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const qsizetype firstBreak = text.indexOf(QLatin1Char('\n'));
    const QString head = text.left(firstBreak < 0 ? text.size() : firstBreak);
    // The separator is whichever of ';' and ',' the first line holds more of, ';' on a tie or when
    // neither appears; "a;b,c,d" picks ','.
    const QChar sep = head.count(QLatin1Char(';')) >= head.count(QLatin1Char(','))
        ? QLatin1Char(';')
        : QLatin1Char(',');
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes a doubled quote is one literal quote; a single one ends the
                // quoting.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            // A quote opens quoting anywhere in a field, and the text already read before it is
            // kept.
            quoted = true;
            any = true;
        } else if (c == sep) {
            record << field;
            field.clear();
            any = true;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CR LF counts as one break, and a lone CR or LF counts as one too.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            // A line with no character, separator or quote gives no record, so blank lines vanish;
            // a line of only "" gives one empty field.
            if (any || !field.isEmpty()) {
                record << field;
                records.append(record);
            }
            record.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    // A quote still open at the end refuses the whole file.
    if (quoted)
        throw LeagueError(
            QCoreApplication::translate("league", "Guillemet non fermé dans le fichier CSV."));
    // The last record needs no trailing line break.
    if (any || !field.isEmpty()) {
        record << field;
        records.append(record);
    }
    return records;
}

int ImportPlayers(LeagueStore& store, const QByteArray& csv)
{
    const QList<QStringList> records = ReadCsv(csv);
    const Columns c = readHeader(
        records, { QStringLiteral("licence"), QStringLiteral("name"), QStringLiteral("club") });
    LeagueDatabase& db = store.database();
    LeagueDatabase::Transaction t(db);
    for (qsizetype i = 1; i < records.size(); ++i) {
        const QString licence = c.get(records[i], "licence");
        const QString name = c.get(records[i], "name").simplified();
        const QString club = c.get(records[i], "club").simplified();
        if (licence.isEmpty() || name.isEmpty())
            throw lineError(i, QCoreApplication::translate("league", "licence ou nom vide."));
        QVariant clubId = nullId();
        if (!club.isEmpty()) {
            const auto id
                = idOf(db, QStringLiteral("SELECT id FROM clubs WHERE name = ?"), { club });
            if (!id)
                throw lineError(
                    i, QCoreApplication::translate("league", "club \"%1\" inconnu.").arg(club));
            clubId = *id;
        }
        // An existing licence is updated, not duplicated: importing the same file again rewrites
        // names and clubs.
        db.exec(QStringLiteral("INSERT INTO players (licence, name, club_id) VALUES (?, ?, ?)"
                               " ON CONFLICT (licence) DO UPDATE SET name = excluded.name,"
                               " club_id = excluded.club_id"),
            { licence, name, clubId });
    }
    t.commit();
    // Counts every data record, since each one was either inserted or has thrown.
    return int(records.size() - 1);
}

int ImportFixtures(LeagueStore& store, const QByteArray& csv)
{
    const QList<QStringList> records = ReadCsv(csv);
    const Columns c
        = readHeader(records, { QStringLiteral("season"), QStringLiteral("competition") });
    LeagueDatabase& db = store.database();
    LeagueDatabase::Transaction t(db);
    for (qsizetype i = 1; i < records.size(); ++i) {
        const QStringList& r = records[i];
        const auto competition = idOf(db,
            QStringLiteral("SELECT c.id FROM competitions c JOIN seasons s ON s.id = c.season_id"
                           " WHERE s.name = ? AND c.name = ?"),
            { c.get(r, "season").simplified(), c.get(r, "competition").simplified() });
        if (!competition)
            throw lineError(i, QCoreApplication::translate("league", "compétition inconnue."));
        // Slots in order: home club, away club, player 1, player 2, each NULL unless its column
        // names a known club or licence.
        QVariant ids[4] = { nullId(), nullId(), nullId(), nullId() };
        const char* clubColumns[2] = { "home", "away" };
        for (int k = 0; k < 2; ++k) {
            const QString name = c.get(r, clubColumns[k]).simplified();
            if (name.isEmpty())
                continue;
            const auto id
                = idOf(db, QStringLiteral("SELECT id FROM clubs WHERE name = ?"), { name });
            if (!id)
                throw lineError(
                    i, QCoreApplication::translate("league", "club \"%1\" inconnu.").arg(name));
            ids[k] = *id;
        }
        const char* licenceColumns[2] = { "licence1", "licence2" };
        for (int k = 0; k < 2; ++k) {
            // Licences are only trimmed, while club, season and competition names are also
            // simplified to single inner blanks.
            const QString licence = c.get(r, licenceColumns[k]);
            if (licence.isEmpty())
                continue;
            const auto id
                = idOf(db, QStringLiteral("SELECT id FROM players WHERE licence = ?"), { licence });
            if (!id)
                throw lineError(i,
                    QCoreApplication::translate("league", "licence \"%1\" inconnue.").arg(licence));
            ids[2 + k] = *id;
        }
        bool gameOk = true;
        const QString gameText = c.get(r, "game");
        // An empty game is stored as 0; text that is not an integer, or a negative number, is
        // refused.
        const int game = gameText.isEmpty() ? 0 : gameText.toInt(&gameOk);
        if (!gameOk || game < 0)
            throw lineError(
                i, QCoreApplication::translate("league", "numéro de partie incorrect."));
        // Phase, pool and scheduled go in as trimmed text, empty when their column is missing.
        db.exec(QStringLiteral("INSERT INTO fixtures (competition_id, phase, pool, game,"
                               " home_club_id, away_club_id, player1_id, player2_id, scheduled)"
                               " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { *competition, c.get(r, "phase"), c.get(r, "pool"), game, ids[0], ids[1], ids[2],
                ids[3], c.get(r, "scheduled") });
    }
    t.commit();
    return int(records.size() - 1);
}

} // namespace league
