#pragma once

#include "reports/windows/QueryFields.h"
#include "reports/windows/QueryListWindow.h"

class QLineEdit;
class QMenu;
class QPushButton;

namespace bedrent {

// "结帐单查询": the bills settled in a span with their settlement status, narrowed on the rows
// fetched by a keyword or by a status chosen from "过滤"; prints the list or one bill's lines.
// Legacy name TjzdcxForm (its objectName).
class SettledBillsWindow : public QueryListWindow
{
    Q_OBJECT
public:
    explicit SettledBillsWindow(QWidget *parent = nullptr);

    // Before showing: today from 00:00:00 to 23:59:59, the keyword emptied, today's bills listed.
    void prepare();
    // Before showing one settled bill: the day it was settled, its number as the keyword.
    void prepareBill(const QString &number, const QDate &settledOn);

    // The status kept by each item of the "过滤" menu, in menu order.
    static const QStringList StatusItems;  // "结帐顾客", "挂帐顾客", "免费顾客", "退单顾客"
    static const QStringList StatusValues; // "已结帐", "挂帐", "免费", "退单"

    QLineEdit *keywordEdit; // "关键字："
    QuerySpan span;         // "起始：" ... "终止：" ...
    QPushButton *queryButton, *filterButton, *refreshButton, *linesButton, *printButton, *exportButton,
        *exitButton;
    QMenu *filterMenu; // the pop-up of "过滤"

    // "查询": reads the bills of the span and keeps those whose number, bed or name holds the keyword.
    void query();
    // A "过滤" item: keeps the bills of `status` (one of StatusValues) instead of the keyword's.
    void filterByStatus(const QString &status);
    // "刷新" and "列清单", as every list of bills has them.
    using QueryListWindow::refresh;
    using QueryListWindow::printLines;
    // "打印": the printed list of the bills shown.
    void print();
};

} // namespace bedrent
