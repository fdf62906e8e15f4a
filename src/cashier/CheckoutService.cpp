/*
 * Takes a bill from opening to settlement. open() and openHung() read it into a CheckoutBill and
 * copy its lines to the work table, and discountLine() changes both. settle() and settleCombined()
 * check the typed payment, turn it into a Values and pass that to write(), which runs
 * writeNormal() or writeHung() in one transaction with the ledger rows. The bill in memory can be
 * out of date by then, so each of these checks the database before it writes. receipt() reads the
 * rental rows, so it has to run before a settlement deletes them.
 */
#include "cashier/CheckoutService.h"

#include "cashier/DiscountRatio.h"
#include "core/BedStatus.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "core/MoneyLedger.h"
#include "core/Numbering.h"
#include "core/OperatorService.h"
#include "core/Session.h"
#include "core/Transaction.h"

#include <QHash>
#include <algorithm>

namespace bedrent {

// Stored as the card number by settle(); settleCombined() stores the typed number instead, which
// may be empty.
const QString CheckoutService::NoCardNumber = QStringLiteral("*");
const QString CheckoutService::MainWarehouse = QStringLiteral("主仓库");
const QString CheckoutService::CombinedNotNeeded = QStringLiteral("押金已足够支付消费金额，不用采取联合结帐！");

namespace {

using Special = CheckoutBill::Special;

// When a settlement is dated. A shift counts what was settled strictly after its handover, so one
// settled in the handover's own second, or at a desk whose clock is behind the one that handed
// over, is dated just after the handover: otherwise no shift would ever count its money. Read
// under the writer lock, so no handover comes between.
QDateTime settlementTime(Database &db)
{
    const QDateTime now = Clock::now();
    const RowSet last = db.select(QStringLiteral("select [交班时间] from [交班信息] order by [交班时间] desc limit 1"));
    const QDateTime handedOver = last.isEmpty() ? QDateTime() : last.dateTime(0, QStringLiteral("交班时间"));
    // With a handover at 18:00:00, a clock showing 17:59:58 or 18:00:00 gives 18:00:01, while
    // 18:00:05 is kept. Without a handover on record the clock's time stands.
    return handedOver.isValid() && handedOver >= now ? handedOver.addSecs(1) : now;
}

const QString Settled = QStringLiteral("已结帐");
const QString Hung = QStringLiteral("挂帐");
const QString Cash = QStringLiteral("现金");
const QString PaysMessage = QStringLiteral("顾客支付必须是金额，例如 100.00！");
const QString CashMessage = QStringLiteral("现金支付必须是金额，例如 60.00！");
const QString CardMessage = QStringLiteral("信用卡支付必须是金额，例如 40.00！");
const QString GoneMessage = QStringLiteral("此帐单已结帐或已不存在，不能结帐！");
const QString ChangedMessage = QStringLiteral("此帐单的消费或押金已有变动，请重新打开结帐窗口！");

// Quantity taken to two decimals, halves to the even neighbour.
Quantity toHundredths(Quantity q)
{
    // Dividing and multiplying by 100 clears the last two digits of the unit count: 8550 units
    // become 8600, and 8450 become 8400.
    return Quantity::fromUnits(checked::mul(divideHalfEven(q.units(), 100), 100));
}

// quantity × price × ratio to whole cents, halves to even, rounded once.
Money lineAmount(Quantity quantity, Money price, Quantity ratio)
{
    // The product carries the scales of all three factors, which can outgrow 64 bits. Dividing
    // once at the end matters: 3 × 10.05 × 0.85 is 25.6275 and gives 25.63, whereas rounding the
    // discounted price to 8.54 first would give 25.62.
    const __int128 product = __int128(quantity.units()) * price.units() * ratio.units();
    const __int128 perCent = __int128(Quantity::Scale) * Quantity::Scale * (Money::Scale / 100);
    return Money::fromCents(divideHalfEven(product, perCent));
}

// These texts are stored in 结帐状态. The one for Hang is also what openHung() and writeHung() search
// for, so changing it would leave bills already hung out of reach.
QString statusOf(Special special)
{
    switch (special) {
    case Special::Hang: return Hung;
    case Special::Free: return QStringLiteral("免费");
    case Special::Cancel: return QStringLiteral("退单");
    case Special::None: break;
    }
    return Settled;
}

QString orStar(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral("*") : t;
}

// A line as an open or a settled row holds it; the two tables name the row, the amount and the
// booking time differently. The ratio is each caller's.
CheckoutLine readLine(const RowSet &rs, int r, const QString &sourceColumn, const QString &amountColumn,
                      const QString &atColumn)
{
    CheckoutLine l;
    l.source = rs.integer(r, sourceColumn);
    l.bed = rs.text(r, QStringLiteral("出租编号"));
    l.code = rs.text(r, QStringLiteral("项目编码"));
    l.item = rs.text(r, QStringLiteral("消费项目"));
    // Price and amount are rounded on every read, so writeNormal() compares values that went
    // through the same rounding when the bill was opened.
    l.unitPrice = rs.money(r, QStringLiteral("项目单价")).roundedToCents();
    l.quantity = rs.quantity(r, QStringLiteral("消费数量"));
    l.amount = rs.money(r, amountColumn).roundedToCents();
    l.at = rs.dateTime(r, atColumn);
    l.bookedBy = rs.text(r, QStringLiteral("记帐人"));
    return l;
}

// The columns every copy of a line binds alike: the work table and the settled lines.
Params lineParams(const CheckoutLine &l, std::initializer_list<Param> more)
{
    // The keys are the placeholders of the statements that use them. What differs between the
    // tables, such as row number and times, comes from the caller in `more`.
    Params p{{"fh", l.bed},
             {"xmbm", l.code},
             {"xmmc", l.item},
             {"dj", QVariant::fromValue(l.unitPrice)},
             {"zk", QVariant::fromValue(l.ratio)},
             {"sl", QVariant::fromValue(l.quantity)},
             {"je", QVariant::fromValue(l.amount)},
             {"jzr", l.bookedBy}};
    p.insert(p.end(), more);
    return p;
}

template <class Field>
Outcome<Money, Field> readAmount(const QString &text, const TypedRule &rule, const QString &message, Field field)
{
    const Typed<Money> typed = TypedNumber::money(text, rule);
    // An amount that is too large gets the common limit message; other faulty input gets the
    // caller's message. Both refusals carry the field, so the caller knows which entry to correct.
    if (typed.problem == TypedProblem::TooLarge)
        return errorRefusal(TypedNumber::AmountLimitMessage, field);
    if (!typed.ok())
        return errorRefusal(message, field);
    return typed.value;
}

} // namespace

// The columns of `结帐单` a settlement fills differently by its kind.
struct CheckoutService::Values
{
    Special special = Special::None;
    Money received;     // 实收金额
    // Negative when the deposit exceeds what is owed: a receivable of 150.00 against a deposit of
    // 200.00 gives −50.00, money to hand back.
    Money cash;         // 现金 of this settling, the deposit not included
    Money handed;       // the cash the customer hands over; change is what exceeds `cash`
    Money card;         // 信用卡
    QString cardNumber; // 信用卡号
    QString method;     // 收款方式
    QString remark;     // 结帐备注, "*" when empty

    // What a settled bill and a hung bill settled later write alike to `结帐单`, with `more`.
    Params recordParams(const CheckoutBill &bill, std::initializer_list<Param> more) const
    {
        // 优惠金额 takes both kinds of discount together and 签单/抹零 the signed part alone; openHung()
        // relies on this to separate them again.
        Params p{{"yhje", QVariant::fromValue(bill.discount())},
                 {"ssje", QVariant::fromValue(received)},
                 {"jd", QVariant::fromValue(bill.signedDiscount)},
                 {"jdr", bill.signer.isEmpty() ? QStringLiteral("*") : bill.signer},
                 {"skfs", method},
                 {"xyk", QVariant::fromValue(card)},
                 {"xykh", cardNumber},
                 {"skr", Session::currentOperator()},
                 {"jzzt", statusOf(special)},
                 {"jzbz", remark}};
        p.insert(p.end(), more);
        return p;
    }
};

// The bed is only the way in: its 帐单号 then gathers the beds, deposits and lines of the whole bill,
// so a merged bill opens complete from whichever bed was selected. Customer and start time come
// from the selected bed's own row. A bed without a rental gives nullopt and leaves the work table
// as it was.
std::optional<CheckoutBill> CheckoutService::open(const QString &bed)
{
    const RowSet own = m_db.select(QStringLiteral("select [帐单号],[顾客姓名],[出租时间] from [客房入住单] "
                                                  "where [出租编号]=:fh order by rowid"),
                                   {{"fh", bed}});
    if (own.isEmpty())
        return std::nullopt;
    CheckoutBill bill;
    bill.mode = CheckoutBill::Mode::Normal;
    bill.bed = bed;
    bill.rentalBill = own.text(0, QStringLiteral("帐单号"));
    bill.customer = own.text(0, QStringLiteral("顾客姓名"));
    bill.start = own.dateTime(0, QStringLiteral("出租时间"));
    const Params bp{{"zdh", bill.rentalBill}};
    bill.bedCount = int(values::toInteger(
        m_db.scalar(QStringLiteral("select count([出租编号]) from [客房入住单] where [帐单号]=:zdh"), bp)));
    bill.consumption = values::toMoney(
        m_db.scalar(QStringLiteral("select coalesce(sum([消费金额]),0) from [顾客消费] where [帐单号]=:zdh"), bp));
    bill.deposit = values::toMoney(
        m_db.scalar(QStringLiteral("select coalesce(sum([押金总额]),0) from [客房入住单] where [帐单号]=:zdh"), bp));
    // For display only. writeNormal() draws the number that is stored from issue(), so after
    // settling, callers must use the one in the result.
    bill.number = Numbering(m_db).next(Numbering::Kind::Checkout);

    const RowSet rs = m_db.select(QStringLiteral("select [编号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],"
                                                 "[消费数量],[消费金额],[消费时间],[记帐人] from [顾客消费] "
                                                 "where [帐单号]=:zdh order by [编号]"),
                                  bp);
    for (int r = 0; r < rs.rowCount(); ++r) {
        CheckoutLine l = readLine(rs, r, QStringLiteral("编号"), QStringLiteral("消费金额"), QStringLiteral("消费时间"));
        // A missing ratio means full price; read as zero it would discount the whole line away.
        l.ratio = rs.value(r, QStringLiteral("打折比例")).isNull()
                      ? Quantity::fromInt(1)
                      : toHundredths(rs.quantity(r, QStringLiteral("打折比例")));
        bill.lineDiscount += lineAmount(l.quantity, l.unitPrice, Quantity::fromInt(1) - l.ratio);
        bill.lines << l;
    }
    // The caption is a finished text with the receivable in it, so it can be made only after the
    // totals are complete.
    bill.caption = bill.receivableCaption();
    fillWorkTable(bill);
    return bill;
}

std::optional<CheckoutBill> CheckoutService::openHung(const QString &number)
{
    // The status is part of the search, so a bill settled in the meantime is not opened again.
    const RowSet head = m_db.select(QStringLiteral("select * from [结帐单] where [帐单号]=:zdh and [结帐状态]=:zt"),
                                    {{"zdh", number}, {"zt", Hung}});
    if (head.isEmpty())
        return std::nullopt;
    CheckoutBill bill;
    bill.mode = CheckoutBill::Mode::HungBill;
    bill.number = number;
    bill.bed = head.text(0, QStringLiteral("出租编号"));
    bill.bedCount = 1; // the label shows the bed the bill was hung from
    bill.customer = head.text(0, QStringLiteral("顾客姓名"));
    bill.start = head.dateTime(0, QStringLiteral("出租时间"));
    bill.hungAt = head.dateTime(0, QStringLiteral("退租时间"));
    bill.consumption = head.money(0, QStringLiteral("消费金额"));
    bill.deposit = head.money(0, QStringLiteral("押金"));
    // The signed discount given at hanging stays on the bill.
    const QString signer = head.text(0, QStringLiteral("签单人"));
    // "*" is how a bill without a signature is stored, so it counts as no signer.
    if (!signer.isEmpty() && signer != QStringLiteral("*")) {
        bill.signer = signer;
        bill.signedDiscount = head.money(0, QStringLiteral("签单/抹零"));
    }
    // The record holds the sum of both discounts: 30.00 in all with 10.00 signed leaves 20.00 for
    // the lines. Without a signer the whole sum counts as line discount.
    bill.lineDiscount = head.money(0, QStringLiteral("优惠金额")) - bill.signedDiscount;

    // The rowid becomes the line's source, by which writeHung() finds the same row again to store
    // a new discount.
    const RowSet rs = m_db.select(QStringLiteral("select rowid as [行],* from [结帐清单] where [帐单号]=:zdh order by rowid"),
                                  {{"zdh", number}});
    for (int r = 0; r < rs.rowCount(); ++r) {
        CheckoutLine l = readLine(rs, r, QStringLiteral("行"), QStringLiteral("应收金额"), QStringLiteral("入帐时间"));
        l.ratio = toHundredths(rs.quantity(r, QStringLiteral("打折比例")));
        bill.lines << l;
    }
    bill.caption = bill.hungCaption();
    fillWorkTable(bill);
    return bill;
}

void CheckoutService::fillWorkTable(CheckoutBill &bill)
{
    Transaction tx(m_db);
    // The table holds one bill at a time. Emptying and refilling share a transaction, so a failure
    // halfway does not leave a mixture of two bills.
    m_db.exec(QStringLiteral("delete from [临时结帐单]"));
    const bool hung = bill.mode == CheckoutBill::Mode::HungBill;
    for (CheckoutLine &l : bill.lines) {
        // A hung bill's lines have no number in 顾客消费 any more, since hanging deleted those rows; 0
        // is written in its place.
        m_db.exec(QStringLiteral("insert into [临时结帐单] ([编号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],"
                                 "[消费数量],[消费金额],[消费时间],[记帐人]) "
                                 "values(:bh,:fh,:xmbm,:xmmc,:dj,:zk,:sl,:je,:sj,:jzr)"),
                  lineParams(l, {{"bh", hung ? qint64(0) : l.source}, {"sj", l.at}}));
        // discountLine() updates the copy by this rowid, so it has to be taken right after the
        // insert.
        l.workRow = m_db.lastInsertId();
    }
    tx.commit();
}

// Answers false when there is nothing to do (no such line or an empty text), true after a change,
// and a refusal for a ratio that cannot be read or is out of range. The bill is untouched until
// all checks have passed.
Outcome<bool, CheckoutService::Field> CheckoutService::discountLine(CheckoutBill &bill, int index, const QString &text)
{
    if (index < 0 || index >= bill.lines.size() || text.trimmed().isEmpty())
        return false;
    const auto ratio = DiscountRatio::typed(text, false, Field::Ratio);
    if (!ratio)
        return ratio.refusal();
    if (auto refusal = DiscountRatio::outOfRange(*ratio, Field::Ratio); !refusal.ok())
        return refusal.refusal();
    CheckoutLine &l = bill.lines[index];
    const Money fresh = lineAmount(l.quantity, l.unitPrice, *ratio);
    // Only the difference to the line's present amount is added, while the ratio applies to the
    // full price. A 100.00 line set to 0.90 adds 10.00; set to 0.80 afterwards it adds 10.00 more,
    // 20.00 in all, not 30.00.
    bill.lineDiscount += l.amount - fresh;
    l.ratio = *ratio;
    l.amount = fresh;
    // Tells writeNormal() to expect an amount different from the stored one, and writeHung() to
    // write this line back.
    l.discounted = true;
    bill.caption = bill.receivableCaption();
    m_db.exec(QStringLiteral("update [临时结帐单] set [打折比例]=:zk,[消费金额]=:je where rowid=:r"),
              {{"zk", QVariant::fromValue(l.ratio)}, {"je", QVariant::fromValue(l.amount)}, {"r", l.workRow}});
    return true;
}

Money CheckoutService::shownToCollect(const CheckoutBill &bill, Special special)
{
    // Hanging, free and cancelled settlements collect nothing now, whatever the bill amounts to.
    return special == Special::None ? bill.toCollect() : Money();
}

// With 50.00 to collect, 60.00 typed gives 10.00 and 40.00 gives −10.00, so a negative result
// means too little was paid. When the deposit exceeds the bill, the refund is part of the change.
// Text that is no amount gives nullopt.
std::optional<Money> CheckoutService::change(const CheckoutBill &bill, Special special, const QString &pays)
{
    const Typed<Money> typed = TypedNumber::money(pays, PayRule);
    if (!typed.ok())
        return std::nullopt;
    return typed.value - shownToCollect(bill, special);
}

Outcome<void, CheckoutService::Field> CheckoutService::checkPayment(const CheckoutBill &bill, const Entry &entry)
{
    // No payment is taken in the special settlements, so the typed text is not even read.
    if (entry.special != Special::None)
        return {};
    const auto pays = readAmount(entry.customerPays, PayRule, PaysMessage, Field::CustomerPays);
    if (!pays)
        return pays.refusal();
    // Paying more is allowed and becomes change. With a deposit above the receivable the amount to
    // collect is negative, and a payment of zero is not too small.
    if (bill.toCollect() > *pays)
        return exclamationRefusal(QStringLiteral("付款金额不足，不能结帐！"), Field::CustomerPays);
    return {};
}

Outcome<void, CheckoutService::Field> CheckoutService::combinedAllowed(const CheckoutBill &bill, Special special)
{
    // The comparison is strict: when the deposit just covers the bill, nothing is left to split
    // between cash and card.
    if (bill.receivable() > bill.deposit && special == Special::None)
        return {};
    return exclamationRefusal(CombinedNotNeeded, Field::None);
}

QString CheckoutService::paymentMethod(const CombinedEntry &e)
{
    if (e.cashTicked && !e.cardTicked)
        return Cash;
    if (e.cardTicked && !e.cashTicked)
        return QStringLiteral("信用卡");
    // Reached with both boxes ticked and also with neither; the typed amounts play no part in the
    // choice.
    return QStringLiteral("联合");
}

Outcome<void, CheckoutService::Field> CheckoutService::checkCombined(const CheckoutBill &bill,
                                                                       const CombinedEntry &e)
{
    // Asked again here, so that settling does not depend on the caller having asked before.
    if (const auto refused = combinedAllowed(bill, Special::None); !refused.ok())
        return refused;
    const auto cash = readAmount(e.cash, PayRule, CashMessage, Field::Cash);
    if (!cash)
        return cash.refusal();
    const auto card = readAmount(e.card, PayRule, CardMessage, Field::Card);
    if (!card)
        return card.refusal();
    // The two parts must match exactly, because a combined payment gives no change: for 100.00 to
    // collect, 60.00 and 40.00 pass, 70.00 and 40.00 do not.
    if (*cash + *card != bill.toCollect())
        return exclamationRefusal(QStringLiteral("付款金额不等于结算金额，请重新输入！"), Field::Cash);
    // The amount decides, not the tick: a card part of zero needs no number.
    if (!card->isZero() && e.cardNumber.trimmed().isEmpty())
        return exclamationRefusal(QStringLiteral("请填写信用卡卡号！"), Field::CardNumber);
    return {};
}

Outcome<CheckoutService::Settled, CheckoutService::Field> CheckoutService::settle(const CheckoutBill &bill,
                                                                                  const Entry &entry)
{
    // Refused with an empty message, so the caller gets no text to show.
    if (bill.lines.isEmpty())
        return exclamationRefusal(QString(), Field::None);
    if (const auto refused = checkPayment(bill, entry); !refused.ok())
        return refused.refusal();
    if (bill.mode == CheckoutBill::Mode::HungBill && entry.special == Special::Hang)
        return exclamationRefusal(QStringLiteral("挂帐单不能再次挂帐！"), Field::None);
    Values v;
    v.special = entry.special;
    v.method = Cash;
    v.cardNumber = NoCardNumber;
    v.remark = orStar(entry.remark);
    // For a receivable of 150.00, a deposit of 100.00 and 60.00 handed over, received is 150.00,
    // cash 50.00 and handed 60.00; recordMoney() derives the 10.00 change from the last two.
    if (entry.special == Special::None) {
        v.received = bill.receivable();
        v.cash = bill.toCollect();
        // The value is taken without a test because checkPayment() has read the same text under
        // the same rule.
        v.handed = TypedNumber::money(entry.customerPays, PayRule).value;
    } else if (entry.special == Special::Hang) {
        // Nothing is taken yet: the deposit stays in the drawer, held by the hung row (its 押金)
        // until the bill is settled.
        v.cash = -bill.deposit;
    } else {
        v.cash = -bill.deposit; // free or cancelled: the deposit goes back to the customer
    }
    return write(bill, v);
}

Outcome<CheckoutService::Settled, CheckoutService::Field> CheckoutService::settleCombined(const CheckoutBill &bill,
                                                                                          const CombinedEntry &e)
{
    if (bill.lines.isEmpty())
        return exclamationRefusal(QString(), Field::None);
    if (const auto refused = checkCombined(bill, e); !refused.ok())
        return refused.refusal();
    Values v;
    v.received = bill.receivable();
    v.cash = TypedNumber::money(e.cash, PayRule).value;
    v.card = TypedNumber::money(e.card, PayRule).value;
    // Equal to the cash part, so recordMoney() finds no change to write.
    v.handed = v.cash;
    v.cardNumber = e.cardNumber.trimmed(); // empty for a payment without card
    v.method = paymentMethod(e);
    v.remark = orStar(e.remark);
    return write(bill, v);
}

Outcome<CheckoutService::Settled, CheckoutService::Field> CheckoutService::write(const CheckoutBill &bill,
                                                                                 const Values &v)
{
    Transaction tx(m_db);
    // A refusal leaves before the commit, so nothing done inside the transaction is kept. The
    // checks inside both branches run under this transaction, which ties them to the writes that
    // follow.
    auto done = bill.mode == CheckoutBill::Mode::Normal ? writeNormal(bill, v) : writeHung(bill, v);
    if (!done)
        return done;
    // The work table holds nothing between uses.
    m_db.exec(QStringLiteral("delete from [临时结帐单]"));
    tx.commit();
    return done;
}

// Settles an open bill, or hangs it: both write the settled record, move the stock, free the beds
// and delete the open rows. The checks come first, so a refusal has used up no number and changed
// no row.
Outcome<CheckoutService::Settled, CheckoutService::Field> CheckoutService::writeNormal(const CheckoutBill &bill,
                                                                                       const Values &v)
{
    const Params bp{{"zdh", bill.rentalBill}};
    const RowSet rentals = m_db.select(
        QStringLiteral("select [出租编号],[联系电话],[押金总额] from [客房入住单] where [帐单号]=:zdh order by rowid"), bp);
    // Without rental rows the bill has already been settled elsewhere.
    if (rentals.isEmpty())
        return exclamationRefusal(GoneMessage, Field::None);
    // Another desk may have booked, returned, taken a deposit, moved the bed or accrued its rent
    // since the window opened: what is settled must be exactly what is deleted.
    Money deposits;
    for (int r = 0; r < rentals.rowCount(); ++r)
        deposits += rentals.money(r, QStringLiteral("押金总额"));
    // Keyed by 编号, which is what a line's source holds for a bill opened by open().
    QHash<qint64, CheckoutLine> open;
    Money consumption;
    const RowSet rs = m_db.select(QStringLiteral("select [编号],[出租编号],[项目编码],[消费项目],[项目单价],[消费数量],"
                                                 "[消费金额],[消费时间],[记帐人] from [顾客消费] where [帐单号]=:zdh"),
                                  bp);
    for (int r = 0; r < rs.rowCount(); ++r) {
        open.insert(rs.integer(r, QStringLiteral("编号")),
                    readLine(rs, r, QStringLiteral("编号"), QStringLiteral("消费金额"), QStringLiteral("消费时间")));
        // Summed from the stored amounts rather than the rounded ones, as open() does in its
        // query; otherwise the comparison could fail on a bill nobody changed.
        consumption += rs.money(r, QStringLiteral("消费金额"));
    }
    // A discounted line's amount is the window's; the bill's gross total still tells a change of it.
    const auto same = [&open](const CheckoutLine &l) {
        const auto o = open.constFind(l.source);
        return o != open.constEnd() && o->bed == l.bed && o->code == l.code && o->item == l.item &&
               o->unitPrice == l.unitPrice && o->quantity == l.quantity && o->at == l.at && o->bookedBy == l.bookedBy &&
               (l.discounted || o->amount == l.amount);
    };
    // Equal counts together with a match for every line of the window rule out a line added since,
    // not only one that was changed or removed.
    if (deposits != bill.deposit || rentals.rowCount() != bill.bedCount || consumption != bill.consumption ||
        open.size() != bill.lines.size() || !std::all_of(bill.lines.cbegin(), bill.lines.cend(), same))
        return exclamationRefusal(ChangedMessage, Field::None);

    const QString number = Numbering(m_db).issue(Numbering::Kind::Checkout);
    m_stepDone(Step::Number);

    // One moment for the record, the ledger and the lines, so that they fall into the same shift.
    const QDateTime now = settlementTime(m_db);
    // 现金 and 信用卡 together give 实收金额. A receivable of 200.00 with a deposit of 100.00, paid with
    // 60.00 in cash and 40.00 by card, is stored as 160.00 and 40.00.
    m_db.exec(QStringLiteral("insert into [结帐单] ([帐单号],[出租编号],[押金],[消费金额],[优惠金额],[实收金额],[签单/抹零],"
                             "[签单人],[收款方式],[现金],[信用卡],[信用卡号],[退租时间],[出租时间],[收款人],[结帐状态],"
                             "[当前状态],[顾客姓名],[联系电话],[结帐备注]) values(:zdh,:fh,:yj,:xfje,:yhje,:ssje,:jd,"
                             ":jdr,:skfs,:xj,:xyk,:xykh,:tzsj,:czsj,:skr,:jzzt,:dqzt,:gkxm,:lxdh,:jzbz)"),
              v.recordParams(bill, {{"zdh", number},
                                    {"fh", bill.bed},
                                    {"yj", QVariant::fromValue(bill.deposit)},
                                    {"xfje", QVariant::fromValue(bill.consumption)},
                                    // A settled bill's deposit is taken as cash with it; a hung one
                                    // stays held (0 here).
                                    {"xj", QVariant::fromValue(v.cash + bill.deposit)},
                                    {"tzsj", now},
                                    {"czsj", bill.start},
                                    {"dqzt", QStringLiteral("已离店")},
                                    {"gkxm", bill.customer},
                                    {"lxdh", rentals.text(0, QStringLiteral("联系电话"))}}));
    m_stepDone(Step::Record);
    // The ledger gets both numbers: the rental bill that is about to be deleted and the settled
    // document that takes its place.
    recordMoney(bill, v, {.bill = bill.rentalBill, .number = number, .at = now});

    for (const CheckoutLine &l : bill.lines) {
        moveStock(l);
        // 应收金额 takes the line's amount after discounts. The booking time moves to 入帐时间, and the
        // settlement ends the consumption.
        m_db.exec(QStringLiteral("insert into [结帐清单] ([帐单号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],"
                                 "[消费数量],[应收金额],[入帐时间],[消费结束时间],[记帐人]) "
                                 "values(:zdh,:fh,:xmbm,:xmmc,:dj,:zk,:sl,:je,:rzsj,:jssj,:jzr)"),
                  lineParams(l, {{"zdh", number}, {"rzsj", l.at}, {"jssj", now}}));
        m_stepDone(Step::Line);
    }

    Settled s;
    s.number = number;
    for (int r = 0; r < rentals.rowCount(); ++r) {
        const QString bed = rentals.text(r, QStringLiteral("出租编号"));
        // Every bed of the bill is freed, not only the selected one, and the empty variant clears
        // 退租时间 to null.
        m_db.exec(QStringLiteral("update [房间] set [状态]=:zt,[退租时间]=:tfsj where [出租编号]=:fh"),
                  {{"zt", bedstatus::Free}, {"tfsj", QVariant()}, {"fh", bed}});
        s.freed << bed;
        // The notice names the bed and the new document number.
        DataChange freed = DataChange::bed(bed);
        freed.bills.insert(number);
        m_db.noteChange(freed);
    }
    m_stepDone(Step::Beds);

    // Both deletions go by bill number and not line by line. They lose nothing because the
    // comparison above has shown that the open rows are exactly the lines just copied.
    m_db.exec(QStringLiteral("delete from [客房入住单] where [帐单号]=:zdh"), bp);
    m_db.exec(QStringLiteral("delete from [顾客消费] where [帐单号]=:zdh"), bp);
    m_stepDone(Step::OpenRows);
    return s;
}

// Books one sold line against the catalogue and the main warehouse. With 10 in stock, 5 sold so
// far and a quantity of 2, the item ends at 8 and 7. Stock is not checked against the quantity, so
// it may go below zero.
void CheckoutService::moveStock(const CheckoutLine &l)
{
    // One query brings the catalogue row, the main warehouse's quantity and the number of its
    // rows. The number is needed because a null quantity alone does not tell a missing row from an
    // empty value.
    const RowSet goods = m_db.select(
        QStringLiteral("select [进货标记],[当前库存],[销售总数],"
                       "(select [数量] from [商品库存] where [项目编码]=:xmbm and [仓库名称]=:ckmc limit 1) as [主仓],"
                       "(select count(*) from [商品库存] where [项目编码]=:xmbm and [仓库名称]=:ckmc) as [主仓行] "
                       "from [商品信息] where [项目编码]=:xmbm"),
        {{"xmbm", l.code}, {"ckmc", MainWarehouse}});
    if (goods.isEmpty())
        return; // the rent line and services sold outside the catalogue move nothing
    const bool tracked = goods.boolean(0, QStringLiteral("进货标记"));
    const Quantity sold = goods.quantity(0, QStringLiteral("销售总数")) + l.quantity;
    // Goods not marked for purchasing have no stock to reduce; only their sales total grows.
    if (!tracked) {
        m_db.exec(QStringLiteral("update [商品信息] set [销售总数]=:xszs where [项目编码]=:xmbm"),
                  {{"xszs", QVariant::fromValue(sold)}, {"xmbm", l.code}});
        return;
    }
    const Quantity stock = goods.quantity(0, QStringLiteral("当前库存")) - l.quantity;
    m_db.exec(QStringLiteral("update [商品信息] set [销售总数]=:xszs,[当前库存]=:dqkc where [项目编码]=:xmbm"),
              {{"xszs", QVariant::fromValue(sold)}, {"dqkc", QVariant::fromValue(stock)}, {"xmbm", l.code}});
    const Params where{{"xmbm", l.code}, {"ckmc", MainWarehouse}};
    if (goods.integer(0, QStringLiteral("主仓行")) > 0) {
        const Quantity left = values::toQuantity(goods.value(0, QStringLiteral("主仓"))) - l.quantity;
        m_db.exec(QStringLiteral("update [商品库存] set [数量]=:sl where [项目编码]=:xmbm and [仓库名称]=:ckmc"),
                  {{"sl", QVariant::fromValue(left)}, {"xmbm", l.code}, {"ckmc", MainWarehouse}});
    } else {
        // The main warehouse has no row for this item yet, so it starts below zero: selling 2
        // inserts −2.
        m_db.exec(QStringLiteral("insert into [商品库存] ([项目编码],[仓库名称],[数量]) values(:xmbm,:ckmc,:sl)"),
                  {{"xmbm", l.code}, {"ckmc", MainWarehouse}, {"sl", QVariant::fromValue(-l.quantity)}});
    }
}

// Turns a hung record into a settled one. The stock was moved, the beds freed and the open rows
// deleted by writeNormal() when the bill was hung, so only the record, the ledger and newly
// discounted lines are left to change.
Outcome<CheckoutService::Settled, CheckoutService::Field> CheckoutService::writeHung(const CheckoutBill &bill,
                                                                                     const Values &v)
{
    const RowSet head = m_db.select(
        QStringLiteral("select [退租时间] from [结帐单] where [帐单号]=:zdh and [结帐状态]=:zt"),
        {{"zdh", bill.number}, {"zt", Hung}});
    if (head.isEmpty())
        return exclamationRefusal(GoneMessage, Field::None);
    // The deposit was held by the hung row and is counted by the shift that settles it, so 现金
    // is only what is collected now (nothing for a free or cancelled settlement).
    const Money cash = v.special == Special::None ? v.cash : Money();
    const QDateTime now = settlementTime(m_db);
    // The old status stays in the condition while the new one is set, so the update only reaches a
    // row that is still hung.
    m_db.exec(QStringLiteral("update [结帐单] set [优惠金额]=:yhje,[实收金额]=:ssje,[签单/抹零]=:jd,[签单人]=:jdr,"
                             "[收款方式]=:skfs,[现金]=:xj,[信用卡]=:xyk,[退租时间]=:sksj,[收款人]=:skr,[结帐状态]=:jzzt,"
                             "[信用卡号]=:xykh,[结帐备注]=:jzbz where [帐单号]=:zdh and [结帐状态]=:gz"),
              v.recordParams(bill, {{"xj", QVariant::fromValue(cash)},
                                    {"sksj", now},
                                    {"zdh", bill.number},
                                    {"gz", Hung}}));
    m_stepDone(Step::HungRecord);
    MoneyLedger ledger(m_db);
    Settlement s{.number = bill.number, .at = now};
    // Hanging entered the debt in the ledger; that entry is reversed before the real payment is
    // recorded, or the bill would count twice. It is also the source of the rental bill's number,
    // which openHung() does not fill in; without such an entry that number stays empty.
    if (const std::optional<qint64> hung = ledger.unreversed(LedgerKind::Hung, bill.number)) {
        s.bill = values::toText(m_db.scalar(QStringLiteral("select [帐单号] from [资金流水] where [编号]=:bh"), {{"bh", *hung}}));
        ledger.reverse(*hung, now, LedgerKind::HungSettled);
    }
    recordMoney(bill, v, s);
    // Line discounts given now reach the settled lines, so that they add up to the record.
    for (const CheckoutLine &l : bill.lines) {
        if (!l.discounted)
            continue;
        // Here the source is the rowid read by openHung(); the bill number in the condition keeps
        // the change within this bill.
        m_db.exec(QStringLiteral("update [结帐清单] set [打折比例]=:zk,[应收金额]=:je where rowid=:r and [帐单号]=:zdh"),
                  {{"zk", QVariant::fromValue(l.ratio)},
                   {"je", QVariant::fromValue(l.amount)},
                   {"r", l.source},
                   {"zdh", bill.number}});
    }
    m_stepDone(Step::HungLines);
    // No beds are reported as freed, since that happened at hanging.
    return Settled{bill.number, {}};
}

// Splits a settlement into ledger rows that add up to the receivable when it is paid. A receivable
// of 150.00 with a deposit of 100.00 and 60.00 handed over gives 60.00 payment, −10.00 change and
// 100.00 deposit applied.
void CheckoutService::recordMoney(const CheckoutBill &bill, const Values &v, const Settlement &s)
{
    MoneyLedger ledger(m_db);
    auto row = [&](LedgerKind kind, Money amount, const QString &paidBy) {
        ledger.record({.kind = kind, .amount = amount, .payment = paidBy, .bill = s.bill, .document = s.number,
                       .bed = bill.bed},
                      s.at);
    };
    switch (v.special) {
    case Special::None: {
        if (!v.handed.isZero())
            row(LedgerKind::CheckoutPayment, v.handed, payment::Cash);
        // Covers refunds too: with a deposit of 200.00 on a receivable of 150.00 and nothing
        // handed over, handed minus cash is 50.00, and a row of −50.00 pays it back.
        if (const Money change = v.handed - v.cash; !change.isZero())
            row(LedgerKind::CheckoutChange, -change, payment::Cash);
        if (!v.card.isZero())
            row(LedgerKind::CheckoutPayment, v.card, payment::Card);
        if (!bill.deposit.isZero())
            row(LedgerKind::DepositApplied, bill.deposit, payment::Deposit);
        break;
    }
    case Special::Hang:
        // Owed, not taken: the deposit stays held until the bill is settled.
        row(LedgerKind::Hung, bill.toCollect(), payment::OnAccount);
        return; // its signed discount counts when it is settled
    case Special::Free:
    case Special::Cancel:
        // The whole deposit leaves the drawer. Unlike the rows of a paid settlement, this one is
        // written even when the deposit is zero.
        row(v.special == Special::Free ? LedgerKind::FreeCheckout : LedgerKind::CancelledCheckout, -bill.deposit,
            payment::Cash);
        break;
    }
    if (!bill.signedDiscount.isZero())
        row(LedgerKind::SignedDiscount, bill.signedDiscount, payment::Signed);
}

// Gives nullopt for a bill without lines, for a hung bill, and once the rental rows are gone.
std::optional<CheckoutReceiptData> CheckoutService::receipt(const CheckoutBill &bill, int selected,
                                                            const QString &remark)
{
    if (bill.lines.isEmpty() || bill.mode == CheckoutBill::Mode::HungBill)
        return std::nullopt;
    const RowSet rentals = m_db.select(QStringLiteral("select [出租时间],[病房位置],[联系电话] from [客房入住单] "
                                                      "where [帐单号]=:zdh order by rowid"),
                                       {{"zdh", bill.rentalBill}});
    if (rentals.isEmpty())
        return std::nullopt;
    CheckoutReceiptData d;
    d.organisation = OperatorService(m_db).organisationName();
    d.beds = bill.bedList();
    d.customer = bill.customer;
    d.start = rentals.dateTime(0, QStringLiteral("出租时间"));
    // A selection outside the list falls back to the first line, which exists because an empty
    // bill was turned away above.
    d.days = bill.lines.value(selected >= 0 && selected < bill.lines.size() ? selected : 0).quantity;
    d.floorRoom = rentals.text(0, QStringLiteral("病房位置"));
    d.phone = rentals.text(0, QStringLiteral("联系电话"));
    // The gross figure, which neither line discounts nor a signed discount lower.
    d.total = bill.consumption;
    d.operatorName = Session::currentOperator();
    d.remark = remark.trimmed();
    for (const CheckoutLine &l : bill.lines)
        d.lines << CheckoutReceiptData::Line{l.bed, l.unitPrice, l.quantity, l.amount};
    d.notice = values::toText(m_db.scalar(QStringLiteral("select [提示内容] from [退租提示]")));
    return d;
}

} // namespace bedrent
