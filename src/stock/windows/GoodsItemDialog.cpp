/*
 * Edits one goods item and saves it through GoodsSettingsService. The owner calls prepareAdd() or
 * prepareChange() before showing the dialog; both reload the categories and set m_adding.
 * confirm() gathers the fields into an ItemEntry and adds or changes the item by that flag,
 * closing the dialog on success and otherwise pointing to the refused field. After that, code()
 * tells the owner which row was written.
 */
#include "stock/windows/GoodsItemDialog.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TextLimits.h"
#include "ui/AmountField.h"
#include "ui/DialogButtons.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/InputMethods.h"
#include "ui/RefusalBox.h"
#include "ui/TextLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

namespace {

// Makes a caption owned by the parent and tied to its field as buddy, which lets assistive tools
// name the field by it.
QLabel *label(QWidget *parent, const char *name, const QString &text, QWidget *buddy)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setBuddy(buddy);
    return l;
}

} // namespace

GoodsItemDialog::GoodsItemDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TspszForm"));
    setWindowTitle(QStringLiteral("商品项目设置"));

    // Created in tab order: the focus chain follows creation.
    m_codeEdit = makeLineEdit(this, QStringLiteral("Edit1"), QStringLiteral("编码"));
    m_nameEdit = makeLineEdit(this, QStringLiteral("Edit2"), QStringLiteral("名称"));
    m_unitEdit = makeLineEdit(this, QStringLiteral("Edit3"), QStringLiteral("单位"));
    limitText(m_codeEdit, textlimit::Code);
    limitText(m_nameEdit, textlimit::Name);
    // The unit shares the length limit of names.
    limitText(m_unitEdit, textlimit::Name);
    m_unitCostEdit = makeAmountField(this, QStringLiteral("Edit4"), QStringLiteral("单位成本"), GoodsSettingsService::MoneyRule);
    m_presetPriceEdit = makeAmountField(this, QStringLiteral("Edit5"), QStringLiteral("预设单价"), GoodsSettingsService::MoneyRule);
    m_categoryCombo = new QComboBox(this);
    m_categoryCombo->setObjectName(QStringLiteral("ComboBox1"));
    m_categoryCombo->setAccessibleName(QStringLiteral("项目类别"));
    // Without free typing, the current text is a listed category, or empty when nothing is chosen.
    m_categoryCombo->setEditable(false);
    // A long category name must not widen the dialog past the screen.
    m_categoryCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Under this policy the preferred width comes from these 12 characters instead of the longest
    // entry.
    m_categoryCombo->setMinimumContentsLength(12);
    // Stock is a quantity, not money, hence its own rule and kind.
    m_alarmLevelEdit = makeAmountField(this, QStringLiteral("Edit6"), QStringLiteral("报警库存"), GoodsSettingsService::AlarmRule,
                                       AmountField::Kind::Quantity);
    m_purchasableCheck = new QCheckBox(QStringLiteral("允许进货(消费时自动减库存)"), this);
    m_purchasableCheck->setObjectName(QStringLiteral("CheckBox1"));
    m_purchasableCheck->setAccessibleName(QStringLiteral("允许进货(消费时自动减库存)"));

    m_codeLabel = label(this, "Label1", QStringLiteral("编码："), m_codeEdit);
    m_nameLabel = label(this, "Label2", QStringLiteral("名称："), m_nameEdit);
    m_unitLabel = label(this, "Label3", QStringLiteral("单位："), m_unitEdit);
    m_unitCostLabel = label(this, "Label4", QStringLiteral("单位成本："), m_unitCostEdit);
    m_presetPriceLabel = label(this, "Label5", QStringLiteral("预设单价："), m_presetPriceEdit);
    m_categoryLabel = label(this, "Label6", QStringLiteral("项目类别："), m_categoryCombo);
    m_alarmLevelLabel = label(this, "Label7", QStringLiteral("报警库存："), m_alarmLevelEdit);

    // These buttons come without a click action, so both are connected here, with the saving one
    // guarded.
    const OkCancelButtons buttons = makeOkCancelButtons(this);
    m_okButton = buttons.ok;
    m_cancelButton = buttons.cancel;
    connectGuarded(m_okButton, &QPushButton::clicked, this, QStringLiteral("保存商品"), [this] { confirm(); });
    connect(m_cancelButton, &QPushButton::clicked, this, &GoodsItemDialog::cancel);
    connect(m_alarmLevelEdit, &QLineEdit::editingFinished, this, &GoodsItemDialog::fillEmptyAlarmLevel);

    auto *fields = new QFormLayout;
    fields->addRow(m_codeLabel, m_codeEdit);
    fields->addRow(m_nameLabel, m_nameEdit);
    fields->addRow(m_unitLabel, m_unitEdit);
    fields->addRow(m_unitCostLabel, m_unitCostEdit);
    fields->addRow(m_presetPriceLabel, m_presetPriceEdit);
    fields->addRow(m_categoryLabel, m_categoryCombo);
    fields->addRow(m_alarmLevelLabel, m_alarmLevelEdit);
    // The check box carries its own text, so the caption column stays empty.
    fields->addRow(QString(), m_purchasableCheck);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons.row());
    setMinimumWidth(320);

    enterMovesToNextField(this);
    // Fields are given by object name. The code, name and unit take free text; the amount fields
    // are left out.
    InputMethods::applyToFields(this, {QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("Edit3")},
                                Session::inputMethod());
}

// Reads the names afresh, since categories may have changed since the last opening. Filling an
// empty box that is not editable selects its first entry, so both callers set the index themselves
// afterwards.
void GoodsItemDialog::fillCategories()
{
    m_categoryCombo->clear();
    m_categoryCombo->addItems(GoodsSettingsService(DataModule::database()).categoryNames());
}

void GoodsItemDialog::prepareAdd()
{
    m_adding = true;
    fillCategories();
    // With no categories at all, -1 leaves the choice empty.
    m_categoryCombo->setCurrentIndex(m_categoryCombo->count() > 0 ? 0 : -1);
    m_codeEdit->clear();
    m_nameEdit->clear();
    m_unitEdit->clear();
    // Left empty, unlike the two amounts below; fillEmptyAlarmLevel() turns it into 0 later.
    m_alarmLevelEdit->clear();
    m_unitCostEdit->setMoney(Money());
    m_presetPriceEdit->setMoney(Money());
    m_purchasableCheck->setChecked(false);
    // The same dialog may have shown an existing item before, which made the code read-only.
    m_codeEdit->setReadOnly(false);
    m_codeEdit->setFocus();
}

void GoodsItemDialog::prepareChange(const GoodsSettingsService::Item &listed)
{
    m_adding = false;
    fillCategories();
    // A category deleted since leaves the choice empty, to be chosen again.
    m_categoryCombo->setCurrentIndex(m_categoryCombo->findText(listed.category, Qt::MatchExactly));
    m_codeEdit->setText(listed.code);
    m_codeEdit->setReadOnly(true);
    m_nameEdit->setText(listed.name);
    // A price stored with more decimals than may be typed shows and stays as stored.
    m_presetPriceEdit->setStoredMoney(listed.presetPrice);
    m_purchasableCheck->setChecked(listed.purchasable);
    m_alarmLevelEdit->setText(listed.alarmLevel.toString());
    // Emptied first, so that if the item's row is no longer found, the unit and cost of the
    // previously shown item do not remain.
    m_unitEdit->clear();
    m_unitCostEdit->clear();
    if (const auto stored = GoodsSettingsService(DataModule::database()).item(listed.code)) {
        m_unitEdit->setText(stored->unit);
        m_unitCostEdit->setStoredMoney(stored->unitCost);
    }
    m_nameEdit->setFocus();
}

void GoodsItemDialog::fillEmptyAlarmLevel()
{
    // Blanks count as empty: "  " becomes "0", while "5" stays.
    if (m_alarmLevelEdit->text().trimmed().isEmpty())
        m_alarmLevelEdit->setText(QStringLiteral("0"));
}

void GoodsItemDialog::confirm()
{
    // editingFinished does not fire for a field that was never entered, so after prepareAdd() the
    // level may still be empty here.
    fillEmptyAlarmLevel();
    GoodsSettingsService::ItemEntry entry;
    entry.code = m_codeEdit->text();
    entry.name = m_nameEdit->text();
    entry.unit = m_unitEdit->text();
    entry.unitCost = m_unitCostEdit->text();
    entry.presetPrice = m_presetPriceEdit->text();
    // The stored amounts go along with the texts, so the service receives both what is shown and
    // the value that prepareChange() set.
    entry.storedUnitCost = m_unitCostEdit->storedMoney();
    entry.storedPresetPrice = m_presetPriceEdit->storedMoney();
    entry.category = m_categoryCombo->currentText();
    entry.alarmLevel = m_alarmLevelEdit->text();
    entry.purchasable = m_purchasableCheck->isChecked();

    GoodsSettingsService service(DataModule::database());
    // Despite its name, this holds the outcome of either call: ok() means the item was written.
    const auto refusal = m_adding ? service.addItem(entry) : service.changeItem(entry);
    if (!refusal.ok()) {
        using Field = GoodsSettingsService::Field;
        // Ties each field the service may refuse to its widget; the check box has no entry.
        RefusalBox::show(refusal.refusal(), {{Field::Code, m_codeEdit},
                                    {Field::Name, m_nameEdit},
                                    {Field::Unit, m_unitEdit},
                                    {Field::UnitCost, m_unitCostEdit},
                                    {Field::PresetPrice, m_presetPriceEdit},
                                    {Field::Category, m_categoryCombo},
                                    {Field::AlarmLevel, m_alarmLevelEdit}});
        // The dialog stays open with the entries in place, so they can be corrected and confirmed
        // again.
        return;
    }
    accept();
}

QString GoodsItemDialog::code() const
{
    // Trimmed, so a code typed as " 12 " is returned as "12".
    return m_codeEdit->text().trimmed();
}

void GoodsItemDialog::cancel()
{
    // Closes without calling the service, so nothing is written.
    reject();
}

} // namespace bedrent
