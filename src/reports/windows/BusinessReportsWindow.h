#pragma once

#include "core/DayRange.h"
#include "core/grid/RowFilter.h"
#include "core/grid/RowSetModel.h"
#include "reports/BusinessReportService.h"
#include "reports/windows/QueryFields.h"

#include <QDialog>

class QDateEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace bedrent {

class DailyTakingsChart;

// "日/月  营业报表": tab "日营业报表" lists the bills settled in a span of date and time, tab
// "月营业报表" totals them per day of a span of dates (with the day's takings drawn above the
// list); both filtered by settlement status, printed and exported.
// Legacy name TyybbForm (its objectName).
class BusinessReportsWindow : public QDialog
{
    Q_OBJECT
public:
    using Bills = BusinessReportService::Bills;
    enum Tab { DayTab, MonthTab };

    explicit BusinessReportsWindow(QWidget *parent = nullptr);

    // Before showing: every date today, the day's times 00:00:00 and 23:59:59, both choices
    // "全部帐单", both reports run for today and the day tab shown.
    void prepare();

    QTabWidget *tabs;
    QuerySpan daySpan;           // "起始时间：", "终止时间："
    QRadioButton *dayChoices[4]; // "全部帐单", "已结帐单", "挂帐单", "免费单"
    QPushButton *dayQueryButton, *dayPrintButton, *dayExportButton, *dayExitButton;
    QTableView *dayList;
    QDateEdit *monthStartEdit; // "起始日期："
    QDateEdit *monthEndEdit;   // "终止日期："
    QRadioButton *monthChoices[4];
    QPushButton *monthQueryButton, *monthPrintButton, *monthExportButton, *monthExitButton;
    DailyTakingsChart *chart;
    QTableView *monthList;

    const RowFilter &dayRows() const { return m_dayFilter; }
    const RowSetModel &monthRows() const { return m_month; }

public Q_SLOTS:
    // "查询" of the day tab: the bills of the span, then the chosen status among them.
    void queryDay();
    // "查询" of the month tab: rebuilds the daily totals of the chosen bills.
    void queryMonth();
    void printDay();
    void printMonth();
    void exportDay();
    void exportMonth();

protected:
    // Closing drops the status filter and both results.
    void done(int result) override;

private:
    QWidget *buildDayTab();
    QWidget *buildMonthTab();

    RowSetModel m_day;
    RowFilter m_dayFilter{&m_day};
    RowSetModel m_month;
    // The spans of the rows listed, which their reports are headed by.
    QDateTime m_dayFrom, m_dayTo;
    DayRange m_monthDays;
};

} // namespace bedrent
