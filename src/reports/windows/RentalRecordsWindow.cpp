/*
 * Lists rental records for a span of whole days and narrows them by guest name and telephone. Only
 * the dates reach the database; the two texts filter the fetched rows in memory, so changing
 * either takes effect when query() runs again. The list, its export and its release on closing
 * come from the base class, which gets the export name in the constructor. prepare() resets the
 * criteria and runs the first query, so it belongs before showing.
 */
#include "reports/windows/RentalRecordsWindow.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TextLimits.h"
#include "core/grid/RowFilter.h"
#include "core/grid/RowSetModel.h"
#include "reports/GuestQueryService.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/InputMethods.h"
#include "ui/TextLimit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

RentalRecordsWindow::RentalRecordsWindow(QWidget *parent)
    : QueryListWindow(parent, QStringLiteral("顾客出租记录"))
{
    setObjectName(QStringLiteral("TrzjlForm"));
    setWindowTitle(QStringLiteral("顾客出租记录"));

    // With `withTimes` false only two names are needed and both time fields stay null, so
    // span.from() gives 00:00:00 of the first day and span.to() 23:59:59 of the last.
    span = QuerySpan::make(this, {QStringLiteral("DateTimePicker1"), QStringLiteral("DateTimePicker2")},
                           QStringLiteral("出租起始"), QStringLiteral("出租终止"), false);
    nameEdit = makeLineEdit(this, QStringLiteral("Edit1"), QStringLiteral("顾客姓名"));
    limitText(nameEdit, textlimit::Name);
    phoneEdit = makeLineEdit(this, QStringLiteral("Edit2"), QStringLiteral("联系电话"));
    limitText(phoneEdit, textlimit::Name);
    queryButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("查询"));
    exportButton = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("导出"));
    exitButton = makeButton(this, QStringLiteral("BitBtn3"), QStringLiteral("退出"));

    // Creates `list`, which the layout below takes in, as well as the rows and filter that query()
    // fills.
    buildList(this, this, QStringLiteral("DBGrid1"), QStringLiteral("顾客出租记录"));

    auto *criteria = new QHBoxLayout;
    addBound(criteria, this, QStringLiteral("出租日期："), span.startDate, nullptr);
    addBound(criteria, this, QStringLiteral("至"), span.endDate, nullptr);
    addLabelled(criteria, this, QStringLiteral("顾客姓名："), nameEdit);
    addLabelled(criteria, this, QStringLiteral("联系电话："), phoneEdit);
    criteria->addStretch();
    for (QPushButton *b : {queryButton, exportButton, exitButton})
        criteria->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addWidget(list, 1);
    resize(1000, 560);

    connectGuarded(queryButton, &QPushButton::clicked, this, QStringLiteral("查询顾客出租记录"), [this] { query(); });
    connectGuarded(exportButton, &QPushButton::clicked, this, QStringLiteral("导出顾客出租记录"), [this] { exportRows(); });
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    InputMethods::applyToFields(this, {QStringLiteral("Edit1"), QStringLiteral("Edit2")}, Session::inputMethod());
}

void RentalRecordsWindow::prepare()
{
    const QDate today = Clock::today();
    // The fields are set before query() reads them; on 3 May this lists 3 May 00:00:00 to
    // 23:59:59.
    span.setDays(today, today);
    nameEdit->clear();
    phoneEdit->clear();
    query();
}

void RentalRecordsWindow::query()
{
    rows->setRows(GuestQueryService(DataModule::database()).rentalRecords(span.from(), span.to()));
    filter->setContains(QStringLiteral("name"), {QStringLiteral("顾客姓名")}, nameEdit->text().trimmed());
    // Filed under its own key, apart from the name, so the two conditions stand together and a row
    // has to meet both.
    filter->setContains(QStringLiteral("phone"), {QStringLiteral("联系电话")}, phoneEdit->text().trimmed());
    listed({90, 90, 90, 90, 120, 120, 90, 150});
}

} // namespace bedrent
