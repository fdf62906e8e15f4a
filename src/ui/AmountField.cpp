/*
 * A line edit for amounts that remembers a stored value beside the text showing it, so that
 * money() can return that value exactly while the text is unchanged.
 */
#include "ui/AmountField.h"

#include "ui/TextLimit.h"

namespace bedrent {

AmountField::AmountField(QWidget *parent, TypedRule rule, Kind kind)
    : QLineEdit(parent), m_rule(rule)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // "-9999999.9999" and a little room for blanks and a "￥" around it.
    limitText(this, kind == Kind::Money ? 20 : 16);
}

void AmountField::setMoney(Money value)
{
    // Without this, a new text equal to the remembered one would bring the old stored value back.
    m_stored.reset();
    setText(m_rule.decimals > 2 ? value.toExactString() : value.toString());
}

void AmountField::setStoredMoney(Money value)
{
    setText(value.toExactString());
    m_stored = value;
    // Read back from the field, so that later comparisons use what it really holds.
    m_storedText = text();
}

std::optional<Money> AmountField::storedMoney() const
{
    // Only the text counts: "1.2345" cut to "1.23" gives none, typed back in full it gives the
    // stored value again.
    if (m_stored && text() == m_storedText)
        return m_stored;
    return std::nullopt;
}

void AmountField::setQuantity(Quantity value)
{
    setText(value.toString());
}

AmountField *makeAmountField(QWidget *parent, const QString &objectName, const QString &accessibleName,
                             TypedRule rule, AmountField::Kind kind)
{
    auto *field = new AmountField(parent, rule, kind);
    field->setObjectName(objectName);
    field->setAccessibleName(accessibleName);
    return field;
}

} // namespace bedrent
