/*
 * Takes the amount of one payment or receipt for a stock document and has DocumentPaymentService
 * record it. prepare() keeps the number and direction and sets the wording that depends on the
 * direction; confirm() sends both with the typed text. Without a new prepare() the dialog would
 * still record against the previous document.
 */
#include "stock/windows/DocumentPaymentDialog.h"

#include "core/DataModule.h"
#include "ui/AmountField.h"
#include "ui/DialogButtons.h"
#include "ui/Forms.h"
#include "ui/RefusalBox.h"
#include "ui/ValueLabel.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

DocumentPaymentDialog::DocumentPaymentDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TyfysForm"));
    setWindowTitle(DocumentPaymentService::windowCaption(Direction::Payment));

    numberLabel = new ValueLabel(new QLabel(QStringLiteral("货单编号："), this), this);
    numberLabel->setObjectName(QStringLiteral("Label1"));
    outstandingLabel = new ValueLabel(new QLabel(DocumentPaymentService::outstandingCaption(Direction::Payment), this), this);
    outstandingLabel->setObjectName(QStringLiteral("Label2"));
    // The accessible name is left empty here because prepare() sets it to suit the direction.
    amountEdit = makeAmountField(this, QStringLiteral("Edit1"), QString(), DocumentPaymentService::AmountRule);
    m_amountCaption = new QLabel(this);
    m_amountCaption->setBuddy(amountEdit);
    // Enter carries the amount on to "确定", and Enter there records it.
    const OkCancelButtons buttons = makeOkCancel(this, QStringLiteral("记录付款收款"), [this] { confirm(); });
    okButton = buttons.ok;
    cancelButton = buttons.cancel;

    auto *fields = new QFormLayout;
    fields->addRow(numberLabel->caption(), numberLabel);
    fields->addRow(outstandingLabel->caption(), outstandingLabel);
    fields->addRow(m_amountCaption, amountEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons.row());
    setMinimumWidth(300);

    enterMovesToNextField(this);
    // Comes last because prepare() touches the widgets made above; it also gives m_amountCaption
    // its first text.
    prepare(QString(), Direction::Payment, Money());
}

void DocumentPaymentDialog::prepare(const QString &number, Direction direction, Money outstanding)
{
    m_number = number;
    m_direction = direction;
    setWindowTitle(DocumentPaymentService::windowCaption(direction));
    numberLabel->setValue(number);
    outstandingLabel->caption()->setText(DocumentPaymentService::outstandingCaption(direction));
    outstandingLabel->setValue(outstanding.toString());
    const QString amountCaption = DocumentPaymentService::amountCaption(direction);
    m_amountCaption->setText(amountCaption);
    amountEdit->setAccessibleName(ValueLabel::captionWords(amountCaption));
    amountEdit->setMoney(Money());
    amountEdit->setFocus();
    // With the 0 selected, the first typed digit replaces it.
    amountEdit->selectAll();
}

void DocumentPaymentDialog::confirm()
{
    // The text goes over as typed, so judging it is left to record().
    const auto recorded = DocumentPaymentService(DataModule::database()).record(m_number, m_direction, amountEdit->text());
    if (!recorded) {
        // A refusal leaves the dialog open with the typed amount, ready to be corrected.
        RefusalBox::show(recorded.refusal(), {{DocumentPaymentService::Field::Amount, amountEdit}});
        return;
    }
    accept();
}

} // namespace bedrent
