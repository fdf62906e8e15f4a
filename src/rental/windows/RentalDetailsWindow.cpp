/*
 * Shows the rental record of one bed, lets the customer details be changed and previews the
 * deposit voucher. prepare() loads the record and keeps its bill and start time, which the later
 * steps need and the fields do not supply. From there save() writes the five editable details to
 * that bill and closes, while printVoucher() builds a voucher from what the fields show and leaves
 * the window open. The two are independent: printing stores nothing, and saving does not print.
 */
#include "rental/windows/RentalDetailsWindow.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TextLimits.h"
#include "rental/RentalDetailsService.h"
#include "rental/DepositVoucherReport.h"
#include "ui/TextLimit.h"
#include "ui/preview/PrintPreviewWindow.h"
#include "ui/AmountField.h"
#include "ui/Desk.h"
#include "ui/GuardedAction.h"
#include "ui/RefusalBox.h"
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

// A new service on the shared database for each use; what must last between calls is kept in the
// window's members.
RentalDetailsService service() { return RentalDetailsService(DataModule::database()); }

} // namespace

RentalDetailsWindow::RentalDetailsWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ThostinfoForm"));
    setWindowTitle(QStringLiteral("顾客出租资料"));

    headingLabel = new QLabel(this);
    headingLabel->setObjectName(QStringLiteral("Label1"));

    // The object names given here matter beyond display: the input method setup at the end of the
    // constructor finds its fields by them.
    auto edit = [this](const char *name, const QString &accessible, bool readOnly) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setAccessibleName(accessible);
        e->setReadOnly(readOnly);
        return e;
    };
    // The fields are created in the order in which they are laid out below, because Qt's default
    // tab order follows creation.
    startEdit = edit("Edit9", QStringLiteral("出租时间"), true);
    bedEdit = edit("Edit1", QStringLiteral("出租编号"), true);
    typeEdit = edit("Edit2", QStringLiteral("类别"), true);
    // Price and deposit are for reading only in this window; they are shown here for the voucher
    // and are not part of what save() passes on.
    auto amount = [this](const char *name, const QString &accessible) {
        auto *a = new AmountField(this, RentalDetailsService::AmountRule);
        a->setObjectName(QString::fromLatin1(name));
        a->setAccessibleName(accessible);
        a->setReadOnly(true);
        return a;
    };
    priceEdit = amount("Edit7", QStringLiteral("出租单价"));
    depositEdit = amount("Edit8", QStringLiteral("押金总额"));
    customerEdit = edit("Edit3", QStringLiteral("顾客姓名"), false);
    phoneEdit = edit("Edit4", QStringLiteral("联系电话"), false);
    floorCombo = new QComboBox(this);
    floorCombo->setObjectName(QStringLiteral("ComboBox1"));
    floorCombo->setAccessibleName(QStringLiteral("住院楼层"));
    floorCombo->setEditable(false);
    wardEdit = edit("Edit5", QStringLiteral("病房"), false);
    remarkEdit = edit("Edit6", QStringLiteral("备注"), false);
    limitText(customerEdit, textlimit::Name);
    limitText(phoneEdit, textlimit::Name);
    limitText(wardEdit, textlimit::Name);
    limitText(remarkEdit, textlimit::Remark);
    // Long names, types or floors must not widen the window.
    headingLabel->setWordWrap(true);
    headingLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    floorCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    floorCombo->setMinimumContentsLength(8);

    const std::pair<QString, QWidget *> rows[] = {
        {QStringLiteral("出租时间："), startEdit}, {QStringLiteral("出租编号："), bedEdit},
        {QStringLiteral("类    别："), typeEdit}, {QStringLiteral("出租单价："), priceEdit},
        {QStringLiteral("押金总额："), depositEdit}, {QStringLiteral("顾客姓名："), customerEdit},
        {QStringLiteral("联系电话："), phoneEdit}, {QStringLiteral("住院楼层："), floorCombo},
        {QStringLiteral("病    房："), wardEdit}, {QStringLiteral("备    注："), remarkEdit},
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

    okButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"), false);
    printButton = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("打印"), false);
    cancelButton = makeButton(this, QStringLiteral("BitBtn3"), QStringLiteral("取消"), false);
    connectGuarded(okButton, &QPushButton::clicked, this, QStringLiteral("修改顾客出租资料"), [this] { save(); });
    connectGuarded(printButton, &QPushButton::clicked, this, QStringLiteral("打印押金凭证"),
                   [this] { printVoucher(); });
    connect(cancelButton, &QPushButton::clicked, this, &RentalDetailsWindow::cancel);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(printButton);
    buttons->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    enterMovesToNextField(this);
    // Edit3 to Edit6 are the customer, phone, ward and remark fields, the four that take free
    // text.
    InputMethods::applyToFields(this, {QStringLiteral("Edit3"), QStringLiteral("Edit4"), QStringLiteral("Edit5"),
                                       QStringLiteral("Edit6")},
                                Session::inputMethod());
}

// The record is read before any widget is touched. On false the fields, the bill and the start
// time still belong to the previous bed, so the window must not be shown then.
bool RentalDetailsWindow::prepare(const QString &bed)
{
    RentalDetailsService s = service();
    const std::optional<RentalDetailsService::Record> r = s.record(bed);
    if (!r)
        return false;
    floorCombo->clear();
    // Qt makes the first entry current when an empty combo box is filled, so the recorded floor
    // has to be set afterwards. If it is not found, findText() gives -1 and currentText() is empty
    // until the operator picks a floor.
    floorCombo->addItems(s.floors());
    // A floor deleted since check-in shows no selection.
    floorCombo->setCurrentIndex(floorCombo->findText(r->floor));
    startEdit->setText(DepositVoucherReport::formatStart(r->start));
    bedEdit->setText(r->bed);
    typeEdit->setText(r->type);
    priceEdit->setMoney(r->price);
    depositEdit->setMoney(r->deposit);
    customerEdit->setText(r->name);
    phoneEdit->setText(r->phone);
    wardEdit->setText(r->ward);
    remarkEdit->setText(r->remark);
    headingLabel->setText(QStringLiteral("以下是") + bed + QStringLiteral("的顾客") + Desk::shownCustomerName()
                    + QStringLiteral("的出租资料："));
    // The bill identifies the record for save(). The start time is kept as a value because
    // startEdit holds just its formatted text.
    m_bill = r->bill;
    m_start = r->start;
    customerEdit->setFocus();
    return true;
}

// Takes the customer details from the fields as they stand, so edits not yet saved appear on the
// voucher. Price and deposit are handed over as text, which is why the result can be a refusal
// naming one of those two fields.
Outcome<DepositVoucherData, RentalDetailsService::Field> RentalDetailsWindow::voucher() const
{
    return service().voucher({.bed = bedEdit->text(),
                              .start = m_start,
                              .price = priceEdit->text(),
                              .deposit = depositEdit->text(),
                              .details = {customerEdit->text(), phoneEdit->text(), floorCombo->currentText(),
                                          wardEdit->text(), remarkEdit->text()},
                              .operatorName = Session::currentOperator()});
}

void RentalDetailsWindow::save()
{
    // The order of the details (name, phone, floor, ward, remark) is positional and must match the
    // one in voucher().
    service().save(m_bill, {customerEdit->text(), phoneEdit->text(), floorCombo->currentText(), wardEdit->text(),
                            remarkEdit->text()});
    // Reached only if the save did not throw; otherwise the window stays open with the edits in
    // place.
    accept();
}

void RentalDetailsWindow::printVoucher()
{
    const auto printed = voucher();
    // A refusal is shown against the field it names, and no preview opens.
    if (!printed) {
        RefusalBox::show(printed.refusal(), {{RentalDetailsService::Field::Price, priceEdit},
                                             {RentalDetailsService::Field::Deposit, depositEdit}});
        return;
    }
    PrintPreviewWindow::showReport(DepositVoucherReport::build(*printed), this);
}

void RentalDetailsWindow::cancel()
{
    // Closes without writing; edits made in the fields are dropped, since the next successful
    // prepare() fills them again from the record.
    reject();
}

} // namespace bedrent
