/*
 * Builds a bill's texts from its current figures; callers store a caption themselves after
 * changing a discount.
 */
#include "cashier/CheckoutBill.h"

#include <QStringList>

namespace bedrent {

const QString CheckoutBill::SeveralBeds = QStringLiteral("多个编号");

// A bed with three lines appears three times.
QString CheckoutBill::bedList() const
{
    QStringList beds;
    for (const CheckoutLine &l : lines)
        beds << l.bed;
    return beds.join(QStringLiteral("、"));
}

QString CheckoutBill::receivableCaption() const
{
    return bedLabel() + QStringLiteral(" 消费清单  合计：") + receivable().toString();
}

QString CheckoutBill::hungCaption() const
{
    return bed + QStringLiteral("  消费清单  合计：") + consumption.toString();
}

} // namespace bedrent
