#pragma once

#include "core/Money.h"
#include "core/Refusal.h"
#include "core/TypedNumber.h"

#include <QString>
#include <QStringList>

namespace bedrent {

class Database;

// "签单优惠": a discount on the amount to collect, authorised by an operator's own password, by
// amount, by ratio or by typing the final amount. It writes nothing: the cashier window keeps it.
class SignedDiscountService
{
public:
    enum class Mode { ByAmount, ByRatio, FinalAmount };
    enum class Field { None, Password, Value };
    using Refusal = bedrent::Refusal<Field>;

    // The figures beside "签单优惠后实际金额：" and "实际优惠：".
    struct Figures
    {
        Money finalAmount;
        Money discount;
    };
    // A discount that may be handed over; `askFirst` when the desk must confirm a negative one.
    struct Granted
    {
        QString signer;
        Figures figures;
        bool askFirst = false;
    };

    static constexpr TypedRule AmountRule{2, true, true};
    static const QString NegativeQuestion; // "实际优惠金额是负数，确定优惠吗？"

    explicit SignedDiscountService(Database &db) : m_db(db) {}

    // Every operator, for "切换签单员工：".
    QStringList signers();
    // The figures for the typed value (empty counts 0); a value that is no number is refused.
    static Outcome<Figures, Field> figures(Mode mode, Money base, const QString &value);
    // "确定": the signer's password checked as at login, then the rules of the mode. A signer
    // who does not exist is refused with no message.
    Outcome<Granted, Field> grant(const QString &signer, const QString &password, Mode mode, Money base,
                                  const QString &value);

private:
    Database &m_db;
};

} // namespace bedrent
