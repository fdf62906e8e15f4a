#include "stock/windows/GoodsItemDialog.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "ui/Forms.h"
#include "ui/InputMethods.h"
#include "ui/RefusalBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace bedrent {

namespace {

QLineEdit *lineEdit(QWidget *parent, const char *name, const QString &accessible)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAccessibleName(accessible);
    return edit;
}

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
    Edit1 = lineEdit(this, "Edit1", QStringLiteral("编码"));
    Edit2 = lineEdit(this, "Edit2", QStringLiteral("名称"));
    Edit3 = lineEdit(this, "Edit3", QStringLiteral("单位"));
    Edit4 = lineEdit(this, "Edit4", QStringLiteral("单位成本"));
    Edit5 = lineEdit(this, "Edit5", QStringLiteral("预设单价"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleName(QStringLiteral("项目类别"));
    ComboBox1->setEditable(false);
    Edit6 = lineEdit(this, "Edit6", QStringLiteral("报警库存"));
    // Only digits and the point can be typed; a second point is refused on confirming.
    Edit6->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), Edit6));
    CheckBox1 = new QCheckBox(QStringLiteral("允许进货(消费时自动减库存)"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setAccessibleName(QStringLiteral("允许进货(消费时自动减库存)"));
    for (QLineEdit *money : {Edit4, Edit5})
        money->setAlignment(Qt::AlignRight);

    Label1 = label(this, "Label1", QStringLiteral("编码："), Edit1);
    Label2 = label(this, "Label2", QStringLiteral("名称："), Edit2);
    Label3 = label(this, "Label3", QStringLiteral("单位："), Edit3);
    Label4 = label(this, "Label4", QStringLiteral("单位成本："), Edit4);
    Label5 = label(this, "Label5", QStringLiteral("预设单价："), Edit5);
    Label6 = label(this, "Label6", QStringLiteral("项目类别："), ComboBox1);
    Label7 = label(this, "Label7", QStringLiteral("报警库存："), Edit6);

    BitBtn1 = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    connect(BitBtn1, &QPushButton::clicked, this, &GoodsItemDialog::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &GoodsItemDialog::BitBtn2Click);
    connect(Edit6, &QLineEdit::editingFinished, this, &GoodsItemDialog::Edit6Exit);

    auto *fields = new QFormLayout;
    fields->addRow(Label1, Edit1);
    fields->addRow(Label2, Edit2);
    fields->addRow(Label3, Edit3);
    fields->addRow(Label4, Edit4);
    fields->addRow(Label5, Edit5);
    fields->addRow(Label6, ComboBox1);
    fields->addRow(Label7, Edit6);
    fields->addRow(QString(), CheckBox1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    enterMovesToNextField(this);
    InputMethods::applyToFields(this, {QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("Edit3")},
                                Session::inputMethod());
}

void GoodsItemDialog::fillCategories()
{
    ComboBox1->clear();
    ComboBox1->addItems(GoodsSettingsService(DataModule::database()).categoryNames());
}

void GoodsItemDialog::prepareAdd()
{
    m_adding = true;
    fillCategories();
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit6->clear();
    Edit4->setText(Money().toExactString());
    Edit5->setText(Money().toExactString());
    CheckBox1->setChecked(false);
    Edit1->setReadOnly(false);
    Edit1->setFocus();
}

void GoodsItemDialog::prepareChange(const GoodsSettingsService::Item &listed)
{
    m_adding = false;
    fillCategories();
    // A category deleted since leaves the choice empty, to be chosen again.
    ComboBox1->setCurrentIndex(ComboBox1->findText(listed.category, Qt::MatchExactly));
    Edit1->setText(listed.code);
    Edit1->setReadOnly(true);
    Edit2->setText(listed.name);
    // Exact texts: a cost of 0.0450 must come back as it was stored, not rounded to cents.
    Edit5->setText(listed.presetPrice.toExactString());
    CheckBox1->setChecked(listed.purchasable);
    Edit6->setText(listed.alarmLevel.toString());
    Edit3->clear();
    Edit4->clear();
    if (const auto stored = GoodsSettingsService(DataModule::database()).item(listed.code)) {
        Edit3->setText(stored->unit);
        Edit4->setText(stored->unitCost.toExactString());
    }
    Edit2->setFocus();
}

void GoodsItemDialog::Edit6Exit()
{
    if (Edit6->text().trimmed().isEmpty())
        Edit6->setText(QStringLiteral("0"));
}

QWidget *GoodsItemDialog::fieldOf(GoodsSettingsService::Field field) const
{
    using Field = GoodsSettingsService::Field;
    switch (field) {
    case Field::Code: return Edit1;
    case Field::Name: return Edit2;
    case Field::Unit: return Edit3;
    case Field::UnitCost: return Edit4;
    case Field::PresetPrice: return Edit5;
    case Field::Category: return ComboBox1;
    case Field::AlarmLevel: return Edit6;
    case Field::None: break;
    }
    return nullptr;
}

void GoodsItemDialog::BitBtn1Click()
{
    Edit6Exit();
    GoodsSettingsService::ItemEntry entry;
    entry.code = Edit1->text();
    entry.name = Edit2->text();
    entry.unit = Edit3->text();
    entry.unitCost = Edit4->text();
    entry.presetPrice = Edit5->text();
    entry.category = ComboBox1->currentText();
    entry.alarmLevel = Edit6->text();
    entry.purchasable = CheckBox1->isChecked();

    GoodsSettingsService service(DataModule::database());
    const auto refusal = m_adding ? service.addItem(entry) : service.changeItem(entry);
    if (refusal) {
        RefusalBox::show(*refusal);
        if (QWidget *field = fieldOf(refusal->field))
            field->setFocus();
        return;
    }
    accept();
}

QString GoodsItemDialog::code() const
{
    return Edit1->text().trimmed();
}

void GoodsItemDialog::BitBtn2Click()
{
    reject();
}

} // namespace bedrent
