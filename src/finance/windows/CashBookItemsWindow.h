#pragma once

#include "core/grid/RowSetModel.h"
#include "finance/CashBookService.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;

namespace bedrent {

// "类型": the expense items or the income items, with add and delete.
// Legacy name TfyxmForm (its objectName).
class CashBookItemsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CashBookItemsWindow(QWidget *parent = nullptr);

    // Before showing: the items of `kind` listed, both fields empty.
    void prepare(CashBookKind kind);
    CashBookKind kind() const { return m_kind; }

    QPushButton *addButton;       // "增加"
    QPushButton *deleteButton;    // "删除"
    QPushButton *closeButton;     // "退出"
    QLineEdit *nameEdit;          // "类型名称："
    QLineEdit *descriptionEdit;   // "附加说明："
    QTableView *list;

    const RowSetModel &items() const { return m_items; }

public Q_SLOTS:
    // "增加": adds the item unless refused, lists again and empties both fields.
    void addItem();
    // "删除": after the question, deletes the current item; entries keep its name.
    void deleteItem();

private:
    void openItems();

    CashBookKind m_kind = CashBookKind::Expense;
    RowSetModel m_items;
};

} // namespace bedrent
