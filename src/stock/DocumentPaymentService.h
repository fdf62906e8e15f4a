#pragma once

#include "core/Money.h"
#include "core/Refusal.h"
#include "core/TypedNumber.h"

#include <QString>

namespace bedrent {

class Database;

// Later payments to a supplier and receipts from one, recorded against a saved stock document:
// a payment adds to its `已付帐款`, a receipt to its `已收帐款`. Paying more than is owed is
// allowed; a payment of nothing or less is not.
class DocumentPaymentService
{
public:
    enum class Direction { Payment, Receipt };
    // The input of the payment dialog a refusal is about.
    enum class Field { None, Amount };
    using Refusal = bedrent::Refusal<Field>;

    // Cents, no sign; an empty box reads as 0 and is refused as such.
    static constexpr TypedRule AmountRule{2, false, true};

    // The dialog's texts for a direction: its caption ("应付帐款", "应收账款"), the caption of the
    // outstanding amount ("应付帐款：", "应收帐款：") and of the amount ("本次付款：", "本次收款：").
    static QString windowCaption(Direction direction);
    static QString outstandingCaption(Direction direction);
    static QString amountCaption(Direction direction);

    explicit DocumentPaymentService(Database &db) : m_db(db) {}

    // What document `number` still owes that way (owed minus settled; below zero once overpaid),
    // or why no payment is taken: "本项目无需付款！" / "本项目无需收款！" when the document has no money
    // that way, a silent refusal when there is no such document. Reads only.
    Outcome<Money, Field> outstanding(const QString &number, Direction direction);
    // Adds the typed amount to the document's paid or received amount in one transaction;
    // the new paid or received amount, or the refusal with nothing written.
    Outcome<Money, Field> record(const QString &number, Direction direction, const QString &typedAmount);

private:
    Database &m_db;
};

} // namespace bedrent
