#pragma once

#include "finance/CashBookService.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace bedrent {

class AmountField;

// The entry of one cash-book amount: date, item, amount, handler and note. Expenses and other
// income each have their window, made from this one.
class CashBookEntryDialog : public QDialog
{
    Q_OBJECT
public:
    CashBookEntryDialog(CashBookKind kind, const QString &objectName, const QString &caption, QWidget *parent = nullptr);

    CashBookKind kind() const { return m_kind; }

    // Opened on its own ("日常支出"): the item names listed with the first chosen, amount 0,
    // handler and note empty, dated today; saving rebuilds nothing.
    void prepareStandalone();
    // Opened from the finance window: the same with the amount empty; `afterSave` runs once an
    // entry has been saved and the dialog has closed.
    void prepareFromFinance(std::function<void()> afterSave);

    QDateEdit *dateEdit;       // "日期："
    QComboBox *nameBox;        // "名称："
    QPushButton *itemsButton;  // opens the item list
    AmountField *amountEdit;   // "金额："
    QLineEdit *handlerEdit;    // "经办人："
    QLineEdit *noteEdit;       // "备注："
    QPushButton *saveButton;   // "保存"
    QPushButton *closeButton;  // "退出"

public Q_SLOTS:
    // "保存": writes the entry unless refused, closes, then runs the finance window's follow-up.
    void save();
    // The small button: the item list of this kind; the names are listed again once it closes.
    void openItems();

private:
    void prepare();
    void fillNames();

    CashBookKind m_kind;
    std::function<void()> m_afterSave;
};

// "增加费用": the entry of one expense, also opened by the main window's "日常支出".
// Legacy name TfyszForm (its objectName).
class ExpenseEntryDialog : public CashBookEntryDialog
{
    Q_OBJECT
public:
    explicit ExpenseEntryDialog(QWidget *parent = nullptr);
};

// "增加收入": the entry of one other income.
// Legacy name TsrszForm (its objectName).
class IncomeEntryDialog : public CashBookEntryDialog
{
    Q_OBJECT
public:
    explicit IncomeEntryDialog(QWidget *parent = nullptr);
};

} // namespace bedrent
