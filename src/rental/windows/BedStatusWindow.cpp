/*
 * Changes the status of one bed, or hands a free bed over to check-in. prepare() fills the two
 * read-only fields, and every action afterwards takes the bed number back from bedEdit, so it must
 * run before the window is shown. Three buttons share changeTo(), which lets the service decide
 * and closes on success. The fourth writes no status here: it checks the bed and the operator's
 * permission, then emits checkInRequested() and closes.
 */
#include "rental/windows/BedStatusWindow.h"

#include "core/BedStatus.h"
#include "core/DataModule.h"
#include "rental/BedStatusService.h"
#include "ui/GuardedAction.h"
#include "ui/PermissionCheck.h"
#include "ui/RefusalBox.h"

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
    // Holds the addresses of the member pointers, so the loop can store each new field in its
    // member: the first pass sets bedEdit as Edit1, the second sets statusEdit as Edit2.
    QLineEdit **edits[] = {&bedEdit, &statusEdit};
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
        // Buttons in a dialog are auto-default unless told otherwise, and Enter could then trigger
        // a status change the user did not choose.
        b->setAutoDefault(false);
        return b;
    };
    freeButton = button("SpeedButton1", QStringLiteral("变为可供"));
    outOfServiceButton = button("SpeedButton3", QStringLiteral("变为停用"));
    cleaningButton = button("SpeedButton4", QStringLiteral("变为清理"));
    occupyButton = button("SpeedButton5", QStringLiteral("变为占用"));
    connectGuarded(freeButton, &QPushButton::clicked, this, QStringLiteral("变为可供"), [this] { changeToFree(); });
    connectGuarded(outOfServiceButton, &QPushButton::clicked, this, QStringLiteral("变为停用"),
                   [this] { changeToOutOfService(); });
    connectGuarded(cleaningButton, &QPushButton::clicked, this, QStringLiteral("变为清理"),
                   [this] { changeToCleaning(); });
    connectGuarded(occupyButton, &QPushButton::clicked, this, QStringLiteral("变为占用"),
                   [this] { changeToOccupied(); });

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {freeButton, outOfServiceButton, cleaningButton, occupyButton})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

void BedStatusWindow::prepare(const QString &bed)
{
    bedEdit->setText(bed);
    // A snapshot for display. changeTo() does not pass this text on, so a status changed elsewhere
    // meanwhile is a matter for the service's own check.
    statusEdit->setText(service().status(bed));
}

// Shared by the three plain changes. A refusal is shown without pointing at a field, since neither
// field can be edited, and the window stays open for another choice.
void BedStatusWindow::changeTo(const QString &status)
{
    if (const auto refusal = service().change(bedEdit->text(), status); !refusal.ok()) {
        RefusalBox::show(refusal.refusal());
        return;
    }
    accept();
}

void BedStatusWindow::changeToFree() { changeTo(bedstatus::Free); }
void BedStatusWindow::changeToOutOfService() { changeTo(bedstatus::OutOfService); }
void BedStatusWindow::changeToCleaning() { changeTo(bedstatus::Cleaning); }

void BedStatusWindow::changeToOccupied()
{
    // The bed is tested before the permission, so an operator is not asked about rights for a bed
    // that cannot be taken anyway. Either failure leaves the window open with no signal sent.
    if (const auto refusal = service().checkFree(bedEdit->text()); !refusal.ok()) {
        RefusalBox::show(refusal.refusal());
        return;
    }
    if (!checkPermission(QStringLiteral("散客开单")))
        return;
    // Emitted while the window is still open: a directly connected slot runs before accept(), so
    // the receiver must wait for this window to finish before showing the next one.
    Q_EMIT checkInRequested(bedEdit->text());
    accept();
}

} // namespace bedrent
