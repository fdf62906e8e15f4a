#include "admin/windows/CompanyInfoWindow.h"

#include "admin/CompanyInfoService.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TextLimits.h"
#include "ui/Desk.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/InputMethods.h"
#include "ui/RefusalBox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

CompanyInfoWindow::CompanyInfoWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TuserinfoForm"));
    setWindowTitle(QStringLiteral("公司信息设置"));

    auto *group = new QGroupBox(QStringLiteral("公司信息"), this);
    auto *form = new QFormLayout(group);
    QLineEdit **fields[] = {&nameEdit, &phoneEdit, &emailEdit, &websiteEdit, &addressEdit};
    const QString captions[] = {QStringLiteral("公司名称："), QStringLiteral("联系电话："), QStringLiteral("电子邮箱："),
                                QStringLiteral("公司网址："), QStringLiteral("公司地址：")};
    for (int i = 0; i < 5; ++i) {
        auto *edit = new QLineEdit(group);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setMaxLength(textlimit::Name);
        edit->setAccessibleName(QString(captions[i]).remove(QChar(u'：')));
        auto *label = new QLabel(captions[i], group);
        label->setBuddy(edit);
        form->addRow(label, edit);
        *fields[i] = edit;
    }

    saveButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    cancelButton = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    connectGuarded(saveButton, &QPushButton::clicked, this, QStringLiteral("保存公司信息"), [this] { save(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    enterMovesToNextField(this);
    InputMethods::applyToFields(this, {QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("Edit3"),
                                       QStringLiteral("Edit4"), QStringLiteral("Edit5")},
                                Session::inputMethod());
}

void CompanyInfoWindow::prepare()
{
    const CompanyInfo info = CompanyInfoService(DataModule::database()).load();
    nameEdit->setText(info.name);
    phoneEdit->setText(info.phone);
    emailEdit->setText(info.email);
    websiteEdit->setText(info.website);
    addressEdit->setText(info.address);
    nameEdit->setFocus();
}

void CompanyInfoWindow::save()
{
    using Field = CompanyInfoService::Field;
    const auto saved = CompanyInfoService(DataModule::database())
                           .save({nameEdit->text(), phoneEdit->text(), emailEdit->text(), websiteEdit->text(),
                                  addressEdit->text()});
    if (!saved) {
        RefusalBox::show(saved.refusal(), {{Field::Name, nameEdit}});
        return;
    }
    Desk::showOrganisation(saved->name);
    accept();
}

} // namespace bedrent
