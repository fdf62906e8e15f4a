#pragma once

#include "core/StepHook.h"
#include "core/Money.h"
#include "core/Refusal.h"
#include "core/TypedNumber.h"

#include <QString>
#include <functional>
#include <optional>

namespace bedrent {

class Database;

// A customer moving from a rented bed to a free one at a new daily price: the rental record and
// the bill's lines on the old bed go to the new bed, which takes the old bed's status.
class BedChangeService
{
public:
    // The input a refusal is about, so the window can put the focus there.
    enum class Field { None, NewBed, Price };

    // Why the move was refused; nothing was written.
    using Refusal = bedrent::Refusal<Field>;
    // The writes in their order; a test hook runs after each.
    enum class Step { RentPrice, Lines, RentalRecord, NewBedStatus, OldBedStatus };
    // How the new price is typed: two decimals, no sign, empty is 0 (and 0 is refused).
    static constexpr TypedRule PriceRule{2, false, true};

    // What a move did, for the board: the beds and their statuses now.
    struct Move
    {
        Outcome<void, Field> checked;
        QString newBed;
        QString newStatus; // the old bed's former status, "已租" or "团体"
        QString bill;
    };

    explicit BedChangeService(Database &db) : m_db(db) {}

    // True when `bed` has an open rental record to move.
    bool hasRental(const QString &bed);
    // The bill of the bed's open rental record; none when it has no record.
    std::optional<QString> rentalBill(const QString &bed);

    // Moves the rental of `oldBed` to `newBed` at the typed `newPrice`, in one transaction.
    // Refused for an empty new bed, a price that is not an amount or is 0, a number no bed has,
    // a bed not "空闲", an old bed that has no open rental any more, and one whose rental is no
    // longer on `openedBill`, the bill the window was opened for (the next customer's, or the
    // bill merged or split at another desk meanwhile).
    Move change(const QString &oldBed, const QString &newBed, const QString &newPrice,
                const std::optional<QString> &openedBill = std::nullopt);

    // Tests: called after each write step inside the transaction; a throw undoes everything.
    void setStepHook(std::function<void(Step)> hook) { m_stepDone.set(std::move(hook)); }

private:

    Database &m_db;
    StepHook<Step> m_stepDone;
};

} // namespace bedrent
