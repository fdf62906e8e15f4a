// Typed amounts and quantities: what the desk's reader takes is inside the limit and keeps to the
// field's rule, prints and reads back as itself, agrees with the data layer's reader, and no
// product of two accepted values overflows.
#include "FuzzCommon.h"

#include "core/Money.h"
#include "core/Quantity.h"
#include "core/TypedNumber.h"

#include <QRegularExpression>

using namespace bedrent;

namespace {

QString show(const QString &text, std::int64_t units)
{
    return QStringLiteral("text \"%1\" units %2").arg(text).arg(units);
}

bool keepsRule(std::int64_t units, const TypedRule &rule)
{
    std::int64_t step = 1;
    for (int k = rule.decimals; k < 4; ++k)
        step *= 10;
    return units % step == 0 && (units >= 0 || rule.signAllowed);
}

template <class T>
void checkAccepted(const QString &text, const TypedRule &rule, const T &value)
{
    const std::int64_t u = value.units();
    FUZZ_CHECK(TypedNumber::withinLimit(value), show(text, u));
    FUZZ_CHECK(keepsRule(u, rule), show(text, u));
    // The data layer's reader takes the same text as the same value.
    // (A bare currency sign is an empty box.)
    const QString normal = TypedNumber::normalised(text);
    if (!normal.isEmpty() && normal != u"¥") {
        const auto again = T::parse(normal);
        FUZZ_CHECK(again && again->units() == u, show(text, u));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Input in(data, size);
    const uint8_t flags = in.byte();
    const TypedRule rule{flags % 5, (flags & 8) != 0, (flags & 16) != 0};
    const int zeros = in.below(32);
    const QString text = in.rest();

    const Typed<Money> money = TypedNumber::money(text, rule);
    const Typed<Quantity> quantity = TypedNumber::quantity(text, rule);
    if (money.ok()) {
        checkAccepted(text, rule, money.value);
        const Money m = money.value;
        // Printed exactly and read again, by the desk's reader and by the data layer's.
        const QString exact = m.toExactString();
        const auto back = Money::parse(exact);
        FUZZ_CHECK(back && *back == m, show(exact, m.units()));
        // (It shows two decimals where the field takes fewer.)
        const Typed<Money> typedBack = TypedNumber::money(exact, TypedRule{4, rule.signAllowed, rule.emptyIsZero});
        FUZZ_CHECK(typedBack.ok() && typedBack.value == m, show(exact, m.units()));
        // The shown text is the value to the cent.
        const auto shown = Money::parse(m.toString());
        FUZZ_CHECK(shown && *shown == m.roundedToCents(), show(m.toString(), m.units()));
        const auto yuan = Money::parse(m.toYuanString());
        FUZZ_CHECK(yuan && *yuan == m.roundedToCents(), show(m.toYuanString(), m.units()));
        // Text still reading as the value it was filled with is that value whatever the rule.
        if (const QString n = TypedNumber::normalised(text); !n.isEmpty() && n != u"¥") {
            const Typed<Money> stored = TypedNumber::money(text, TypedRule{0, false, false}, m);
            FUZZ_CHECK(stored.ok() && stored.value == m, show(text, m.units()));
        }
    }
    if (quantity.ok()) {
        checkAccepted(text, rule, quantity.value);
        const Quantity q = quantity.value;
        const auto back = Quantity::parse(q.toString());
        FUZZ_CHECK(back && *back == q, show(q.toString(), q.units()));
        const Typed<Quantity> typedBack = TypedNumber::quantity(q.toString(), rule);
        FUZZ_CHECK(typedBack.ok() && typedBack.value == q, show(q.toString(), q.units()));
    }
    // The two readers differ only in the currency sign.
    const QString normal = TypedNumber::normalised(text);
    if (!normal.startsWith(u'¥') && !normal.startsWith(u'￥')) {
        FUZZ_CHECK(money.problem == quantity.problem, show(text, money.value.units()));
        FUZZ_CHECK(money.value.units() == quantity.value.units(), show(text, money.value.units()));
    }
    // Leading zeros change nothing: "007.5" is "7.5", and no value within the limit is too large.
    {
        QString padded = TypedNumber::normalised(text);
        qsizetype at = 0;
        if (at < padded.size() && (padded[at] == u'¥'))
            ++at;
        if (at < padded.size() && (padded[at] == u'+' || padded[at] == u'-'))
            ++at;
        // (Before digits: "0." is a number, "." is not.)
        static const QRegularExpression digitsFollow(QStringLiteral("^\\.?[0-9]"));
        if (at < padded.size() && padded.mid(at, 2).contains(digitsFollow)) {
            padded.insert(at, QString(zeros, u'0'));
            const Typed<Money> again = TypedNumber::money(padded, rule);
            FUZZ_CHECK(again.problem == money.problem && again.value == money.value, show(padded, again.value.units()));
        }
    }
    // A refusal carries no value.
    if (!money.ok())
        FUZZ_CHECK(money.value.isZero(), show(text, money.value.units()));
    if (money.ok() && quantity.ok()) {
        // Price times quantity of two accepted values is exact; it never wraps nor throws.
        try {
            const Money line = money.value.times(quantity.value);
            FUZZ_CHECK(line == line.roundedToCents(), show(text, line.units()));
            (void)(line + line);
        } catch (const ArithmeticOverflow &) {
            FUZZ_CHECK(false, show(text, money.value.units()));
        }
    }
    return 0;
}
