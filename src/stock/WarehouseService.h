#pragma once

#include "core/Refusal.h"
#include "core/RowSet.h"

#include <QString>
#include <optional>

namespace bedrent {

class Database;

// The warehouses (`仓库信息`): their list and the checks of adding, renaming and deleting one.
// Stock rows find their warehouse by name, so names are kept unique like codes.
class WarehouseService
{
public:
    enum class Field { None, Code, Name };
    using Refusal = bedrent::Refusal<Field>;

    static const QString ReservedCode; // "000", the main warehouse "主仓库"

    explicit WarehouseService(Database &db) : m_db(db) {}

    // One listed warehouse.
    struct WarehouseRow
    {
        QString code; // 仓库编号
        QString name; // 仓库名称
    };

    // Every warehouse by `仓库编号`: `仓库编号`, `仓库名称`.
    RowSet warehouses();
    static WarehouseRow warehouseAt(const RowSet &warehouses, int row);

    // Why the warehouse cannot be changed (the main one), nothing when it can.
    Outcome<void, Field> changeRefusal(const QString &code);
    Outcome<void, Field> add(const QString &code, const QString &name);
    // Renames the warehouse with this code; its earlier stock rows keep the old name.
    Outcome<void, Field> change(const QString &code, const QString &name);
    // Why the warehouse cannot be deleted (the main one), nothing when it can.
    Outcome<void, Field> deletionRefusal(const QString &code);
    // Deletes the row unless deletionRefusal() refuses; its stock rows stay.
    Outcome<void, Field> remove(const QString &code);

private:
    Outcome<void, Field> check(const QString &code, const QString &name, bool adding);

    Database &m_db;
};

} // namespace bedrent
