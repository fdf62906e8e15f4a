/*
 * Lays out two masked password fields and a choice between an empty file and sample data, and lets
 * the dialog be accepted after OperatorService has approved both entries. OK runs confirm, which
 * either shows the refusal and leaves the dialog open or calls accept; Cancel rejects at once. The
 * answers are read straight from the widgets, so password() and withSample() must be called while
 * the dialog still exists.
 */
#include "app/NewDataFileDialog.h"

#include "app/SampleDesk.h"

#include "core/OperatorService.h"
#include "ui/DialogButtons.h"
#include "ui/Forms.h"
#include "ui/RefusalBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace bedrent {

NewDataFileDialog::NewDataFileDialog()
{
    setWindowTitle(QStringLiteral("建立数据文件"));
    auto *intro = new QLabel(QStringLiteral("请设定超级用户的初始密码（登录后可以修改）。"), this);
    passwordEdit = new QLineEdit(this);
    passwordEdit->setObjectName(QStringLiteral("Edit1"));
    repeatEdit = new QLineEdit(this);
    repeatEdit->setObjectName(QStringLiteral("Edit2"));
    for (QLineEdit *e : {passwordEdit, repeatEdit}) {
        maskAsPassword(e);
    }
    auto *l1 = new QLabel(QStringLiteral("超级用户密码"), this);
    l1->setBuddy(passwordEdit);
    auto *l2 = new QLabel(QStringLiteral("再输入一次"), this);
    l2->setBuddy(repeatEdit);
    passwordEdit->setAccessibleName(l1->text());
    repeatEdit->setAccessibleName(l2->text());
    // Radio buttons with the same parent exclude each other, so these two need no button group;
    // checking the first one below makes the empty file the default.
    emptyChoice = new QRadioButton(QStringLiteral("空数据文件"), this);
    sampleChoice = new QRadioButton(QStringLiteral("示例数据"), this);
    // The name and password shown come from the constants that SampleDesk::write uses for the
    // account, so the two cannot differ. The counts in the text are typed by hand and must follow
    // any change to the sample.
    auto *sampleNote = new QLabel(QStringLiteral("示例数据有两种出租类型、一个楼层、二十张床位、几种商品和服务，"
                                                 "另有操作人员“%1”（密码 %2），可以马上试用。单位名称带“（示例数据）”，"
                                                 "正式使用前在“系统维护”里改成自己的名称和设置。")
                                      .arg(SampleDesk::Cashier, SampleDesk::CashierPassword),
                                  this);
    sampleNote->setWordWrap(true);
    emptyChoice->setChecked(true);
    sampleChoice->setAccessibleDescription(sampleNote->text());
    auto *choiceLabel = new QLabel(QStringLiteral("新文件的内容"), this);
    choiceLabel->setBuddy(emptyChoice);
    const OkCancelButtons buttons = makeOkCancelButtons(this, {.okDefault = true});
    okButton = buttons.ok;
    cancelButton = buttons.cancel;

    auto *form = new QFormLayout;
    form->addRow(l1, passwordEdit);
    form->addRow(l2, repeatEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(choiceLabel);
    layout->addWidget(emptyChoice);
    layout->addWidget(sampleChoice);
    layout->addWidget(sampleNote);
    layout->addLayout(buttons.row());

    connect(okButton, &QPushButton::clicked, this, &NewDataFileDialog::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QString NewDataFileDialog::password() const
{
    return passwordEdit->text();
}

bool NewDataFileDialog::withSample() const
{
    return sampleChoice->isChecked();
}

void NewDataFileDialog::confirm()
{
    using Field = OperatorService::InitialPasswordField;
    const auto typed = OperatorService::initialPassword(passwordEdit->text(), repeatEdit->text());
    if (!typed) {
        // A refusal of the repetition empties the second field alone; the first password stays for
        // another try.
        if (typed.refusal().field == Field::Repeat)
            repeatEdit->clear();
        RefusalBox::show(typed.refusal(), {{Field::Password, passwordEdit}, {Field::Repeat, repeatEdit}});
        return;
    }
    accept();
}

} // namespace bedrent
