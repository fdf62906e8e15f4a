#pragma once

#include "core/grid/RowFilter.h"
#include "core/grid/RowSetModel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace bedrent {

// "库存报警": the stock items with their alarm levels, those at or below their level in red,
// filtered by category and name, or only the items in alarm.
// Legacy name TkcbjForm (its objectName).
class StockAlarmWindow : public QDialog
{
    Q_OBJECT
public:
    explicit StockAlarmWindow(QWidget *parent = nullptr);

    // Before showing: the category box refilled and set to all, the name emptied, the check box
    // cleared and every stock item listed.
    void prepare();

    QComboBox *categoryBox;    // "项目类型："
    QLineEdit *nameEdit;       // "项目名称："
    QCheckBox *alarmOnlyBox;   // "仅显示报警商品"
    QPushButton *queryButton;  // "查询"
    QPushButton *exportButton; // "导出"
    QPushButton *printButton;  // "打印"
    QTableView *list;

    const RowFilter &rows() const { return m_filter; }

public Q_SLOTS:
    // "查询": the category and name filters on the rows fetched.
    void query();
    // The check box: the name emptied, the items fetched again with or without the alarm condition.
    void fetch();
    // "导出": asks for a file and writes the listed rows.
    void exportRows();
    // "打印": the report of the listed rows in the print preview.
    void print();

private:
    void filterByCategory();

    RowSetModel m_rows;
    RowFilter m_filter{&m_rows};
};

} // namespace bedrent
