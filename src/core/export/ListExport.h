#pragma once

#include <QByteArray>
#include <QString>

namespace bedrent::exporting {

class Table;

// An Excel workbook of one sheet: a bold title row, text cells as text (so "0012" keeps its
// zeros), money as numbers shown "0.00", quantities as numbers. False, with `error`, on failure.
bool writeXlsx(const Table &table, const QString &path, QString *error = nullptr);

// CSV as Excel and WPS read Chinese: UTF-8 with a byte-order mark, CRLF line ends, fields
// quoted where RFC 4180 needs it.
QByteArray csvBytes(const Table &table);
bool writeCsv(const Table &table, const QString &path, QString *error = nullptr);

// Writes CSV for a ".csv" path, a workbook otherwise.
bool writeFile(const Table &table, const QString &path, QString *error = nullptr);

} // namespace bedrent::exporting
