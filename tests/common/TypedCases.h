#pragma once

#include "core/Money.h"
#include "core/TypedNumber.h"

#include <QString>

namespace bedrent::test {

struct TypedCase
{
    const char *typed;
    TypedProblem plain;     // an amount field without a sign, two decimals, empty is 0
    TypedProblem signedOk;  // the same with a sign allowed
    const char *value;      // what is read when accepted ("" when refused both ways)
};

// The texts every money field of the desk is tried with, and how the one reader takes each.
inline const TypedCase TypedCases[] = {
    {"", TypedProblem::None, TypedProblem::None, "0.00"},
    {".", TypedProblem::Malformed, TypedProblem::Malformed, ""},
    {"-", TypedProblem::Malformed, TypedProblem::Malformed, ""},
    {"1e5", TypedProblem::Malformed, TypedProblem::Malformed, ""},
    {"30.005", TypedProblem::TooManyDecimals, TypedProblem::TooManyDecimals, ""},
    {"0.001", TypedProblem::TooManyDecimals, TypedProblem::TooManyDecimals, ""},
    {"99999999999999", TypedProblem::TooLarge, TypedProblem::TooLarge, ""},
    {"99999999999999999999999", TypedProblem::TooLarge, TypedProblem::TooLarge, ""},
    {"10000000", TypedProblem::TooLarge, TypedProblem::TooLarge, ""},
    {"9999999.99", TypedProblem::None, TypedProblem::None, "9999999.99"},
    {"３０", TypedProblem::None, TypedProblem::None, "30.00"},
    {"３０．５", TypedProblem::None, TypedProblem::None, "30.50"},
    {" 30 ", TypedProblem::None, TypedProblem::None, "30.00"},
    {"-0", TypedProblem::SignNotAllowed, TypedProblem::None, "0.00"},
    {"-30", TypedProblem::SignNotAllowed, TypedProblem::None, "-30.00"},
    {"－30", TypedProblem::SignNotAllowed, TypedProblem::None, "-30.00"},
    {"￥8.00", TypedProblem::None, TypedProblem::None, "8.00"},
    {"1,000", TypedProblem::Malformed, TypedProblem::Malformed, ""},
    {"3 0", TypedProblem::Malformed, TypedProblem::Malformed, ""},
    {"abc", TypedProblem::Malformed, TypedProblem::Malformed, ""},
    {"30.", TypedProblem::None, TypedProblem::None, "30.00"},
    {".5", TypedProblem::None, TypedProblem::None, "0.50"},
};

// What the reader makes of one text of the table under `rule`: the table says it for two
// decimals; a four-decimal field also takes its three-decimal texts, and a field without a
// currency sign refuses "￥".
inline Typed<Money> tableReading(const TypedCase &c, const TypedRule &rule, bool currency)
{
    const QString typed = QString::fromUtf8(c.typed);
    if (typed.isEmpty())
        return rule.emptyIsZero ? Typed<Money>{} : Typed<Money>{Money(), TypedProblem::Empty};
    if (!currency && typed.contains(u'￥'))
        return {Money(), TypedProblem::Malformed};
    const TypedProblem problem = rule.signAllowed ? c.signedOk : c.plain;
    if (problem == TypedProblem::TooManyDecimals && rule.decimals >= 4)
        return {*Money::parse(typed), TypedProblem::None};
    if (problem != TypedProblem::None)
        return {Money(), problem};
    return {*Money::parse(QString::fromUtf8(c.value)), TypedProblem::None};
}

} // namespace bedrent::test
