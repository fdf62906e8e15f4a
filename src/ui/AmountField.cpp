/*
 * Builds the entry box for amounts and quantities and writes stored values into it as text.
 */
#include "ui/AmountField.h"

namespace bedrent {

AmountField::AmountField(QWidget *parent, TypedRule rule, Kind kind)
    : QLineEdit(parent), m_rule(rule)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // "-9999999.9999" and a little room for blanks and a "￥" around it.
    setMaxLength(kind == Kind::Money ? 20 : 16);
}

// A rule with 4 decimals shows the exact text; with 2 or fewer the normal money text is used.
void AmountField::setMoney(Money value)
{
    setText(m_rule.decimals > 2 ? value.toExactString() : value.toString());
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
