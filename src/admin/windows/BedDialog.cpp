/*
 * Edits one bed in two modes that share the same fields. prepareAdd() opens number, type and price
 * for input; prepareChange() locks the first two and keeps the bed's key. save() looks at m_mode
 * to choose the service call and what follows success: a change closes the dialog, an added bed
 * leaves it open for another. One of the prepare methods has to run before each showing, since the
 * mode and key persist between uses.
 */
#include "admin/windows/BedDialog.h"

#include "admin/RentalSettingsService.h"
#include "core/DataModule.h"
#include "core/TextLimits.h"
#include "ui/AmountField.h"
#include "admin/windows/EntryDialogParts.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/MessageService.h"
#include "ui/RefusalBox.h"
#include "ui/TextLimit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

BedDialog::BedDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TfjszForm"));
    setWindowTitle(QStringLiteral("出租设置"));

    numberLabel = new QLabel(QStringLiteral("出租编号："), this);
    numberLabel->setObjectName(QStringLiteral("Label1"));
    numberEdit = new QLineEdit(this);
    numberEdit->setObjectName(QStringLiteral("Edit1"));
    numberEdit->setAccessibleName(QStringLiteral("出租编号"));
    limitText(numberEdit, textlimit::Code);
    numberLabel->setBuddy(numberEdit);

    typeLabel = new QLabel(QStringLiteral("出租类型："), this);
    typeLabel->setObjectName(QStringLiteral("Label2"));
    typeCombo = makeRentalTypeCombo(this);
    typeLabel->setBuddy(typeCombo);

    priceLabel = new QLabel(QStringLiteral("预设单价："), this);
    priceLabel->setObjectName(QStringLiteral("Label3"));
    priceEdit = new AmountField(this, RentalSettingsService::PriceRule);
    priceEdit->setObjectName(QStringLiteral("Edit2"));
    priceEdit->setAccessibleName(QStringLiteral("预设单价"));
    priceLabel->setBuddy(priceEdit);
    perDayLabel = new QLabel(QStringLiteral("/天"), this);
    perDayLabel->setObjectName(QStringLiteral("Label4"));

    const OkCancelButtons buttons = makeOkCancel(this, QStringLiteral("保存出租编号"), [this] { save(); });
    saveButton = buttons.ok;
    cancelButton = buttons.cancel;

    auto *fields = new QGridLayout;
    fields->addWidget(numberLabel, 0, 0, Qt::AlignRight);
    fields->addWidget(numberEdit, 0, 1);
    fields->addWidget(typeLabel, 1, 0, Qt::AlignRight);
    fields->addWidget(typeCombo, 1, 1);
    fields->addWidget(priceLabel, 2, 0, Qt::AlignRight);
    fields->addWidget(priceEdit, 2, 1);
    fields->addWidget(perDayLabel, 2, 2);
    fields->setColumnMinimumWidth(1, 180);
    layOutFixed(this, fields, buttons);

    enterMovesToNextField(this);
}

void BedDialog::fillTypes(const QStringList &types)
{
    fillRentalTypes(typeCombo, types);
}

// Also lifts the locks prepareChange() sets, so the same dialog can go from changing a bed to
// adding one.
void BedDialog::prepareAdd(const QStringList &types)
{
    m_mode = Mode::Adding;
    // No bed is being edited; save() does not use the key in this mode.
    m_key = 0;
    fillTypes(types);
    numberEdit->clear();
    numberEdit->setReadOnly(false);
    typeCombo->setEnabled(true);
    priceEdit->setMoney(Money());
    numberEdit->setFocus();
}

// Number and type are shown for orientation only: save() sends just the key and the price in this
// mode.
void BedDialog::prepareChange(qint64 key, const QString &number, const QString &type, Money price,
                              const QStringList &types)
{
    m_mode = Mode::Changing;
    m_key = key;
    // The list has to be filled before the type is looked up in it.
    fillTypes(types);
    numberEdit->setText(number);
    numberEdit->setReadOnly(true);
    // A type missing from the list gives index -1, which leaves the combo without a choice; the
    // price can still be changed, as the type is not sent.
    typeCombo->setCurrentIndex(typeCombo->findText(type, Qt::MatchExactly));
    typeCombo->setEnabled(false);
    priceEdit->setMoney(price);
    priceEdit->setFocus();
    // With the old price selected, the first key typed replaces it.
    priceEdit->selectAll();
}

void BedDialog::save()
{
    using Field = RentalSettingsService::Field;
    RentalSettingsService service(DataModule::database());
    // The key identifies the bed when changing. When adding there is no key yet, so the number,
    // type and price are sent instead.
    const auto refused = m_mode == Mode::Changing
                             ? service.changeBedPrice(m_key, priceEdit->text())
                             : service.addBed(numberEdit->text(), typeCombo->currentText(), priceEdit->text());
    // Nothing is emitted or cleared on a refusal, so the entries stay for correction.
    if (!refused.ok()) {
        RefusalBox::show(refused.refusal(), {{Field::Number, numberEdit}, {Field::Type, typeCombo}, {Field::Price, priceEdit}});
        return;
    }
    if (m_mode == Mode::Changing) {
        Q_EMIT saved();
        accept();
        return;
    }
    // Sent before the message, so that directly connected lists are already reloaded while the
    // operator reads it.
    Q_EMIT saved();
    MessageService::exclamation(QStringLiteral("已成功录入编号信息！"));
    // Ready for the next bed of the same type and price.
    numberEdit->clear();
    // Type and price were left alone above, so entering the next bed takes only a number.
    numberEdit->setFocus();
}

} // namespace bedrent
