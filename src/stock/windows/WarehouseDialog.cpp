#include "stock/windows/WarehouseDialog.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TextLimits.h"
#include "stock/WarehouseService.h"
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

WarehouseDialog::WarehouseDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TckszsForm"));
    setWindowTitle(QStringLiteral("仓库设置"));

    auto *codeLabel = new QLabel(QStringLiteral("仓库编号："), this);
    codeLabel->setObjectName(QStringLiteral("Label1"));
    m_codeEdit = makeLineEdit(this, QStringLiteral("Edit1"), QStringLiteral("仓库编号"));
    m_codeEdit->setMaxLength(textlimit::Code);
    codeLabel->setBuddy(m_codeEdit);
    auto *nameLabel = new QLabel(QStringLiteral("仓库名称："), this);
    nameLabel->setObjectName(QStringLiteral("Label2"));
    m_nameEdit = makeLineEdit(this, QStringLiteral("Edit2"), QStringLiteral("仓库名称"));
    m_nameEdit->setMaxLength(textlimit::Name);
    nameLabel->setBuddy(m_nameEdit);

    m_okButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    m_cancelButton = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    connectGuarded(m_okButton, &QPushButton::clicked, this, QStringLiteral("保存仓库"), [this] { confirm(); });
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *fields = new QFormLayout;
    fields->addRow(codeLabel, m_codeEdit);
    fields->addRow(nameLabel, m_nameEdit);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(300);

    enterMovesToNextField(this);
    InputMethods::applyToFields(this, {QStringLiteral("Edit1"), QStringLiteral("Edit2")}, Session::inputMethod());
}

void WarehouseDialog::prepareAdd()
{
    m_adding = true;
    m_codeEdit->clear();
    m_nameEdit->clear();
    m_codeEdit->setReadOnly(false);
    m_codeEdit->setFocus();
}

void WarehouseDialog::prepareChange(const QString &code, const QString &name)
{
    m_adding = false;
    m_codeEdit->setText(code);
    m_nameEdit->setText(name);
    m_codeEdit->setReadOnly(true);
    m_nameEdit->setFocus();
}

void WarehouseDialog::confirm()
{
    WarehouseService service(DataModule::database());
    const auto refusal = m_adding ? service.add(m_codeEdit->text(), m_nameEdit->text())
                                  : service.change(m_codeEdit->text(), m_nameEdit->text());
    if (refusal) {
        using Field = WarehouseService::Field;
        RefusalBox::show(*refusal, {{Field::Code, m_codeEdit}, {Field::Name, m_nameEdit}});
        return;
    }
    accept();
}

QString WarehouseDialog::code() const
{
    return m_codeEdit->text().trimmed();
}

} // namespace bedrent
