/*
 * Takes the unit cost and quantity of one stock document line and hands them to
 * StockDocumentWorkList as typed. The caller first runs prepareCollect() or prepareChange(), which
 * set the mode and what identifies the line: item code and unit for a new one, the row key for an
 * existing one. confirm() reads that state back, keeps the dialog open when the work list refuses,
 * and accepts it otherwise.
 */
#include "stock/windows/StockLineDialog.h"

#include "core/DataModule.h"
#include "stock/StockDocumentWorkList.h"
#include "ui/AmountField.h"
#include "ui/DialogButtons.h"
#include "ui/Forms.h"
#include "ui/RefusalBox.h"
#include "ui/ValueLabel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

StockLineDialog::StockLineDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TcgjhxgspForm"));
    setWindowTitle(QStringLiteral("商品信息"));

    auto *nameCaption = new QLabel(QStringLiteral("商品名称："), this);
    m_nameValue = new ValueLabel(nameCaption, this);
    m_nameValue->setObjectName(QStringLiteral("Label4"));
    m_priceEdit = makeAmountField(this, QStringLiteral("Edit1"), QStringLiteral("单位成本"), StockDocumentWorkList::PriceRule);
    // Whatever the reader takes may be typed, full-width digits and signs included.
    m_quantityEdit = makeAmountField(this, QStringLiteral("Edit2"), QStringLiteral("商品数量"),
                                     StockDocumentWorkList::QuantityRule, AmountField::Kind::Quantity);
    m_priceLabel = new QLabel(QStringLiteral("单位成本："), this);
    m_priceLabel->setBuddy(m_priceEdit);
    m_quantityLabel = new QLabel(QStringLiteral("商品数量："), this);
    m_quantityLabel->setBuddy(m_quantityEdit);
    auto *note = new QLabel(QStringLiteral("注：在此输入单位成本和商品数量"), this);

    // Enter steps through the fields here (enterMovesToNextField() below), so the buttons are not
    // auto-default.
    const OkCancelButtons buttons =
        makeOkCancel(this, QStringLiteral("确定商品信息"), [this] { confirm(); }, {.autoDefault = false});
    m_okButton = buttons.ok;
    m_cancelButton = buttons.cancel;

    auto *fields = new QFormLayout;
    fields->addRow(nameCaption, m_nameValue);
    fields->addRow(m_priceLabel, m_priceEdit);
    fields->addRow(m_quantityLabel, m_quantityEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(note);
    layout->addLayout(buttons.row());
    setMinimumWidth(300);
    enterMovesToNextField(this);
}

// The line has no row yet, so the key is 0 and confirm() works from the code, the unit and the
// name shown in m_nameValue.
void StockLineDialog::prepareCollect(Type type, const QString &code, const QString &name, const QString &unit,
                                     const QString &price, std::optional<Money> storedPrice, const QString &quantity)
{
    m_mode = Mode::Collect;
    m_type = type;
    m_code = code;
    m_unit = unit;
    m_key = 0;
    m_amountChange = Money();
    m_nameValue->setValue(name);
    // A stored price goes in as Money, and confirm() hands storedMoney() on beside the text;
    // without one only the typed text is carried over.
    if (storedPrice)
        m_priceEdit->setStoredMoney(*storedPrice);
    else
        m_priceEdit->setText(price);
    // A blank quantity, spaces included, becomes 1; other text goes in unchanged and is left to
    // the work list to accept or refuse.
    m_quantityEdit->setText(quantity.trimmed().isEmpty() ? QStringLiteral("1") : quantity);
    m_priceEdit->setFocus();
}

void StockLineDialog::prepareChange(Mode mode, Type type, qint64 key, const QString &name, Money price,
                                    Quantity quantity)
{
    m_mode = mode;
    m_type = type;
    m_key = key;
    // Cleared so that a cancelled or refused change does not leave the previous line's difference
    // in amountChange().
    m_amountChange = Money();
    m_nameValue->setValue(name);
    m_priceEdit->setStoredMoney(price);
    m_quantityEdit->setQuantity(quantity);
    m_priceEdit->setFocus();
}

void StockLineDialog::confirm()
{
    // Ties the work list's field names to this dialog's edits, for both kinds of refusal below.
    const auto show = [this](const StockDocumentWorkList::Refusal &refusal) {
        RefusalBox::show(refusal, {{StockDocumentWorkList::Field::Price, m_priceEdit},
                                   {StockDocumentWorkList::Field::Quantity, m_quantityEdit}});
    };
    StockDocumentWorkList work(DataModule::database());
    if (m_mode == Mode::Collect) {
        const auto collected = work.collect(m_type, m_code, m_nameValue->value(), m_unit, m_priceEdit->text(),
                                            m_quantityEdit->text(), m_priceEdit->storedMoney());
        if (!collected) {
            show(collected.refusal());
            return;
        }
    } else {
        const auto changed = work.change(m_type, m_key, m_priceEdit->text(), m_quantityEdit->text(),
                                         m_priceEdit->storedMoney());
        if (!changed) {
            show(changed.refusal());
            return;
        }
        // Set before accept(), so the difference is there when the caller learns that the dialog
        // was accepted.
        m_amountChange = *changed;
    }
    accept();
}

} // namespace bedrent
