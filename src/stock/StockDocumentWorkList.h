#pragma once

#include "core/Money.h"
#include "core/Quantity.h"
#include "core/Refusal.h"
#include "core/RowSet.h"
#include "core/TypedNumber.h"
#include "stock/StockDocumentKind.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace bedrent {

class Database;

// The work tables of a stock document being entered: `临时货单` (the document's lines) and
// `临时新增货单` (the lines collected in the add-goods dialog), and the line dialog's reading of
// a typed unit price and quantity. Every change is one transaction. A document with money (a
// purchase or a return) keeps its total inside the limit every stored amount keeps; the others
// have no total.
class StockDocumentWorkList
{
public:
    using Type = StockDocumentKind::Type;
    enum class Table { Document, Collected };
    // The input of the line dialog a refusal is about.
    enum class Field { None, Price, Quantity };
    using Refusal = bedrent::Refusal<Field>;

    // A line's price, quantity and its amount (price × quantity to whole cents).
    struct LineValues
    {
        Money price;
        Quantity quantity;
        Money amount;
    };

    // One line of lines() as stored.
    struct Line
    {
        qint64 key = 0; // 行号, the row key the changes take
        QString code;
        QString name;
        QString unit;
        Money price;
        Quantity quantity;
        Money amount;
        QDateTime enteredAt; // 当前时间
    };

    // The unit price: cents, never negative, empty is 0.
    static constexpr TypedRule PriceRule{2, false, true};
    // The quantity: a minus sign takes goods the other way; empty is 1 (see readLine).
    static constexpr TypedRule QuantityRule{4, true, true};
    // The column holding a line's row key in lines(); grids hide it.
    static const QString KeyColumn; // "行号"

    explicit StockDocumentWorkList(Database &db) : m_db(db) {}

    // Reads the typed price and quantity of a line; an empty quantity is 1. `storedPrice`, the
    // item's unit cost or the line's price the field was filled with, is kept with all its decimals.
    static Outcome<LineValues, Field> readLine(const QString &price, const QString &quantity,
                                               std::optional<Money> storedPrice = std::nullopt);

    void clear(Table table);
    // The lines in entry order: `行号`, `项目编码`, `项目名称`, `单位`, `单价`, `数量`, `金额`,
    // `当前时间`.
    RowSet lines(Table table);
    static Line lineAt(const RowSet &lines, int row);
    // The sum of the lines' `金额`.
    Money total(Table table);

    // Appends a collected line entered now.
    void addCollected(const QString &code, const QString &name, const QString &unit, const LineValues &values);
    // Reads the typed line (see readLine) and appends it to the lines collected for a document of
    // `type`; refused, with nothing written, when it is no line or would take the total past the limit.
    Outcome<void, Field> collect(Type type, const QString &code, const QString &name, const QString &unit,
                                 const QString &price, const QString &quantity,
                                 std::optional<Money> storedPrice = std::nullopt);
    // Appends every collected line, in order and unchanged, to the document's lines; returns
    // their total.
    Money copyCollectedToDocument();
    // Rewrites a document line's price, quantity and amount (its time stays); returns the
    // amount it had.
    Money changeLine(qint64 key, const LineValues &values);
    // Reads the typed line and rewrites document line `key` of a document of `type` with it; the
    // new amount less the old one, or the refusal with nothing written.
    Outcome<Money, Field> change(Type type, qint64 key, const QString &price, const QString &quantity,
                                 std::optional<Money> storedPrice = std::nullopt);
    // Refuses taking line `key` out of `table` when the lines left would take the total of a
    // document of `type` past the limit (a negative line kept it inside).
    Outcome<void, Field> checkRemoval(Type type, Table table, qint64 key);
    // Deletes one line; returns the amount it had.
    Money removeLine(Table table, qint64 key);
    // Replaces the document's lines by the saved lines of document `number`, by `项目编码`, each
    // with the time it was entered, to show that document again.
    void loadSaved(const QString &number);

private:
    // Refuses a line that would take the total of a document of `type` past the limit: line
    // `key` of `table` (none: a new collected line) at `amount`, with the document's lines and,
    // while collecting, the lines collected for it.
    Outcome<void, Field> checkTotal(Type type, Table table, std::optional<qint64> key, Money amount);
    static QString name(Table table);
    Database &m_db;
};

} // namespace bedrent
