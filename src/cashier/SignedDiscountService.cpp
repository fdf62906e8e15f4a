/*
 * Works out a discount on the amount to collect and decides whether a signer may grant it.
 * figures() turns the typed value into a final amount and a discount that together make up the
 * base, whichever of them was typed. grant() checks the password first, then calls figures() on
 * the same text and applies the limits of the mode. figures() sets no such limits itself, so it
 * can show results that grant() goes on to refuse.
 */
#include "cashier/SignedDiscountService.h"

#include "cashier/DiscountRatio.h"
#include "core/Database.h"
#include "core/OperatorService.h"

namespace bedrent {

const QString SignedDiscountService::NegativeQuestion = QStringLiteral("实际优惠金额是负数，确定优惠吗？");

namespace {
const QString ValueMessage = QStringLiteral("签单优惠必须是数字，例如 20.00！");
} // namespace

QStringList SignedDiscountService::signers()
{
    return OperatorService(m_db).operatorNames();
}

Outcome<SignedDiscountService::Figures, SignedDiscountService::Field>
SignedDiscountService::figures(Mode mode, Money base, const QString &value)
{
    if (mode == Mode::ByRatio) {
        // Any sign here: the live figures show what a ratio out of range would do, "确定" refuses it.
        const auto x = DiscountRatio::typed(value, true, Field::Value);
        if (!x)
            return x.refusal();
        // The discount is what remains of the base, not a second multiplication, so the two
        // figures add up: 50.00 at 0.8 gives 40.00 and 10.00.
        const Money final = base.times(*x);
        return Figures{final, base - final};
    }
    const Typed<Money> x = TypedNumber::money(value, AmountRule);
    // Tested ahead of the general check so that an amount beyond the limit gets its own message,
    // not the one about text that is no number.
    if (x.problem == TypedProblem::TooLarge)
        return errorRefusal(TypedNumber::AmountLimitMessage, Field::Value);
    if (!x.ok())
        return errorRefusal(ValueMessage, Field::Value);
    // With a base of 100.00 and 20 typed, this mode gives 80.00 to collect and 20.00 off; the
    // final-amount mode below gives 20.00 to collect and 80.00 off.
    if (mode == Mode::ByAmount)
        return Figures{base - x.value, x.value};
    return Figures{x.value, base - x.value};
}

Outcome<SignedDiscountService::Granted, SignedDiscountService::Field>
SignedDiscountService::grant(const QString &signer, const QString &password, Mode mode, Money base,
                             const QString &value)
{
    switch (OperatorService(m_db).checkPassword(signer, password)) {
    case OperatorService::LoginResult::NoSuchOperator:
        return exclamationRefusal(QString(), Field::None);
    case OperatorService::LoginResult::WrongPassword:
        return exclamationRefusal(QStringLiteral("签单密码不正确！"), Field::Password);
    case OperatorService::LoginResult::Ok:
        break;
    }
    const auto f = figures(mode, base, value);
    if (!f)
        return f.refusal();
    Granted g{signer, *f, false};
    switch (mode) {
    // A discount equal to the base passes and leaves 0 to collect.
    case Mode::ByAmount:
        // A negative amount raises what is collected, as the desk has always allowed.
        if (f->discount > base)
            return exclamationRefusal(QStringLiteral("签单金额最多不能超过") + base.toString() + QStringLiteral("！"),
                                      Field::Value);
        break;
    case Mode::ByRatio:
        // A negative ratio would collect more than the base and then a negative amount.
        if (auto refusal = DiscountRatio::outOfRange(*DiscountRatio::typed(value, true, Field::Value), Field::Value); !refusal.ok())
            return refusal.refusal();
        break;
    case Mode::FinalAmount:
        if (f->finalAmount.isNegative())
            return exclamationRefusal(QStringLiteral("最终收取金额不能是负数！"), Field::Value);
        // A final amount above the base means a negative discount: 120.00 on 100.00 is granted as
        // -20.00, but the caller has to ask first. An equal amount does not ask.
        g.askFirst = f->finalAmount > base;
        break;
    }
    return g;
}

} // namespace bedrent
