#pragma once

#include "reports/windows/QueryFields.h"
#include "reports/windows/QueryList.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace bedrent {

// "顾客信息查询": the customers renting now and those who checked out, each tab with its own span
// and name texts that narrow the rows fetched; both lists are exported and printed.
// Legacy name TlbxxcxForm (its objectName).
class GuestInfoWindow : public QDialog
{
    Q_OBJECT
public:
    enum TabIndex { RentingTab, DepartedTab };

    // The criteria, buttons and list of one tab.
    struct Tab : QueryList
    {
        QuerySpan span;                 // "出租时间：" / "退租时间：" ... "至" ...
        QLineEdit *nameEdit = nullptr;  // "顾客姓名："
        QLineEdit *staffEdit = nullptr; // "开单员工：" (the operator, or the cashier when checked out)
        QPushButton *queryButton = nullptr, *exportButton = nullptr, *printButton = nullptr,
                    *refreshButton = nullptr;
    };

    explicit GuestInfoWindow(QWidget *parent = nullptr);

    // Before showing: both spans from 00:00:00 thirty days ago to 23:59:59 today, the texts
    // emptied, both lists read, the first tab shown.
    void prepare();

    QTabWidget *tabs;
    Tab renting;  // "在租顾客信息"
    Tab departed; // "退租顾客信息"

    // "查询": reads the tab's list over its span and keeps the rows holding all typed texts.
    void query(TabIndex tab);
    // "刷新": the rows last read, every text restriction gone.
    void refresh(TabIndex tab);
    // "导出": asks for a file and writes the listed rows.
    void exportRows(TabIndex tab);
    // "打印": the tab's printed list of the rows shown, in the print preview.
    void print(TabIndex tab);

protected:
    // Closing lets the restrictions and the rows go.
    void done(int result) override;

private:
    Tab &tab(TabIndex index) { return index == RentingTab ? renting : departed; }
    // Builds the page of `index`; its controls are numbered as the `number`th tab's.
    QWidget *buildTab(TabIndex index, Tab &t, int number);
};

} // namespace bedrent
