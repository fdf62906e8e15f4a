#pragma once

#include "core/report/Report.h"

namespace bedrent {

class RowSet;

// The printed list "供货商信息": one line per supplier listed, with the row count.
class SupplierReport
{
public:
    static report::Report build(const RowSet &suppliers);
};

} // namespace bedrent
