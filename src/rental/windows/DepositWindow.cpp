/*
 * Shows how the deposits of one bed's bill stand against its consumption, books a single amount
 * and previews a voucher for it. The caller must run prepare() first and show the window only when
 * it returns true, because save() and printVoucher() work on the bed, bill and amount that
 * prepare() stores or resets. A successful save() records the booked amount, swaps the enabled
 * button from saving to printing and offers the voucher at once. Reading, booking and voucher data
 * each go through a fresh DepositService on the shared database.
 */
#include "rental/windows/DepositWindow.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "rental/DepositService.h"
#include "rental/DepositVoucherReport.h"
#include "ui/ValueLabel.h"
#include "ui/preview/PrintPreviewWindow.h"
#include "ui/AmountField.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/MessageService.h"
#include "ui/RefusalBox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

namespace {

} // namespace

DepositWindow::DepositWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TyjbjForm"));
    setWindowTitle(QStringLiteral("顾客续/退押金"));

    auto *group = new QGroupBox(QStringLiteral("押金使用情况"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *fields = new QFormLayout(group);
    // Counts captions in creation order, so the order of the calls below fixes the object names.
    // The bed row is Label1 with its value Label11; the amount caption takes 8 but has an edit
    // field beside it, so there is no Label18, and the operator row is Label9 with Label19.
    // Inserting a row renames all later ones.
    int n = 0;
    // Each caption and what stands beside it; a value label is named ten above its caption.
    auto caption = [&](const QString &text) {
        auto *l = new QLabel(text, group);
        l->setObjectName(QStringLiteral("Label%1").arg(++n));
        return l;
    };
    auto value = [&](const QString &text) {
        QLabel *l = caption(text);
        auto *shown = new ValueLabel(l, group);
        shown->setObjectName(QStringLiteral("Label%1").arg(n + 10));
        fields->addRow(l, shown);
        return shown;
    };
    bedLabel = value(QStringLiteral("出租编号："));
    customerLabel = value(QStringLiteral("姓    名："));
    // A long name is cut off, shown whole as the tip, rather than widening the window.
    customerLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    priceLabel = value(QStringLiteral("单    价："));
    depositsLabel = value(QStringLiteral("押金总额："));
    consumptionLabel = value(QStringLiteral("消费总额："));
    remainingLabel = value(QStringLiteral("押金剩余："));
    missingLabel = value(QStringLiteral("应补押金："));
    amountEdit = new AmountField(group, DepositService::AmountRule, AmountField::Kind::Money);
    amountEdit->setObjectName(QStringLiteral("Edit1"));
    amountEdit->setAccessibleName(QStringLiteral("补交押金"));
    QLabel *amountCaption = caption(QStringLiteral("补交押金："));
    amountCaption->setBuddy(amountEdit);
    fields->addRow(amountCaption, amountEdit);
    operatorLabel = value(QStringLiteral("操 作 员："));

    saveButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    printButton = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("打印"));
    exitButton = makeButton(this, QStringLiteral("BitBtn3"), QStringLiteral("退出"));
    connectGuarded(saveButton, &QPushButton::clicked, this, QStringLiteral("补交押金"), [this] { save(); });
    connectGuarded(printButton, &QPushButton::clicked, this, QStringLiteral("打印押金凭证"),
                   [this] { reprintVoucher(); });
    connect(exitButton, &QPushButton::clicked, this, &DepositWindow::closeWindow);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(printButton);
    buttons->addWidget(exitButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    setMinimumWidth(300);

    enterMovesToNextField(this);
}

// Everything from an earlier opening is wiped before the lookup. When the bed has no figures, the
// window therefore holds no bed, no bill and a zero booked amount instead of those of the previous
// bed.
bool DepositWindow::prepare(const QString &bed)
{
    for (QLabel *l : {bedLabel, customerLabel, priceLabel, depositsLabel, consumptionLabel})
        l->clear();
    remainingLabel->setText(QStringLiteral("0"));
    missingLabel->setText(QStringLiteral("0"));
    operatorLabel->setText(Session::currentOperator());
    amountEdit->setText(QStringLiteral("0"));
    m_bed.clear();
    m_bill.clear();
    m_booked = Money();

    const auto f = DepositService(DataModule::database()).figures(bed);
    if (!f)
        return false;
    m_bed = bed;
    // Remembers which bill the displayed figures belong to; save() hands it to the service
    // together with the bed.
    m_bill = f->bill;
    bedLabel->setText(bed);
    customerLabel->setText(f->customer);
    customerLabel->setToolTip(f->customer);
    priceLabel->setText(f->price.toString());
    depositsLabel->setText(f->deposits.toString());
    consumptionLabel->setText(f->consumption.toString());
    remainingLabel->setText(f->remaining.toString());
    missingLabel->setText(f->missing.toString());
    saveButton->setEnabled(true);
    printButton->setEnabled(false);
    // With the "0" selected, the first key typed replaces it.
    amountEdit->selectAll();
    amountEdit->setFocus();
    return true;
}

void DepositWindow::save()
{
    // The amount goes over as typed; checking it is left to the service, whose refusal is shown
    // against the amount field. A refusal returns before any state changes, so the operator can
    // correct the entry and save again.
    const auto booked = DepositService(DataModule::database()).book(m_bed, amountEdit->text(), m_bill);
    if (!booked) {
        RefusalBox::show(booked.refusal(), {{DepositService::Field::Amount, amountEdit}});
        return;
    }
    const DepositService::Booking &booking = *booked;
    // The voucher is built from this stored amount, not from the edit field, which stays editable
    // after the booking.
    m_booked = booking.amount;
    // One booking per opening; the voucher may be printed again.
    saveButton->setEnabled(false);
    printButton->setEnabled(true);
    MessageService::exclamation(booking.bed + QStringLiteral("的顾客") + booking.customer + QStringLiteral("押金补交完成！"));
    // The booking is already done here. Answering no skips just the preview, and the print button
    // stays enabled for later.
    if (MessageService::question(QStringLiteral("是否开始打印押金补交凭证？")))
        printVoucher();
}

void DepositWindow::reprintVoucher()
{
    printVoucher();
}

void DepositWindow::closeWindow()
{
    close();
}

void DepositWindow::printVoucher()
{
    // The data is fetched anew for each print. If the service returns none, no preview opens.
    if (const auto data = DepositService(DataModule::database()).voucher(m_bed, m_booked))
        PrintPreviewWindow::showReport(DepositVoucherReport::build(*data), this);
}

} // namespace bedrent
