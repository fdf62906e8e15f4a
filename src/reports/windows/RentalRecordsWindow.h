#pragma once

#include "reports/windows/QueryFields.h"
#include "reports/windows/QueryListWindow.h"

class QLineEdit;
class QPushButton;

namespace bedrent {

// "顾客出租记录": the settled bills whose rental started in a span of days, narrowed by name and
// telephone on the rows fetched, and exported.
// Legacy name TrzjlForm (its objectName).
class RentalRecordsWindow : public QueryListWindow
{
    Q_OBJECT
public:
    explicit RentalRecordsWindow(QWidget *parent = nullptr);

    // Before showing: today as both dates, the texts emptied, today's records listed.
    void prepare();

    QuerySpan span;           // "出租日期：" ... "至" ...
    QLineEdit *nameEdit;      // "顾客姓名："
    QLineEdit *phoneEdit;     // "联系电话："
    QPushButton *queryButton, *exportButton, *exitButton;

    // "查询": reads the records of the span and keeps the rows holding both typed texts.
    void query();
};

} // namespace bedrent
