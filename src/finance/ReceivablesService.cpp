/*
 * Reads the stock documents of a range of days and the lines of one document, without writing
 * anything. The number taken from a document row is the key that leads to its lines.
 */
#include "finance/ReceivablesService.h"

#include "core/Database.h"

namespace bedrent {

QString ReceivablesService::numberAt(const RowSet &documents, int row)
{
    return documents.text(row, QStringLiteral("单号"));
}

RowSet ReceivablesService::documents(const DayRange &range)
{
    return m_db.select(QStringLiteral("select [单号],[日期],[单位名称],[类型],[应付帐款],[已付帐款],[应收帐款],[已收帐款],[备注] "
                                      "from [单据汇总] where [日期]>=:time1 and [日期]<=:time2 "
                                      "order by [日期] DESC, rowid DESC"),
                       {{QStringLiteral("time1"), range.first}, {QStringLiteral("time2"), range.last}});
}

// The false condition still yields the column names, so an empty list has its headings; keep the
// columns the same as in documents().
RowSet ReceivablesService::noDocuments()
{
    return m_db.select(QStringLiteral("select [单号],[日期],[单位名称],[类型],[应付帐款],[已付帐款],[应收帐款],[已收帐款],[备注] "
                                      "from [单据汇总] where 1=0"));
}

RowSet ReceivablesService::lines(const QString &number)
{
    // Lines with the same item code stay in the order they were entered.
    return m_db.select(QStringLiteral("select [货单编号],[项目编码],[项目名称],[单位],[单价],[数量],[金额] from [单据明细] "
                                      "where [货单编号]=:hdbh order by [项目编码], rowid"),
                       {{QStringLiteral("hdbh"), number}});
}

} // namespace bedrent
