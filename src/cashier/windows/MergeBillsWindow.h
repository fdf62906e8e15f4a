#pragma once

#include "core/grid/RowFilter.h"
#include "core/grid/RowSetModel.h"

#include <QDialog>

class QLineEdit;
class QModelIndex;
class QPushButton;
class QTableView;

namespace bedrent {

// "合并帐单": beds moved from the rented beds "在场宾客" into the merge area "合并区", one of them
// the main bed whose bill then pays for all of them at checkout.
// Legacy name TbtjsForm (its objectName).
class MergeBillsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit MergeBillsWindow(QWidget *parent = nullptr);

    // Before showing: both work tables rebuilt, every rented bed listed, search and main bed empty.
    void prepare();

    QLineEdit *searchEdit;     // "搜索房间编号："
    QTableView *availableList; // "在场宾客": 合并区1
    QLineEdit *mainBedEdit;    // "合并后主单号：" (read-only)
    QTableView *areaList;      // "合并区": 合并区2
    QPushButton *addButton;    // moves the current rented bed into the merge area
    QPushButton *removeButton; // moves the current bed of the merge area back
    QPushButton *okButton;     // "确定"
    QPushButton *cancelButton; // "取消"

    const RowSetModel &available() const { return m_available; }
    const RowSetModel &area() const { return m_area; }

public Q_SLOTS:
    // Narrows the rented beds to those whose number contains the trimmed text.
    void search(const QString &text);
    // The current rented bed goes to the merge area; the first one becomes the main bed.
    void addCurrent();
    // The current bed of the merge area goes back; the main bed becomes the merge area's new
    // current bed, or none.
    void removeCurrent();
    // A click in the merge area makes that bed the main bed.
    void chooseMainBed(const QModelIndex &index);
    // "确定": checks, asks, merges and closes.
    void confirm();
    void cancel();

private:
    // Reloads both lists; `availableRow` and `areaRow` (clamped) become their current rows.
    void reload(int availableRow, int areaRow);

    RowSetModel m_available;
    RowFilter m_filter;
    RowSetModel m_area;
};

} // namespace bedrent
