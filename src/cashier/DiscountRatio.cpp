#include "cashier/DiscountRatio.h"

#include "core/TypedNumber.h"

namespace bedrent {

const QString DiscountRatio::AboveOneMessage = QStringLiteral("不是有效的打折比例，如：0.8为\r八折，打折比例不能大于1！");
const QString DiscountRatio::BelowZeroMessage = QStringLiteral("打折比例不能小于0，0为免费！");
const QString DiscountRatio::NotANumberMessage = QStringLiteral("打折比例必须是数字，例如 0.8！");
const QString DiscountRatio::DecimalsMessage = QStringLiteral("打折比例最多只能有两位小数！");

DiscountRatio::Read DiscountRatio::read(const QString &text, bool emptyIsZero)
{
    const Typed<Quantity> typed = TypedNumber::quantity(text, {Rule.decimals, Rule.signAllowed, emptyIsZero});
    switch (typed.problem) {
    case TypedProblem::None:
        return {typed.value};
    case TypedProblem::TooLarge: {
        // Too far from 0 to be read is still a number: below 0 or above 1, as its sign says.
        const bool negative =
            TypedNumber::quantity(text, {Rule.decimals, false, emptyIsZero}).problem == TypedProblem::SignNotAllowed;
        return {{}, RefusalIcon::Exclamation, negative ? BelowZeroMessage : AboveOneMessage};
    }
    case TypedProblem::TooManyDecimals:
        return {{}, RefusalIcon::Error, DecimalsMessage};
    case TypedProblem::Empty:
    case TypedProblem::Malformed:
    case TypedProblem::SignNotAllowed:
        break;
    }
    return {{}, RefusalIcon::Error, NotANumberMessage};
}

QString DiscountRatio::rangeMessage(Quantity ratio)
{
    if (ratio > Quantity::fromInt(1))
        return AboveOneMessage;
    if (ratio.isNegative())
        return BelowZeroMessage;
    return {};
}

} // namespace bedrent
