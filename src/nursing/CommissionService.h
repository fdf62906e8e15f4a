#pragma once

#include "core/Money.h"
#include "core/Refusal.h"
#include "core/TypedNumber.h"

#include <QString>
#include <optional>

namespace bedrent {

class Database;

// The staff commissions of the three services (`提成设置`, one row): amounts of money, per day
// of a nursing attendant and per service of a maternity matron or a lactation service.
class CommissionService
{
public:
    // The input of the settings window a refusal is about.
    enum class Field { None, Attendant, Matron, Lactation };
    using Refusal = bedrent::Refusal<Field>;

    // The rates typed: amounts of two decimals, never negative; an empty box is 0.
    static constexpr TypedRule RateRule{2, false, true};

    struct Rates
    {
        Money attendant; // `护工提成`, per day
        Money matron;    // `月嫂提成`, per service
        Money lactation; // `催乳提成`, per service
    };

    explicit CommissionService(Database &db) : m_db(db) {}

    // The stored rates; all 0 when the row is missing.
    Rates rates();
    // The rate of one kind of service ("护工", "月嫂" or "催乳"); 0 for any other name.
    Money rateFor(const QString &kind);

    // Why `operatorName` may not change the rates (anyone but the super user), nothing when he may.
    static Outcome<void, Field> settingsRefusal(const QString &operatorName);
    // Stores the three typed rates for `operatorName`, in one transaction; the refusal when he
    // may not, or a rate is no amount.
    Outcome<Rates, Field> save(const QString &operatorName, const QString &attendant, const QString &matron,
                               const QString &lactation);

private:
    Database &m_db;
};

} // namespace bedrent
