#include "admin/windows/MaintenanceForms.h"

#include "admin/windows/MaintenanceProgressWindow.h"
#include "ui/DialogButtons.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

MaintenanceStartWindow::MaintenanceStartWindow(const QString &objectName, const QString &caption, const QString &text,
                                               const QString &startCaption, int minimumWidth, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);

    explanation = new QLabel(text, this);
    explanation->setObjectName(QStringLiteral("Label1"));
    explanation->setWordWrap(true);
    startButton = makeButton(this, QStringLiteral("BitBtn1"), startCaption);
    m_progress = new MaintenanceProgressWindow(this);
    connectGuarded(startButton, &QPushButton::clicked, this, caption, [this] { start(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(buttonRow({startButton}));
    setMinimumWidth(minimumWidth);
}

PathForm PathForm::build(QDialog *dialog, const QString &fieldCaption, const QString &chooseCaption,
                         const QString &actionCaption)
{
    PathForm f;
    f.field = makeLineEdit(dialog, QStringLiteral("Edit1"), fieldCaption);
    auto *label = new QLabel(fieldCaption, dialog);
    label->setBuddy(f.field);
    f.choose = makeButton(dialog, QStringLiteral("BitBtn3"), chooseCaption);
    const OkCancelButtons buttons = makeOkCancelButtons(dialog, {.okCaption = actionCaption});
    f.action = buttons.ok;
    f.cancel = buttons.cancel;
    QObject::connect(f.cancel, &QPushButton::clicked, dialog, &QDialog::reject);

    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(f.field, 1);
    row->addWidget(f.choose);
    auto *layout = new QVBoxLayout(dialog);
    layout->addLayout(row);
    layout->addLayout(buttons.row());
    dialog->setMinimumWidth(480);
    return f;
}

} // namespace bedrent
