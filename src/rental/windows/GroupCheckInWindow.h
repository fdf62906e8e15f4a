#pragma once

#include "core/grid/RowSetModel.h"
#include "ui/AmountField.h"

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

    QTreeWidget *bedTree;       // tree "出租编号": rental types and their free beds
    AmountField *pickedPriceEdit; // "出租价格" of the picked bed, editable before adding
    QPushButton *addButton;     // adds the picked bed
    QPushButton *removeButton;  // removes the selected row
    QTableView *bedList;        // list "已租编号"
    QLineEdit *mainBedEdit;     // "出租编号：" the main bed (read-only)
    QLineEdit *mainTypeEdit;    // "类    别：" the main bed's type (read-only)
    QLineEdit *customerEdit;    // "顾客姓名："
    QLineEdit *phoneEdit;       // "联系电话："
    QComboBox *floorCombo;      // "住院楼层："
    QLineEdit *wardEdit;        // "病    房："
    AmountField *groupPriceEdit; // "出租价格：" the group's daily price (read-only)
    AmountField *depositEdit;    // "押金总额："
    QLineEdit *remarkEdit;      // "备    注："
    QCheckBox *printCheck;      // "打印出租单据"
    QLabel *noticeLink;         // "出租提示", clickable
    QPushButton *saveButton;    // "登记"
    QPushButton *cancelButton;  // "取消"

    // The picked bed and its type; empty when none.
    const QString &pickedBed() const { return m_pickedBed; }
    const QString &pickedType() const { return m_pickedType; }
    const RowSetModel &rows() const { return m_rows; }
    // The tree's bed leaf captioned for `bed`, null when the bed is not offered.
    QTreeWidgetItem *leafOf(const QString &bed) const;

public Q_SLOTS:
    // A click in the tree: a bed leaf becomes the picked bed with its preset price.
    void pickBed(QTreeWidgetItem *item);
    // A double click on a bed leaf picks and adds it.
    void pickAndAddBed(QTreeWidgetItem *item);
    // Adds the picked bed at the price shown; the first bed added becomes the main bed.
    void addPickedBed();
    // Removes the selected row; removing the main bed makes the current row the main bed.
    void removeSelected();
    // A click in the list makes that bed the main bed.
    void chooseMainBed(const QModelIndex &index);
    void removeDoubleClicked(const QModelIndex &index);
    // "登记": checks the group in, turns its icons, prints the voucher when asked, closes.
    void save();
    // "出租提示": edits the notice printed on the voucher.
    void editNotice();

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
