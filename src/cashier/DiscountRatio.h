#pragma once

#include "core/Quantity.h"
#include "core/Refusal.h"
#include "core/TypedNumber.h"

#include <QString>
#include <optional>

namespace bedrent {

// A discount ratio as the desk types it ("0.8" is eight tenths of the price, "0" free), read alike
// by the checkout's line discount and the signed discount by ratio, each refusal naming what is
// wrong with the text.
class DiscountRatio
{
public:
    static const QString AboveOneMessage;   // "不是有效的打折比例，如：0.8为\r八折，打折比例不能大于1！"
    static const QString BelowZeroMessage;  // "打折比例不能小于0，0为免费！"
    static const QString NotANumberMessage; // "打折比例必须是数字，例如 0.8！"
    static const QString DecimalsMessage;   // "打折比例最多只能有两位小数！"

    // How a ratio is typed: two decimals, a sign read so that it is told as out of range, and an
    // empty box no ratio unless the caller counts it as 0.
    static constexpr TypedRule Rule{2, true, false};

    // The typed ratio, of any sign (an empty text is 0 when `emptyIsZero`); refused when it is no
    // number of at most two decimals, or one too far from 0 to be read at all.
    template <class Field>
    static Outcome<Quantity, Field> typed(const QString &text, bool emptyIsZero, Field field)
    {
        const Read r = read(text, emptyIsZero);
        if (r.message.isEmpty())
            return r.value;
        return Refusal<Field>{r.icon, r.message, field};
    }

    // Refused when `ratio` is above 1 or below 0.
    template <class Field>
    static Outcome<void, Field> outOfRange(Quantity ratio, Field field)
    {
        const QString message = rangeMessage(ratio);
        if (message.isEmpty())
            return {};
        return exclamationRefusal(message, field);
    }

private:
    struct Read
    {
        Quantity value;
        RefusalIcon icon = RefusalIcon::Error;
        QString message; // empty when read
    };
    static Read read(const QString &text, bool emptyIsZero);
    static QString rangeMessage(Quantity ratio);
};

} // namespace bedrent
