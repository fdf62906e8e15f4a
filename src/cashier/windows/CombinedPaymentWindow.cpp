/*
 * Builds and runs the dialog that splits one bill between cash and card. prepare() must run before
 * each showing: it copies the bill, resets the fields and forgets the previous settlement. Ticking
 * a box then enables its amount and fills in what the other amount leaves open. confirm() asks the
 * operator, hands the copied bill and the raw field texts to CheckoutService, and either shows the
 * refusal and stays open or stores the result and accepts. The caller reads that result through
 * settlement().
 */
#include "cashier/windows/CombinedPaymentWindow.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TextLimits.h"
#include "ui/AmountField.h"
#include "ui/DialogButtons.h"
#include "ui/Forms.h"
#include "ui/InputMethods.h"
#include "ui/MessageService.h"
#include "ui/RefusalBox.h"
#include "ui/TextLimit.h"
#include "ui/ValueLabel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

CombinedPaymentWindow::CombinedPaymentWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TlhjzForm"));
    setWindowTitle(QStringLiteral("联合结帐方式"));

    auto *settlementCaption = new QLabel(QStringLiteral("结算金额："), this);
    settlementLabel = new ValueLabel(settlementCaption, this);
    settlementLabel->setObjectName(QStringLiteral("Label2"));

    auto *group = new QGroupBox(QStringLiteral("请选择结帐方式并输入金额"), this);
    cashCheck = new QCheckBox(QStringLiteral("用现金支付"), group);
    cashCheck->setObjectName(QStringLiteral("CheckBox1"));
    cashCheck->setAccessibleName(QStringLiteral("用现金支付"));
    cardCheck = new QCheckBox(QStringLiteral("信用卡支付"), group);
    cardCheck->setObjectName(QStringLiteral("CheckBox2"));
    cardCheck->setAccessibleName(QStringLiteral("信用卡支付"));
    cashField = new AmountField(group, CheckoutService::PayRule);
    cashField->setObjectName(QStringLiteral("CurrencyEdit1"));
    cashField->setAccessibleName(QStringLiteral("现金金额"));
    cardField = new AmountField(group, CheckoutService::PayRule);
    cardField->setObjectName(QStringLiteral("CurrencyEdit2"));
    cardField->setAccessibleName(QStringLiteral("信用卡金额"));
    cardNumberEdit = new QLineEdit(group);
    cardNumberEdit->setObjectName(QStringLiteral("Edit1"));
    cardNumberEdit->setAccessibleName(QStringLiteral("卡号"));
    limitText(cardNumberEdit, textlimit::Name);
    // The boxes carry the caption before each amount; the labels after them name the fields.
    auto *cashUnit = new QLabel(QStringLiteral("元"), group);
    // "元，卡号：" reads as one, but only "卡号：" names the field after it.
    auto *cardUnit = new QLabel(QStringLiteral("元，"), group);
    auto *cardNumberCaption = new QLabel(QStringLiteral("卡号："), group);
    // The tick box is the visible caption here, so this label exists just for its buddy link to
    // the amount. It is hidden and never added to the grid; the card amount gets the same
    // treatment.
    auto *cashBuddy = new QLabel(QStringLiteral("现金金额："), group);
    cashBuddy->setBuddy(cashField);
    cashBuddy->hide();
    auto *cardBuddy = new QLabel(QStringLiteral("信用卡金额："), group);
    cardBuddy->setBuddy(cardField);
    cardBuddy->hide();
    cardNumberCaption->setBuddy(cardNumberEdit);
    auto *boxes = new QGridLayout(group);
    boxes->addWidget(cashCheck, 0, 0);
    boxes->addWidget(cashField, 0, 1);
    boxes->addWidget(cashUnit, 0, 2);
    boxes->addWidget(cardCheck, 1, 0);
    boxes->addWidget(cardField, 1, 1);
    auto *cardWords = new QHBoxLayout;
    // No spacing, so that the two labels read as one phrase although they are separate widgets.
    cardWords->setSpacing(0);
    cardWords->addWidget(cardUnit);
    cardWords->addWidget(cardNumberCaption);
    boxes->addLayout(cardWords, 1, 2);
    boxes->addWidget(cardNumberEdit, 1, 3);

    remarkEdit = new QLineEdit(this);
    remarkEdit->setObjectName(QStringLiteral("Edit2"));
    remarkEdit->setAccessibleName(QStringLiteral("结帐备注"));
    limitText(remarkEdit, textlimit::Remark);
    auto *remarkCaption = new QLabel(QStringLiteral("结帐备注："), this);
    remarkCaption->setBuddy(remarkEdit);

    const OkCancelButtons buttons =
        makeOkCancel(this, QStringLiteral("联合结帐"), [this] { confirm(); },
                     {.okName = QStringLiteral("BitBtn3"), .cancelName = QStringLiteral("BitBtn4")});
    okButton = buttons.ok;
    cancelButton = buttons.cancel;

    // Ticking offers the rest of the bill. With 100 to collect and nothing entered, ticking cash
    // fills in 100; if the operator lowers that to 60, ticking card then fills in 100 - 60 = 40.
    // Unticking puts the amount back to zero and leaves the other field as it is, so the other
    // amount is not raised to cover the difference.
    connect(cashCheck, &QCheckBox::toggled, this, [this](bool on) {
        cashField->setMoney(on ? m_bill.toCollect() - typedOrZero(cardField) : Money());
        cashField->setEnabled(on);
    });
    connect(cardCheck, &QCheckBox::toggled, this, [this](bool on) {
        cardField->setMoney(on ? m_bill.toCollect() - typedOrZero(cashField) : Money());
        cardField->setEnabled(on);
        cardNumberEdit->setEnabled(on);
        // A number left behind would still be passed on by entry(), which reads the field whether
        // or not the box is ticked.
        if (!on)
            cardNumberEdit->clear();
    });

    auto *top = new QHBoxLayout;
    top->addWidget(settlementCaption);
    top->addWidget(settlementLabel, 1);
    auto *remark = new QHBoxLayout;
    remark->addWidget(remarkCaption);
    remark->addWidget(remarkEdit, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(group);
    layout->addLayout(remark);
    layout->addLayout(buttons.row());

    enterMovesToNextField(this);
    InputMethods::applyToFields(this, {QStringLiteral("Edit2")}, Session::inputMethod());
}

// An entry that does not parse counts as zero, which serves the prefilled remainder only: with 100
// to collect and an unreadable card amount, ticking cash offers the full 100. The settlement
// itself does not use this value, since entry() passes the texts.
Money CombinedPaymentWindow::typedOrZero(const AmountField *field) const
{
    const Typed<Money> typed = field->money();
    return typed.ok() ? typed.value : Money();
}

void CombinedPaymentWindow::prepare(const CheckoutBill &bill)
{
    m_bill = bill;
    // Drops the result of an earlier use, so settlement() cannot return another bill's figures.
    m_done = {};
    // setChecked() emits toggled only when the state changes. A box that is already unticked runs
    // no handler, as on first use, when the constructor has left the fields enabled; the loop and
    // the card number lines below therefore reset everything explicitly.
    cashCheck->setChecked(false);
    cardCheck->setChecked(false);
    for (AmountField *f : {cashField, cardField}) {
        f->setMoney(Money());
        f->setEnabled(false);
    }
    cardNumberEdit->clear();
    cardNumberEdit->setEnabled(false);
    remarkEdit->clear();
    settlementLabel->setValue(bill.toCollect().toString());
}

// The initialiser is positional, so its order must match the members of CombinedEntry. Amounts go
// as typed text, which leaves it to the service to judge an unreadable one instead of it silently
// becoming zero here.
CheckoutService::CombinedEntry CombinedPaymentWindow::entry() const
{
    return {cashCheck->isChecked(), cardCheck->isChecked(), cashField->text(), cardField->text(),
            cardNumberEdit->text(), remarkEdit->text()};
}

void CombinedPaymentWindow::confirm()
{
    if (!MessageService::question(QStringLiteral("确定要结帐吗？")))
        return;
    // Works on the copy taken in prepare(), not on the bill currently held by the cashier window.
    const auto done = CheckoutService(DataModule::database()).settleCombined(m_bill, entry());
    if (!done) {
        // Pairs each field the service can name with its widget, so the refusal can be tied to the
        // entry concerned. The window stays open with the entries intact, and m_done stays empty.
        RefusalBox::show(done.refusal(), {{CheckoutService::Field::Cash, cashField},
                                          {CheckoutService::Field::Card, cardField},
                                          {CheckoutService::Field::CardNumber, cardNumberEdit}});
        return;
    }
    // Stored before accept(), because accept() emits its signals at once and a handler may already
    // ask for settlement().
    m_done = *done;
    accept();
}

} // namespace bedrent
