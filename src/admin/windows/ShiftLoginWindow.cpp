/*
 * Logs the incoming cashier in and records the shift handover in the same step. The caller runs
 * prepare() with the figures and both amounts before showing the dialog; login() then runs
 * logIn(), which passes them with the chosen name and password to
 * ShiftHandoverService::handOver(). Success leaves the result in m_handover and accepts the
 * dialog. A refusal either keeps it open for another try or rejects it, and m_figuresChanged tells
 * the caller about the latter case.
 */
#include "admin/windows/ShiftLoginWindow.h"

#include "core/DataModule.h"
#include "ui/Desk.h"
#include "ui/DialogButtons.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/LoginFields.h"
#include "ui/RefusalBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

ShiftLoginWindow::ShiftLoginWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TreloginForm"));
    setWindowTitle(QStringLiteral("换班登录"));

    const LoginFields fields = makeLoginFields(this, QStringLiteral("："));
    operatorCombo = fields.operatorCombo;
    passwordEdit = fields.passwordEdit;

    const OkCancelButtons buttons = makeOkCancelButtons(this, {.okCaption = QStringLiteral("登录")});
    loginButton = buttons.ok;
    cancelButton = buttons.cancel;
    connect(loginButton, &QPushButton::clicked, this, &ShiftLoginWindow::login);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // activated fires only when the user picks an entry, so the index set in prepare() does not
    // pull the focus away from the operator list.
    connect(operatorCombo, &QComboBox::activated, this, [this] { passwordEdit->setFocus(); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields.form);
    layout->addLayout(buttons.row());
    setMinimumWidth(280);

    enterMovesToNextField(this);
}

void ShiftLoginWindow::prepare(const ShiftHandoverService::Figures &figures, const QString &handedUp,
                               const QString &handedDown)
{
    m_figures = figures;
    m_handedUp = handedUp;
    m_handedDown = handedDown;
    // The dialog can be shown again: without this reset, handover() would still return the earlier
    // shift's record after a cancelled login.
    m_handover.reset();
    m_figuresChanged = false;
    operatorCombo->clear();
    operatorCombo->addItems(ShiftHandoverService(DataModule::database()).operators());
    operatorCombo->setCurrentIndex(operatorCombo->count() > 0 ? 0 : -1);
    passwordEdit->clear();
    operatorCombo->setFocus();
}

void ShiftLoginWindow::login()
{
    runGuarded(QStringLiteral("换班登录"), [this] { logIn(); });
}

void ShiftLoginWindow::logIn()
{
    using Field = ShiftHandoverService::Field;
    const auto done = ShiftHandoverService(DataModule::database())
                          .handOver(m_figures, m_handedUp, m_handedDown, operatorCombo->currentText(),
                                    passwordEdit->text());
    if (!done) {
        const auto &refusal = done.refusal();
        RefusalBox::show(refusal, {{Field::Operator, operatorCombo}, {Field::Password, passwordEdit}});
        // A wrong operator or password clears just that input and leaves the dialog open; the
        // remaining cases close it.
        switch (refusal.field) {
        case Field::Operator:
            operatorCombo->setCurrentIndex(-1);
            break;
        case Field::Password:
            passwordEdit->clear();
            break;
        case Field::None:
            m_figuresChanged = true;
            [[fallthrough]];
        case Field::HandedUp:
        case Field::HandedDown:
            // Nothing to retype here: the handover window has to be looked at again.
            passwordEdit->clear();
            reject();
            break;
        }
        return;
    }
    // Stored before accept(), because accept() emits finished and a slot connected to it may read
    // handover() at once.
    m_handover = *done;
    passwordEdit->clear();
    Desk::showOperator(done->incoming);
    accept();
}

} // namespace bedrent
