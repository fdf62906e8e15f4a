#include "admin/windows/OperatorDialog.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TextLimits.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/InputMethods.h"
#include "ui/RefusalBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

namespace {
QLineEdit *field(QWidget *parent, const char *name, const QString &accessible, bool masked)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAccessibleName(accessible);
    if (masked) {
        maskAsPassword(edit);
    }
    return edit;
}
} // namespace

OperatorDialog::OperatorDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TgzrysingleForm"));
    setWindowTitle(QStringLiteral("操作人员"));

    nameEdit = field(this, "Edit1", QStringLiteral("操作人员"), false);
    passwordEdit = field(this, "Edit2", QStringLiteral("操作密码"), true);
    confirmationEdit = field(this, "Edit3", QStringLiteral("确认密码"), true);
    nameEdit->setMaxLength(textlimit::Name);
    auto *form = new QFormLayout;
    const QList<QPair<QString, QLineEdit *>> rows{
        {QStringLiteral("操作人员："), nameEdit}, {QStringLiteral("操作密码："), passwordEdit}, {QStringLiteral("确认密码："), confirmationEdit}};
    for (const auto &[caption, edit] : rows) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(edit);
        form->addRow(label, edit);
    }

    saveButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    cancelButton = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    connectGuarded(saveButton, &QPushButton::clicked, this, QStringLiteral("增加操作人员"), [this] { save(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(280);

    enterMovesToNextField(this);
    InputMethods::applyToFields(this, {QStringLiteral("Edit1")}, Session::inputMethod());
}

void OperatorDialog::prepare(const QVector<PermissionChange> &pending)
{
    m_pending = pending;
    nameEdit->clear();
    passwordEdit->clear();
    confirmationEdit->clear();
    nameEdit->setFocus();
}

void OperatorDialog::save()
{
    using Field = OperatorAdminService::Field;
    const auto refused = OperatorAdminService(DataModule::database())
                             .addOperator(nameEdit->text(), passwordEdit->text(), confirmationEdit->text(), m_pending);
    if (!refused) {
        m_pending.clear();
        accept();
        return;
    }
    // Passwords that differ are typed again, both; a taken name starts the entry afresh.
    if (refused->field == Field::Confirmation || refused->field == Field::TakenName) {
        passwordEdit->clear();
        confirmationEdit->clear();
    }
    if (refused->field == Field::TakenName)
        nameEdit->clear();
    RefusalBox::show(*refused, {{Field::Name, nameEdit},
                                {Field::TakenName, nameEdit},
                                {Field::Password, passwordEdit},
                                {Field::Confirmation, passwordEdit}});
}

} // namespace bedrent
