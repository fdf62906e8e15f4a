#include "admin/windows/BedBatchDialog.h"

#include "admin/RentalSettingsService.h"
#include "core/DataModule.h"
#include "ui/Forms.h"
#include "ui/RefusalBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace bedrent {

namespace {

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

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

    // Bounds take digits only; nine of them are more beds than any hospital has.
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), this);
    Label1 = label(this, "Label1", QStringLiteral("编号范围："));
    Edit1 = edit(this, "Edit1", QStringLiteral("起始编号"));
    Edit1->setValidator(digits);
    Edit1->setMaxLength(9);
    Label1->setBuddy(Edit1);
    Label2 = label(this, "Label2", QStringLiteral("至"));
    Edit2 = edit(this, "Edit2", QStringLiteral("终止编号"));
    Edit2->setValidator(digits);
    Edit2->setMaxLength(9);
    Label2->setBuddy(Edit2);

    Label3 = label(this, "Label3", QStringLiteral("标记字符："));
    Edit3 = edit(this, "Edit3", QStringLiteral("标记字符"));
    Label3->setBuddy(Edit3);
    RadioButton1 = new QRadioButton(QStringLiteral("置前"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setAccessibleName(QStringLiteral("置前"));
    RadioButton2 = new QRadioButton(QStringLiteral("置后"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setAccessibleName(QStringLiteral("置后"));
    auto *place = new QButtonGroup(this);
    place->addButton(RadioButton1);
    place->addButton(RadioButton2);
    RadioButton1->setChecked(true);

    Label4 = label(this, "Label4", QStringLiteral("出租类型："));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleName(QStringLiteral("出租类型"));
    ComboBox1->setEditable(false);
    Label4->setBuddy(ComboBox1);

    Label5 = label(this, "Label5", QStringLiteral("预设单价："));
    Edit4 = edit(this, "Edit4", QStringLiteral("预设单价"));
    Edit4->setAlignment(Qt::AlignRight);
    Edit4->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,7}(\\.\\d{0,2})?")), Edit4));
    Label5->setBuddy(Edit4);
    Label6 = label(this, "Label6", QStringLiteral("/天"));


    BitBtn1 = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    connect(BitBtn1, &QPushButton::clicked, this, &BedBatchDialog::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &BedBatchDialog::BitBtn2Click);

    auto *range = new QHBoxLayout;
    range->addWidget(Edit1, 1);
    range->addWidget(Label2);
    range->addWidget(Edit2, 1);
    auto *mark = new QHBoxLayout;
    mark->addWidget(Edit3, 1);
    mark->addWidget(RadioButton1);
    mark->addWidget(RadioButton2);
    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0, Qt::AlignRight);
    fields->addLayout(range, 0, 1);
    fields->addWidget(Label3, 1, 0, Qt::AlignRight);
    fields->addLayout(mark, 1, 1);
    fields->addWidget(Label4, 2, 0, Qt::AlignRight);
    fields->addWidget(ComboBox1, 2, 1);
    fields->addWidget(Label5, 3, 0, Qt::AlignRight);
    fields->addWidget(Edit4, 3, 1);
    fields->addWidget(Label6, 3, 2);
    fields->setColumnMinimumWidth(1, 240);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, RadioButton1);
    setTabOrder(RadioButton1, RadioButton2);
    setTabOrder(RadioButton2, ComboBox1);
    setTabOrder(ComboBox1, Edit4);
    setTabOrder(Edit4, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    enterMovesToNextField(this);
}

void BedBatchDialog::prepare(const QStringList &types)
{
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    RadioButton1->setChecked(true);
    ComboBox1->clear();
    ComboBox1->addItems(types);
    ComboBox1->setCurrentIndex(-1);
    Edit4->setText(Money().toString());
    Edit1->setFocus();
}

void BedBatchDialog::BitBtn1Click()
{
    using Field = RentalSettingsService::Field;
    RentalSettingsService service(DataModule::database());
    const auto place = RadioButton2->isChecked() ? RentalSettingsService::MarkPlace::Behind
                                                 : RentalSettingsService::MarkPlace::Front;
    const auto refused = service.addBatch(Edit1->text(), Edit2->text(), Edit3->text(), place,
                                          ComboBox1->currentText(), Money::parse(Edit4->text()).value_or(Money()));
    if (refused) {
        RefusalBox::show(*refused);
        switch (refused->field) {
        case Field::First: Edit1->setFocus(); break;
        case Field::Last: Edit2->setFocus(); break;
        case Field::Type: ComboBox1->setFocus(); break;
        default: break;
        }
        return;
    }
    Q_EMIT saved();
    accept();
}

void BedBatchDialog::BitBtn2Click()
{
    reject();
}

} // namespace bedrent
