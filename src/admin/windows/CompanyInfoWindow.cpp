/*
 * Builds an entry dialog for five company fields and moves their text between the widgets and
 * CompanyInfoService. The caller runs prepare() before showing, which overwrites whatever an
 * earlier, cancelled opening left in the fields. save() sends all five texts in one call; success
 * accepts the dialog, while a refusal leaves it open with the entry untouched.
 */
#include "admin/windows/CompanyInfoWindow.h"

#include "admin/CompanyInfoService.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TextLimits.h"
#include "admin/windows/EntryDialogParts.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/InputMethods.h"
#include "ui/RefusalBox.h"
#include "ui/TextLimit.h"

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
    const QVector<QLineEdit *> edits =
        addLineEditRows(form, group, {QStringLiteral("公司名称："), QStringLiteral("联系电话："), QStringLiteral("电子邮箱："),
                                      QStringLiteral("公司网址："), QStringLiteral("公司地址：")});
    // The indexes follow the caption list above, so a caption inserted or moved there must be
    // matched here.
    nameEdit = edits[0];
    phoneEdit = edits[1];
    emailEdit = edits[2];
    websiteEdit = edits[3];
    addressEdit = edits[4];
    for (QLineEdit *edit : edits)
        limitText(edit, textlimit::Name);

    const OkCancelButtons buttons = makeOkCancel(this, QStringLiteral("保存公司信息"), [this] { save(); });
    saveButton = buttons.ok;
    cancelButton = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttonRow({saveButton, cancelButton}));
    setMinimumWidth(420);

    enterMovesToNextField(this);
    // These are the object names addLineEditRows gave the five fields, counted from Edit1; a sixth
    // row would have to be listed as Edit6.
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
    // The braces fill the argument by position: name, phone, email, website, address. Swapping two
    // would still compile, as all are strings.
    const auto saved = CompanyInfoService(DataModule::database())
                           .save({nameEdit->text(), phoneEdit->text(), emailEdit->text(), websiteEdit->text(),
                                  addressEdit->text()});
    if (!saved) {
        // Of the five fields, the name alone is tied to a refusal here. The early return skips
        // accept(), so the operator can correct the text and confirm again.
        RefusalBox::show(saved.refusal(), {{Field::Name, nameEdit}});
        return;
    }
    accept();
}

} // namespace bedrent
