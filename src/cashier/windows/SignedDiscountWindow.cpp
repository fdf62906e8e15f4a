#include "cashier/windows/SignedDiscountWindow.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "ui/AmountField.h"
#include "ui/DialogButtons.h"
#include "ui/Forms.h"
#include "ui/MessageService.h"
#include "ui/RefusalBox.h"
#include "ui/ValueLabel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace bedrent {

SignedDiscountWindow::SignedDiscountWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TjdyhForm"));
    setWindowTitle(QStringLiteral("签单优惠"));

    signerCombo = new QComboBox(this);
    signerCombo->setObjectName(QStringLiteral("ComboBox1"));
    signerCombo->setAccessibleName(QStringLiteral("切换签单员工"));
    passwordEdit = new QLineEdit(this);
    passwordEdit->setObjectName(QStringLiteral("Edit1"));
    passwordEdit->setAccessibleName(QStringLiteral("输入密码"));
    maskAsPassword(passwordEdit);
    auto value = [this](const char *name, const QString &caption) {
        auto *l = new ValueLabel(new QLabel(caption, this), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    baseLabel = value("Label4", QStringLiteral("当前顾客消费金额："));
    finalLabel = value("Label5", QStringLiteral("签单优惠后实际金额："));
    discountLabel = value("Label6", QStringLiteral("实际优惠："));
    byAmount = new QRadioButton(QStringLiteral("按金额签单优惠"), this);
    byAmount->setObjectName(QStringLiteral("RadioButton1"));
    byRatio = new QRadioButton(QStringLiteral("按折扣签单优惠"), this);
    byRatio->setObjectName(QStringLiteral("RadioButton2"));
    byFinal = new QRadioButton(QStringLiteral("直接输入最终金额"), this);
    byFinal->setObjectName(QStringLiteral("RadioButton3"));
    for (QRadioButton *r : {byAmount, byRatio, byFinal}) {
        r->setAccessibleName(r->text());
        connect(r, &QRadioButton::clicked, this, &SignedDiscountWindow::modeChosen);
    }
    valueField = new AmountField(this, SignedDiscountService::AmountRule);
    valueField->setObjectName(QStringLiteral("Edit3"));
    valueField->setAccessibleName(QStringLiteral("签单扣减金额"));
    valueCaption = new QLabel(QStringLiteral("签单扣减金额："), this);
    valueCaption->setBuddy(valueField);
    hint = new QLabel(QStringLiteral("注：0.8即为8折，0为免费！"), this);
    hint->setObjectName(QStringLiteral("Label9"));
    connect(valueField, &QLineEdit::editingFinished, this, &SignedDiscountWindow::recompute);

    auto *form = new QFormLayout;
    const std::pair<QString, QWidget *> fields[] = {
        {QStringLiteral("切换签单员工："), signerCombo},
        {QStringLiteral("输入密码："), passwordEdit},
    };
    for (const auto &[caption, field] : fields) {
        auto *l = new QLabel(caption, this);
        l->setBuddy(field);
        form->addRow(l, field);
    }
    for (ValueLabel *shown : {baseLabel, finalLabel, discountLabel})
        form->addRow(shown->caption(), shown);
    auto *modes = new QHBoxLayout;
    modes->addWidget(byAmount);
    modes->addWidget(byRatio);
    modes->addWidget(byFinal);
    form->addRow(modes);
    form->addRow(valueCaption, valueField);
    form->addRow(hint);

    const OkCancelButtons buttons = makeOkCancel(this, QStringLiteral("签单优惠"), [this] { confirm(); });
    okButton = buttons.ok;
    cancelButton = buttons.cancel;
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons.row());

    enterMovesToNextField(this);
}

void SignedDiscountWindow::prepare(Money base)
{
    m_base = base;
    // Drops the grant of an earlier showing, so a cancel now cannot leave an old signer and
    // discount to be picked up.
    m_signer.clear();
    m_discount = Money();
    signerCombo->clear();
    signerCombo->addItems(SignedDiscountService(DataModule::database()).signers());
    // findText gives -1 for an operator who is not in the list, and the first signer is chosen
    // then. With no signers at all the combo box stays without a choice.
    signerCombo->setCurrentIndex(qMax(0, signerCombo->findText(Session::currentOperator())));
    passwordEdit->clear();
    byAmount->setChecked(true);
    baseLabel->setValue(base.toString());
    // Needs m_base to be set already, since it shows the base as the final amount.
    modeChosen();
    passwordEdit->setFocus();
}

SignedDiscountService::Mode SignedDiscountWindow::mode() const
{
    using M = SignedDiscountService::Mode;
    // By amount is the fallback when neither of the other two buttons is checked.
    return byRatio->isChecked() ? M::ByRatio : byFinal->isChecked() ? M::FinalAmount : M::ByAmount;
}

void SignedDiscountWindow::modeChosen()
{
    using M = SignedDiscountService::Mode;
    const QString caption = mode() == M::ByRatio       ? QStringLiteral("签单打折比例：")
                            : mode() == M::FinalAmount ? QStringLiteral("最终收取金额：")
                                                       : QStringLiteral("签单扣减金额：");
    valueCaption->setText(caption);
    valueField->setAccessibleName(QString(caption).remove(u'：'));
    hint->setVisible(mode() == M::ByRatio);
    // The same number means something else in another mode: 0.8 is the share to pay by the hint's
    // rule, but a price of 0.8 as a final amount. So it is cleared, and because clear does not
    // emit editingFinished, the figures are reset by hand to the full base and no discount.
    valueField->clear();
    finalLabel->setValue(m_base.toString());
    discountLabel->setValue(Money().toString());
}

void SignedDiscountWindow::recompute()
{
    const auto f = SignedDiscountService::figures(mode(), m_base, valueField->text());
    // A value that is no number shows no figures; "确定" says why.
    finalLabel->setValue(f ? f->finalAmount.toString() : QString());
    discountLabel->setValue(f ? f->discount.toString() : QString());
}

void SignedDiscountWindow::confirm()
{
    // Brings the figures in line with the text sent to grant, before any refusal or question
    // appears.
    recompute();
    const auto g = SignedDiscountService(DataModule::database())
                       .grant(signerCombo->currentText(), passwordEdit->text(), mode(), m_base, valueField->text());
    if (!g) {
        // Only a refused password is wiped; after a refused value the password stays for the next
        // try.
        if (g.refusal().field == SignedDiscountService::Field::Password)
            passwordEdit->clear();
        RefusalBox::show(g.refusal(), {{SignedDiscountService::Field::Password, passwordEdit},
                                       {SignedDiscountService::Field::Value, valueField}});
        return;
    }
    // Nothing is stored until the question is answered yes; declining leaves the window open to
    // change the value.
    if (g->askFirst && !MessageService::question(SignedDiscountService::NegativeQuestion))
        return;
    m_signer = g->signer;
    m_discount = g->figures.discount;
    accept();
}

} // namespace bedrent
