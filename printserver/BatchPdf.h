#pragma once

#include <QStringList>
#include <optional>

namespace printserver {

// The batch form `ScorvanePrn --pdf OUT.pdf FILE`: writes the report of the last match of FILE to
// OUT.pdf, with the title and sub-title of the settings file (a complete sheet when the settings
// ask for one, as in the window), and shows no window.

// Called before the application is created: the batch form needs no display, so it runs on the
// offscreen platform unless one was chosen.
void PrepareBatch(int argc, char** argv);

// Returns the exit code when the arguments ask for the batch form (0 when the PDF was written;
// otherwise a message on the error output and a non-zero code), nothing when they do not.
std::optional<int> RunBatch(const QStringList& arguments);

// A batch form's message on the error output, in the system's encoding, with a line break.
void PrintBatchError(const QString& message);

} // namespace printserver
