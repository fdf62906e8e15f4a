#pragma once

#include "core/Money.h"
#include "core/Quantity.h"
#include "core/Refusal.h"

#include <QString>
#include <optional>

namespace bedrent {

// What a typed amount or quantity field accepts.
struct TypedRule
{
    int decimals = 2;          // at most this many decimals (four where a column keeps more)
    bool signAllowed = false;  // "-" only where a negative value means something
    bool emptyIsZero = true;   // an empty box counts as 0, as an empty currency box does
};

// Why typed text is not a number the field takes.
enum class TypedProblem { None, Empty, Malformed, TooManyDecimals, SignNotAllowed, TooLarge };

// The result of reading one typed field: the value, or why it was refused.
template <class T>
struct Typed
{
    T value{};
    TypedProblem problem = TypedProblem::None;
    bool ok() const { return problem == TypedProblem::None; }
};

// The one reader of amounts and quantities typed at the desk. Full-width digits and signs read
// as their ASCII forms and blanks around the text are ignored; exponents, separators and blanks
// inside are refused. No value may exceed the one limit, so that no product of two typed values
// and no sum of a bill's lines can overflow.
class TypedNumber
{
public:
    // 9 999 999.99: the largest amount or quantity any field takes.
    static constexpr std::int64_t LimitUnits = 99'999'999'900;
    static const QString AmountLimitMessage;   // "金额不能超过9999999.99！"
    static const QString QuantityLimitMessage; // "数量不能超过9999999.99！"

    static Typed<Money> money(const QString &text, const TypedRule &rule = {});
    // As above, except that text still reading as `stored`, the value from the data file the field
    // was filled with, is that value whatever its decimals: only what the desk types keeps to the
    // rule, and a value stored with more decimals is not refused for them.
    static Typed<Money> money(const QString &text, const TypedRule &rule, std::optional<Money> stored);
    static Typed<Quantity> quantity(const QString &text, const TypedRule &rule = {4, false, true});
    // Typed text as the reader takes it: full-width digits, point and signs in their ASCII forms,
    // the blanks around it dropped (for numbers read as digits, such as bed numbers).
    static QString normalised(const QString &text);

    // True when a stored or computed value is inside the limit.
    static bool withinLimit(Money m) { return m.units() <= LimitUnits && m.units() >= -LimitUnits; }
    static bool withinLimit(Quantity q) { return q.units() <= LimitUnits && q.units() >= -LimitUnits; }
};

// Reads a typed amount for a field: beyond the limit the limit message, any other problem the
// field's own message (an error), otherwise the value; `stored` as TypedNumber::money takes it.
template <class Field>
Outcome<Money, Field> typedAmount(const QString &text, const TypedRule &rule, const QString &fieldMessage, Field field,
                                  std::optional<Money> stored = std::nullopt)
{
    const Typed<Money> typed = TypedNumber::money(text, rule, stored);
    if (typed.problem == TypedProblem::TooLarge)
        return errorRefusal(TypedNumber::AmountLimitMessage, field);
    if (!typed.ok())
        return errorRefusal(fieldMessage, field);
    return typed.value;
}

} // namespace bedrent
