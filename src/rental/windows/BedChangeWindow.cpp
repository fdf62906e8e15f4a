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

    QLineEdit **edits[] = {&Edit1, &Edit2, &Edit3, &Edit4};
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
    Edit1->setReadOnly(true);
    Edit2->setReadOnly(true);
    Edit4->setAlignment(Qt::AlignRight);
    Edit4->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,9}(\\.\\d{0,2})?")), Edit4));

    BitBtn1 = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("换号"));
    BitBtn1->setAutoDefault(false);
    BitBtn2 = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &BedChangeWindow::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &BedChangeWindow::BitBtn2Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    enterMovesToNextField(this);
}

bool BedChangeWindow::prepare(const QString &bed)
{
    if (!service().hasRental(bed))
        return false;
    Edit1->setText(bed);
    Edit2->setText(Desk::shownCustomerName());
    Edit3->clear();
    Edit4->setText(Money().toString());
    Edit3->setFocus();
    return true;
}

void BedChangeWindow::BitBtn1Click()
{
    const Money price = Money::parse(Edit4->text().trimmed()).value_or(Money());
    const QString oldBed = Edit1->text();
    const BedChangeService::Move move = service().change(oldBed, Edit3->text(), price);
    if (move.refusal) {
        RefusalBox::show(*move.refusal);
        if (move.refusal->field == BedChangeService::Field::NewBed)
            Edit3->setFocus();
        else if (move.refusal->field == BedChangeService::Field::Price)
            Edit4->setFocus();
        return;
    }
    Desk::setBedIcon(move.newBed, move.newStatus);
    Desk::setBedIcon(oldBed, QStringLiteral("空闲"));
    Desk::clearBedInfo();
    MessageService::exclamation(QStringLiteral("顾客换号成功！"));
    accept();
}

void BedChangeWindow::BitBtn2Click()
{
    reject();
}

} // namespace bedrent
