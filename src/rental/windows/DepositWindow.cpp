#include "rental/windows/DepositWindow.h"

#include "core/DataModule.h"
#include "core/DbError.h"
#include "core/Session.h"
#include "rental/DepositService.h"
#include "rental/DepositVoucherReport.h"
#include "ui/Forms.h"
#include "ui/MessageService.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace bedrent {

namespace {

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(caption);
    return b;
}

} // namespace

DepositWindow::DepositWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TyjbjForm"));
    setWindowTitle(QStringLiteral("顾客续/退押金"));

    auto *group = new QGroupBox(QStringLiteral("押金使用情况"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *fields = new QFormLayout(group);
    int n = 0;
    // A caption and the label beside it; the value label is named ten above its caption.
    auto row = [&](const QString &caption, QWidget *value) {
        ++n;
        auto *l = new QLabel(caption, group);
        l->setObjectName(QStringLiteral("Label%1").arg(n));
        if (auto *shown = qobject_cast<QLabel *>(value)) {
            shown->setObjectName(QStringLiteral("Label%1").arg(n + 10));
            // The label names the value for screen readers and tests: "押金总额" for "押金总额：".
            shown->setAccessibleName(QString(caption).remove(u'：').remove(u' '));
        } else {
            l->setBuddy(value);
        }
        fields->addRow(l, value);
    };
    Label11 = new QLabel(group);
    Label12 = new QLabel(group);
    Label13 = new QLabel(group);
    Label14 = new QLabel(group);
    Label15 = new QLabel(group);
    Label16 = new QLabel(group);
    Label17 = new QLabel(group);
    Edit1 = new QLineEdit(group);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("补交押金"));
    Edit1->setAlignment(Qt::AlignRight);
    // A signed amount of at most four decimals: negative refunds.
    Edit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*\\.?[0-9]{0,4}")), Edit1));
    Label19 = new QLabel(group);
    row(QStringLiteral("出租编号："), Label11);
    row(QStringLiteral("姓    名："), Label12);
    row(QStringLiteral("单    价："), Label13);
    row(QStringLiteral("押金总额："), Label14);
    row(QStringLiteral("消费总额："), Label15);
    row(QStringLiteral("押金剩余："), Label16);
    row(QStringLiteral("应补押金："), Label17);
    row(QStringLiteral("补交押金："), Edit1);
    row(QStringLiteral("操 作 员："), Label19);

    BitBtn1 = button(this, "BitBtn1", QStringLiteral("保存"));
    BitBtn2 = button(this, "BitBtn2", QStringLiteral("打印"));
    BitBtn3 = button(this, "BitBtn3", QStringLiteral("退出"));
    connect(BitBtn1, &QPushButton::clicked, this, &DepositWindow::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &DepositWindow::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &DepositWindow::BitBtn3Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    setMinimumWidth(300);

    enterMovesToNextField(this);
}

bool DepositWindow::prepare(const QString &bed)
{
    for (QLabel *l : {Label11, Label12, Label13, Label14, Label15})
        l->clear();
    Label16->setText(QStringLiteral("0"));
    Label17->setText(QStringLiteral("0"));
    Label19->setText(Session::currentOperator());
    Edit1->setText(QStringLiteral("0"));
    m_bed.clear();
    m_booked = Money();

    const auto f = DepositService(DataModule::database()).figures(bed);
    if (!f)
        return false;
    m_bed = bed;
    Label11->setText(bed);
    Label12->setText(f->customer);
    Label13->setText(f->price.toString());
    Label14->setText(f->deposits.toString());
    Label15->setText(f->consumption.toString());
    Label16->setText(f->remaining.toString());
    Label17->setText(f->missing.toString());
    BitBtn1->setEnabled(true);
    BitBtn2->setEnabled(false);
    Edit1->selectAll();
    Edit1->setFocus();
    return true;
}

void DepositWindow::BitBtn1Click()
{
    DepositService::Booking booking;
    try {
        booking = DepositService(DataModule::database()).book(m_bed, Edit1->text());
    } catch (const UserError &e) {
        // Every refusal here is about the amount typed.
        MessageService::error(e.message());
        Edit1->setFocus();
        return;
    }
    m_booked = booking.amount;
    // One booking per opening; the voucher may be printed again.
    BitBtn1->setEnabled(false);
    BitBtn2->setEnabled(true);
    MessageService::exclamation(booking.bed + QStringLiteral("的顾客") + booking.customer + QStringLiteral("押金补交完成！"));
    if (MessageService::question(QStringLiteral("是否开始打印押金补交凭证？")))
        printVoucher();
}

void DepositWindow::BitBtn2Click()
{
    printVoucher();
}

void DepositWindow::BitBtn3Click()
{
    close();
}

void DepositWindow::printVoucher()
{
    if (const auto data = DepositService(DataModule::database()).voucher(m_bed, m_booked))
        DepositVoucherReport::preview(*data, this);
}

} // namespace bedrent
