/*
 * Edits the three commission rates, each in a row of caption, amount box and unit. prepare() fills
 * the boxes with the stored rates and belongs before each showing. save() sends the typed texts
 * and the current operator to the commission service, and the dialog closes only when they were
 * stored.
 */
#include "nursing/windows/CommissionSettingsDialog.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "nursing/CommissionService.h"
#include "ui/AmountField.h"
#include "ui/DialogButtons.h"
#include "ui/Forms.h"
#include "ui/MessageService.h"
#include "ui/RefusalBox.h"
#include "ui/ValueLabel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

CommissionSettingsDialog::CommissionSettingsDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TtcszForm"));
    setWindowTitle(QStringLiteral("提成设置"));

    auto *fields = new QGridLayout;
    // Object names count through both labels of a row: row 0 gets Label1 and Label2, row 2 gets
    // Label5 and Label6.
    const auto addRow = [&](int row, const QString &caption, const char *objectName, const QString &unit) {
        auto *label = new QLabel(caption, this);
        label->setObjectName(QStringLiteral("Label%1").arg(row * 2 + 1));
        AmountField *edit = makeAmountField(this, QString::fromLatin1(objectName), ValueLabel::captionWords(caption),
                                            CommissionService::RateRule);
        label->setBuddy(edit);
        auto *unitLabel = new QLabel(unit, this);
        unitLabel->setObjectName(QStringLiteral("Label%1").arg(row * 2 + 2));
        fields->addWidget(label, row, 0);
        fields->addWidget(edit, row, 1);
        fields->addWidget(unitLabel, row, 2);
        return edit;
    };
    attendantEdit = addRow(0, QStringLiteral("护工提成："), "Edit1", QStringLiteral("/天"));
    matronEdit = addRow(1, QStringLiteral("月嫂提成："), "Edit2", QStringLiteral("/次"));
    lactationEdit = addRow(2, QStringLiteral("催乳提成："), "Edit3", QStringLiteral("/次"));

    // Without auto-default buttons, Enter in a box does not press one, which leaves the key free
    // to move to the next field.
    const OkCancelButtons buttons =
        makeOkCancel(this, QStringLiteral("保存提成设置"), [this] { save(); }, {.autoDefault = false});
    okButton = buttons.ok;
    cancelButton = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons.row());

    enterMovesToNextField(this);
}

void CommissionSettingsDialog::prepare()
{
    // Read anew each time, so figures typed and then cancelled do not come back.
    const CommissionService::Rates rates = CommissionService(DataModule::database()).rates();
    attendantEdit->setMoney(rates.attendant);
    matronEdit->setMoney(rates.matron);
    lactationEdit->setMoney(rates.lactation);
    attendantEdit->setFocus();
}

void CommissionSettingsDialog::save()
{
    // The texts go in as typed; reading and refusing them is left to the service.
    const auto saved = CommissionService(DataModule::database())
                           .save(Session::currentOperator(), attendantEdit->text(), matronEdit->text(), lactationEdit->text());
    if (!saved) {
        using Field = CommissionService::Field;
        // Ties each refused input to its box. Returning without accept() keeps what was typed.
        RefusalBox::show(saved.refusal(), {{Field::Attendant, attendantEdit},
                                           {Field::Matron, matronEdit},
                                           {Field::Lactation, lactationEdit}});
        return;
    }
    MessageService::exclamation(QStringLiteral("提成设置保存成功！"));
    accept();
}

} // namespace bedrent
