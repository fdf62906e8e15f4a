#pragma once

#include "core/Money.h"
#include "core/Quantity.h"
#include "stock/StockDocumentKind.h"

#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;

namespace bedrent {

class AmountField;
class ValueLabel;

// "商品信息": the unit cost and quantity of one line of a stock document, either a new line
// collected in the add-goods dialog or a change of a document line. Shared by every stock document.
// Legacy name TcgjhxgspForm (its objectName).
class StockLineDialog : public QDialog
{
    Q_OBJECT
public:
    // Collect appends to `临时新增货单`; the others change a line of `临时货单`, the caller
    // correcting its payable, its receivable or nothing.
    enum class Mode { Collect = 1, ChangePurchase = 2, ChangeReturn = 3, ChangeOnly = 4 };

    explicit StockLineDialog(QWidget *parent = nullptr);

    using Type = StockDocumentKind::Type;

    // A new line of the item for a document of `type`, with the price and quantity typed in the
    // add-goods dialog; `storedPrice` is the item's unit cost while that price still shows it.
    void prepareCollect(Type type, const QString &code, const QString &name, const QString &unit,
                        const QString &price, std::optional<Money> storedPrice, const QString &quantity);
    // A change of the line with row key `key` of a document of `type`.
    void prepareChange(Mode mode, Type type, qint64 key, const QString &name, Money price, Quantity quantity);

    Mode mode() const { return m_mode; }
    // After a confirmed change: the line's new amount less its old one.
    Money amountChange() const { return m_amountChange; }

private:
    void confirm();

    ValueLabel *m_nameValue = nullptr;
    QLabel *m_priceLabel = nullptr;
    AmountField *m_priceEdit = nullptr;
    QLabel *m_quantityLabel = nullptr;
    AmountField *m_quantityEdit = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    Mode m_mode = Mode::Collect;
    Type m_type = Type::Purchase;
    qint64 m_key = 0;
    QString m_code, m_unit;
    Money m_amountChange;
};

} // namespace bedrent
