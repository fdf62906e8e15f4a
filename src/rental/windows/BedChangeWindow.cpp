#include "rental/windows/BedChangeWindow.h"

#include "core/DataModule.h"
#include "rental/BedChangeService.h"
#include "ui/Desk.h"
#include "ui/Forms.h"
#include "ui/MessageService.h"
#include "ui/RefusalBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace bedrent {

namespace {

BedChangeService service() { return BedChangeService(DataModule::database()); }

} // namespace

BedChangeWindow::BedChangeWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TkrhfForm"));
    setWindowTitle(QStringLiteral("客人更换"));

    QLineEdit **edits[] = {&oldBedEdit, &customerEdit, &newBedEdit, &priceEdit};
    const QString captions[] = {QStringLiteral("原编号："), QStringLiteral("顾  客："), QStringLiteral("调整为："),
                                QStringLiteral("单  价：")};
    auto *fields = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setAccessibleName(QString(captions[i]).remove(QChar(u'：')).remove(QChar(u' ')));
        auto *label = new QLabel(captions[i], this);
        label->setBuddy(edit);
        fields->addWidget(label, i, 0, Qt::AlignRight);
        fields->addWidget(edit, i, 1);
        *edits[i] = edit;
    }
    fields->setColumnMinimumWidth(1, 160);
    oldBedEdit->setReadOnly(true);
    customerEdit->setReadOnly(true);
    priceEdit->setAlignment(Qt::AlignRight);
    priceEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,9}(\\.\\d{0,2})?")), priceEdit));

    changeButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("换号"));
    changeButton->setAutoDefault(false);
    cancelButton = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    cancelButton->setAutoDefault(false);
    connect(changeButton, &QPushButton::clicked, this, &BedChangeWindow::changeBed);
    connect(cancelButton, &QPushButton::clicked, this, &BedChangeWindow::cancel);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(changeButton);
    buttons->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    enterMovesToNextField(this);
}

bool BedChangeWindow::prepare(const QString &bed)
{
    if (!service().hasRental(bed))
        return false;
    oldBedEdit->setText(bed);
    customerEdit->setText(Desk::shownCustomerName());
    newBedEdit->clear();
    priceEdit->setText(Money().toString());
    newBedEdit->setFocus();
    return true;
}

void BedChangeWindow::changeBed()
{
    const Money price = Money::parse(priceEdit->text().trimmed()).value_or(Money());
    const QString oldBed = oldBedEdit->text();
    const BedChangeService::Move move = service().change(oldBed, newBedEdit->text(), price);
    if (move.refusal) {
        RefusalBox::show(*move.refusal);
        if (move.refusal->field == BedChangeService::Field::NewBed)
            newBedEdit->setFocus();
        else if (move.refusal->field == BedChangeService::Field::Price)
            priceEdit->setFocus();
        return;
    }
    Desk::setBedIcon(move.newBed, move.newStatus);
    Desk::setBedIcon(oldBed, QStringLiteral("空闲"));
    Desk::clearBedInfo();
    MessageService::exclamation(QStringLiteral("顾客换号成功！"));
    accept();
}

void BedChangeWindow::cancel()
{
    reject();
}

} // namespace bedrent
