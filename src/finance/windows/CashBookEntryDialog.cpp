/*
 * Takes one expense or income from the user and hands it to the cash-book service as typed. The
 * dialog is prepared in one of two ways before it is shown: on its own, or with a follow-up that
 * runs after a successful save. A refused save leaves it open with its input, while a successful
 * one closes it first and then runs the follow-up. The item names come from the database and are
 * read again when the item list closes.
 */
#include "finance/windows/CashBookEntryDialog.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TextLimits.h"
#include "finance/windows/CashBookItemsWindow.h"
#include "ui/AmountField.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/InputMethods.h"
#include "ui/Modal.h"
#include "ui/RefusalBox.h"
#include "ui/TextLimit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <utility>

namespace bedrent {

// The kind is fixed for the dialog's life and decides which names are listed and how the service
// stores the amount. No data is read here, so a prepare method has to run before the dialog is
// shown.
CashBookEntryDialog::CashBookEntryDialog(CashBookKind kind, const QString &objectName, const QString &caption,
                                         QWidget *parent)
    : QDialog(parent), m_kind(kind)
{
    setObjectName(objectName);
    setWindowTitle(caption);

    dateEdit = makeDateEdit(this, QStringLiteral("DateTimePicker1"));
    nameBox = new QComboBox(this);
    nameBox->setObjectName(QStringLiteral("ComboBox1"));
    nameBox->setAccessibleName(QStringLiteral("名称"));
    itemsButton = new QPushButton(this);
    itemsButton->setObjectName(QStringLiteral("SpeedButton1"));
    itemsButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    itemsButton->setAccessibleName(QStringLiteral("编辑类型"));
    itemsButton->setToolTip(QStringLiteral("编辑类型"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // this one.
    itemsButton->setAutoDefault(false);
    amountEdit = makeAmountField(this, QStringLiteral("Edit3"), QStringLiteral("金额"), CashBookService::AmountRule);
    handlerEdit = makeLineEdit(this, QStringLiteral("Edit1"), QStringLiteral("经办人"));
    limitText(handlerEdit, textlimit::Name);
    noteEdit = makeLineEdit(this, QStringLiteral("Edit2"), QStringLiteral("备注"));
    limitText(noteEdit, textlimit::Remark);
    saveButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"), false);
    closeButton = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("退出"), false);

    auto *fields = new QFormLayout;
    // With `row` given, the whole row goes into the form but the label's buddy is still the field
    // itself, so the label leads to the name box and not to the button beside it.
    const auto labelled = [&](const QString &text, QWidget *field, QLayout *row = nullptr) {
        auto *label = new QLabel(text, this);
        label->setBuddy(field);
        if (row)
            fields->addRow(label, row);
        else
            fields->addRow(label, field);
    };
    labelled(QStringLiteral("日期："), dateEdit);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(nameBox, 1);
    nameRow->addWidget(itemsButton);
    labelled(QStringLiteral("名称："), nameBox, nameRow);
    labelled(QStringLiteral("金额："), amountEdit);
    labelled(QStringLiteral("经办人："), handlerEdit);
    labelled(QStringLiteral("备注："), noteEdit);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connectGuarded(saveButton, &QPushButton::clicked, this, QStringLiteral("保存") + caption, [this] { save(); });
    connectGuarded(itemsButton, &QPushButton::clicked, this, QStringLiteral("编辑类型"), [this] { openItems(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    // The small button comes last, so that Enter from the name goes on to the amount and never
    // opens the item list; Tab still reaches it.
    QWidget *const order[] = {dateEdit, nameBox, amountEdit, handlerEdit, noteEdit, saveButton, closeButton, itemsButton};
    // setTabOrder links two widgets at a time: the first pass puts the name after the date, the
    // next the amount after the name, and so on to the small button.
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    enterMovesToNextField(this);
    InputMethods::applyToFields(this, {QStringLiteral("Edit1"), QStringLiteral("Edit2")}, Session::inputMethod());
}

// The choice goes back to the first name, also after the item list was open. With no items the box
// stays empty and save() passes on an empty item name.
void CashBookEntryDialog::fillNames()
{
    nameBox->clear();
    nameBox->addItems(CashBookService(DataModule::database()).itemNames(m_kind));
    if (nameBox->count() > 0)
        nameBox->setCurrentIndex(0);
}

// Resets what both ways of opening share. The amount is left to the caller, since that is where
// the two differ.
void CashBookEntryDialog::prepare()
{
    fillNames();
    handlerEdit->clear();
    noteEdit->clear();
    dateEdit->setDate(Clock::today());
    dateEdit->setFocus();
}

void CashBookEntryDialog::prepareStandalone()
{
    // A follow-up stays set when the dialog is cancelled, because only save() takes it out;
    // without this line a save from here could still run it.
    m_afterSave = nullptr;
    prepare();
    amountEdit->setText(QStringLiteral("0"));
}

void CashBookEntryDialog::prepareFromFinance(std::function<void()> afterSave)
{
    m_afterSave = std::move(afterSave);
    prepare();
    amountEdit->clear();
}

// The texts go to the service untouched: trimming, reading the amount and setting its sign are
// done there. The user types 50 for an expense and -50 is stored.
void CashBookEntryDialog::save()
{
    CashBookService::Entry entry{dateEdit->date(), nameBox->currentText(), amountEdit->text(), handlerEdit->text(),
                                 noteEdit->text()};
    const auto saved = CashBookService(DataModule::database()).save(m_kind, entry);
    if (!saved) {
        RefusalBox::show(saved.refusal(), {{CashBookService::Field::Amount, amountEdit}});
        return;
    }
    // The entry is in: the dialog closes before the summary is rebuilt, so that a failing
    // rebuild can never lead to the same entry being saved twice.
    accept();
    // The member is emptied before the call, so a follow-up runs at most once and does not stay
    // behind for the next save if it throws.
    if (const auto follow = std::exchange(m_afterSave, nullptr))
        follow();
}

void CashBookEntryDialog::openItems()
{
    CashBookItemsWindow &items = form<CashBookItemsWindow>();
    items.prepare(m_kind);
    // The callback runs when the item window closes. The QPointer turns null if this dialog has
    // been destroyed by then, and nothing is filled.
    showModal(items, [dialog = QPointer<CashBookEntryDialog>(this)](int) {
        if (dialog)
            dialog->fillNames();
    });
}

ExpenseEntryDialog::ExpenseEntryDialog(QWidget *parent)
    : CashBookEntryDialog(CashBookKind::Expense, QStringLiteral("TfyszForm"), QStringLiteral("增加费用"), parent)
{
}

IncomeEntryDialog::IncomeEntryDialog(QWidget *parent)
    : CashBookEntryDialog(CashBookKind::Income, QStringLiteral("TsrszForm"), QStringLiteral("增加收入"), parent)
{
}

} // namespace bedrent
