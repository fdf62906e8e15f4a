#pragma once

#include "core/report/Report.h"

#include <QDateTime>
#include <initializer_list>

namespace bedrent::listreports {

// A moment as the printed lists show it.
inline const QString MomentFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// A queried span as the printed lists head it: "yyyy-mm-dd hh:nn:ss 至 yyyy-mm-dd hh:nn:ss".
QString spanText(const QDateTime &from, const QDateTime &to);

// The start every printed list of the business queries shares: A4 portrait, `title` on top and
// every cell ruled.
report::Report ruledList(const QString &title);
// A ruled list headed "统计时间：" and the queried span.
report::Report spanList(const QString &title, const QDateTime &from, const QDateTime &to);

// A sum under each of `columns`, in this order.
void addSums(report::Report &r, std::initializer_list<const char *> columns);

} // namespace bedrent::listreports
