#pragma once

#include <QString>

namespace bedrent::report {

class Report;

// Writes the report as a PDF file with its fonts embedded; false (and `error` set) when the
// file cannot be written.
bool savePdf(const Report &report, const QString &path, QString *error = nullptr);

} // namespace bedrent::report
