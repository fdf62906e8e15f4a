/*
 * Lets the user choose an input method from a list and keeps the choice in AppSettings. The
 * constructor fills the list once; selectSaved() then sets the selection from the stored name,
 * both at construction and on each show. Only save() writes the setting, so cancelling leaves it
 * as it was.
 */
#include "app/InputMethodWindow.h"

#include "core/AppSettings.h"
#include "ui/DialogButtons.h"
#include "ui/InputMethods.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

// Delegates with the names InputMethods reports; the other constructor builds the window from
// whatever list it is handed.
InputMethodWindow::InputMethodWindow(QWidget *parent)
    : InputMethodWindow(InputMethods::available(), parent)
{
}

InputMethodWindow::InputMethodWindow(const QStringList &names, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TsrfForm"));
    setWindowTitle(QStringLiteral("设置输入法"));

    m_methodLabel = new QLabel(QStringLiteral("输入法"), this);
    m_methodLabel->setObjectName(QStringLiteral("Label1"));
    m_methodLabel->setAccessibleName(QStringLiteral("输入法"));

    m_methodCombo = new QComboBox(this);
    m_methodCombo->setObjectName(QStringLiteral("ComboBox1"));
    m_methodCombo->setAccessibleName(QStringLiteral("输入法"));
    m_methodCombo->setEditable(false);
    m_methodCombo->setMinimumContentsLength(24);
    // The empty entry means no input method.
    m_methodCombo->addItem(QString());
    // Names are trimmed, and blanks and repeats are skipped: " A", "" and "A" add a single entry
    // "A" after the empty one. Trimming here matches save(), which stores trimmed text, so that
    // the exact search in selectSaved() can find the name again.
    for (const QString &name : names) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty() && m_methodCombo->findText(trimmed, Qt::MatchExactly) < 0)
            m_methodCombo->addItem(trimmed);
    }
    m_methodLabel->setBuddy(m_methodCombo);

    m_restartNote = new QLabel(QStringLiteral("注：软件重启后输入法设置生效！"), this);
    m_restartNote->setObjectName(QStringLiteral("Label2"));
    m_restartNote->setAccessibleName(QStringLiteral("注：软件重启后输入法设置生效！"));

    const OkCancelButtons buttons = makeOkCancelButtons(this, {.okDefault = true});
    m_okButton = buttons.ok;
    m_cancelButton = buttons.cancel;
    connect(m_okButton, &QPushButton::clicked, this, &InputMethodWindow::save);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *choice = new QHBoxLayout;
    choice->addWidget(m_methodLabel);
    choice->addWidget(m_methodCombo, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(m_restartNote);
    layout->addLayout(buttons.row());

    selectSaved();
}

void InputMethodWindow::showEvent(QShowEvent *event)
{
    // The window is reused: an abandoned choice must not show up the next time.
    selectSaved();
    QDialog::showEvent(event);
}

void InputMethodWindow::selectSaved()
{
    // findText() returns -1 when the stored name is not in the list, for instance because that
    // method is no longer offered. Index 0 then selects the empty entry, which exists even when no
    // names were given because the constructor adds it first.
    const int saved = m_methodCombo->findText(AppSettings::inputMethod(), Qt::MatchExactly);
    m_methodCombo->setCurrentIndex(saved < 0 ? 0 : saved);
}

void InputMethodWindow::save()
{
    // The list is not editable, so the text is one of its entries; the empty entry is stored as an
    // empty string.
    AppSettings::setInputMethod(m_methodCombo->currentText().trimmed());
    accept();
}

} // namespace bedrent
