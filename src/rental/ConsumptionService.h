#pragma once

#include "core/StepHook.h"
#include "core/Money.h"
#include "core/Quantity.h"
#include "core/Refusal.h"
#include "core/RowSet.h"
#include "core/TypedNumber.h"

#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace bedrent {

class Database;

// Goods and services charged to the open bill of one rented bed, and lines taken back: the
// goods to choose from, the bed's lines, the bed's total in 客房入住单 kept equal to the sum of
// its lines, and the work table 新增消费 that the new-consumption ticket prints. A refused
// add or return is returned, never thrown, and writes nothing.
class ConsumptionService
{
public:
    // The input of the windows a refusal is about; None for refusals about no input.
    enum class Field { None, Item, Price, Quantity, ReturnQuantity };
    // Missing or malformed entries are errors; a failed rule is a warning.
    using Refusal = bedrent::Refusal<Field>;

    // How the typed fields are read: the price in cents (a preset price stored with more is kept,
    // see Entry); quantities take four decimals. No sign: returns go through giveBack.
    static constexpr TypedRule PriceRule{2, false, false};
    static constexpr TypedRule QuantityRule{4, false, true};
    static constexpr TypedRule ReturnRule{4, false, true};

    // The write steps of an add or a return, in order, for the step hook.
    enum class Step { Line, NewConsumption, BedTotal };

    // One leaf of the goods tree: the item and the price its caption shows.
    struct GoodsLeaf
    {
        QString code;
        QString name;
        Money price;
        QString caption; // "A01:矿泉水 ￥2.00"
    };
    // One category of the goods tree with its items.
    struct GoodsCategory
    {
        QString name;
        QVector<GoodsLeaf> items;
    };

    // A line as the add-consumption window has it when "消费加单" is pressed; texts as typed.
    struct Entry
    {
        QString bill;
        QString bed;
        QString code;
        QString name;
        QString priceText;
        QString quantityText;
        // The item's preset price while the price field still shows it, kept with all its decimals.
        std::optional<Money> storedPrice = std::nullopt;
    };

    // One row of goods().
    struct GoodsRow
    {
        QString code;
        QString name;
        Money price; // the preset price, with every decimal it is stored with
        Quantity stock;
    };
    // One row of lines().
    struct LineRow
    {
        qint64 key = 0; // 编号
        QString code;
        QString item;   // 消费项目: the item's name, with "(退)" on a return line
        Money price;
        Quantity quantity; // negative on a return line
        Money amount;
    };

    // What the return window is given of the selected line.
    struct ReturnLine
    {
        QString bill;
        QString bed;
        QString code;
        QString name;
        Money price;
        Quantity returnable; // net quantity of the item on this bed's bill
    };
    // Starting a return: the line to return from, none to stop silently, or a refusal to show.
    using ReturnStart = Outcome<std::optional<ReturnLine>, Field>;

    static const QString ReturnSuffix; // "(退)" after the item name of a return line

    explicit ConsumptionService(Database &db) : m_db(db) {}

    // The goods list by `项目编码`: `项目编码`, `项目名称`, `单价` (the preset price), `当前库存`.
    RowSet goods();
    static GoodsRow goodsAt(const RowSet &goods, int row);
    // One node per goods category in stored order, each with the goods of that category.
    QVector<GoodsCategory> goodsTree();
    // The caption of a tree leaf: code, ":", name, " ￥" and the price "0.00".
    static QString leafCaption(const QString &code, const QString &name, Money price);

    // The bill number of the bed's open rental record; none when the bed has no record.
    std::optional<QString> openBill(const QString &bed);
    // The bed's lines on the bill: `编号`, `出租编号`, `项目编码`, `消费项目`, `单价`, `打折比例`,
    // `数量`, `金额`, `消费时间`, `记帐人`, in the order they were booked.
    RowSet lines(const QString &bill, const QString &bed);
    static LineRow lineAt(const RowSet &lines, int row);
    // The bed's total as the rental record holds it.
    Money bedTotal(const QString &bill, const QString &bed);

    // Empties 新增消费 for a new opening of the window.
    void clearNewConsumption();
    // The lines booked since the window opened: `帐单号`, `出租编号`, `消费项目`, `单价`, `数量`,
    // `金额`, `消费时间`, `记帐人`.
    RowSet newConsumption();
    // The same lines for the new-consumption ticket; refused while none was booked.
    Outcome<RowSet, Field> ticketLines();

    // Adds a line at price × quantity to the cent, records it in 新增消费 and brings the bed's
    // total up to date, all at once. An empty quantity is 0.
    Outcome<void, Field> add(const Entry &entry);

    // Checks the line `lineId` of the bed's bill for a return.
    ReturnStart startReturn(const QString &bill, const QString &bed, qint64 lineId);
    // Everything charged for the item on the bed's bill less what was returned.
    Quantity returnable(const QString &bill, const QString &bed, const QString &code);
    // Books a return of `typed` from `line`: a negative line named item + "(退)", in
    // 新增消费 too, and the bed's total brought up to date, all at once.
    Outcome<void, Field> giveBack(const ReturnLine &line, const QString &typed);

    // A quantity printed "0.00", as the return window shows the returnable quantity.
    static QString quantityText(Quantity quantity);

    // Called after each write step inside the transaction; tests throw from it to show that a
    // failure half-way leaves nothing behind.
    void setStepHook(std::function<void(Step)> hook) { m_stepDone.set(std::move(hook)); }

private:
    Outcome<void, Field> checkLine(const QString &bill, const QString &bed, Money price, Quantity quantity,
                                     Money amount, Field field);
    void insertLine(const QString &bill, const QString &bed, const QString &code, const QString &name, Money price,
                    Quantity quantity, Money amount);

    Database &m_db;
    StepHook<Step> m_stepDone;
};

} // namespace bedrent
