#include "rental/windows/ConsumptionReturnWindow.h"

#include "core/DataModule.h"
#include "ui/Forms.h"
#include "ui/RefusalBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace bedrent {

ConsumptionReturnWindow::ConsumptionReturnWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TgktcForm"));
    setWindowTitle(QStringLiteral("退单窗口"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("退单数量"));
    Edit1->setAlignment(Qt::AlignRight);
    // Digits and the point only; a lone point is refused on confirming.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), Edit1));
    Label1 = new QLabel(QStringLiteral("退单数量："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(Edit1);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAccessibleName(QStringLiteral("可退数量"));

    BitBtn1 = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    connect(BitBtn1, &QPushButton::clicked, this, &ConsumptionReturnWindow::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &ConsumptionReturnWindow::BitBtn2Click);

    auto *field = new QHBoxLayout;
    field->addWidget(Label1);
    field->addWidget(Edit1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(field);
    layout->addWidget(Label2);
    layout->addLayout(buttons);
    setMinimumWidth(260);

    // Enter moves on instead of confirming; on a button it presses that button.
    enterMovesToNextField(this);
}

void ConsumptionReturnWindow::prepare(const ConsumptionService::ReturnLine &line)
{
    m_line = line;
    Edit1->setText(QStringLiteral("1"));
    Label2->setText(QStringLiteral("可退数量：") + ConsumptionService::quantityText(line.returnable));
    Edit1->selectAll();
    Edit1->setFocus();
}

void ConsumptionReturnWindow::BitBtn1Click()
{
    const auto refusal = ConsumptionService(DataModule::database()).giveBack(m_line, Edit1->text());
    if (refusal) {
        RefusalBox::show(*refusal);
        Edit1->setFocus();
        return;
    }
    Q_EMIT returned();
    accept();
}

void ConsumptionReturnWindow::BitBtn2Click()
{
    reject();
}

} // namespace bedrent
