#include "stock/windows/GoodsCategoryDialog.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "stock/GoodsSettingsService.h"
#include "ui/Forms.h"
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

    Label1 = new QLabel(QStringLiteral("类别编号："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("类别编号"));
    Label1->setBuddy(Edit1);
    Label2 = new QLabel(QStringLiteral("类别名称："), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setAccessibleName(QStringLiteral("类别名称"));
    Label2->setBuddy(Edit2);

    BitBtn1 = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    connect(BitBtn1, &QPushButton::clicked, this, &GoodsCategoryDialog::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &GoodsCategoryDialog::BitBtn2Click);

    auto *fields = new QFormLayout;
    fields->addRow(Label1, Edit1);
    fields->addRow(Label2, Edit2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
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
    Edit1->clear();
    Edit2->clear();
    Edit1->setReadOnly(false);
    Edit1->setFocus();
}

void GoodsCategoryDialog::prepareChange(const QString &code, const QString &name)
{
    m_adding = false;
    Edit1->setText(code);
    Edit2->setText(name);
    Edit1->setReadOnly(true);
    Edit2->setFocus();
}

void GoodsCategoryDialog::BitBtn1Click()
{
    GoodsSettingsService service(DataModule::database());
    const auto refusal = m_adding ? service.addCategory(Edit1->text(), Edit2->text())
                                  : service.changeCategory(Edit1->text(), Edit2->text());
    if (refusal) {
        RefusalBox::show(*refusal);
        (refusal->field == GoodsSettingsService::Field::Name ? Edit2 : Edit1)->setFocus();
        return;
    }
    accept();
}

QString GoodsCategoryDialog::code() const
{
    return Edit1->text().trimmed();
}

void GoodsCategoryDialog::BitBtn2Click()
{
    reject();
}

} // namespace bedrent
