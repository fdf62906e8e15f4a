/*
 * Moves an open rental to another bed at a new price. prepare() has to succeed before the window
 * is shown: it looks up the bed's bill and keeps it in m_bill, and changeBed() later passes that
 * same bill to the service together with the old bed, the typed new bed and the price text. The
 * window does no checking of its own; it closes after a move the service accepted and stays open
 * after a refusal.
 */
#include "rental/windows/BedChangeWindow.h"

#include "core/BedStatus.h"
#include "core/DataModule.h"
#include "core/TextLimits.h"
#include "rental/BedChangeService.h"
#include "ui/AmountField.h"
#include "ui/Desk.h"
#include "ui/DialogButtons.h"
#include "ui/Forms.h"
#include "ui/MessageService.h"
#include "ui/RefusalBox.h"
#include "ui/TextLimit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

namespace {

BedChangeService service() { return BedChangeService(DataModule::database()); }

} // namespace

BedChangeWindow::BedChangeWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TkrhfForm"));
    setWindowTitle(QStringLiteral("客人更换"));

    oldBedEdit = new QLineEdit(this);
    customerEdit = new QLineEdit(this);
    newBedEdit = new QLineEdit(this);
    priceEdit = new AmountField(this, BedChangeService::PriceRule);
    // Position decides everything in the loop below: index 0 becomes Edit1 in grid row 0, index 3
    // becomes Edit4 in row 3. The captions must stay in the same order, and the bound of 4 must
    // match both arrays.
    QLineEdit *const inputs[] = {oldBedEdit, customerEdit, newBedEdit, priceEdit};
    const QString captions[] = {QStringLiteral("原编号："), QStringLiteral("顾  客："), QStringLiteral("调整为："),
                                QStringLiteral("单  价：")};
    auto *fields = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        QLineEdit *edit = inputs[i];
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        // The full-width colon and the padding spaces only serve the layout, so "顾  客：" is
        // announced as "顾客".
        edit->setAccessibleName(QString(captions[i]).remove(QChar(u'：')).remove(QChar(u' ')));
        auto *label = new QLabel(captions[i], this);
        label->setBuddy(edit);
        fields->addWidget(label, i, 0, Qt::AlignRight);
        fields->addWidget(edit, i, 1);
    }
    fields->setColumnMinimumWidth(1, 160);
    oldBedEdit->setReadOnly(true);
    customerEdit->setReadOnly(true);
    limitText(newBedEdit, textlimit::Code);

    const OkCancelButtons buttons = makeOkCancel(this, QStringLiteral("客人换号"), [this] { changeBed(); },
                                                 {.okCaption = QStringLiteral("换号"), .autoDefault = false});
    changeButton = buttons.ok;
    cancelButton = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons.row());

    enterMovesToNextField(this);
}

bool BedChangeWindow::prepare(const QString &bed)
{
    m_bill = service().rentalBill(bed);
    if (!m_bill)
        return false;
    oldBedEdit->setText(bed);
    // The name comes from the desk's panel and not from the rental record, so the panel must be
    // showing this bed when prepare() is called.
    customerEdit->setText(Desk::shownCustomerName());
    newBedEdit->clear();
    priceEdit->setMoney(Money());
    newBedEdit->setFocus();
    return true;
}

void BedChangeWindow::changeBed()
{
    const QString oldBed = oldBedEdit->text();
    const BedChangeService::Move move = service().change(oldBed, newBedEdit->text(), priceEdit->text(), m_bill);
    if (!move.checked.ok()) {
        RefusalBox::show(move.checked.refusal(), {{BedChangeService::Field::NewBed, newBedEdit},
                                         {BedChangeService::Field::Price, priceEdit}});
        return;
    }
    // Cleared only once the move is done; after a refusal the panel keeps the bed it was showing.
    Desk::clearBedInfo();
    MessageService::exclamation(QStringLiteral("顾客换号成功！"));
    accept();
}

} // namespace bedrent
