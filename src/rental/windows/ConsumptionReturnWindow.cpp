/*
 * Asks how many units of one charged line to take back and passes the answer to the service.
 * prepare() must come first, because it stores the line that giveBack() later returns from and
 * shows how much of it can be returned. The quantity travels as typed text and is judged by the
 * service; the window closes only on success or when cancelled.
 */
#include "rental/windows/ConsumptionReturnWindow.h"

#include "core/DataModule.h"
#include "ui/ValueLabel.h"
#include "ui/AmountField.h"
#include "ui/DialogButtons.h"
#include "ui/Forms.h"
#include "ui/RefusalBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

ConsumptionReturnWindow::ConsumptionReturnWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TgktcForm"));
    setWindowTitle(QStringLiteral("退单窗口"));

    // The same service supplies both this rule for reading the field and the final check in
    // giveBack(), which keeps the two in step.
    quantityEdit = new AmountField(this, ConsumptionService::ReturnRule, AmountField::Kind::Quantity);
    quantityEdit->setObjectName(QStringLiteral("Edit1"));
    quantityEdit->setAccessibleName(QStringLiteral("退单数量"));
    quantityLabel = new QLabel(QStringLiteral("退单数量："), this);
    quantityLabel->setObjectName(QStringLiteral("Label1"));
    quantityLabel->setBuddy(quantityEdit);
    auto *returnableCaption = new QLabel(QStringLiteral("可退数量："), this);
    returnableCaption->setObjectName(QStringLiteral("Label3"));
    // The value label is given its caption, which must therefore be created first.
    returnableLabel = new ValueLabel(returnableCaption, this);
    returnableLabel->setObjectName(QStringLiteral("Label2"));

    const OkCancelButtons buttons = makeOkCancel(this, QStringLiteral("消费退单"), [this] { giveBack(); });
    okButton = buttons.ok;
    cancelButton = buttons.cancel;

    auto *field = new QHBoxLayout;
    field->addWidget(quantityLabel);
    field->addWidget(quantityEdit, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(field);
    auto *returnable = new QHBoxLayout;
    returnable->addWidget(returnableCaption);
    returnable->addWidget(returnableLabel, 1);
    layout->addLayout(returnable);
    layout->addLayout(buttons.row());
    setMinimumWidth(260);

    // Enter moves on instead of confirming; on a button it presses that button.
    enterMovesToNextField(this);
}

void ConsumptionReturnWindow::prepare(const ConsumptionService::ReturnLine &line)
{
    // Kept until the user confirms, so giveBack() works on the line chosen at opening, whatever is
    // selected elsewhere by then.
    m_line = line;
    quantityEdit->setText(QStringLiteral("1"));
    returnableLabel->setText(ConsumptionService::quantityText(line.returnable));
    // With the preset 1 selected, typing replaces it: entering 3 gives 3, not 13 or 31.
    quantityEdit->selectAll();
    quantityEdit->setFocus();
}

void ConsumptionReturnWindow::giveBack()
{
    const auto refusal = ConsumptionService(DataModule::database()).giveBack(m_line, quantityEdit->text());
    if (!refusal.ok()) {
        // The quantity is the only input here, so a refusal about it is tied to this field; the
        // window stays open and the stored line remains valid for another try.
        RefusalBox::show(refusal.refusal(), {{ConsumptionService::Field::ReturnQuantity, quantityEdit}});
        return;
    }
    accept();
}

} // namespace bedrent
