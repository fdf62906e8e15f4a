#pragma once

#include "reports/windows/QueryFields.h"
#include "reports/windows/QueryList.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace bedrent {

// "按收银员查询收款": the bills settled in a span with who took the money and how, narrowed on
// the rows fetched to one cashier and one payment method; prints the list or one bill's lines.
// Legacy name TsymxcxForm (its objectName).
class CashierTakingsWindow : public QDialog, private QueryList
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
    using QueryList::list;

    // "查询": reads the takings of the span and keeps the chosen cashier's and method's.
    void query();
    // "刷新": every row last read, no filter.
    void refresh();
    // "列清单": the printed lines of the current bill; nothing without one.
    void printLines();
    // "打印": the printed list of the takings shown, under the span.
    void print();
    // "导出": asks for a file and writes the listed rows.
    void exportRows();

protected:
    // Closing lets the filters and the rows go.
    void done(int result) override;
};

} // namespace bedrent
