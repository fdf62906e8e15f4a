#include "stock/windows/GoodsCategoryDialog.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TextLimits.h"
#include "stock/GoodsSettingsService.h"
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

GoodsCategoryDialog::GoodsCategoryDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TsplbszForm"));
    setWindowTitle(QStringLiteral("商品类别设置"));

    m_codeLabel = new QLabel(QStringLiteral("类别编号："), this);
    m_codeLabel->setObjectName(QStringLiteral("Label1"));
    m_codeEdit = new QLineEdit(this);
    m_codeEdit->setObjectName(QStringLiteral("Edit1"));
    m_codeEdit->setAccessibleName(QStringLiteral("类别编号"));
    m_codeEdit->setMaxLength(textlimit::Code);
    m_codeLabel->setBuddy(m_codeEdit);
    m_nameLabel = new QLabel(QStringLiteral("类别名称："), this);
    m_nameLabel->setObjectName(QStringLiteral("Label2"));
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("Edit2"));
    m_nameEdit->setAccessibleName(QStringLiteral("类别名称"));
    m_nameEdit->setMaxLength(textlimit::Name);
    m_nameLabel->setBuddy(m_nameEdit);

    m_okButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    m_cancelButton = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    connectGuarded(m_okButton, &QPushButton::clicked, this, QStringLiteral("保存商品类别"), [this] { confirm(); });
    connect(m_cancelButton, &QPushButton::clicked, this, &GoodsCategoryDialog::cancel);

    auto *fields = new QFormLayout;
    fields->addRow(m_codeLabel, m_codeEdit);
    fields->addRow(m_nameLabel, m_nameEdit);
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

void GoodsCategoryDialog::prepareAdd()
{
    m_adding = true;
    m_codeEdit->clear();
    m_nameEdit->clear();
    m_codeEdit->setReadOnly(false);
    m_codeEdit->setFocus();
}

void GoodsCategoryDialog::prepareChange(const QString &code, const QString &name)
{
    m_adding = false;
    m_codeEdit->setText(code);
    m_nameEdit->setText(name);
    m_codeEdit->setReadOnly(true);
    m_nameEdit->setFocus();
}

void GoodsCategoryDialog::confirm()
{
    GoodsSettingsService service(DataModule::database());
    const auto refusal = m_adding ? service.addCategory(m_codeEdit->text(), m_nameEdit->text())
                                  : service.changeCategory(m_codeEdit->text(), m_nameEdit->text());
    if (refusal) {
        using Field = GoodsSettingsService::Field;
        RefusalBox::show(*refusal, {{Field::Code, m_codeEdit}, {Field::Name, m_nameEdit}});
        return;
    }
    accept();
}

QString GoodsCategoryDialog::code() const
{
    return m_codeEdit->text().trimmed();
}

void GoodsCategoryDialog::cancel()
{
    reject();
}

} // namespace bedrent
