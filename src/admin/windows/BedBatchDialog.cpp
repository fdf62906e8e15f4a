/*
 * Collects a number range, an optional mark with its position, a rental type and a price, and
 * hands them to RentalSettingsService as one batch. The constructor builds the fields once, and
 * prepare() resets them before the dialog is shown. save() passes on the raw text, so judging the
 * input is left to the service; a refusal keeps the dialog open, while success emits saved() and
 * closes it.
 */
#include "admin/windows/BedBatchDialog.h"

#include "admin/RentalSettingsService.h"
#include "core/DataModule.h"
#include "core/TextLimits.h"
#include "ui/AmountField.h"
#include "admin/windows/EntryDialogParts.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/RefusalBox.h"
#include "ui/TextLimit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace bedrent {

namespace {

// The object name is read as Latin-1, so callers pass plain ASCII names; the parent owns the
// label.
QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// Takes a separate accessible name because the range has two fields but only one full caption, and
// a screen reader must tell them apart.
QLineEdit *edit(QWidget *parent, const char *name, const QString &accessibleName)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setAccessibleName(accessibleName);
    return e;
}

} // namespace

BedBatchDialog::BedBatchDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TplzjForm"));
    setWindowTitle(QStringLiteral("批量添加出租编号"));

    // Bounds take any keys: the service reads them as every typed number is read and refuses what
    // is no bed number, rather than the box dropping keys or cutting digits off unseen.
    rangeLabel = label(this, "Label1", QStringLiteral("编号范围："));
    firstNumberEdit = edit(this, "Edit1", QStringLiteral("起始编号"));
    // Both bounds are cut to the length of a code, the same limit BedDialog sets on a single bed
    // number.
    limitText(firstNumberEdit, textlimit::Code);
    rangeLabel->setBuddy(firstNumberEdit);
    toLabel = label(this, "Label2", QStringLiteral("至"));
    lastNumberEdit = edit(this, "Edit2", QStringLiteral("终止编号"));
    limitText(lastNumberEdit, textlimit::Code);
    toLabel->setBuddy(lastNumberEdit);

    markLabel = label(this, "Label3", QStringLiteral("标记字符："));
    markEdit = edit(this, "Edit3", QStringLiteral("标记字符"));
    limitText(markEdit, textlimit::Code);
    markLabel->setBuddy(markEdit);
    markInFrontRadio = new QRadioButton(QStringLiteral("置前"), this);
    markInFrontRadio->setObjectName(QStringLiteral("RadioButton1"));
    markInFrontRadio->setAccessibleName(QStringLiteral("置前"));
    markBehindRadio = new QRadioButton(QStringLiteral("置后"), this);
    markBehindRadio->setObjectName(QStringLiteral("RadioButton2"));
    markBehindRadio->setAccessibleName(QStringLiteral("置后"));
    // The group ties the two positions together, so checking one unchecks the other. It is an
    // object without a look of its own and takes no part in the layout.
    auto *place = new QButtonGroup(this);
    place->addButton(markInFrontRadio);
    place->addButton(markBehindRadio);
    markInFrontRadio->setChecked(true);

    typeLabel = label(this, "Label4", QStringLiteral("出租类型："));
    typeCombo = makeRentalTypeCombo(this);
    typeLabel->setBuddy(typeCombo);

    priceLabel = label(this, "Label5", QStringLiteral("预设单价："));
    // The field is built with the service's own price rule, so the rule has one definition for
    // this dialog and BedDialog.
    priceEdit = new AmountField(this, RentalSettingsService::PriceRule);
    priceEdit->setObjectName(QStringLiteral("Edit4"));
    priceEdit->setAccessibleName(QStringLiteral("预设单价"));
    priceLabel->setBuddy(priceEdit);
    perDayLabel = label(this, "Label6", QStringLiteral("/天"));

    // The lambda runs on confirmation, not here, so save() finds the fields complete.
    const OkCancelButtons buttons = makeOkCancel(this, QStringLiteral("批量添加出租编号"), [this] { save(); });
    saveButton = buttons.ok;
    cancelButton = buttons.cancel;

    // The two bounds and the word between them share one grid cell, as do the mark and its radio
    // buttons below; the stretch of 1 gives spare width to the text fields.
    auto *range = new QHBoxLayout;
    range->addWidget(firstNumberEdit, 1);
    range->addWidget(toLabel);
    range->addWidget(lastNumberEdit, 1);
    auto *mark = new QHBoxLayout;
    mark->addWidget(markEdit, 1);
    mark->addWidget(markInFrontRadio);
    mark->addWidget(markBehindRadio);
    auto *fields = new QGridLayout;
    fields->addWidget(rangeLabel, 0, 0, Qt::AlignRight);
    fields->addLayout(range, 0, 1);
    fields->addWidget(markLabel, 1, 0, Qt::AlignRight);
    fields->addLayout(mark, 1, 1);
    fields->addWidget(typeLabel, 2, 0, Qt::AlignRight);
    fields->addWidget(typeCombo, 2, 1);
    fields->addWidget(priceLabel, 3, 0, Qt::AlignRight);
    fields->addWidget(priceEdit, 3, 1);
    fields->addWidget(perDayLabel, 3, 2);
    // Column 1 holds the inputs and keeps at least 240 pixels; column 2 holds only the unit after
    // the price.
    fields->setColumnMinimumWidth(1, 240);
    layOutFixed(this, fields, buttons);

    // Each call places its second widget right after its first, so the calls form one chain in
    // reading order. A new field has to be linked in between its neighbours, or Tab will visit it
    // out of turn.
    setTabOrder(firstNumberEdit, lastNumberEdit);
    setTabOrder(lastNumberEdit, markEdit);
    setTabOrder(markEdit, markInFrontRadio);
    setTabOrder(markInFrontRadio, markBehindRadio);
    setTabOrder(markBehindRadio, typeCombo);
    setTabOrder(typeCombo, priceEdit);
    setTabOrder(priceEdit, saveButton);
    setTabOrder(saveButton, cancelButton);
    enterMovesToNextField(this);
}

// Puts back the starting state, so nothing typed in an earlier run survives into the next one. The
// types are passed in each time because the list may have changed since.
void BedBatchDialog::prepare(const QStringList &types)
{
    firstNumberEdit->clear();
    lastNumberEdit->clear();
    markEdit->clear();
    // Checking this one also clears a position left on the other button, since the group is
    // exclusive.
    markInFrontRadio->setChecked(true);
    fillRentalTypes(typeCombo, types);
    priceEdit->setMoney(Money());
    firstNumberEdit->setFocus();
}

void BedBatchDialog::save()
{
    using Field = RentalSettingsService::Field;
    RentalSettingsService service(DataModule::database());
    // Only the rear button is asked: if it is not checked, the mark goes in front.
    const auto place = markBehindRadio->isChecked() ? RentalSettingsService::MarkPlace::Behind
                                                 : RentalSettingsService::MarkPlace::Front;
    // Bounds and price travel as typed text, not as numbers, so a bad entry reaches the service
    // unchanged and can be refused.
    const auto refused = service.addBatch(firstNumberEdit->text(), lastNumberEdit->text(), markEdit->text(), place,
                                          typeCombo->currentText(), priceEdit->text());
    if (!refused.ok()) {
        // Pairs the service's field names with widgets, so the refusal can be tied to the input it
        // concerns. A field newly refused by the service needs a pair here too.
        RefusalBox::show(refused.refusal(), {{Field::First, firstNumberEdit},
                                    {Field::Last, lastNumberEdit},
                                    {Field::Type, typeCombo},
                                    {Field::Price, priceEdit}});
        return;
    }
    // Emitted only after a successful write and before closing, so directly connected receivers
    // run while the dialog is still open.
    Q_EMIT saved();
    accept();
}

} // namespace bedrent
