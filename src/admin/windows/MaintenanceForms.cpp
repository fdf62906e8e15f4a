/*
 * Provides two bases for maintenance windows: one that explains a job and starts it with a button,
 * and a ready set of controls for work on a path. The start window asks its text function again at
 * each showing and leaves the work to the derived class's start(). PathForm::build() creates and
 * arranges controls owned by the dialog, and setNote() later switches the note on or off.
 */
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

MaintenanceStartWindow::MaintenanceStartWindow(const QString &objectName, const QString &caption,
                                               std::function<QString()> text, const QString &startCaption,
                                               int minimumWidth, QWidget *parent)
    : QDialog(parent), m_text(std::move(text))
{
    setObjectName(objectName);
    setWindowTitle(caption);

    // The text function already runs here, before the derived class's constructor body, so it must
    // not use members of the derived window. It must also not be empty, as calling an empty
    // std::function throws.
    explanation = new QLabel(m_text(), this);
    explanation->setObjectName(QStringLiteral("Label1"));
    explanation->setWordWrap(true);
    startButton = makeButton(this, QStringLiteral("BitBtn1"), startCaption);
    m_progress = new MaintenanceProgressWindow(this);
    // start() is called through the lambda at click time, when the derived window is complete and
    // its override is reached.
    connectGuarded(startButton, &QPushButton::clicked, this, caption, [this] { start(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(buttonRow({startButton}));
    setMinimumWidth(minimumWidth);
}

void MaintenanceStartWindow::showEvent(QShowEvent *event)
{
    explanation->setText(m_text());
    QDialog::showEvent(event);
}

void PathForm::setNote(QLabel *note, const QString &text)
{
    // Hiding an empty note also gives its space in the layout back.
    note->setText(text);
    note->setVisible(!text.isEmpty());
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
    // Cancel is wired here, but the action button is handed back unconnected; the window using the
    // form attaches its own work.
    QObject::connect(f.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    f.note = new QLabel(dialog);
    f.note->setObjectName(QStringLiteral("Label2"));
    f.note->setWordWrap(true);
    f.note->hide();

    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(f.field, 1);
    row->addWidget(f.choose);
    // This becomes the dialog's own layout, so the dialog must not have one yet.
    auto *layout = new QVBoxLayout(dialog);
    layout->addLayout(row);
    layout->addWidget(f.note);
    layout->addLayout(buttons.row());
    dialog->setMinimumWidth(480);
    return f;
}

} // namespace bedrent
