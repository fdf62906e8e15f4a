/*
 * Reads saved stock documents back from `单据汇总` (headers) and `单据明细` (lines). The list queries
 * return plain row sets, and the static helpers pick values out of those rows, so a list row leads
 * by its number to headerLines() or document(). Nothing here writes to the database.
 */
#include "stock/StockDocumentQueryService.h"

#include "core/Database.h"
#include "stock/StockDocumentService.h"

namespace bedrent {

// Apart from the leading "全部", these texts must stay equal to the stored type texts if a choice is
// to be compared with a row's type.
const QStringList StockDocumentQueryService::TypeChoices{QStringLiteral("全部"), QStringLiteral("进货"),
                                                         QStringLiteral("退货"), QStringLiteral("调拨"),
                                                         QStringLiteral("报损"), QStringLiteral("报溢")};

// Both end days are included. The number as second sort key keeps documents of one day in a fixed
// order.
RowSet StockDocumentQueryService::headers(const DayRange &days)
{
    return m_db.select(QStringLiteral("select * from [单据汇总] where [日期]>=:time1 and [日期]<=:time2 "
                                      "order by [日期],[单号]"),
                       {{"time1", days.first}, {"time2", days.last}});
}

RowSet StockDocumentQueryService::header(const QString &number)
{
    return m_db.select(QStringLiteral("select * from [单据汇总] where [单号]=:dh"), {{"dh", number}});
}

RowSet StockDocumentQueryService::headerLines(const QString &number)
{
    return m_db.select(QStringLiteral("select [货单编号],[项目编码],[项目名称],[单位],[单价],[数量],[金额],[时间] "
                                      "from [单据明细] where [货单编号]=:hdbh order by [项目编码]"),
                       {{"hdbh", number}});
}

// Selects by the time a line was entered, not by its document's date, so a document dated to
// another day can be missing from headers() for the same period.
RowSet StockDocumentQueryService::lines(const QDateTime &from, const QDateTime &to)
{
    return m_db.select(QStringLiteral("select * from [单据明细] where [时间]>=:time1 and [时间]<=:time2 "
                                      "order by [货单编号],[项目编码]"),
                       {{"time1", from}, {"time2", to}});
}

QString StockDocumentQueryService::numberAt(const RowSet &headers, int row)
{
    return headers.text(row, QStringLiteral("单号"));
}

QString StockDocumentQueryService::lineDocumentAt(const RowSet &lines, int row)
{
    return lines.text(row, QStringLiteral("货单编号"));
}

// The pairs are compared for inequality, not for a shortfall, so negative totals count too:
// payable -50.00 with paid 0.00 is unsettled, payable 80.00 with paid 80.00 is not.
bool StockDocumentQueryService::unsettled(const RowSet &headers, int row)
{
    return headers.money(row, QStringLiteral("应付帐款")) != headers.money(row, QStringLiteral("已付帐款"))
           || headers.money(row, QStringLiteral("应收帐款")) != headers.money(row, QStringLiteral("已收帐款"));
}

std::optional<StockDocumentQueryService::SavedDocument> StockDocumentQueryService::document(const QString &number)
{
    const RowSet h = header(number);
    if (h.isEmpty())
        return std::nullopt;
    // An unknown type text ends the reading here, because the type decides how the remark is taken
    // apart below.
    const std::optional<Type> type = StockDocumentKind::fromTypeText(h.text(0, QStringLiteral("类型")));
    if (!type)
        return std::nullopt;
    SavedDocument d;
    d.type = *type;
    d.number = numberAt(h, 0);
    d.date = h.date(0, QStringLiteral("日期"));
    d.counterparty = h.text(0, QStringLiteral("单位名称"));
    d.employee = h.text(0, QStringLiteral("经手员工"));
    d.remark = h.text(0, QStringLiteral("备注"));
    d.payable = h.money(0, QStringLiteral("应付帐款"));
    d.paid = h.money(0, QStringLiteral("已付帐款"));
    d.receivable = h.money(0, QStringLiteral("应收帐款"));
    d.received = h.money(0, QStringLiteral("已收帐款"));
    // The warehouses have no header columns of their own and are recovered from the remark. The
    // current warehouse names are passed along so that whole names can be matched first.
    d.warehouses = StockDocumentKind::warehousesIn(d.type, d.remark, StockDocumentService(m_db).warehouses());
    return d;
}

} // namespace bedrent
