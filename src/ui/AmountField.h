#pragma once

#include "core/TypedNumber.h"

#include <QLineEdit>

namespace bedrent {

// The one entry box of amounts and quantities: right-aligned, as long as the limit's text, and
// read through the one typed-number reader. The window names the rule; the service decides what a
// refusal says.
class AmountField : public QLineEdit
{
    Q_OBJECT
public:
    enum class Kind { Money, Quantity };

    explicit AmountField(QWidget *parent = nullptr, TypedRule rule = {}, Kind kind = Kind::Money);

    const TypedRule &rule() const { return m_rule; }
    // The typed amount; text still showing what setStoredMoney() showed reads as that value.
    Typed<Money> money() const { return TypedNumber::money(text(), m_rule, storedMoney()); }
    Typed<Quantity> quantity() const { return TypedNumber::quantity(text(), m_rule); }

    // Shows a stored value: "0.00" for money (more decimals only where the rule keeps them), the
    // shortest exact text for quantities.
    void setMoney(Money value);
    void setQuantity(Quantity value);
    // Shows a value from the data file with every decimal it has, even more than may be typed, so
    // that it is seen as stored and, left as shown, kept as stored.
    void setStoredMoney(Money value);
    // The value setStoredMoney() showed, while the text still shows it; none once it was changed.
    std::optional<Money> storedMoney() const;

private:
    TypedRule m_rule;
    std::optional<Money> m_stored;
    QString m_storedText;
};

// An amount field named like its control ("Edit7"), heard by `accessibleName`.
AmountField *makeAmountField(QWidget *parent, const QString &objectName, const QString &accessibleName,
                             TypedRule rule, AmountField::Kind kind = AmountField::Kind::Money);

} // namespace bedrent
