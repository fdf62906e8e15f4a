#pragma once

#include "core/DayRange.h"
#include "core/grid/RowSetModel.h"
#include "finance/CashBookSummaryService.h"

#include <QDialog>
#include <optional>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;

namespace bedrent {

class CashBookEntryDialog;

// "财务管理": the cash book summed by item with the entries of one item, the business-situation
// statement with the entries behind a row, and the receivables and payables of the stock
// documents, each printable.
// Legacy name TcwzhglForm (its objectName).
class FinanceWindow : public QDialog
{
    Q_OBJECT
public:
    explicit FinanceWindow(QWidget *parent = nullptr);

    // Before showing: every date today, all types, today's summary with no detail, the statement
    // emptied, no documents, the first tab.
    void prepare();

    QTabWidget *tabs;

    // "费用及收入统计表"
    QPushButton *addExpenseButton;  // "增加费用"
    QPushButton *addIncomeButton;   // "增加收入"
    QPushButton *summaryPrintButton;
    QPushButton *summaryCloseButton;
    QDateEdit *summaryFrom;         // "统计日期："
    QDateEdit *summaryTo;           // "至"
    QComboBox *typeBox;             // "项目类型："
    QPushButton *summaryQueryButton;
    QTableView *summaryGrid;
    QLabel *detailCaption;          // "[item]明细"
    QTableView *detailGrid;
    QMenu *printMenu;
    QAction *printSummaryAction;    // "费用及收入统计表"
    QAction *printDetailsAction;    // "费用及收入明细表"

    // "经营情况统计表"
    QPushButton *statementPrintButton;
    QPushButton *statementCloseButton;
    QDateEdit *statementFrom;
    QDateEdit *statementTo;
    QPushButton *statementQueryButton;
    QTableView *statementGrid;
    QTableView *statementDetailGrid; // "财务明细"

    // "应收应付表"
    QPushButton *documentsPrintButton;
    QPushButton *documentsCloseButton;
    QDateEdit *documentsFrom;
    QDateEdit *documentsTo;
    QPushButton *documentsQueryButton;
    QTableView *documentsGrid;
    QTableView *linesGrid;           // "应收应付帐款明细"

    const RowSetModel &summary() const { return m_summary; }
    const RowSetModel &details() const { return m_details; }
    const RowSetModel &statement() const { return m_statement; }
    const RowSetModel &statementDetails() const { return m_statementDetails; }
    const RowSetModel &documents() const { return m_documents; }
    const RowSetModel &lines() const { return m_lines; }

public Q_SLOTS:
    // "查询" of the first tab, and a change of the type box.
    void querySummary();
    // "增加费用" and "增加收入": the entry dialog; a saved entry rebuilds the summary.
    void addExpense();
    void addIncome();
    // The pop-up menu items of the first tab's "打印".
    void printSummary();
    void printDetails();
    // "查询" and "打印" of the statement tab.
    void queryStatement();
    void printStatement();
    // "查询" and "打印" of the receivables tab.
    void queryDocuments();
    void printDocuments();

    void done(int result) override;

private:
    QWidget *buildSummaryTab();
    QWidget *buildStatementTab();
    QWidget *buildDocumentsTab();
    CashBookSummaryService::TypeFilter typeFilter() const;
    // Steps of the summary run: rebuilt, the first item's entries listed under its caption.
    void runSummary(const DayRange &range, CashBookSummaryService::TypeFilter filter);
    void showItemDetails(const std::optional<QString> &item);
    void summaryRowChosen(int row);
    void statementRowChosen(int row);
    void documentRowChosen(int row);
    void openEntry(CashBookEntryDialog &dialog);

    RowSetModel m_summary;
    RowSetModel m_details;
    RowSetModel m_statement;
    RowSetModel m_statementDetails;
    RowSetModel m_documents;
    RowSetModel m_lines;
    // The ranges the listed rows were computed for: the details and the reports follow them.
    DayRange m_summaryRange;
    DayRange m_statementRange;
    DayRange m_documentsRange;
    // The item whose entries are listed, if any.
    std::optional<QString> m_detailItem;
};

} // namespace bedrent
