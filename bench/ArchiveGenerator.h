#pragma once

// The one generator of sheet archives for the benchmarks: sheets of 20 to 60 innings (or a fixed
// number) between players with accented names, rendered by the real SheetToLines, each sheet in
// one of the two forms an archive holds (older sheets: every line followed by CR LF CR LF; the
// newest: CR CR LF). The same seed gives the same archive.

#include "core/InningsTable.h"
#include "core/SheetFormat.h"
#include "core/TextCodec.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <array>
#include <random>

namespace bench {

class ArchiveGenerator
{
public:
    explicit ArchiveGenerator(quint32 seed = 20241214)
        : m_rng(seed)
    {
    }

    // Every sheet from now on gets this many innings (by default 20 to 60, drawn for each).
    void setInnings(int low, int high)
    {
        m_inningsLow = low;
        m_inningsHigh = high;
    }

    // An archive of exactly `wanted` lines as Scorvane reads it back from its file (each sheet
    // line followed by an empty line, no CR): what it sends when asked to send the archive.
    QStringList archiveLines(qsizetype wanted)
    {
        QStringList lines;
        lines.reserve(wanted);
        while (lines.size() < wanted)
            appendSheet(lines);
        lines.resize(wanted);
        return lines;
    }

    // Appends one sheet to `lines` as it reads back from a file (each sheet line followed by an
    // empty line); returns the number of lines added.
    int appendSheet(QStringList& lines)
    {
        core::SheetLines sheet = renderSheet();
        for (QString& line : sheet.lines) {
            line.chop(1); // the CR, which a file turns into a line of its own
            lines.append(line);
            lines.append(QString());
        }
        return int(sheet.lines.size()) * 2;
    }

    // Writes an archive of at least `fileLines` lines (as LoadLinesFromFile counts them) to
    // `path`, one sheet at a time so that memory stays flat. Returns the number of lines.
    qint64 writeArchive(const QString& path, qint64 fileLines,
        core::TextEncoding encoding = core::TextEncoding::Ansi)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        file.write(mark(encoding));
        qint64 written = 0;
        while (written < fileLines) {
            if (file.write(sheetBytes(encoding, written)) < 0)
                qFatal("cannot write %s", qPrintable(path));
        }
        return written;
    }

    // The same archive's bytes in memory.
    QByteArray archiveBytes(
        qint64 fileLines, core::TextEncoding encoding = core::TextEncoding::Ansi)
    {
        QByteArray bytes = mark(encoding);
        qint64 written = 0;
        while (written < fileLines)
            bytes += sheetBytes(encoding, written);
        return bytes;
    }

private:
    // One sheet as an archive file holds it; adds the lines it reads back as to `lines`.
    QByteArray sheetBytes(core::TextEncoding encoding, qint64& lines)
    {
        const core::SheetLines sheet = renderSheet();
        const bool newest = pick(0, 1) == 1;
        QString text;
        for (const QString& line : sheet.lines) {
            if (newest) {
                text += line + QLatin1String("\r\n");
            } else {
                text += QStringView(line).chopped(1);
                text += QLatin1String("\r\n\r\n");
            }
        }
        lines += sheet.lines.size() * 2;
        return encode(text, encoding);
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }

    QString playerName()
    {
        static const std::array<const char*, 12> first = { "Léo", "Zoé", "Frédéric", "Jérôme",
            "Anaïs", "Noël", "Ségolène", "Jean-Noël", "Hélène", "Loïc", "Éric", "Joueur" };
        static const std::array<const char*, 12> last = { "Moreau", "Lefèvre", "Dubœuf", "Côté",
            "Hénin", "Brûlé", "Petit", "Gauthier", "Müller", "Ibáñez", "Dupont", "1" };
        return QString::fromUtf8(first[std::size_t(pick(0, 11))]) + QLatin1Char(' ')
            + QString::fromUtf8(last[std::size_t(pick(0, 11))]);
    }

    // Short runs are the rule at three-cushion level, long ones rare.
    qint32 run()
    {
        const int r = pick(0, 99);
        return r < 45 ? 0 : r < 75 ? 1 : r < 90 ? pick(2, 3) : r < 98 ? pick(4, 8) : pick(9, 25);
    }

    core::SheetLines renderSheet()
    {
        std::vector<core::InningsRow> rows(std::size_t(pick(m_inningsLow, m_inningsHigh)));
        for (core::InningsRow& row : rows)
            row = { run(), run() };
        if (pick(0, 3) == 0)
            rows.back().Pts2.reset(); // the match ended on player 1's run
        core::InningsTable table;
        table.load(std::move(rows));
        const QDateTime when(
            QDate(pick(2019, 2026), pick(1, 12), pick(1, 28)), QTime(pick(9, 23), pick(0, 59)));
        core::SheetLines sheet;
        core::SheetToLines(
            sheet, playerName(), playerName(), core::FormatSheetDateTime(when), table);
        return sheet;
    }

    static QByteArray mark(core::TextEncoding encoding)
    {
        return core::byteOrderMark(encoding).toByteArray();
    }

    static QByteArray encode(const QString& text, core::TextEncoding encoding)
    {
        return core::encodeText(text, encoding);
    }

    std::mt19937 m_rng;
    int m_inningsLow = 20;
    int m_inningsHigh = 60;
};

} // namespace bench
