#pragma once

#include "SheetFormat.h"

#include <QByteArray>
#include <QChar>
#include <QList>

namespace core {

// A spreadsheet export of matches: RFC 4180 fields and CR LF records, UTF-8 with a byte-order mark
// so that spreadsheets read the accents right. With ';' as separator (the French spreadsheets'
// choice) averages use a decimal comma, with ',' a decimal point.
enum class CsvRows { PerMatch, PerInning };

QByteArray MatchesToCsv(const QList<SheetMatch>& matches, CsvRows rows, QChar separator);

// One field, quoted when it holds the separator, a quote, CR or LF.
QString CsvField(const QString& text, QChar separator);

} // namespace core
