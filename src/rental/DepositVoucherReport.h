#pragma once

#include "core/Money.h"
#include "core/report/Report.h"

#include <QDateTime>
#include <QString>

class QWidget;

namespace bedrent {

// What one deposit voucher says; check-in, group check-in, deposits and the details edit fill it.
struct DepositVoucherData
{
    QString organisation;  // heads the voucher: organisation + "押金凭证"
    QString bed;           // "出租编号：" (a group prints its bed list)
    QDateTime start;       // "起租时间：", printed as 2024年3月5日9时7分
    Money price;           // "价格：￥"
    QString customer;      // "顾客姓名："
    QString phone;         // "联系电话："
    Money deposit;         // "押金：￥"
    QString floorRoom;     // "楼层房间：" floor followed by ward room
    QString operatorName;  // "操 作 员："
    QString remark;        // "备    注："
    QString notice;        // the check-in prompt text, as stored
};

// The deposit voucher "入住单": the same voucher twice on one 210 × 148.5 mm page, each copy in a
// dash-dot-dot frame, one for the customer and one for the desk.
// Legacy report name TrzdreportForm.
class DepositVoucherReport
{
public:
    static report::Report build(const DepositVoucherData &data);
    // 'yyyy"年"m"月"d"日"h"时"n"分"': 2024年3月5日9时7分.
    static QString formatStart(const QDateTime &t);

private:
    static report::Report layout(const DepositVoucherData &data);
};

} // namespace bedrent
