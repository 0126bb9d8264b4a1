#pragma once

#include <QStringView>
#include <optional>

// The integer grammars the programs read, one function each. Each returns no value for a text
// that does not convert; the caller decides between a default and core::ConvertError::notAnInteger.
namespace core {

// A number typed in a field: blanks around (white space as QString::trimmed() sees it), an
// optional sign, decimal digits only ("0x10" is refused), within 32 bits.
std::optional<qint32> ParseDecimalInt(QStringView text);

// An integer value of an INI file: an optional sign, then decimal digits, or hexadecimal ones
// after "0x" (either case) or "$"; no blanks; within 64 bits.
std::optional<qint64> ParseIntLikeIniFile(QStringView text);

// The print server's typed port: the INI file's grammar within 32 bits, blanks (ASCII white
// space) allowed after the number but not before it.
std::optional<qint32> ParseIntLikeIniFileTrailingBlanks(QStringView text);

} // namespace core
