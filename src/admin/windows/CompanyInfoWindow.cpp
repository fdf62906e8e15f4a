#include "admin/windows/CompanyInfoWindow.h"

#include "admin/CompanyInfoService.h"
#include "core/DataModule.h"
#include "core/DbError.h"
#include "core/Session.h"
#include "ui/Desk.h"
#include "ui/Forms.h"
#include "ui/InputMethods.h"
#include "ui/MessageService.h"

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
    QLineEdit **fields[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
    const QString captions[] = {QStringLiteral("公司名称："), QStringLiteral("联系电话："), QStringLiteral("电子邮箱："),
                                QStringLiteral("公司网址："), QStringLiteral("公司地址：")};
    for (int i = 0; i < 5; ++i) {
        auto *edit = new QLineEdit(group);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setAccessibleName(QString(captions[i]).remove(QChar(u'：')));
        auto *label = new QLabel(captions[i], group);
        label->setBuddy(edit);
        form->addRow(label, edit);
        *fields[i] = edit;
    }

    BitBtn1 = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    connect(BitBtn1, &QPushButton::clicked, this, &CompanyInfoWindow::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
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
    Edit1->setText(info.name);
    Edit2->setText(info.phone);
    Edit3->setText(info.email);
    Edit4->setText(info.website);
    Edit5->setText(info.address);
    Edit1->setFocus();
}

void CompanyInfoWindow::BitBtn1Click()
{
    CompanyInfo saved;
    try {
        saved = CompanyInfoService(DataModule::database())
                    .save({Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text(), Edit5->text()});
    } catch (const UserError &e) {
        // The only refusal is the missing name.
        MessageService::exclamation(e.message());
        Edit1->setFocus();
        return;
    }
    Desk::showOrganisation(saved.name);
    accept();
}

} // namespace bedrent
