#pragma once

#include "core/StepHook.h"
#include "core/Refusal.h"
#include "core/RowSet.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace bedrent {

class Database;

// Puts the rental records and consumption lines of several beds under the bill of one main bed,
// so that the main bill pays for all of them at checkout. The beds are picked from `合并区1`
// (every rented bed) into the merge area `合并区2`.
class MergeBillsService
{
public:
    // The writes of a merge, for each bed moved; a test hook runs after each.
    enum class Step { Lines, Record };

    // A merge done: the main bed's bill and the beds whose rows moved onto it.
    struct Merge
    {
        QString bill;
        QStringList beds;
    };

    static const QString EmptyAreaMessage;     // "合并区域不能为空！"
    static const QString NoMainBedMessage;     // the main bed is not in the merge area
    static const QString NoMainRentalMessage;  // the main bed has no open bill to merge onto
    static const QString StaleBedMessage;      // %1: a bed of the area no longer on the bill it was picked with
    static const QString ConfirmQuestion;      // asked before the merge

    explicit MergeBillsService(Database &db) : m_db(db) {}

    // Empties both work tables and copies every open rental record (帐单号, 出租编号, 出租时间)
    // into `合并区1` in table order.
    void prepare();
    // 帐单号, 出租编号, 出租时间 of `合并区1` and of `合并区2`, in the order the rows arrived.
    RowSet available();
    RowSet area();
    // The bed (`出租编号`) of a row of either list.
    static QString bedAt(const RowSet &rows, int row);

    // Moves a bed from the available list to the end of the merge area, and back.
    void add(const QString &bed);
    void remove(const QString &bed);

    // The bill the merge would put every bed on; refused for an empty merge area, a main bed
    // not in it, a main bed without an open rental record, and a bed of the area that is no
    // longer on the bill it was listed with (checked out, rented anew, merged or split meanwhile).
    Outcome<QString> targetBill(const QString &mainBed);
    // Checks again, then moves the rows of every other bed of the merge area onto the main
    // bed's bill, in one transaction; refused with nothing written.
    Outcome<Merge> merge(const QString &mainBed);

    // Tests: called after each write inside the transaction; a throw undoes everything.
    void setStepHook(std::function<void(Step)> hook) { m_stepDone.set(std::move(hook)); }

private:

    Database &m_db;
    StepHook<Step> m_stepDone;
};

} // namespace bedrent
