#include "nursing/windows/ServiceSaleDialog.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TextLimits.h"
#include "ui/AmountField.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/InputMethods.h"
#include "ui/RefusalBox.h"
#include "ui/ValueLabel.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

namespace {

using Service = NursingSalesService;

QLineEdit *textField(QWidget *parent, const char *objectName, const QString &accessibleName, int maxLength)
{
    QLineEdit *edit = makeLineEdit(parent, QString::fromLatin1(objectName), accessibleName);
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

ServiceSaleDialog::ServiceSaleDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TcrywsForm"));
    setWindowTitle(QStringLiteral("催乳业务"));

    auto *fields = new QFormLayout;
    int n = 0;
    const auto addRow = [&](const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, this);
        label->setObjectName(QStringLiteral("Label%1").arg(++n));
        label->setBuddy(field);
        fields->addRow(label, field);
    };
    auto *kindCaption = new QLabel(QStringLiteral("业务名称："), this);
    kindCaption->setObjectName(QStringLiteral("Label%1").arg(++n));
    kindLabel = new ValueLabel(kindCaption, this);
    kindLabel->setObjectName(QStringLiteral("KindLabel"));
    fields->addRow(kindCaption, kindLabel);

    dateEdit = new QDateEdit(this);
    dateEdit->setObjectName(QStringLiteral("DateTimePicker1"));
    dateEdit->setAccessibleName(QStringLiteral("日期"));
    dateEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dateEdit->setCalendarPopup(true);
    addRow(QStringLiteral("日期："), dateEdit);
    customerEdit = textField(this, "Edit1", QStringLiteral("客户姓名"), textlimit::Name);
    addRow(QStringLiteral("客户姓名："), customerEdit);
    phoneEdit = textField(this, "Edit2", QStringLiteral("联系电话"), textlimit::Name);
    addRow(QStringLiteral("联系电话："), phoneEdit);
    amountEdit = makeAmountField(this, QStringLiteral("Edit5"), QStringLiteral("金额"), Service::AmountRule);
    addRow(QStringLiteral("金额："), amountEdit);
    staffEdit = textField(this, "Edit3", QStringLiteral("服务人员"), textlimit::Name);
    addRow(QStringLiteral("服务人员："), staffEdit);
    noteEdit = textField(this, "Edit4", QStringLiteral("备注信息"), textlimit::Remark);
    addRow(QStringLiteral("备注信息："), noteEdit);

    okButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"), false);
    cancelButton = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"), false);
    connectGuarded(okButton, &QPushButton::clicked, this, QStringLiteral("保存月嫂、催乳业务"), [this] { save(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    enterMovesToNextField(this);
    InputMethods::applyToFields(this, {QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("Edit3"),
                                       QStringLiteral("Edit4")},
                                Session::inputMethod());
}

void ServiceSaleDialog::setKind(const QString &kind)
{
    kindLabel->setValue(kind);
    setWindowTitle(kind == Service::Matron ? QStringLiteral("月嫂业务") : QStringLiteral("催乳业务"));
}

void ServiceSaleDialog::prepareAdd(const QString &kind, const QDate &today)
{
    m_adding = true;
    m_id = 0;
    for (QLineEdit *e : {customerEdit, phoneEdit, staffEdit, noteEdit, static_cast<QLineEdit *>(amountEdit)})
        e->clear();
    dateEdit->setDate(today);
    setKind(kind);
    customerEdit->setFocus();
}

void ServiceSaleDialog::prepareModify(const NursingSalesService::Sale &sale)
{
    m_adding = false;
    m_id = sale.id;
    customerEdit->setText(sale.customer);
    phoneEdit->setText(sale.phone);
    staffEdit->setText(sale.staff);
    noteEdit->setText(sale.note);
    amountEdit->setMoney(sale.total);
    dateEdit->setDate(sale.start);
    setKind(sale.kind);
    customerEdit->setFocus();
}

void ServiceSaleDialog::save()
{
    const Service::ServiceEntry entry{kindLabel->value(), dateEdit->date(),    customerEdit->text(), phoneEdit->text(),
                                      amountEdit->text(), staffEdit->text(), noteEdit->text()};
    Service service(DataModule::database());
    using Field = Service::Field;
    std::optional<Service::Refusal> refusal;
    if (m_adding) {
        const auto added = service.addService(entry);
        if (added)
            m_id = *added;
        else
            refusal = added.refusal();
    } else {
        refusal = service.modifyService(m_id, entry);
    }
    if (refusal) {
        RefusalBox::show(*refusal, {{Field::Customer, customerEdit}, {Field::Amount, amountEdit}});
        return;
    }
    accept();
}

} // namespace bedrent
