#pragma once

#include "core/grid/RowFilter.h"
#include "core/grid/RowSetModel.h"
#include "stock/DocumentPaymentService.h"
#include "stock/StockDocumentKind.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace bedrent {

class StockDocumentWindow;

// "单据查询": the saved stock documents of a period with the lines of the chosen one, documents
// still owing money in red; a document shown read-only in its own window; later payments and
// receipts against it; and on a second tab the document lines (goods movements) of a period
// with the header of the chosen line's document. Both lists export and print.
// Legacy name TdjcxForm (its objectName).
class StockDocumentQueryWindow : public QDialog
{
    Q_OBJECT
public:
    explicit StockDocumentQueryWindow(QWidget *parent = nullptr);

    // Before showing: both periods today (the whole day on the second tab), texts emptied, both
    // type boxes on "全部", both lists queried, the first tab shown.
    void prepare();

    QTabWidget *tabs;
    // "单据查询（进退货、调拨、报损、报溢）"
    QDateEdit *firstDateEdit;    // "起始日期："
    QDateEdit *lastDateEdit;     // "终止日期："
    QComboBox *typeBox;          // "类型："
    QLineEdit *numberEdit;       // "单号："
    QPushButton *queryButton;    // "查询"
    QPushButton *detailButton;   // "明细"
    QPushButton *payButton;      // "付款"
    QPushButton *receiveButton;  // "收款"
    QPushButton *exportButton;   // "导出"
    QPushButton *printButton;    // "打印"
    QTableView *headerList;      // "单据明细"
    QTableView *headerLineList;  // "货单明细"
    // "商品查询"
    QDateTimeEdit *startEdit;        // "起始时间："
    QDateTimeEdit *endEdit;          // "终止时间："
    QComboBox *lineTypeBox;          // "项目类型："
    QLineEdit *itemNameEdit;         // "项目名称："
    QPushButton *lineQueryButton;    // "查询"
    QPushButton *lineExportButton;   // "导出"
    QPushButton *linePrintButton;    // "打印"
    QTableView *lineList;            // "商品信息"
    QTableView *lineHeaderList;      // "货单信息"

    const RowFilter &headers() const { return m_headerFilter; }
    const RowFilter &lines() const { return m_lineFilter; }
    // The window that shows a saved document of this type, the single instance of its kind.
    static StockDocumentWindow *documentWindow(StockDocumentKind::Type type);

public Q_SLOTS:
    // "查询" of the first tab: the headers of the period, filtered, with the first one's lines.
    void queryDocuments();
    // "明细": the current document read-only in its own window.
    void showDocument();
    // "付款" and "收款".
    void pay();
    void receive();
    // "导出" and "打印" of the first tab.
    void exportDocuments();
    void printDocuments();
    // "查询" of the second tab: the lines of the period, filtered, with the first one's header.
    void queryLines();
    void exportLines();
    void printLines();

private:
    // Queries the headers again and makes the document `number` current, or the first row.
    void queryDocumentsAt(const QString &number);
    void showHeaderLines(int row);
    void showLineHeader(int row);
    QString currentNumber() const;
    void record(DocumentPaymentService::Direction direction);

    RowSetModel m_headers;
    RowFilter m_headerFilter{&m_headers};
    RowSetModel m_headerLines;
    RowSetModel m_lines;
    RowFilter m_lineFilter{&m_lines};
    RowSetModel m_lineHeader;
};

} // namespace bedrent
