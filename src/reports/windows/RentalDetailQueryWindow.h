#pragma once

#include "reports/windows/QueryFields.h"
#include "reports/windows/QueryList.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace bedrent {

// "顾客出租明细": the beds rented now and the lines of settled bills, each tab over its own span
// and narrowed on the rows fetched by a keyword in a chosen field (and, for the settled lines,
// by the bill's status); both lists are printed and exported.
// Legacy name TbkxfmxForm (its objectName).
class RentalDetailQueryWindow : public QDialog
{
    Q_OBJECT
public:
    enum TabIndex { RentedTab, SettledTab };

    // The criteria, buttons and list of one tab.
    struct Tab : QueryList
    {
        QuerySpan span;                       // "起始时间：", "终止时间："
        QComboBox *fieldBox = nullptr;        // "选择查询条件："
        QLineEdit *keywordEdit = nullptr;     // "查询关键字："
        QComboBox *statusBox = nullptr;       // "结帐状态：" (settled lines only)
        QPushButton *queryButton = nullptr, *refreshButton = nullptr, *printButton = nullptr,
                    *exportButton = nullptr, *exitButton = nullptr;
    };

    explicit RentalDetailQueryWindow(QWidget *parent = nullptr);

    // Before showing: both spans today from 00:00:00 to 23:59:59, keywords emptied, every choice
    // on its first item, both lists read, the first tab shown.
    void prepare();

    QTabWidget *tabs;
    Tab rented;  // "在租顾客出租明细"
    Tab settled; // "退租顾客出租明细"

    // "查询": reads the tab's list over its span and keeps the rows the keyword and status allow.
    void query(TabIndex tab);
    // "刷新": the rows last read, every filter gone.
    void refresh(TabIndex tab);
    // "打印": the tab's printed list of the rows shown, under the tab's span.
    void print(TabIndex tab);
    // "导出": asks for a file and writes the listed rows.
    void exportRows(TabIndex tab);

protected:
    // Closing lets the filters and the rows go.
    void done(int result) override;

private:
    Tab &tab(TabIndex index) { return index == RentedTab ? rented : settled; }
    QWidget *buildTab(TabIndex index, Tab &t);
};

} // namespace bedrent
