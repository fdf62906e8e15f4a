#pragma once

#include "core/Money.h"
#include "core/Refusal.h"
#include "core/TypedNumber.h"
#include "core/RowSet.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace bedrent {

class Database;

// What there is to rent: the rental types, the hospital floors and the beds with their numbers,
// their checks and their writes. Every write is one transaction; the board follows each change.
class RentalSettingsService
{
public:
    // The input a refusal is about, so the dialog can put the focus there.
    enum class Field { None, Code, Name, Number, Type, First, Last, Price };

    // Why an action was refused. Missing or repeated entries are errors, failed preconditions
    // exclamations. An empty text means the desk has been told already (the board was full).
    using Refusal = bedrent::Refusal<Field>;
    // Empty when the action was done.
    // The board has a tab for each type and room for this many.
    static constexpr int MaxTypes = 91;
    static const QString BoardFullMessage;

    enum class MarkPlace { Front, Behind };

    // Beds one batch may create: more is a slip of the finger, not a ward.
    static constexpr int MaxBatch = 1000;
    // Digits a batch bound may have: more are not bed numbers.
    static constexpr int MaxBoundDigits = 9;
    // A bed's price per day as typed: two decimals, never negative, empty is 0.
    static constexpr TypedRule PriceRule{2, false, true};
    // Repeated numbers a refusal names before it only counts the rest.
    static constexpr int NamedRepeats = 10;

    // A row of the lists below, as the windows use it.
    struct TypeRow
    {
        QString code; // 编号
        QString name; // 类别
    };
    struct FloorRow
    {
        QString code; // 编号
        QString name; // 楼层
    };
    struct BedRow
    {
        qint64 key;     // 编号
        QString number; // 出租编号
        QString type;   // 类别
        Money price;    // 单价
    };

    explicit RentalSettingsService(Database &db);

    // 编号, 类别 in stored order: the order of the board's tabs.
    RowSet types();
    static TypeRow typeAt(const RowSet &types, int row);
    QStringList typeNames();
    // 编号, 楼层 in stored order.
    RowSet floors();
    static FloorRow floorAt(const RowSet &floors, int row);
    // 编号, 出租编号, 类别, 状态, 单价, 退租时间 by ascending 出租编号 (as text: A10 before A8).
    RowSet beds();
    static BedRow bedAt(const RowSet &beds, int row);

    // Adds a type and its board tab; refused when code or name is missing or taken, or when the
    // board has no room for another tab (then nothing is written).
    Outcome<void, Field> addType(const QString &code, const QString &name);
    // Refused while a bed of the type is rented ("已租" or "团体").
    Outcome<void, Field> checkTypeDeletable(const QString &code);
    // Deletes the type with every bed of it; the window then rebuilds the board.
    Outcome<void, Field> deleteType(const QString &code);

    Outcome<void, Field> addFloor(const QString &code, const QString &name);
    Outcome<void, Field> renameFloor(const QString &code, const QString &name);
    void deleteFloor(const QString &code);

    // Adds one free bed at the typed price (read by PriceRule); the window then lists its type's tab again.
    Outcome<void, Field> addBed(const QString &number, const QString &type, const QString &price);
    // Refused while the bed (by its key 编号) is rented.
    Outcome<void, Field> checkBedChangeable(qint64 key);
    // The preset price per day; the board shows no prices, so it is left alone.
    Outcome<void, Field> changeBedPrice(qint64 key, const QString &price);
    Outcome<void, Field> checkBedDeletable(qint64 key);
    Outcome<void, Field> deleteBed(qint64 key);

    // The numbers of a run: mark + n or n + mark for n = first..last, n without leading zeros.
    static QStringList batchNumbers(qint64 first, qint64 last, const QString &mark, MarkPlace place);
    // Adds the run of free beds `first`..`last` (digits as typed); the window then lists its type's tab again. A run
    // with any number that exists already is refused before anything is written, naming them.
    Outcome<void, Field> addBatch(const QString &first, const QString &last, const QString &mark, MarkPlace place,
                     const QString &type, const QString &price);

    // The typed price per day, or why it is refused (the limit message when too large).
    static Outcome<void, Field> readPrice(const QString &typed, Money &price);

private:
    Outcome<void, Field> bedInUse(qint64 key, const QString &message);
    bool bedExists(const QString &number);

    Database &m_db;
};

} // namespace bedrent
