#pragma once

#include "core/NoSuchRow.h"
#include "core/RowSet.h"
#include "core/report/Report.h"

#include <QString>

namespace bedrent {

class Database;

// The bills hung on account ("挂帐"): their list, the lines of one, and the printed list.
class HungBillService
{
public:

    explicit HungBillService(Database &db) : m_db(db) {}

    // Every hung bill ordered by hanging time, with the list's columns and titles:
    // 顾客姓名, 联系电话, 帐单号, 出租编号, 已收押金, 消费金额, 优惠金额, 实收金额, 挂帐日期, 备注.
    RowSet list();
    // The bill number (`帐单号`) of a row of the list.
    static QString billAt(const RowSet &list, int row);
    // The lines of bill `number` in `结帐清单`, in stored order.
    RowSet lines(const QString &number);
    // The rows of `rows` whose 顾客姓名 contains `text` literally; all when it is blank.
    static RowSet filter(const RowSet &rows, const QString &text);
    // "宾客挂帐表", titled "宾客挂帐单": one boxed row per listed bill, the record count and the four sums.
    static report::Report listReport(const RowSet &rows);

private:
    Database &m_db;
};

} // namespace bedrent
