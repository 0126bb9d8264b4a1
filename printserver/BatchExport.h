#pragma once

#include <QCommandLineParser>
#include <optional>

namespace printserver {

// The batch forms over one or several sheet files, beside `--pdf`:
//   ScorvanePrn --csv OUT.csv [--innings] [--separateur ;|,] FILE...   one row per match (or
//   inning) ScorvanePrn --stats OUT.pdf FILE...                                  the season's
//   ranking
// A match found twice (same date, names and runs) counts once. Exit codes as for `--pdf`: 0 when
// written, 1 with a message on the error output when a file cannot be read or written, 2 for bad
// arguments.

void AddExportOptions(QCommandLineParser& parser);

// True when the raw arguments ask for one of these forms (they need no display).
bool WantsExportBatch(int argc, char** argv);

// Runs the form the parsed arguments ask for; nothing when they ask for none.
std::optional<int> RunExportBatch(const QCommandLineParser& parser);

} // namespace printserver
