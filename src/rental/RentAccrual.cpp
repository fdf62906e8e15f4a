#include "rental/RentAccrual.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/DbError.h"
#include "core/LoginHooks.h"
#include "core/Transaction.h"
#include "core/Overflow.h"
#include "core/TypedNumber.h"
#include "rental/RentalRecords.h"

#include <sqlite3.h>

namespace bedrent {

namespace {

// Fills in the pieces the accrual's statements share: {amount}, {raw}, {days}, {start}.
QString expand(QString sql)
{
    // Calendar days between the date the line started and today, either way round; a line
    // started today is still one day. Lines whose 消费时间 is not a date are left alone.
    const QString start = QStringLiteral("day_number([消费时间])");
    // :todayjdn is today's Julian day number.
    const QString days = QStringLiteral("max(1, abs(:todayjdn - {start}))");
    // Currency and number columns hold ten-thousandths, so 项目单价 × 打折比例 × days is the
    // amount in hundred-millionths: exact integer arithmetic, no floating point. Whole cents
    // are a millionth of it; a price with fractions of a cent is taken to whole cents with
    // halves to the even neighbour, as Money::times does. With 打折比例 1 (10000) and a price
    // in cents, as every writer stores them, the division is exact and the first branch is
    // taken. A product past 64 bits comes out as floating point, and within_limit() refuses it.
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
    return expand(QStringLiteral("update [顾客消费] set [消费数量] = {days} * 10000, [消费金额] = within_limit({amount}, :limit) "
                                 // A line already current is not written again (a second login the same day);
                                 // one without a start date (null days) counts as current. On a new day the
                                 // first test decides, so the start is read once here.
                                 "where [计费方式]=:jffs "
                                 "and (coalesce({days} * 10000, [消费数量]) is not [消费数量] "
                                 "or coalesce({amount}, [消费金额]) is not [消费金额])"));
}

QString RentAccrual::bedTotalsSql()
{
    // Every line of the bed counts: rent, goods, services and returns.
    const QString sum = QStringLiteral("coalesce((select sum(c.[消费金额]) from [顾客消费] c "
                                       "where c.[帐单号]=[客房入住单].[帐单号] and c.[出租编号]=[客房入住单].[出租编号]), 0)");
    // After rent lines were written (:changed, the count the statement before reported) every
    // total is taken up, as checking each would cost a second sum per bed; after none, only the
    // totals that are off are written. Either way every total ends as the sum of its lines.
    return QStringLiteral("update [客房入住单] set [消费金额] = within_limit(%1, :limit) "
                          "where cast(:changed as integer) > 0 or [消费金额] is not %1")
        .arg(sum);
}

int RentAccrual::run(const QDate &today)
{
    // Done today already: read outside a transaction, so that nothing is locked or written.
    if (lastDay(m_db) == today)
        return 0;
    // All lines and totals move together: a failure leaves every amount as the last
    // accrual left it, and the next login tries again.
    // An amount past the limit would be stored as floating point or overflow later sums: a
    // fault (a price typed past every check, a file edited by hand). Either statement then
    // fails, and nothing is written.
    const QVariant limit = QVariant::fromValue<qint64>(TypedNumber::LimitUnits);
    try {
        Transaction tx(m_db);
        const int lines = m_db.exec(rentLinesSql(), {{"todayjdn", today.toJulianDay()},
                                                     {"jffs", RentalRecords::RentCharging},
                                                     {"limit", limit}});
        m_db.exec(bedTotalsSql(), {{"limit", limit}, {"changed", lines}});
        // Nothing is left to apply today; a change that leaves something empties the table.
        owed(m_db);
        m_db.exec(QStringLiteral("insert into [计租日期] ([日期]) values(:rq)"), {{"rq", today}});
        tx.commit();
        return lines;
    } catch (const DbError &e) {
        if (e.code() == SQLITE_TOOBIG)
            throw ArithmeticOverflow();
        throw;
    }
}

void RentAccrual::owed(Database &db)
{
    db.exec(QStringLiteral("delete from [计租日期]"));
}

QDate RentAccrual::lastDay(Database &db)
{
    return values::toDate(db.scalar(QStringLiteral("select max([日期]) from [计租日期]")));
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
