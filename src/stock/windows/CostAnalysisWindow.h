#pragma once

#include "core/grid/RowFilter.h"
#include "core/grid/RowSetModel.h"

#include <QDate>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QTableView;

namespace bedrent {

// "成本分析": for the goods settled in a period, quantity sold, sales amount, cost of sales,
// average selling price and gross profit, filtered by category, name and stock items.
// Legacy name TcbfxForm (its objectName).
class CostAnalysisWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CostAnalysisWindow(QWidget *parent = nullptr);

    // Before showing: today's whole day as the period, the category box refilled and set to all,
    // the name emptied, the check box cleared, and `成本分析` emptied and listed empty.
    void prepare();

    QDateTimeEdit *startEdit;   // "起始时间："
    QDateTimeEdit *endEdit;     // "终止时间："
    QComboBox *categoryBox;     // "项目类型："
    QLineEdit *nameEdit;        // "项目名称："
    QCheckBox *stockOnlyBox;    // "只显示库存中的商品"
    QPushButton *computeButton; // "核算"
    QPushButton *exportButton;  // "导出"
    QPushButton *printButton;   // "打印"
    QTableView *list;

    const RowFilter &rows() const { return m_filter; }

public Q_SLOTS:
    // "核算": the analysis of the period computed afresh and listed through the filters.
    void compute();
    // "导出": asks for a file and writes the listed rows.
    void exportRows();
    // "打印": the report of the listed rows in the print preview.
    void print();

private:
    void applyFilters();
    void stockOnlyChanged();

    RowSetModel m_rows;
    RowFilter m_filter{&m_rows};
    // The period the listed rows were computed for, which the report heads with.
    QDate m_first;
    QDate m_last;
};

} // namespace bedrent
