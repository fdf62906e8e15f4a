#pragma once

#include "core/grid/RowSetModel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace bedrent {

// "开单" for a group: free beds picked from a tree of rental types into the list "已租编号",
// each at its own daily price, one main bed carrying the deposit, one set of customer details,
// and one bill for all of them.
// Legacy name TttkdForm (its objectName).
class GroupCheckInWindow : public QDialog
{
    Q_OBJECT
public:
    explicit GroupCheckInWindow(QWidget *parent = nullptr);

    // Before showing: floors with the first selected, every field empty, the money fields 0, the
    // tree rebuilt from the beds free now, the work list emptied.
    void prepare();

    QTreeWidget *TreeView1;   // tree "出租编号": rental types and their free beds
    QLineEdit *Edit9;         // "出租价格" of the picked bed, editable before adding
    QPushButton *SpeedButton2; // adds the picked bed
    QPushButton *SpeedButton3; // removes the selected row
    QTableView *DBGrid1;      // list "已租编号"
    QLineEdit *Edit1;         // "出租编号：" the main bed (read-only)
    QLineEdit *Edit2;         // "类    别：" the main bed's type (read-only)
    QLineEdit *Edit3;         // "顾客姓名："
    QLineEdit *Edit4;         // "联系电话："
    QComboBox *ComboBox1;     // "住院楼层："
    QLineEdit *Edit5;         // "病    房："
    QLineEdit *Edit7;         // "出租价格：" the group's daily price (read-only)
    QLineEdit *Edit8;         // "押金总额："
    QLineEdit *Edit6;         // "备    注："
    QCheckBox *CheckBox1;     // "打印出租单据"
    QLabel *Label11;          // "出租提示", clickable
    QPushButton *BitBtn1;     // "登记"
    QPushButton *BitBtn4;     // "取消"

    // The picked bed and its type; empty when none.
    const QString &pickedBed() const { return m_pickedBed; }
    const QString &pickedType() const { return m_pickedType; }
    const RowSetModel &rows() const { return m_rows; }
    // The tree's bed leaf captioned for `bed`, null when the bed is not offered.
    QTreeWidgetItem *leafOf(const QString &bed) const;

public Q_SLOTS:
    // A click in the tree: a bed leaf becomes the picked bed with its preset price.
    void TreeView1MouseDown(QTreeWidgetItem *item);
    // A double click on a bed leaf picks and adds it.
    void TreeView1DblClick(QTreeWidgetItem *item);
    // Adds the picked bed at the price shown; the first bed added becomes the main bed.
    void SpeedButton2Click();
    // Removes the selected row; removing the main bed makes the current row the main bed.
    void SpeedButton3Click();
    // A click in the list makes that bed the main bed.
    void DBGrid1CellClick(const QModelIndex &index);
    void DBGrid1DblClick(const QModelIndex &index);
    // "登记": checks the group in, turns its icons, prints the voucher when asked, closes.
    void BitBtn1Click();
    void BitBtn4Click();
    // "出租提示": edits the notice printed on the voucher.
    void Label11Click();

private:
    void rebuildTree();
    // Reloads the list and the group's price; row `current`, or the last row when there are
    // fewer, becomes the current row.
    void reloadList(int current);
    void setMainBed(int row);

    RowSetModel m_rows;
    QString m_pickedBed;
    QString m_pickedType;
};

} // namespace bedrent
