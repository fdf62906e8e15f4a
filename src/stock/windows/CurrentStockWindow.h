#pragma once

#include "core/grid/RowFilter.h"
#include "core/grid/RowSetModel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QTableView;

namespace bedrent {

class ValueLabel;

// "当前库存查询": each stock item's stock and its value, in total or in one warehouse, filtered
// by category and name, and how much of the current item moved in a period by document type.
// Legacy name TdqkccxForm (its objectName).
class CurrentStockWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CurrentStockWindow(QWidget *parent = nullptr);

    // Before showing: the warehouse and category boxes refilled and set to all, the name emptied,
    // today's whole day as the period, and every stock item listed with the first one's statistics.
    void prepare();

    QDateTimeEdit *startEdit;   // "起始时间："
    QDateTimeEdit *endEdit;     // "终止时间："
    QComboBox *warehouseBox;    // "选择仓库："
    QComboBox *categoryBox;     // "项目类型："
    QLineEdit *nameEdit;        // "项目名称："
    QPushButton *queryButton;   // "查询"
    QPushButton *exportButton;  // "导出"
    QPushButton *printButton;   // "打印"
    QTableView *list;
    ValueLabel *itemLabel;      // "统计项目："
    ValueLabel *stockLabel;     // "当前库存："
    ValueLabel *purchasedLabel; // "进货："
    ValueLabel *returnedLabel;  // "退货："
    ValueLabel *transferredLabel; // "调拔："
    ValueLabel *lostLabel;      // "报损："
    ValueLabel *overflowedLabel; // "报溢："

    const RowFilter &rows() const { return m_filter; }

public Q_SLOTS:
    // "查询": lists the items of the chosen warehouse (or all), filtered, with the first one's statistics.
    void query();
    // "导出": asks for a file and writes the listed rows.
    void exportRows();
    // "打印": the report of the listed rows in the print preview.
    void print();

private:
    void resetStatistics();
    // The statistics of the listed row `row` over the period.
    void showStatistics(int row);

    RowSetModel m_rows;
    RowFilter m_filter{&m_rows};
};

} // namespace bedrent
