#include "rental/RentAccrual.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/LoginHooks.h"
#include "core/Transaction.h"
#include "core/Overflow.h"
#include "core/TypedNumber.h"
#include "rental/RentalRecords.h"

namespace bedrent {

namespace {

// Fills in the pieces the accrual's statements share: {amount}, {raw}, {days}, {start}.
QString expand(QString sql)
{
    // Calendar days between the date the line started and today, either way round; a line
    // started today is still one day. Lines whose 消费时间 is not a date are left alone.
    const QString start = QStringLiteral("julianday(substr([消费时间],1,10))");
    // :todayjdn is today's Julian day number; a date's julianday() is its number less a half.
    const QString days = QStringLiteral("max(1, cast(abs(:todayjdn - 0.5 - {start}) as integer))");
    // Currency and number columns hold ten-thousandths, so 项目单价 × 打折比例 × days is the
    // amount in hundred-millionths: exact integer arithmetic, no floating point. Whole cents
    // are a millionth of it; a price with fractions of a cent is taken to whole cents with
    // halves to the even neighbour, as Money::times does. With 打折比例 1 (10000) and a price
    // in cents, as every writer stores them, the division is exact and the first branch is
    // taken. The bounds check before the update keeps the product within 64 bits.
    const QString raw = QStringLiteral("([项目单价] * [打折比例] * {days})");
    // Nearly every rent line is at full price in whole cents: that case needs one product only.
    const QString amount = QStringLiteral(
        "case when [打折比例] = 10000 and [项目单价] % 100 = 0 then [项目单价] * {days} "
        "when {raw} % 1000000 = 0 then {raw} / 10000 "
        "else ({raw} / 1000000 + case when abs({raw} % 1000000) * 2 > 1000000 "
        "or (abs({raw} % 1000000) * 2 = 1000000 and ({raw} / 1000000) % 2 <> 0) "
        "then (case when {raw} < 0 then -1 else 1 end) else 0 end) * 100 end");
    sql.replace(QStringLiteral("{amount}"), amount);
    sql.replace(QStringLiteral("{raw}"), raw);
    sql.replace(QStringLiteral("{days}"), days);
    sql.replace(QStringLiteral("{start}"), start);
    return sql;
}

} // namespace

QString RentAccrual::rentLinesSql()
{
    return expand(QStringLiteral("update [顾客消费] set [消费数量] = {days} * 10000, [消费金额] = {amount} "
                                 "where [计费方式]=:jffs and {start} is not null "
                                 // A line already current is not written again (a second login the same day).
                                 "and ([消费数量] is not {days} * 10000 or [消费金额] is not {amount})"));
}

QString RentAccrual::bedTotalsSql()
{
    // Every line of the bed counts: rent, goods, services and returns.
    const QString sum = QStringLiteral("coalesce((select sum(c.[消费金额]) from [顾客消费] c "
                                       "where c.[帐单号]=[客房入住单].[帐单号] and c.[出租编号]=[客房入住单].[出租编号]), 0)");
    // After rent lines were written (changes() is still the count of the statement before) every
    // total is taken up, as checking each would cost a second sum per bed; after none, only the
    // totals that are off are written. Either way every total ends as the sum of its lines.
    return QStringLiteral("update [客房入住单] set [消费金额] = %1 where changes() > 0 or [消费金额] is not %1").arg(sum);
}

QString RentAccrual::outOfBoundsSql()
{
    // Read after the updates, inside their transaction: a product past 64 bits comes out of the
    // engine as floating point, any other amount past the limit as a large integer. Either is a
    // fault, and the caller rolls everything back. (A sum past 64 bits already failed.)
    return QStringLiteral(
        "select exists(select 1 from [顾客消费] where [计费方式]=:jffs "
        "and (typeof([消费金额])<>'integer' or abs([消费金额]) > :limit)) "
        "or exists(select 1 from [客房入住单] where typeof([消费金额])<>'integer' or abs([消费金额]) > :limit)");
}

int RentAccrual::run(const QDate &today)
{
    // All lines and totals move together: a failure leaves every amount as the last
    // accrual left it, and the next login tries again.
    Transaction tx(m_db);
    const int lines = m_db.exec(rentLinesSql(), {{"todayjdn", today.toJulianDay()}, {"jffs", RentalRecords::RentCharging}});
    const int totals = m_db.exec(bedTotalsSql());
    // An amount past the limit would be stored as floating point or overflow later sums: a
    // fault (a price typed past every check, a file edited by hand), and nothing is written.
    // Only what was just written can be new, so a login that wrote nothing checks nothing.
    if (lines + totals > 0
        && values::toInteger(m_db.scalar(outOfBoundsSql(), {{"jffs", RentalRecords::RentCharging},
                                                           {"limit", QVariant::fromValue<qint64>(TypedNumber::LimitUnits)}}))
               != 0)
        throw ArithmeticOverflow();
    tx.commit();
    return lines;
}

int RentAccrual::run()
{
    return run(Clock::today());
}

void registerRentAccrual()
{
    LoginHooks::add([](Database &db) { RentAccrual(db).run(); });
}

} // namespace bedrent
