#include "app/NewDataFileDialog.h"

#include "ui/Forms.h"
#include "ui/MessageService.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

NewDataFileDialog::NewDataFileDialog()
{
    setWindowTitle(QStringLiteral("建立数据文件"));
    auto *intro = new QLabel(QStringLiteral("请设定超级用户的初始密码（登录后可以修改）。"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    for (QLineEdit *e : {Edit1, Edit2}) {
        maskAsPassword(e);
    }
    auto *l1 = new QLabel(QStringLiteral("超级用户密码"), this);
    l1->setBuddy(Edit1);
    auto *l2 = new QLabel(QStringLiteral("再输入一次"), this);
    l2->setBuddy(Edit2);
    Edit1->setAccessibleName(l1->text());
    Edit2->setAccessibleName(l2->text());
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    auto *form = new QFormLayout;
    form->addRow(l1, Edit1);
    form->addRow(l2, Edit2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &NewDataFileDialog::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

QString NewDataFileDialog::password() const
{
    return Edit1->text();
}

void NewDataFileDialog::BitBtn1Click()
{
    if (Edit1->text().isEmpty()) {
        MessageService::error(QStringLiteral("密码不能为空！"));
        Edit1->setFocus();
        return;
    }
    if (Edit1->text() != Edit2->text()) {
        MessageService::error(QStringLiteral("两次输入的密码不一致，请重新输入！"));
        Edit2->clear();
        Edit2->setFocus();
        return;
    }
    accept();
}

} // namespace bedrent
