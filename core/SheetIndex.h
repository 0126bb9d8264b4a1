#pragma once

#include "SheetFormat.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace core {

// The fast way to read a sheet file: the bytes are read once into one buffer, one pass over them
// finds the header lines, and a match's runs are only parsed when asked for. What it returns is
// exactly what ParseSheetLines(LoadLinesFromFile(path).lines) returns, match for match.
class SheetIndex
{
public:
    SheetIndex() = default; // an empty file's index: no match, no line
    SheetIndex(SheetIndex&&) noexcept = default;
    SheetIndex& operator=(SheetIndex&&) noexcept = default;
    SheetIndex(const SheetIndex&) = delete;
    SheetIndex& operator=(const SheetIndex&) = delete;

    // Throws core::FileError with the messages of LoadLinesFromFile. `opened`, when given, runs
    // once the file is open and before its bytes are read: a caller replacing an older index can
    // release it there, so that a file that does not open costs it nothing and two large files
    // are never held at once.
    static SheetIndex open(const QString& path, const std::function<void()>& opened = {});

    TextEncoding encoding() const { return m_encoding; }
    qsizetype matchCount() const { return qsizetype(m_matches.size()); }
    SheetMatch match(qsizetype i) const;

    // The runs of match(i) as numbers, without a text per run: a run that is not a non-negative
    // integer (empty, text, negative, too large) is -1, as core::RunValue reads its text.
    struct RunNumbers
    {
        std::vector<qint32> Runs1, Runs2;
    };
    RunNumbers runNumbers(qsizetype i) const;
    // The same into `out`, whose vectors keep their capacity from one match to the next.
    void runNumbers(qsizetype i, RunNumbers& out) const;

    // The match without its runs: only its header line is decoded.
    SheetMatch header(qsizetype i) const;
    // The sizes match(i) would give Runs1 and Runs2, counted without building a single text.
    std::pair<qsizetype, qsizetype> runCounts(qsizetype i) const;
    // Whether that size is above zero for player 0 or 1: read only up to the first such run.
    bool hasRuns(qsizetype i, int player) const;
    // The number of lines LoadLinesFromFile would return.
    qsizetype lineCount() const { return m_lineCount; }

private:
    struct Entry
    {
        qsizetype header; // where the header line starts, in text units after the mark
        qsizetype runs; // where it ends: its innings lines follow, up to the next header
    };

    template <int UnitBytes, typename Units, typename MasksAt>
    void scanBlocks(const Units& units, const uchar* text, MasksAt&& masksAt);
    template <typename F> decltype(auto) withUnits(F&& f) const;
    qsizetype runsEnd(qsizetype i) const;
    QString decodeLine(qsizetype begin, qsizetype end) const;

    QByteArray m_bytes; // the whole file, mark included
    qsizetype m_offset = 0; // bytes of the mark
    qsizetype m_units = 0; // text units (bytes, or UTF-16 units) up to the end or the first NUL
    TextEncoding m_encoding = TextEncoding::Ansi;
    qsizetype m_lineCount = 0;
    std::vector<Entry> m_matches;
};

} // namespace core
