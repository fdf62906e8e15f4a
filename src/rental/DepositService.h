#pragma once

#include "core/Money.h"
#include "core/Refusal.h"
#include "core/TypedNumber.h"
#include "rental/DepositVoucherReport.h"

#include <QString>
#include <optional>

namespace bedrent {

class Database;

// Deposits of open bills: how the deposits of a bill stand against its consumption, and
// top-ups and refunds booked on one bed's rental record (`客房入住单`.`押金总额`).
class DepositService
{
public:
    // The input of the window a refusal is about; None for refusals about no input.
    enum class Field { None, Amount };
    using Refusal = bedrent::Refusal<Field>;

    // The amount typed: two decimals as the figures show them; a sign, as negative refunds.
    static constexpr TypedRule AmountRule{2, true, false};

    // The deposit window's figures for a bed; deposit and consumption are those of the bed's
    // whole bill.
    struct Figures
    {
        QString bed;
        QString bill;
        QString customer;
        Money price;        // the rental's daily price
        Money deposits;     // sum of `押金总额` over the bill's rental records
        Money consumption;  // sum of `消费金额` over the bill's lines
        Money remaining;    // deposits − consumption when the deposits are larger, else 0
        Money missing;      // consumption − deposits otherwise, else 0
    };

    // One booking as it was written.
    struct Booking
    {
        QString bed;
        QString customer;
        Money amount;   // what was booked: positive tops up, negative refunds
        Money deposit;  // the bed's deposit after it
    };

    explicit DepositService(Database &db) : m_db(db) {}

    // The figures of the bed's open rental; none when the bed has no rental record.
    std::optional<Figures> figures(const QString &bed);

    // Books the typed amount on the bed's rental record: the new deposit is the old one plus
    // the amount. Refused, with nothing written, for an amount that is zero or no amount at all,
    // a refund larger than the deposits of the whole bill, a deposit beyond the limit, a bed
    // without a rental record, or one whose record is no longer on `openedBill`, the bill the
    // window was opened for (settled, merged or split at another desk meanwhile).
    Outcome<Booking, Field> book(const QString &bed, const QString &amountText,
                                 const std::optional<QString> &openedBill = std::nullopt);

    // The deposit voucher of a booking of `amount` on the bed, filled from its rental record;
    // none when the bed has no rental record.
    std::optional<DepositVoucherData> voucher(const QString &bed, Money amount);

private:
    Database &m_db;
};

} // namespace bedrent
