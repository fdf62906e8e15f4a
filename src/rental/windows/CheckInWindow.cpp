/*
 * Registers a customer on one bed and offers the deposit voucher for preview. prepare() loads the
 * floors and the bed's preset values before the window is shown; save() gathers the field texts
 * into one entry and lets the service check and store it. On success the voucher is built from the
 * result the service returned, not from the fields, and the window closes. A refusal keeps the
 * window open with the input intact.
 */
#include "rental/windows/CheckInWindow.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "rental/CheckInService.h"
#include "rental/PromptTextService.h"
#include "rental/windows/CheckInFields.h"
#include "ui/preview/PrintPreviewWindow.h"
#include "ui/AmountField.h"
#include "ui/DialogButtons.h"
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

CheckInWindow::CheckInWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TkfdjForm"));
    setWindowTitle(QStringLiteral("开单"));

    auto *group = new QGroupBox(QStringLiteral("顾客登记"), this);
    // The struct is only a temporary carrier. Its pointers are copied into the members below,
    // while the group box owns the widgets.
    const CheckInFields fields = makeCheckInFields(group, CheckInService::AmountRule);
    bedEdit = fields.bed;
    typeEdit = fields.type;
    customerEdit = fields.customer;
    phoneEdit = fields.phone;
    floorCombo = fields.floor;
    wardEdit = fields.ward;
    priceEdit = fields.price;
    depositEdit = fields.deposit;
    remarkEdit = fields.remark;

    // Two fields a line, the remark taking the whole last line.
    auto *grid = new QGridLayout(group);
    int cell = 0;
    for (const auto &[caption, field] : fields.captioned()) {
        auto *label = new QLabel(caption, group);
        label->setBuddy(field);
        // Each field takes two grid columns, label then input. Cell 3, the phone, lands in row 1
        // at columns 2 and 3; cell 8, the remark, starts row 4 at column 0 and its input spans
        // columns 1 to 3.
        const int row = cell / 2;
        const int column = cell % 2 * 2;
        grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1, 1, field == remarkEdit ? 3 : 1);
        ++cell;
    }
    // Only the input columns stretch, so labels keep their width when the window grows.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    printCheck = makePrintVoucherCheck(this);
    noticeLink = makeNoticeLink(this);
    noticeLink->setToolTip(QStringLiteral("修改押金凭证上打印的出租提示"));

    const OkCancelButtons buttons = makeOkCancel(this, QStringLiteral("开单登记"), [this] { save(); },
                                                 {.okCaption = QStringLiteral("登记"), .cancelName = QStringLiteral("BitBtn4")});
    saveButton = buttons.ok;
    cancelButton = buttons.cancel;

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(printCheck);
    bottom->addSpacing(12);
    bottom->addWidget(noticeLink);
    bottom->addStretch();
    bottom->addWidget(saveButton);
    bottom->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(bottom);
    setMinimumWidth(520);

    enterMovesToNextField(this);
    // These names are the ones makeCheckInFields() gives to customer, phone, ward and remark;
    // renaming a control there must be repeated here. The bed, type and money fields are left out.
    InputMethods::applyToFields(this, {QStringLiteral("Edit3"), QStringLiteral("Edit4"), QStringLiteral("Edit5"),
                                       QStringLiteral("Edit6")},
                                Session::inputMethod());
}

void CheckInWindow::prepare(const QString &bed)
{
    CheckInService service(DataModule::database());
    fillFloors(floorCombo, service.floors());

    // The bed may not be found. The window is still filled then, with an empty type and a price of
    // zero.
    const auto found = service.bed(bed);
    bedEdit->setText(bed.trimmed());
    typeEdit->setText(found ? found->type : QString());
    priceEdit->setMoney(found ? found->price : Money());
    // Entries of the previous customer would otherwise carry over, as the same window can be
    // prepared again and again.
    depositEdit->setMoney(Money());
    for (QLineEdit *edit : {customerEdit, phoneEdit, wardEdit, remarkEdit})
        edit->clear();
    customerEdit->setFocus();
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
    // Floor and ward are joined with no separator, so floor "3F" and ward "12" print as "3F12".
    d.floorRoom = c.floor + c.ward;
    d.operatorName = c.operatorName;
    d.remark = c.remark;
    // Read from the database for each voucher, so a notice edited through the link while this
    // window is open already appears on the next one.
    d.notice = PromptTextService(DataModule::database()).text(PromptTextService::Notice::CheckIn);
    return d;
}

void CheckInWindow::save()
{
    // Amounts go in as typed text. Parsing and range checks happen in the service, which can then
    // name the field at fault in its refusal.
    const CheckInEntry e{.bed = bedEdit->text(),
                         .type = typeEdit->text(),
                         .customer = customerEdit->text(),
                         .phone = phoneEdit->text(),
                         .floor = floorCombo->currentText(),
                         .ward = wardEdit->text(),
                         .price = priceEdit->text(),
                         .deposit = depositEdit->text(),
                         .remark = remarkEdit->text()};
    const auto saved = CheckInService(DataModule::database()).checkIn(e);
    if (!saved) {
        // A bed taken at another desk since the window opened concerns no field.
        RefusalBox::show(saved.refusal(), {{CheckInService::Field::Bed, bedEdit},
                                           {CheckInService::Field::Type, typeEdit},
                                           {CheckInService::Field::Customer, customerEdit},
                                           {CheckInService::Field::Price, priceEdit},
                                           {CheckInService::Field::Deposit, depositEdit}});
        return;
    }

    // The check-in is already stored here, so leaving the box unticked or closing the preview does
    // not undo it.
    if (printCheck->isChecked())
        PrintPreviewWindow::showReport(DepositVoucherReport::build(voucherData(*saved)), this);
    accept();
}

void CheckInWindow::editNotice()
{
    editCheckInNotice();
}

} // namespace bedrent
