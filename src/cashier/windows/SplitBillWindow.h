#pragma once

#include "cashier/SplitBillService.h"
#include "core/grid/RowSetModel.h"

#include <QDialog>

class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace bedrent {

// "拆分帐单": beds picked from the tree of group bills "可供拆分的帐单" into the split area
// "拆分区", then moved together onto one new bill that is settled on its own.
// Legacy name TcfzdForm (its objectName).
class SplitBillWindow : public QDialog
{
    Q_OBJECT
public:
    explicit SplitBillWindow(QWidget *parent = nullptr);

    // Before showing: the tree rebuilt from the open group bills, the split area emptied, the
    // find field and the picked bed empty.
    void prepare();

    QLineEdit *findEdit;       // "指定房间号：" Enter finds the bed in the tree
    QTreeWidget *billTree;     // "可供拆分的帐单": "团体" + n with its beds
    QTableView *areaList;      // "拆分区"
    QPushButton *addButton;    // adds the picked bed to the split area
    QPushButton *removeButton; // removes the current row of the split area
    QPushButton *okButton;     // "确定"
    QPushButton *cancelButton; // "取消"

    // The bed the next add takes; empty when none.
    const QString &pickedBed() const { return m_pickedBed; }
    const RowSetModel &area() const { return m_area; }
    // The tree's node of `bed`, null when it is not offered.
    QTreeWidgetItem *nodeOf(const QString &bed) const;

public Q_SLOTS:
    // A bed node becomes the picked bed, by mouse, keys or find; a group node keeps the pick.
    void pick(QTreeWidgetItem *item);
    // Selects and shows the first node captioned with the trimmed text, focuses the tree and
    // empties the field; no match does nothing.
    void find();
    void addPicked();
    void removeCurrent();
    // "确定": checks, asks, splits and closes.
    void confirm();
    void cancel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildTree();
    void reloadArea(int current);

    RowSetModel m_area;
    QString m_pickedBed;
    QVector<SplitBillService::GroupBill> m_shown; // the group bills the tree shows
};

} // namespace bedrent
