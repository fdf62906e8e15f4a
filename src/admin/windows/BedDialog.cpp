#include "admin/windows/BedDialog.h"

#include "admin/RentalSettingsService.h"
#include "core/DataModule.h"
#include "ui/Forms.h"
#include "ui/MessageService.h"
#include "ui/RefusalBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace bedrent {

namespace {

// A price per day as typed: digits with at most two decimals; nothing typed is 0.
Money priceOf(const QLineEdit *edit)
{
    return Money::parse(edit->text()).value_or(Money());
}

} // namespace

BedDialog::BedDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TfjszForm"));
    setWindowTitle(QStringLiteral("出租设置"));

    Label1 = new QLabel(QStringLiteral("出租编号："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("出租编号"));
    Label1->setBuddy(Edit1);

    Label2 = new QLabel(QStringLiteral("出租类型："), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleName(QStringLiteral("出租类型"));
    ComboBox1->setEditable(false);
    Label2->setBuddy(ComboBox1);

    Label3 = new QLabel(QStringLiteral("预设单价："), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setAccessibleName(QStringLiteral("预设单价"));
    Edit2->setAlignment(Qt::AlignRight);
    Edit2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,7}(\\.\\d{0,2})?")), Edit2));
    Label3->setBuddy(Edit2);
    Label4 = new QLabel(QStringLiteral("/天"), this);
    Label4->setObjectName(QStringLiteral("Label4"));

    BitBtn1 = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    connect(BitBtn1, &QPushButton::clicked, this, &BedDialog::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &BedDialog::BitBtn2Click);

    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0, Qt::AlignRight);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(Label2, 1, 0, Qt::AlignRight);
    fields->addWidget(ComboBox1, 1, 1);
    fields->addWidget(Label3, 2, 0, Qt::AlignRight);
    fields->addWidget(Edit2, 2, 1);
    fields->addWidget(Label4, 2, 2);
    fields->setColumnMinimumWidth(1, 180);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    enterMovesToNextField(this);
}

void BedDialog::fillTypes(const QStringList &types)
{
    ComboBox1->clear();
    ComboBox1->addItems(types);
    ComboBox1->setCurrentIndex(-1);
}

void BedDialog::prepareAdd(const QStringList &types)
{
    m_mode = Mode::Adding;
    m_key = 0;
    fillTypes(types);
    Edit1->clear();
    Edit1->setReadOnly(false);
    ComboBox1->setEnabled(true);
    Edit2->setText(Money().toString());
    Edit1->setFocus();
}

void BedDialog::prepareChange(qint64 key, const QString &number, const QString &type, Money price,
                              const QStringList &types)
{
    m_mode = Mode::Changing;
    m_key = key;
    fillTypes(types);
    Edit1->setText(number);
    Edit1->setReadOnly(true);
    ComboBox1->setCurrentIndex(ComboBox1->findText(type, Qt::MatchExactly));
    ComboBox1->setEnabled(false);
    Edit2->setText(price.toString());
    Edit2->setFocus();
    Edit2->selectAll();
}

void BedDialog::BitBtn1Click()
{
    RentalSettingsService service(DataModule::database());
    if (m_mode == Mode::Changing) {
        if (const auto refused = service.changeBedPrice(m_key, priceOf(Edit2))) {
            RefusalBox::show(*refused);
            return;
        }
        Q_EMIT saved();
        accept();
        return;
    }
    if (const auto refused = service.addBed(Edit1->text(), ComboBox1->currentText(), priceOf(Edit2))) {
        RefusalBox::show(*refused);
        if (refused->field == RentalSettingsService::Field::Number)
            Edit1->setFocus();
        else if (refused->field == RentalSettingsService::Field::Type)
            ComboBox1->setFocus();
        return;
    }
    Q_EMIT saved();
    MessageService::exclamation(QStringLiteral("已成功录入编号信息！"));
    // Ready for the next bed of the same type and price.
    Edit1->clear();
    Edit1->setFocus();
}

void BedDialog::BitBtn2Click()
{
    reject();
}

} // namespace bedrent
