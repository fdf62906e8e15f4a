#pragma once

#include "core/StepHook.h"
#include "core/Refusal.h"
#include "core/RowSet.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace bedrent {

class Database;

// Takes beds out of group bills and puts them together on one new bill, which is then settled on
// its own. The beds are picked from the tree of group bills into the split area `拆分区`.
class SplitBillService
{
public:
    // The writes of a split: the new number once, then for each bed; a test hook runs after each.
    enum class Step { BillNumber, Record, Lines };

    // A group bill of the tree and its beds in bed-number order.
    struct GroupBill
    {
        QString bill;
        QStringList beds;
    };
    // A split done: the new bill and the beds moved onto it, in split-area order.
    struct Split
    {
        QString bill;
        QStringList beds;
    };

    static const QString AlreadyListedMessage; // "选择的编号已存在拆分区列表中！"
    static const QString EmptyAreaMessage;     // "请选择拆分编号！"
    static const QString NoRentalMessage;      // %1: a bed of the area no longer rented
    static const QString StaleBedMessage;      // %1: a bed of the area no longer on the bill the tree showed it on
    static const QString ConfirmQuestion;      // asked before the split

    explicit SplitBillService(Database &db) : m_db(db) {}

    // Every bill with the group flag, in the order its first record was written.
    QVector<GroupBill> groupBills();
    // The tree's caption of the n-th group bill (1-based): "团体" + n.
    static QString groupCaption(int n);

    // Empties the split area.
    void prepare();
    // 出租编号 of the split area in the order the beds were added.
    RowSet area();
    // The bed (`出租编号`) of a row of the area.
    static QString bedAt(const RowSet &area, int row);
    // Appends a bed; refused when it is listed already.
    Outcome<void> add(const QString &bed);
    void remove(const QString &bed);

    // Refused for an empty split area; the window asks its question only after this passes.
    Outcome<void> check();
    // Issues today's KD number and moves every listed bed's rental record and lines onto it, in
    // one transaction. Refused, with nothing written and no number used, for an empty area, a
    // listed bed that no longer has an open rental, or one no longer on the bill `shown` (the
    // tree the beds were picked from) has it under: the next customer's, or merged meanwhile.
    Outcome<Split> split(const std::optional<QVector<GroupBill>> &shown = std::nullopt);

    // Tests: called after each write inside the transaction; a throw undoes everything.
    void setStepHook(std::function<void(Step)> hook) { m_stepDone.set(std::move(hook)); }

private:

    Database &m_db;
    StepHook<Step> m_stepDone;
};

} // namespace bedrent
