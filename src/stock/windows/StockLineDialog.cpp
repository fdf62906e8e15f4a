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
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace bedrent {

using Table = StockDocumentWorkList::Table;

StockLineDialog::StockLineDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TcgjhxgspForm"));
    setWindowTitle(QStringLiteral("商品信息"));

    auto *nameCaption = new QLabel(QStringLiteral("商品名称："), this);
    m_nameValue = new ValueLabel(nameCaption, this);
    m_nameValue->setObjectName(QStringLiteral("Label4"));
    m_priceEdit = new AmountField(this, StockDocumentWorkList::PriceRule);
    m_priceEdit->setObjectName(QStringLiteral("Edit1"));
    m_priceEdit->setAccessibleName(QStringLiteral("单位成本"));
    m_quantityEdit = new AmountField(this, StockDocumentWorkList::QuantityRule, AmountField::Kind::Quantity);
    m_quantityEdit->setObjectName(QStringLiteral("Edit2"));
    m_quantityEdit->setAccessibleName(QStringLiteral("商品数量"));
    // Digits, the point and the minus sign only; a malformed number is refused on confirming.
    m_quantityEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.\\-]*")), m_quantityEdit));
    m_priceLabel = new QLabel(QStringLiteral("单位成本："), this);
    m_priceLabel->setBuddy(m_priceEdit);
    m_quantityLabel = new QLabel(QStringLiteral("商品数量："), this);
    m_quantityLabel->setBuddy(m_quantityEdit);
    auto *note = new QLabel(QStringLiteral("注：在此输入单位成本和商品数量"), this);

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

void StockLineDialog::prepareCollect(const QString &code, const QString &name, const QString &unit,
                                     const QString &price, std::optional<Money> storedPrice,
                                     const QString &quantity, bool totalled)
{
    m_mode = Mode::Collect;
    m_totalled = totalled;
    m_code = code;
    m_unit = unit;
    m_key = 0;
    m_amountChange = Money();
    m_nameValue->setValue(name);
    if (storedPrice)
        m_priceEdit->setStoredMoney(*storedPrice);
    else
        m_priceEdit->setText(price);
    m_quantityEdit->setText(quantity.trimmed().isEmpty() ? QStringLiteral("1") : quantity);
    m_priceEdit->setFocus();
}

void StockLineDialog::prepareChange(Mode mode, qint64 key, const QString &name, Money price, Quantity quantity)
{
    m_mode = mode;
    m_totalled = mode != Mode::ChangeOnly;
    m_key = key;
    m_amountChange = Money();
    m_nameValue->setValue(name);
    m_priceEdit->setStoredMoney(price);
    m_quantityEdit->setQuantity(quantity);
    m_priceEdit->setFocus();
}

void StockLineDialog::confirm()
{
    const auto show = [this](const StockDocumentWorkList::Refusal &refusal) {
        RefusalBox::show(refusal, {{StockDocumentWorkList::Field::Price, m_priceEdit},
                                   {StockDocumentWorkList::Field::Quantity, m_quantityEdit}});
    };
    const auto values = StockDocumentWorkList::readLine(m_priceEdit->text(), m_quantityEdit->text(),
                                                        m_priceEdit->storedMoney());
    if (!values) {
        show(values.refusal());
        return;
    }
    StockDocumentWorkList work(DataModule::database());
    const bool collecting = m_mode == Mode::Collect;
    if (m_totalled) {
        if (const auto refusal = work.checkTotal(collecting ? Table::Collected : Table::Document,
                                                 collecting ? std::nullopt : std::optional<qint64>(m_key),
                                                 values->amount); !refusal.ok()) {
            show(refusal.refusal());
            return;
        }
    }
    if (collecting)
        work.addCollected(m_code, m_nameValue->value(), m_unit, *values);
    else
        m_amountChange = values->amount - work.changeLine(m_key, *values);
    accept();
}

} // namespace bedrent
