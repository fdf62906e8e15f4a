#include "rental/windows/RentalDetailsWindow.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "rental/RentalDetailsService.h"
#include "rental/DepositVoucherReport.h"
#include "ui/Desk.h"
#include "ui/Forms.h"
#include "ui/InputMethods.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

namespace {

RentalDetailsService service() { return RentalDetailsService(DataModule::database()); }

QPushButton *button(QWidget *owner, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, owner);
    b->setObjectName(name);
    b->setAccessibleName(caption);
    b->setAutoDefault(false);
    return b;
}

} // namespace

RentalDetailsWindow::RentalDetailsWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ThostinfoForm"));
    setWindowTitle(QStringLiteral("顾客出租资料"));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));

    auto edit = [this](const char *name, const QString &accessible, bool readOnly) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setAccessibleName(accessible);
        e->setReadOnly(readOnly);
        return e;
    };
    Edit9 = edit("Edit9", QStringLiteral("出租时间"), true);
    Edit1 = edit("Edit1", QStringLiteral("出租编号"), true);
    Edit2 = edit("Edit2", QStringLiteral("类别"), true);
    Edit7 = edit("Edit7", QStringLiteral("出租单价"), true);
    Edit7->setAlignment(Qt::AlignRight);
    Edit8 = edit("Edit8", QStringLiteral("押金总额"), true);
    Edit8->setAlignment(Qt::AlignRight);
    Edit3 = edit("Edit3", QStringLiteral("顾客姓名"), false);
    Edit4 = edit("Edit4", QStringLiteral("联系电话"), false);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleName(QStringLiteral("住院楼层"));
    ComboBox1->setEditable(false);
    Edit5 = edit("Edit5", QStringLiteral("病房"), false);
    Edit6 = edit("Edit6", QStringLiteral("备注"), false);

    const std::pair<QString, QWidget *> rows[] = {
        {QStringLiteral("出租时间："), Edit9}, {QStringLiteral("出租编号："), Edit1},
        {QStringLiteral("类    别："), Edit2}, {QStringLiteral("出租单价："), Edit7},
        {QStringLiteral("押金总额："), Edit8}, {QStringLiteral("顾客姓名："), Edit3},
        {QStringLiteral("联系电话："), Edit4}, {QStringLiteral("住院楼层："), ComboBox1},
        {QStringLiteral("病    房："), Edit5}, {QStringLiteral("备    注："), Edit6},
    };
    auto *fields = new QGridLayout;
    int line = 0;
    for (const auto &[caption, field] : rows) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        fields->addWidget(label, line, 0, Qt::AlignRight);
        fields->addWidget(field, line, 1);
        ++line;
    }
    fields->setColumnMinimumWidth(1, 200);

    BitBtn1 = button(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = button(this, QStringLiteral("BitBtn2"), QStringLiteral("打印"));
    BitBtn3 = button(this, QStringLiteral("BitBtn3"), QStringLiteral("取消"));
    connect(BitBtn1, &QPushButton::clicked, this, &RentalDetailsWindow::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &RentalDetailsWindow::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &RentalDetailsWindow::BitBtn3Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    enterMovesToNextField(this);
    InputMethods::applyToFields(this, {QStringLiteral("Edit3"), QStringLiteral("Edit4"), QStringLiteral("Edit5"),
                                       QStringLiteral("Edit6")},
                                Session::inputMethod());
}

bool RentalDetailsWindow::prepare(const QString &bed)
{
    RentalDetailsService s = service();
    const std::optional<RentalDetailsService::Record> r = s.record(bed);
    if (!r)
        return false;
    ComboBox1->clear();
    ComboBox1->addItems(s.floors());
    // A floor deleted since check-in shows no selection.
    ComboBox1->setCurrentIndex(ComboBox1->findText(r->floor));
    Edit9->setText(DepositVoucherReport::formatStart(r->start));
    Edit1->setText(r->bed);
    Edit2->setText(r->type);
    Edit7->setText(r->price.toString());
    Edit8->setText(r->deposit.toString());
    Edit3->setText(r->name);
    Edit4->setText(r->phone);
    Edit5->setText(r->ward);
    Edit6->setText(r->remark);
    Label1->setText(QStringLiteral("以下是") + bed + QStringLiteral("的顾客") + Desk::shownCustomerName()
                    + QStringLiteral("的出租资料："));
    m_bill = r->bill;
    m_start = r->start;
    Edit3->setFocus();
    return true;
}

DepositVoucherData RentalDetailsWindow::voucher() const
{
    RentalDetailsService s = service();
    DepositVoucherData d;
    d.organisation = s.organisation();
    d.bed = Edit1->text();
    d.start = m_start;
    d.price = Money::parse(Edit7->text()).value_or(Money());
    d.customer = Edit3->text().trimmed();
    d.phone = Edit4->text().trimmed();
    d.deposit = Money::parse(Edit8->text()).value_or(Money());
    d.floorRoom = ComboBox1->currentText().trimmed() + Edit5->text().trimmed();
    d.operatorName = Session::currentOperator();
    d.remark = Edit6->text().trimmed();
    d.notice = s.checkInNotice();
    return d;
}

void RentalDetailsWindow::BitBtn1Click()
{
    service().save(m_bill, {Edit3->text(), Edit4->text(), ComboBox1->currentText(), Edit5->text(), Edit6->text()});
    accept();
}

void RentalDetailsWindow::BitBtn2Click()
{
    DepositVoucherReport::preview(voucher(), parentWidget());
}

void RentalDetailsWindow::BitBtn3Click()
{
    reject();
}

} // namespace bedrent
