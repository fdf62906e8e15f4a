/*
 * Edits one supplier's six text fields and saves them through SupplierService. The dialog is
 * reused, so prepareAdd() or prepareChange() has to run before each showing: they replace the old
 * values and set m_adding, which decides in save() between adding and changing. A refused save
 * leaves the dialog open with the input intact. After an accepted one the caller can read code()
 * and name().
 */
#include "stock/windows/SupplierDialog.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TextLimits.h"
#include "ui/DialogButtons.h"
#include "ui/Forms.h"
#include "ui/InputMethods.h"
#include "ui/RefusalBox.h"
#include "ui/TextLimit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

SupplierDialog::SupplierDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TghsxxsForm"));
    setWindowTitle(QStringLiteral("供货商信息"));

    auto *fields = new QFormLayout;
    int n = 0;
    // Captions and fields are paired in call order, and the counter names the labels Label1 to
    // Label6. A field inserted in the middle shifts the label names of all the fields after it.
    auto addField = [&](QWidget *field, const QString &caption) {
        auto *label = new QLabel(caption, this);
        label->setObjectName(QStringLiteral("Label%1").arg(++n));
        label->setBuddy(field);
        fields->addRow(label, field);
    };
    m_codeEdit = makeLineEdit(this, QStringLiteral("Edit1"), QStringLiteral("单位编号"));
    limitText(m_codeEdit, textlimit::Code);
    addField(m_codeEdit, QStringLiteral("单位编号："));
    m_nameEdit = makeLineEdit(this, QStringLiteral("Edit2"), QStringLiteral("单位名称"));
    limitText(m_nameEdit, textlimit::Name);
    addField(m_nameEdit, QStringLiteral("单位名称："));
    m_contactEdit = makeLineEdit(this, QStringLiteral("Edit3"), QStringLiteral("联系人"));
    limitText(m_contactEdit, textlimit::Name);
    addField(m_contactEdit, QStringLiteral("联 系 人："));
    m_phoneEdit = makeLineEdit(this, QStringLiteral("Edit4"), QStringLiteral("联系电话"));
    limitText(m_phoneEdit, textlimit::Name);
    addField(m_phoneEdit, QStringLiteral("联系电话："));
    m_addressEdit = makeLineEdit(this, QStringLiteral("Edit5"), QStringLiteral("联系地址"));
    limitText(m_addressEdit, textlimit::Remark);
    addField(m_addressEdit, QStringLiteral("联系地址："));
    m_remarkEdit = new QPlainTextEdit(this);
    m_remarkEdit->setObjectName(QStringLiteral("Memo1"));
    m_remarkEdit->setAccessibleName(QStringLiteral("备注信息"));
    // Tab leaves the remarks for the next widget instead of inserting a tab character.
    m_remarkEdit->setTabChangesFocus(true);
    m_remarkEdit->setFixedHeight(80);
    limitText(m_remarkEdit, textlimit::Remark);
    addField(m_remarkEdit, QStringLiteral("备注信息："));

    const OkCancelButtons buttons = makeOkCancel(this, QStringLiteral("保存供货商"), [this] { save(); },
                                                 {.okCaption = QStringLiteral("保存"), .autoDefault = false});
    m_saveButton = buttons.ok;
    m_cancelButton = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons.row());
    setMinimumWidth(380);

    // The remarks take several lines, so Enter stays a new line there.
    enterMovesToNextField(this);
    // The fields are listed by the object names given above, so renaming one means changing it
    // here too.
    InputMethods::applyToFields(this,
                                {QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("Edit3"), QStringLiteral("Edit4"),
                                 QStringLiteral("Edit5"), QStringLiteral("Memo1")},
                                Session::inputMethod());
}

void SupplierDialog::prepareAdd()
{
    m_adding = true;
    for (QLineEdit *e : {m_codeEdit, m_nameEdit, m_contactEdit, m_phoneEdit, m_addressEdit})
        e->clear();
    m_remarkEdit->clear();
    // Undoes the read-only state that an earlier prepareChange() leaves on the code.
    m_codeEdit->setReadOnly(false);
    m_codeEdit->setFocus();
}

void SupplierDialog::prepareChange(const SupplierService::Supplier &s)
{
    m_adding = false;
    m_codeEdit->setText(s.code);
    m_nameEdit->setText(s.name);
    m_contactEdit->setText(s.contact);
    m_phoneEdit->setText(s.phone);
    m_addressEdit->setText(s.address);
    m_remarkEdit->setPlainText(s.remark);
    // change() receives only the values in the fields and no separate old code, so the code has to
    // stay the one that was loaded.
    m_codeEdit->setReadOnly(true);
    m_nameEdit->setFocus();
}

void SupplierDialog::save()
{
    // The values are matched to Supplier's members by position: code, name, contact, phone,
    // address, remark. Two swapped entries would still compile and save texts under the wrong
    // field.
    const SupplierService::Supplier typed{m_codeEdit->text(),  m_nameEdit->text(),    m_contactEdit->text(),
                                          m_phoneEdit->text(), m_addressEdit->text(), m_remarkEdit->toPlainText()};
    SupplierService service(DataModule::database());
    const auto refusal = m_adding ? service.add(typed) : service.change(typed);
    if (!refusal.ok()) {
        using Field = SupplierService::Field;
        // Only the code and the name are tied to an edit here; the other four fields have no
        // entry.
        RefusalBox::show(refusal.refusal(), {{Field::Code, m_codeEdit}, {Field::Name, m_nameEdit}});
        return;
    }
    accept();
}

// Surrounding spaces are dropped, so " G01 " comes back as "G01". The supplier list compares this
// value exactly with its rows to find the saved supplier.
QString SupplierDialog::code() const
{
    return m_codeEdit->text().trimmed();
}

QString SupplierDialog::name() const
{
    return m_nameEdit->text().trimmed();
}

} // namespace bedrent
