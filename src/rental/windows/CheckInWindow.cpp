#include "rental/windows/CheckInWindow.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/DbError.h"
#include "core/Session.h"
#include "rental/CheckInService.h"
#include "rental/PromptTextService.h"
#include "rental/windows/PromptTextWindow.h"
#include "ui/Desk.h"
#include "ui/Forms.h"
#include "ui/InputMethods.h"
#include "ui/MessageService.h"
#include "ui/RefusalBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

namespace {

QLineEdit *lineEdit(QWidget *parent, const QString &name, const QString &accessible)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAccessibleName(accessible);
    return edit;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAccessibleName(caption);
    return b;
}

} // namespace

CheckInWindow::CheckInWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TkfdjForm"));
    setWindowTitle(QStringLiteral("开单"));

    auto *group = new QGroupBox(QStringLiteral("顾客登记"), this);
    Edit1 = lineEdit(group, QStringLiteral("Edit1"), QStringLiteral("出租编号"));
    Edit1->setReadOnly(true);
    Edit2 = lineEdit(group, QStringLiteral("Edit2"), QStringLiteral("类别"));
    Edit2->setReadOnly(true);
    Edit3 = lineEdit(group, QStringLiteral("Edit3"), QStringLiteral("顾客姓名"));
    Edit4 = lineEdit(group, QStringLiteral("Edit4"), QStringLiteral("联系电话"));
    ComboBox1 = new QComboBox(group);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleName(QStringLiteral("住院楼层"));
    ComboBox1->setEditable(false);
    Edit5 = lineEdit(group, QStringLiteral("Edit5"), QStringLiteral("病房"));
    Edit7 = lineEdit(group, QStringLiteral("Edit7"), QStringLiteral("出租价格"));
    Edit8 = lineEdit(group, QStringLiteral("Edit8"), QStringLiteral("押金总额"));
    Edit6 = lineEdit(group, QStringLiteral("Edit6"), QStringLiteral("备注"));
    for (QLineEdit *money : {Edit7, Edit8})
        money->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *grid = new QGridLayout(group);
    const struct
    {
        QString caption;
        QWidget *field;
        int row;
        int column;
    } cells[] = {
        {QStringLiteral("出租编号："), Edit1, 0, 0}, {QStringLiteral("类    别："), Edit2, 0, 2},
        {QStringLiteral("顾客姓名："), Edit3, 1, 0}, {QStringLiteral("联系电话："), Edit4, 1, 2},
        {QStringLiteral("住院楼层："), ComboBox1, 2, 0}, {QStringLiteral("病    房："), Edit5, 2, 2},
        {QStringLiteral("出租价格："), Edit7, 3, 0}, {QStringLiteral("押金总额："), Edit8, 3, 2},
        {QStringLiteral("备    注："), Edit6, 4, 0},
    };
    for (const auto &c : cells) {
        auto *label = new QLabel(c.caption, group);
        label->setBuddy(c.field);
        grid->addWidget(label, c.row, c.column);
        // The remark takes the whole line.
        grid->addWidget(c.field, c.row, c.column + 1, 1, c.field == Edit6 ? 3 : 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    CheckBox1 = new QCheckBox(QStringLiteral("打印出租单据"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setAccessibleName(QStringLiteral("打印出租单据"));
    CheckBox1->setChecked(true);

    Label11 = new QLabel(QStringLiteral("<a href=\"notice\">出租提示</a>"), this);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setAccessibleName(QStringLiteral("出租提示"));
    Label11->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    Label11->setToolTip(QStringLiteral("修改押金凭证上打印的出租提示"));
    connect(Label11, &QLabel::linkActivated, this, &CheckInWindow::Label11Click);

    BitBtn1 = button(this, QStringLiteral("BitBtn1"), QStringLiteral("登记"));
    BitBtn4 = button(this, QStringLiteral("BitBtn4"), QStringLiteral("取消"));
    connect(BitBtn1, &QPushButton::clicked, this, &CheckInWindow::BitBtn1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(CheckBox1);
    bottom->addSpacing(12);
    bottom->addWidget(Label11);
    bottom->addStretch();
    bottom->addWidget(BitBtn1);
    bottom->addWidget(BitBtn4);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(bottom);
    setMinimumWidth(520);

    enterMovesToNextField(this);
    InputMethods::applyToFields(this, {QStringLiteral("Edit3"), QStringLiteral("Edit4"), QStringLiteral("Edit5"),
                                       QStringLiteral("Edit6")},
                                Session::inputMethod());
}

void CheckInWindow::prepare(const QString &bed)
{
    CheckInService service(DataModule::database());
    ComboBox1->clear();
    ComboBox1->addItems(service.floors());
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);

    const auto found = service.bed(bed);
    Edit1->setText(bed.trimmed());
    Edit2->setText(found ? found->type : QString());
    Edit7->setText(found ? found->price.toExactString() : Money().toString());
    Edit8->setText(Money().toString());
    for (QLineEdit *edit : {Edit3, Edit4, Edit5, Edit6})
        edit->clear();
    Edit3->setFocus();
}

DepositVoucherData CheckInWindow::voucherData(const CheckInResult &c)
{
    DepositVoucherData d;
    d.organisation = Session::organisation();
    d.bed = c.bed;
    d.start = Clock::now(); // the voucher tells when it was printed
    d.price = c.price;
    d.customer = c.customer;
    d.phone = c.phone;
    d.deposit = c.deposit;
    d.floorRoom = c.floor + c.ward;
    d.operatorName = c.operatorName;
    d.remark = c.remark;
    d.notice = PromptTextService(DataModule::database()).text(PromptTextService::Notice::CheckIn);
    return d;
}

void CheckInWindow::BitBtn1Click()
{
    const CheckInEntry e{.bed = Edit1->text(),
                         .type = Edit2->text(),
                         .customer = Edit3->text(),
                         .phone = Edit4->text(),
                         .floor = ComboBox1->currentText(),
                         .ward = Edit5->text(),
                         .price = Edit7->text(),
                         .deposit = Edit8->text(),
                         .remark = Edit6->text()};
    if (const auto refusal = CheckInService::validate(e)) {
        RefusalBox::show(*refusal);
        QWidget *field = nullptr;
        switch (refusal->field) {
        case CheckInService::Field::Bed: field = Edit1; break;
        case CheckInService::Field::Type: field = Edit2; break;
        case CheckInService::Field::Customer: field = Edit3; break;
        case CheckInService::Field::Price: field = Edit7; break;
        case CheckInService::Field::Deposit: field = Edit8; break;
        }
        field->setFocus();
        return;
    }

    CheckInResult saved;
    try {
        saved = CheckInService(DataModule::database()).checkIn(e);
    } catch (const UserError &refused) {
        // The bed was taken at another desk since the window opened.
        MessageService::exclamation(refused.message());
        return;
    }

    if (CheckBox1->isChecked())
        DepositVoucherReport::preview(voucherData(saved));
    Desk::setBedIcon(saved.bed, QStringLiteral("已租"));
    accept();
}

void CheckInWindow::Label11Click()
{
    PromptTextWindow &editor = form<PromptTextWindow>();
    editor.prepare(PromptTextWindow::Mode::CheckInNotice);
    editor.open();
}

} // namespace bedrent
