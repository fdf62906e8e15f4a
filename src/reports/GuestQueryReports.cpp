/*
 * Builds the two printed guest lists from rows already queried. The list of current customers
 * starts as a plain ruled list headed by print time and preparer, while the list of departed ones
 * starts from spanList and so shows the queried span. Each then declares its columns, takes the
 * rows and adds its sums.
 */
#include "reports/GuestQueryReports.h"

#include "core/RowSet.h"
#include "reports/ListReports.h"

namespace bedrent {

using namespace report;
using namespace listreports;

Report GuestQueryReports::rentingGuests(const RowSet &rows, const QDateTime &printedAt, const QString &preparedBy)
{
    Report r = ruledList(QStringLiteral("在租客人表"));
    r.setName(QStringLiteral("在店客人表"));
    r.setFieldColumns(2);
    // The function is not given the span its rows were queried with, so the page tells only when
    // and by whom it was printed.
    r.addFields(Band::Header, {{QStringLiteral("打印时间："), printedAt.toString(MomentFormat)}, {QStringLiteral("制表人："), preparedBy}});
    r.addColumn(ReportColumn::text(QStringLiteral("顾客姓名"), 22));
    r.addColumn(ReportColumn::text(QStringLiteral("联系电话"), 26));
    r.addColumn(ReportColumn::text(QStringLiteral("病房位置"), 22));
    r.addColumn(ReportColumn::text(QStringLiteral("出租时间"), 36));
    r.addColumn(ReportColumn::money(QStringLiteral("消费总额"), 22));
    r.addColumn(ReportColumn::money(QStringLiteral("押金总额"), 22));
    r.addColumn(ReportColumn::text(QStringLiteral("操作员"), 18));
    r.addRows(rows);
    // Sums are added in the order given here: deposits before consumption, the reverse of the
    // columns.
    addSums(r, {"押金总额", "消费总额"});
    return r;
}

Report GuestQueryReports::departedGuests(const RowSet &rows, const QDateTime &from, const QDateTime &to)
{
    Report r = spanList(QStringLiteral("退租顾客信息"), from, to);
    r.setName(QStringLiteral("来宾信息"));
    r.addColumn(ReportColumn::text(QStringLiteral("出租编号"), 16));
    r.addColumn(ReportColumn::text(QStringLiteral("出租时间"), 34));
    // The last argument names the row column to read when it differs from the heading: 押金金额 is
    // filled from 押金.
    r.addColumn(ReportColumn::money(QStringLiteral("押金金额"), 18, QStringLiteral("押金")));
    r.addColumn(ReportColumn::money(QStringLiteral("消费金额"), 18));
    r.addColumn(ReportColumn::text(QStringLiteral("退租时间"), 34));
    r.addColumn(ReportColumn::text(QStringLiteral("结帐状态"), 16));
    r.addColumn(ReportColumn::text(QStringLiteral("结帐单号"), 28, Align::Left, QStringLiteral("帐单号")));
    r.addColumn(ReportColumn::text(QStringLiteral("收款人"), 16));
    r.addRows(rows);
    // A sum goes by the heading of its column, so this says 押金金额 and not the source name 押金.
    addSums(r, {"押金金额", "消费金额"});
    return r;
}

} // namespace bedrent
