#pragma once

#include "core/Money.h"
#include "core/Quantity.h"
#include "core/Refusal.h"
#include "core/RowSet.h"
#include "core/TypedNumber.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace bedrent {

class Database;

// The goods categories (`商品类别`) and goods items (`商品信息`): their lists and every check of
// adding, changing and deleting them. A refused write is returned, never thrown, and leaves
// the data file as it was.
class GoodsSettingsService
{
public:
    // The field a refusal is about, so that the dialog can put the focus there.
    enum class Field { None, Code, Name, Unit, UnitCost, PresetPrice, Category, AlarmLevel };
    // Missing or malformed fields are errors; a failed precondition is a warning.
    using Refusal = bedrent::Refusal<Field>;

    // An item as typed in the item dialog; the service trims and reads the texts.
    struct ItemEntry
    {
        QString code;
        QString name;
        QString unit;
        QString unitCost;
        QString presetPrice;
        QString category;
        QString alarmLevel;
        bool purchasable = false;
        // The stored unit cost and preset price while their fields still show them.
        std::optional<Money> storedUnitCost;
        std::optional<Money> storedPresetPrice;
    };

    // One category as listed.
    struct CategoryRow
    {
        QString code; // 类别编号
        QString name; // 商品类别
    };

    // One stored item.
    struct Item
    {
        QString code;
        QString category;
        QString name;
        QString unit;
        Money unitCost;
        Money presetPrice;
        bool purchasable = false;
        Quantity alarmLevel;
        Quantity currentStock;
        Quantity soldTotal;
    };

    static const QString BaseCategory; // "基础类"
    // Unit cost and preset price as typed: required, cents, never negative.
    static constexpr TypedRule MoneyRule{2, false, false};
    // The alarm level as typed: empty is none.
    static constexpr TypedRule AlarmRule{4, false, true};

    explicit GoodsSettingsService(Database &db) : m_db(db) {}

    // Every category in stored order: `类别编号`, `商品类别`.
    RowSet categories();
    static CategoryRow categoryAt(const RowSet &categories, int row);
    // The category names in stored order, for the filter box and the item dialog.
    QStringList categoryNames();
    // The goods list by `项目编码`: `项目编码`, `项目类别`, `项目名称`, `预设单价`, `进货标记`,
    // `当前库存`, `报警库存`.
    RowSet items();
    // An item as the goods list shows it: unit, unit cost and the quantity sold are not listed
    // and stay empty.
    static Item itemAt(const RowSet &items, int row);
    std::optional<Item> item(const QString &code);

    // Adds a category; the code must be new, the name need not be.
    Outcome<void, Field> addCategory(const QString &code, const QString &name);
    // Renames the category with this code; items keep the name they had.
    Outcome<void, Field> changeCategory(const QString &code, const QString &name);
    // Deletes the category row only; its items stay.
    void deleteCategory(const QString &code);

    // Adds an item with no stock and nothing sold.
    Outcome<void, Field> addItem(const ItemEntry &entry);
    // Changes every field of the item with this code except its stock and sold quantity.
    Outcome<void, Field> changeItem(const ItemEntry &entry);
    // Why the item cannot be deleted (a base item), nothing when it can.
    Outcome<void, Field> deletionRefusal(const QString &code);
    // Deletes the item unless deletionRefusal() refuses; stock and document rows stay.
    Outcome<void, Field> deleteItem(const QString &code);

private:
    struct ItemValues
    {
        Money unitCost;
        Money presetPrice;
        Quantity alarmLevel;
    };
    Outcome<void, Field> checkCategory(const QString &code, const QString &name, bool adding);
    Outcome<void, Field> checkItem(const ItemEntry &entry, bool adding, ItemValues &values);
    bool itemExists(const QString &code);

    Database &m_db;
};

} // namespace bedrent
