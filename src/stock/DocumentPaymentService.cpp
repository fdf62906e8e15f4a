/*
 * Works out what is still open on a stock document and books further payments or receipts against
 * it. The direction picks the pair of columns, the wording and the sign in the ledger, so one path
 * serves both. record() starts from outstanding(), checks the typed amount, then writes the
 * document's new total and a ledger entry in the same transaction.
 */
#include "stock/DocumentPaymentService.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/MoneyLedger.h"
#include "core/RowSet.h"
#include "core/Transaction.h"

namespace bedrent {

namespace {

using Direction = DocumentPaymentService::Direction;
using Field = DocumentPaymentService::Field;

bool paying(Direction d)
{
    return d == Direction::Payment;
}

// The owed and the settled column of a direction.
QString owedColumn(Direction d)
{
    return paying(d) ? QStringLiteral("应付帐款") : QStringLiteral("应收帐款");
}

// Column names cannot be bound as SQL parameters, so they are put into the statement text; they
// come from these two functions alone, while the document number is always bound.
QString settledColumn(Direction d)
{
    return paying(d) ? QStringLiteral("已付帐款") : QStringLiteral("已收帐款");
}

} // namespace

QString DocumentPaymentService::windowCaption(Direction d)
{
    // The receipt's caption has always been written with "账", unlike its column.
    return paying(d) ? QStringLiteral("应付帐款") : QStringLiteral("应收账款");
}

QString DocumentPaymentService::outstandingCaption(Direction d)
{
    return owedColumn(d) + QStringLiteral("：");
}

QString DocumentPaymentService::amountCaption(Direction d)
{
    return paying(d) ? QStringLiteral("本次付款：") : QStringLiteral("本次收款：");
}

Outcome<Money, Field> DocumentPaymentService::outstanding(const QString &number, Direction d)
{
    const RowSet h = m_db.select(QStringLiteral("select [%1],[%2] from [单据汇总] where [单号]=:dh")
                                     .arg(owedColumn(d), settledColumn(d)),
                                 {{"dh", number}});
    if (h.isEmpty())
        return exclamationRefusal(QString(), Field::None);
    const Money owed = h.money(0, owedColumn(d));
    const Money settled = h.money(0, settledColumn(d));
    // Both must be zero for a refusal. A document owing 100 with 100 settled passes and gives 0,
    // and one with 120 settled gives -20.
    if (owed.isZero() && settled.isZero())
        return exclamationRefusal(paying(d) ? QStringLiteral("本项目无需付款！") : QStringLiteral("本项目无需收款！"),
                                  Field::None);
    return owed - settled;
}

Outcome<Money, Field> DocumentPaymentService::record(const QString &number, Direction d, const QString &typed)
{
    Transaction tx(m_db);
    const Outcome<Money, Field> due = outstanding(number, d);
    if (!due)
        return due.refusal();
    // Drops the colon, so "本次付款：" becomes "本次付款" and can open a sentence.
    const QString words = amountCaption(d).chopped(1);
    // A payment of nothing records nothing, and a negative one would undo a payment made.
    const QString notPositive = words + QStringLiteral("必须大于零！");
    // Tested ahead of typedAmount() so that a negative entry is told it must be above zero, not
    // that it is no valid amount.
    if (TypedNumber::money(typed, AmountRule).problem == TypedProblem::SignNotAllowed)
        return errorRefusal(notPositive, Field::Amount);
    const Outcome<Money, Field> amount = typedAmount(
        typed, AmountRule, words + QStringLiteral("“") + typed.trimmed() + QStringLiteral("”不是有效的金额！"), Field::Amount);
    if (!amount)
        return amount.refusal();
    if (amount->units() <= 0)
        return errorRefusal(notPositive, Field::Amount);
    const Money settled = values::toMoney(
        m_db.scalar(QStringLiteral("select [%1] from [单据汇总] where [单号]=:dh").arg(settledColumn(d)), {{"dh", number}}));
    const Money now = settled + *amount;
    // Every stored amount stays inside the limit, so that no sum of them can overflow.
    if (!TypedNumber::withinLimit(now))
        return errorRefusal(TypedNumber::AmountLimitMessage, Field::Amount);
    // Writes the full total, not an increment: 30.00 settled and 20.00 typed store 50.00. That
    // relies on the old total having been read inside this transaction.
    m_db.exec(QStringLiteral("update [单据汇总] set [%1]=:je where [单号]=:dh").arg(settledColumn(d)),
              {{"je", QVariant::fromValue(now)}, {"dh", number}});
    // Money paid out is entered as negative and money received as positive, so a payment of 20.00
    // goes in as -20.00. Entering it before the commit keeps ledger and document in step.
    MoneyLedger(m_db).record({.kind = paying(d) ? LedgerKind::StockPayment : LedgerKind::StockReceipt,
                              .amount = paying(d) ? -*amount : *amount,
                              .document = number},
                             Clock::now());
    tx.commit();
    return now;
}

} // namespace bedrent
