#pragma once

#include "core/SheetFormat.h"

#include <QString>

namespace scoring {

// Hands the current sheet to a print server on this machine: tmp.txt in the data folder, then
// ScorvanePrn, found next to our own executable, started with that path as its file argument
// (after --lang and the scorer's language, when main has set one).
class PrintHandOff
{
public:
    static QString tmpPath(const QString& folder);
    static QString program();

    // Writes tmp.txt and starts the print server without waiting for it. Throws core::FileError
    // when tmp.txt cannot be written (nothing is started then) or the program does not start.
    static void handOff(const core::SheetLines& lines, const QString& folder);

    // The scorer's language (the code main installed): the print server is started in it, with
    // --lang before the path. Empty: no --lang, the print server chooses by itself.
    static void setLanguage(const QString& code);

    // Tests start a stand-in instead; an empty path restores the real program.
    static void setProgramForTests(const QString& program);
};

} // namespace scoring
