#pragma once

#include "core/NoSuchRow.h"
#include "core/DayRange.h"
#include "core/RowSet.h"

#include <QString>

namespace bedrent {

class Database;

// The receivables and payables of the stock documents over a range of days, and the lines of one
// document.
class ReceivablesService
{
public:
    // The document number that matches no document, for an empty line list.

    explicit ReceivablesService(Database &db) : m_db(db) {}

    // The documents dated in the range, newest first: `单号`, `日期`, `单位名称`, `类型`, `应付帐款`,
    // `已付帐款`, `应收帐款`, `已收帐款`, `备注`.
    RowSet documents(const DayRange &range);
    // The number (`单号`) of a row of the documents.
    static QString numberAt(const RowSet &documents, int row);
    // The document list with no rows.
    RowSet noDocuments();
    // The lines of document `number` by item code: `货单编号`, `项目编码`, `项目名称`, `单位`, `单价`,
    // `数量`, `金额`.
    RowSet lines(const QString &number);

private:
    Database &m_db;
};

} // namespace bedrent
