#pragma once

#include "core/RowSet.h"

namespace bedrent {

class Database;

// The open bills whose consumption has reached or passed the deposits held, with the amount
// still to collect, rebuilt into `消费押金对照表` each time the list is opened.
class ArrearsService
{
public:
    explicit ArrearsService(Database &db) : m_db(db) {}

    // Empties the work table and writes one row per open bill in arrears, in one transaction.
    // A bill's customers, telephones and ward positions are its records' distinct values joined
    // by "、" (a merged bill may carry several); rows are ordered by ward position, then bill.
    void rebuild();
    // 顾客姓名, 联系电话, 病房位置, 消费总额, 押金总额, 应补金额 of the work table, in list order.
    RowSet rows();

private:
    Database &m_db;
};

} // namespace bedrent
