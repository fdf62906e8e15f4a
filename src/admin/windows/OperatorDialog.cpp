#include "admin/windows/OperatorDialog.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "ui/Forms.h"
#include "ui/InputMethods.h"
#include "ui/MessageService.h"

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

    Edit1 = field(this, "Edit1", QStringLiteral("操作人员"), false);
    Edit2 = field(this, "Edit2", QStringLiteral("操作密码"), true);
    Edit3 = field(this, "Edit3", QStringLiteral("确认密码"), true);
    auto *form = new QFormLayout;
    const QList<QPair<QString, QLineEdit *>> rows{
        {QStringLiteral("操作人员："), Edit1}, {QStringLiteral("操作密码："), Edit2}, {QStringLiteral("确认密码："), Edit3}};
    for (const auto &[caption, edit] : rows) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(edit);
        form->addRow(label, edit);
    }

    BitBtn1 = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    connect(BitBtn1, &QPushButton::clicked, this, &OperatorDialog::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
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
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit1->setFocus();
}

void OperatorDialog::BitBtn1Click()
{
    using Refusal = OperatorAdminService::Refusal;
    const Refusal refusal = OperatorAdminService(DataModule::database())
                                .addOperator(Edit1->text(), Edit2->text(), Edit3->text(), m_pending);
    const QString text = OperatorAdminService::message(refusal);
    switch (refusal) {
    case Refusal::None:
        m_pending.clear();
        accept();
        return;
    case Refusal::EmptyName:
        MessageService::error(text);
        Edit1->setFocus();
        return;
    case Refusal::EmptyPassword:
        MessageService::error(text);
        Edit2->setFocus();
        return;
    case Refusal::PasswordsDiffer:
        MessageService::exclamation(text);
        Edit2->clear();
        Edit3->clear();
        Edit2->setFocus();
        return;
    case Refusal::NameTaken:
        MessageService::error(text);
        Edit1->clear();
        Edit2->clear();
        Edit3->clear();
        Edit1->setFocus();
        return;
    }
}

} // namespace bedrent
