#pragma once

#include "core/DayRange.h"
#include "core/grid/RowFilter.h"
#include "core/grid/RowSetModel.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QDateEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace bedrent {

// "护理、月嫂、催乳业务": the service sales of a range of days, of one kind or all; adds,
// modifies, deletes, prints and exports them and opens the commission settings.
// Legacy name ThlywForm (its objectName).
class NursingSalesWindow : public QDialog
{
    Q_OBJECT
public:
    explicit NursingSalesWindow(QWidget *parent = nullptr);

    // Before showing: the first of this month to today, all kinds, and the sales of those days.
    void prepare();

    QDateEdit *fromEdit;       // "业务日期："
    QDateEdit *toEdit;         // "至"
    QComboBox *kindBox;        // "业务类别："
    QPushButton *queryButton;  // "查询"
    QPushButton *addButton;    // "添加", opens addMenu
    QPushButton *modifyButton; // "修改"
    QPushButton *deleteButton; // "删除"
    QPushButton *printButton;  // "打印"
    QPushButton *exportButton; // "导出"
    QPushButton *closeButton;  // "退出"
    QPushButton *commissionButton; // "提成设置"
    QMenu *addMenu;            // "护工", "月嫂", "催乳"
    QTableView *list;

    // The rows listed, after the kind filter.
    const RowFilter &rows() const { return m_filter; }

    // Closing drops the kind filter and the rows.
    void done(int result) override;

public Q_SLOTS:
    // "查询": the sales of the days in the two date boxes, filtered by the kind box.
    void query();
    // An item of the "添加" menu: the entry dialog of that kind, in add mode.
    void add(const QString &kind);
    // "修改" or a double click: the current sale in its entry dialog.
    void modify();
    // "删除": the current sale, for the super user, after a question.
    void remove();
    // "打印": the report of the rows listed in the print preview.
    void print();
    // "导出": asks for a file and writes the rows listed.
    void exportRows();
    // "提成设置": the commission settings, for the super user.
    void openCommissionSettings();

private:
    // Applies (or, for "所有业务", removes) the kind filter on the rows already fetched.
    void applyKind();
    // Fetches the rows of `range` again, with the sale `id` current (the first row otherwise).
    void reload(const DayRange &range, qint64 id = 0);
    qint64 currentId() const;
    // Shows an entry dialog; once it has saved, the list is fetched again with the saved sale current.
    void showEntry(QDialog &dialog, std::function<qint64()> savedId);

    RowSetModel m_rows;
    RowFilter m_filter{&m_rows};
    DayRange m_range; // the days the rows were fetched for, which the report tells
};

} // namespace bedrent
