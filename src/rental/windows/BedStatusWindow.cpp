#include "rental/windows/BedStatusWindow.h"

#include "core/DataModule.h"
#include "rental/BedStatusService.h"
#include "ui/Desk.h"
#include "ui/MessageService.h"
#include "ui/PermissionCheck.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

namespace {

BedStatusService service() { return BedStatusService(DataModule::database()); }

} // namespace

BedStatusWindow::BedStatusWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TggftForm"));
    setWindowTitle(QStringLiteral("更改状态"));

    auto *fields = new QGridLayout;
    QLineEdit **edits[] = {&Edit1, &Edit2};
    const QString captions[] = {QStringLiteral("所选编号："), QStringLiteral("当前状态：")};
    for (int i = 0; i < 2; ++i) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setAccessibleName(QString(captions[i]).remove(QChar(u'：')));
        edit->setReadOnly(true);
        auto *label = new QLabel(captions[i], this);
        label->setBuddy(edit);
        fields->addWidget(label, i, 0, Qt::AlignRight);
        fields->addWidget(edit, i, 1);
        *edits[i] = edit;
    }

    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAccessibleName(caption);
        b->setAutoDefault(false);
        return b;
    };
    SpeedButton1 = button("SpeedButton1", QStringLiteral("变为可供"));
    SpeedButton3 = button("SpeedButton3", QStringLiteral("变为停用"));
    SpeedButton4 = button("SpeedButton4", QStringLiteral("变为清理"));
    SpeedButton5 = button("SpeedButton5", QStringLiteral("变为占用"));
    connect(SpeedButton1, &QPushButton::clicked, this, &BedStatusWindow::SpeedButton1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &BedStatusWindow::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &BedStatusWindow::SpeedButton4Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &BedStatusWindow::SpeedButton5Click);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {SpeedButton1, SpeedButton3, SpeedButton4, SpeedButton5})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

void BedStatusWindow::prepare(const QString &bed)
{
    Edit1->setText(bed);
    Edit2->setText(service().status(bed));
}

void BedStatusWindow::changeTo(const QString &status)
{
    if (const auto refusal = service().change(Edit1->text(), status)) {
        MessageService::exclamation(*refusal);
        return;
    }
    Desk::setBedIcon(Edit1->text(), status);
    accept();
}

void BedStatusWindow::SpeedButton1Click() { changeTo(QStringLiteral("空闲")); }
void BedStatusWindow::SpeedButton3Click() { changeTo(QStringLiteral("停用")); }
void BedStatusWindow::SpeedButton4Click() { changeTo(QStringLiteral("清理")); }

void BedStatusWindow::SpeedButton5Click()
{
    if (const auto refusal = service().checkFree(Edit1->text())) {
        MessageService::exclamation(*refusal);
        return;
    }
    if (!checkPermission(QStringLiteral("散客开单")))
        return;
    Q_EMIT checkInRequested(Edit1->text());
    accept();
}

} // namespace bedrent
