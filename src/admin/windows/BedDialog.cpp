#include "admin/windows/BedDialog.h"

#include "admin/RentalSettingsService.h"
#include "core/DataModule.h"
#include "ui/Desk.h"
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

    numberLabel = new QLabel(QStringLiteral("出租编号："), this);
    numberLabel->setObjectName(QStringLiteral("Label1"));
    numberEdit = new QLineEdit(this);
    numberEdit->setObjectName(QStringLiteral("Edit1"));
    numberEdit->setAccessibleName(QStringLiteral("出租编号"));
    numberLabel->setBuddy(numberEdit);

    typeLabel = new QLabel(QStringLiteral("出租类型："), this);
    typeLabel->setObjectName(QStringLiteral("Label2"));
    typeCombo = new QComboBox(this);
    typeCombo->setObjectName(QStringLiteral("ComboBox1"));
    typeCombo->setAccessibleName(QStringLiteral("出租类型"));
    typeCombo->setEditable(false);
    typeLabel->setBuddy(typeCombo);

    priceLabel = new QLabel(QStringLiteral("预设单价："), this);
    priceLabel->setObjectName(QStringLiteral("Label3"));
    priceEdit = new QLineEdit(this);
    priceEdit->setObjectName(QStringLiteral("Edit2"));
    priceEdit->setAccessibleName(QStringLiteral("预设单价"));
    priceEdit->setAlignment(Qt::AlignRight);
    priceEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,7}(\\.\\d{0,2})?")), priceEdit));
    priceLabel->setBuddy(priceEdit);
    perDayLabel = new QLabel(QStringLiteral("/天"), this);
    perDayLabel->setObjectName(QStringLiteral("Label4"));

    saveButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    cancelButton = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    connect(saveButton, &QPushButton::clicked, this, &BedDialog::save);
    connect(cancelButton, &QPushButton::clicked, this, &BedDialog::cancel);

    auto *fields = new QGridLayout;
    fields->addWidget(numberLabel, 0, 0, Qt::AlignRight);
    fields->addWidget(numberEdit, 0, 1);
    fields->addWidget(typeLabel, 1, 0, Qt::AlignRight);
    fields->addWidget(typeCombo, 1, 1);
    fields->addWidget(priceLabel, 2, 0, Qt::AlignRight);
    fields->addWidget(priceEdit, 2, 1);
    fields->addWidget(perDayLabel, 2, 2);
    fields->setColumnMinimumWidth(1, 180);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    enterMovesToNextField(this);
}

void BedDialog::fillTypes(const QStringList &types)
{
    typeCombo->clear();
    typeCombo->addItems(types);
    typeCombo->setCurrentIndex(-1);
}

void BedDialog::prepareAdd(const QStringList &types)
{
    m_mode = Mode::Adding;
    m_key = 0;
    fillTypes(types);
    numberEdit->clear();
    numberEdit->setReadOnly(false);
    typeCombo->setEnabled(true);
    priceEdit->setText(Money().toString());
    numberEdit->setFocus();
}

void BedDialog::prepareChange(qint64 key, const QString &number, const QString &type, Money price,
                              const QStringList &types)
{
    m_mode = Mode::Changing;
    m_key = key;
    fillTypes(types);
    numberEdit->setText(number);
    numberEdit->setReadOnly(true);
    typeCombo->setCurrentIndex(typeCombo->findText(type, Qt::MatchExactly));
    typeCombo->setEnabled(false);
    priceEdit->setText(price.toString());
    priceEdit->setFocus();
    priceEdit->selectAll();
}

void BedDialog::save()
{
    RentalSettingsService service(DataModule::database());
    if (m_mode == Mode::Changing) {
        if (const auto refused = service.changeBedPrice(m_key, priceOf(priceEdit))) {
            RefusalBox::show(*refused);
            return;
        }
        Q_EMIT saved();
        accept();
        return;
    }
    if (const auto refused = service.addBed(numberEdit->text(), typeCombo->currentText(), priceOf(priceEdit))) {
        RefusalBox::show(*refused);
        if (refused->field == RentalSettingsService::Field::Number)
            numberEdit->setFocus();
        else if (refused->field == RentalSettingsService::Field::Type)
            typeCombo->setFocus();
        return;
    }
    Desk::rebuildBoard();
    Q_EMIT saved();
    MessageService::exclamation(QStringLiteral("已成功录入编号信息！"));
    // Ready for the next bed of the same type and price.
    numberEdit->clear();
    numberEdit->setFocus();
}

void BedDialog::cancel()
{
    reject();
}

} // namespace bedrent
