#pragma once

#include "core/grid/RowFilter.h"
#include "core/grid/RowSetModel.h"
#include "reports/windows/QueryFields.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace bedrent {

// "出租汇总统计": tab "出租汇总" totals the settled bill lines booked in a span per bed
// (quantity, average price, amount), tab "出租明细" lists the lines; each by a text contained
// in the bed number, printed and exported.
// Legacy name TspxftjForm (its objectName).
class RentalStatisticsWindow : public QDialog
{
    Q_OBJECT
public:
    enum Tab { TotalsTab, LinesTab };

    // The criteria, buttons and list of one tab.
    struct Page
    {
        QuerySpan span;               // "起始时间：", "终止时间："
        QLineEdit *bedEdit = nullptr; // "商品名称：", matched in 出租编号
        QPushButton *computeButton = nullptr, *printButton = nullptr, *exportButton = nullptr, *exitButton = nullptr;
        QTableView *list = nullptr;
    };

    explicit RentalStatisticsWindow(QWidget *parent = nullptr);

    // Before showing: every date today, times 00:00:00 and 23:59:59, both texts empty, today's
    // totals built and lines listed, the totals tab shown.
    void prepare();

    QTabWidget *tabs;
    Page totals;
    Page lines;

    const RowSetModel &totalRows() const { return m_totals; }
    const RowFilter &lineRows() const { return m_linesFilter; }

public Q_SLOTS:
    // "统计" of the totals tab: rebuilds the totals per bed of the lines that match.
    void computeTotals();
    // "统计" of the lines tab: the lines of the span, then those whose bed matches.
    void listLines();
    void printTotals();
    void printLines();
    void exportTotals();
    void exportLines();

protected:
    // Closing drops the text filter and both lists.
    void done(int result) override;

private:
    QWidget *buildPage(Page &page, int number, const QString &caption, QAbstractItemModel *model);

    RowSetModel m_totals;
    RowSetModel m_lines;
    RowFilter m_linesFilter{&m_lines};
    // The spans the listed rows were read for, which their reports are headed by.
    QDateTime m_totalsFrom, m_totalsTo, m_linesFrom, m_linesTo;
};

} // namespace bedrent
