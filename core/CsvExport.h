#pragma once

#include "SheetFormat.h"
#include "SheetIndex.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>

class QIODevice;

namespace core {

// A spreadsheet export of matches: RFC 4180 fields and CR LF records, UTF-8 with a byte-order mark
// so that spreadsheets read the accents right. With ';' as separator (the French spreadsheets'
// choice) averages use a decimal comma, with ',' a decimal point.
enum class CsvRows { PerMatch, PerInning };

// Writes the records as the matches come, a block at a time: the export of a whole archive never
// holds more than one match's records in memory.
class CsvWriter
{
public:
    // Writes the mark and the column titles.
    CsvWriter(QIODevice& out, CsvRows rows, QChar separator);
    void add(const SheetMatch& header, const SheetIndex::RunNumbers& runs);
    // Writes what is left; false when the device refused a write (see its errorString()).
    bool finish();
    bool failed() const { return m_failed; }
    // Why the device refused a write: the system's reason where the device gives none.
    QString errorString() const { return m_error; }

private:
    void record(const QStringList& fields);
    void flushIfFull();
    void write(const QByteArray& bytes);

    QIODevice& m_out;
    CsvRows m_rows;
    QChar m_separator, m_decimal;
    QByteArray m_separatorUtf8;
    QByteArray m_pending; // UTF-8: a row of numbers is appended as bytes, never as a text

    bool m_failed = false;
    QString m_error;
};

QByteArray MatchesToCsv(const QList<SheetMatch>& matches, CsvRows rows, QChar separator);

// One field, quoted when it holds the separator, a quote, CR or LF.
QString CsvField(const QString& text, QChar separator);

// A text field of outside origin (a name, a date, a discipline): one that a spreadsheet would take
// for a formula (it begins with =, +, -, @, TAB or CR) is written behind a quote mark, which
// spreadsheets show as text, then made a field as above.
QString CsvTextField(const QString& text, QChar separator);

} // namespace core
