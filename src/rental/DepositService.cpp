#include "rental/DepositService.h"

#include "core/Database.h"
#include "core/Session.h"
#include "core/Transaction.h"

namespace bedrent {

std::optional<DepositService::Figures> DepositService::figures(const QString &bed)
{
    const RowSet rental = m_db.select(QStringLiteral("select * from [客房入住单] where [出租编号]=:fjh"), {{"fjh", bed}});
    if (rental.isEmpty())
        return std::nullopt;
    Figures f;
    f.bed = bed;
    f.bill = rental.text(0, QStringLiteral("帐单号"));
    f.customer = rental.text(0, QStringLiteral("顾客姓名"));
    f.price = rental.money(0, QStringLiteral("单价"));
    f.consumption = values::toMoney(m_db.scalar(
        QStringLiteral("select sum([消费金额]) from [顾客消费] where [帐单号]=:zdh"), {{"zdh", f.bill}}));
    f.deposits = values::toMoney(m_db.scalar(
        QStringLiteral("select sum([押金总额]) from [客房入住单] where [帐单号]=:zdh"), {{"zdh", f.bill}}));
    if (f.deposits > f.consumption)
        f.remaining = f.deposits - f.consumption;
    else
        f.missing = f.consumption - f.deposits;
    return f;
}

Outcome<DepositService::Booking, DepositService::Field> DepositService::book(const QString &bed,
                                                                            const QString &amountText)
{
    const auto amount = TypedNumber::money(amountText, AmountRule);
    if (amount.problem == TypedProblem::TooLarge)
        return errorRefusal(TypedNumber::AmountLimitMessage, Field::Amount);
    if (!amount.ok())
        return errorRefusal(QStringLiteral("补交押金“%1”不是有效的金额！").arg(amountText.trimmed()), Field::Amount);
    if (amount.value.isZero())
        return errorRefusal(QStringLiteral("补交押金不能为零！"), Field::Amount);

    Transaction tx(m_db);
    const RowSet rental = m_db.select(
        QStringLiteral("select [帐单号],[顾客姓名],[押金总额] from [客房入住单] where [出租编号]=:fjh"), {{"fjh", bed}});
    // Told "完成" for a bed without a record, the desk would believe in a deposit kept nowhere.
    if (rental.isEmpty())
        return exclamationRefusal(QStringLiteral("此编号没有出租记录，不能补交押金！"), Field::None);
    const Money billDeposits = values::toMoney(
        m_db.scalar(QStringLiteral("select sum([押金总额]) from [客房入住单] where [帐单号]=:zdh"),
                    {{"zdh", rental.text(0, QStringLiteral("帐单号"))}}));
    // One bed of a group may give back more than it paid, as long as the bill holds it.
    if (amount.value.isNegative() && billDeposits + amount.value < Money())
        return exclamationRefusal(QStringLiteral("退还的押金不能超过此帐单的押金总额%1元！").arg(billDeposits.toString()),
                                  Field::Amount);
    Booking b;
    b.bed = bed;
    b.customer = rental.text(0, QStringLiteral("顾客姓名"));
    b.amount = amount.value;
    b.deposit = (rental.money(0, QStringLiteral("押金总额")) + amount.value).roundedToCents();
    if (!TypedNumber::withinLimit(b.deposit) || !TypedNumber::withinLimit(billDeposits + amount.value))
        return exclamationRefusal(QStringLiteral("押金总额不能超过9999999.99！"), Field::Amount);
    m_db.exec(QStringLiteral("update [客房入住单] set [押金总额]=:yjze where [出租编号]=:fjh"),
              {{"yjze", QVariant::fromValue(b.deposit)}, {"fjh", bed}});
    tx.commit();
    return b;
}

std::optional<DepositVoucherData> DepositService::voucher(const QString &bed, Money amount)
{
    const RowSet rental = m_db.select(QStringLiteral("select * from [客房入住单] where [出租编号]=:fjh"), {{"fjh", bed}});
    if (rental.isEmpty())
        return std::nullopt;
    DepositVoucherData d;
    d.organisation = values::toText(m_db.scalar(QStringLiteral("select [用户名称] from [用户信息]")));
    d.bed = bed;
    d.start = rental.dateTime(0, QStringLiteral("出租时间"));
    d.price = rental.money(0, QStringLiteral("单价"));
    d.customer = rental.text(0, QStringLiteral("顾客姓名"));
    d.phone = rental.text(0, QStringLiteral("联系电话"));
    d.deposit = amount;
    d.floorRoom = rental.text(0, QStringLiteral("病房位置"));
    d.operatorName = Session::currentOperator();
    d.notice = values::toText(m_db.scalar(QStringLiteral("select [提示内容] from [出租提示]")));
    return d;
}

} // namespace bedrent
