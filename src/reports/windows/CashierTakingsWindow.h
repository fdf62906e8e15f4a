#pragma once

#include "reports/windows/QueryFields.h"
#include "reports/windows/QueryListWindow.h"

class QComboBox;
class QPushButton;

namespace bedrent {

// "按收银员查询收款": the bills settled in a span with who took the money and how, narrowed on
// the rows fetched to one cashier and one payment method; prints the list or one bill's lines.
// Legacy name TsymxcxForm (its objectName).
class CashierTakingsWindow : public QueryListWindow
{
    Q_OBJECT
public:
    explicit CashierTakingsWindow(QWidget *parent = nullptr);

    // The first items of the two choices, which keep every row.
    static const QString AllCashiers; // "所有收银员"
    static const QString AllMethods;  // "所有方式"

    // Before showing: the cashiers read again, both choices on their first item, today from
    // 00:00:00 to 23:59:59, today's takings listed.
    void prepare();

    QComboBox *cashierBox; // "收款人："
    QComboBox *methodBox;  // "收款方式："
    QuerySpan span;        // "起始时间：", "终止时间："
    QPushButton *queryButton, *refreshButton, *linesButton, *printButton, *exportButton;

    // "查询": reads the takings of the span and keeps the chosen cashier's and method's.
    void query();
    // "刷新" and "列清单", as every list of bills has them.
    using QueryListWindow::refresh;
    using QueryListWindow::printLines;
    // "打印": the printed list of the takings shown, under the span.
    void print();
};

} // namespace bedrent
