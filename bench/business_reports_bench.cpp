// The month business report over one year of settled bills (100,000 结帐单 rows) and the rental
// statistics over one year of settled lines (365,000 结帐清单 rows, over 500 beds), each against
// a single grouped query over the same rows. The ratios are printed beside their limit of 2×.
#include "BenchData.h"
#include "Goals.h"

#include "core/DayRange.h"
#include "core/Quantity.h"
#include "reports/BusinessReportService.h"
#include "reports/RentalStatisticsService.h"

#include <QCoreApplication>
#include <cstdlib>

using namespace bedrent;

namespace {

// Both the spacing of the generated rows and the row count BM_MonthReport expects rest on this
// number, so it must equal the days in Year.
constexpr int Days = 365;
constexpr int Bills = 100000;
constexpr int Lines = 365000;
constexpr int Beds = 500;
// Both ends count: 2024 is a leap year of 366 days, so 1 January to 30 December is exactly 365
// days.
const DayRange Year{QDate(2024, 1, 1), QDate(2024, 12, 30)};

// Pads to three digits, so bed(7) is "B007"; the numbers keep one width for every index below
// Beds.
QString bed(int i) { return QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0')); }

Database &data()
{
    // The rows go in without a transaction here, because dataFile already wraps the whole fill in
    // one and commits it.
    return bench::dataFile([](Database &db) {
        const char *statuses[] = {"已结帐", "已结帐", "已结帐", "挂帐", "免费", "退单"};
        for (int n = 0; n < Bills; ++n) {
            // Spread evenly over the year, at any second of the day.
            const QDateTime at = Year.from().addSecs(qint64(n) * Days * 86400 / Bills);
            // Amounts are raw ten-thousandths: consumption runs from 10.00 to 34.00 in steps of
            // 0.25, and every ninth bill has 0.50 off. Every fourth bill is paid wholly by card,
            // the others in cash, so cash plus card equals the amount received. Bill 36: 19.00
            // consumed, 0.50 off, 18.50 by card, 0 in cash.
            const qint64 consumed = 100000 + (n % 97) * 2500;
            const qint64 discount = n % 9 == 0 ? 5000 : 0;
            const qint64 card = n % 4 == 0 ? consumed - discount : 0;
            db.exec(QStringLiteral("insert into [结帐单] ([帐单号],[出租编号],[押金],[消费金额],[优惠金额],[实收金额],[签单/抹零],"
                                   "[签单人],[收款方式],[现金],[信用卡],[信用卡号],[退租时间],[出租时间],[收款人],[结帐状态],"
                                   "[当前状态],[顾客姓名],[联系电话],[结帐备注]) values(:zdh,:fjh,0,:xf,:yh,:ss,:jd,'*','现金',"
                                   ":xj,:xyk,'*',:tz,:cz,'张三',:zt,'已离店','王小明','13800000000','*')"),
                    {{"zdh", QStringLiteral("ZD%1").arg(n, 8, 10, QLatin1Char('0'))},
                     {"fjh", bed(n % Beds)},
                     {"xf", QVariant::fromValue(Money::fromUnits(consumed))},
                     {"yh", QVariant::fromValue(Money::fromUnits(discount))},
                     {"ss", QVariant::fromValue(Money::fromUnits(consumed - discount))},
                     {"jd", QVariant::fromValue(Money::fromUnits(n % 13 == 0 ? 1000 : 0))},
                     {"xj", QVariant::fromValue(Money::fromUnits(consumed - discount - card))},
                     {"xyk", QVariant::fromValue(Money::fromUnits(card))},
                     {"tz", at},
                     {"cz", at.addDays(-3)},
                     {"zt", QString::fromUtf8(statuses[n % 6])}});
        }
        for (int n = 0; n < Lines; ++n) {
            // One line every 86.4 seconds, 1,000 a day. The product reaches about 1.15e13 before
            // the division, hence the 64-bit cast on n.
            const QDateTime at = Year.from().addSecs(qint64(n) * Days * 86400 / Lines);
            const bool rent = n % 4 == 0;
            const qint64 price = rent ? 300000 : 25000 + (n % 7) * 1000;
            const qint64 quantity = rent ? (1 + n % 5) * 10000 : (n % 17 == 0 ? -10000 : (1 + n % 3) * 10000);
            // 7 shares no factor with 500, so any 500 consecutive lines reach every bed once, and
            // BM_RentalStatistics can expect all of them. As 500 divides by 4, the rent lines fall
            // on the beds whose number divides by 4, and those beds get no goods. The ratio 10000
            // stands for 1, so the amount is just price times quantity.
            bench::addSettledLine(db, bed((n * 7) % Beds), rent ? QStringLiteral("abc123") : QStringLiteral("G%1").arg(n % 50),
                                  price, 10000, quantity, Money::fromUnits(price).times(Quantity::fromUnits(quantity)), at);
        }
    });
}

void BM_MonthReport(benchmark::State &state)
{
    BusinessReportService service(data());
    for (auto _ : state) {
        const RowSet rows = service.monthReport(Year);
        // Bills lie about 315 seconds apart, so no day is without one and the report must give a
        // row for each. A wrong count ends the program before any goal is judged.
        if (rows.rowCount() != Days)
            std::abort();
    }
}

// The floor of the month report: the one grouped read of the same bills, nothing written.
void BM_MonthGroupedQuery(benchmark::State &state)
{
    // The group key is the first ten characters of the time, the length of a yyyy-MM-dd date,
    // which makes one group a day.
    bench::timeSelect(
        state, data(),
        QStringLiteral("select substr([退租时间],1,10),sum([消费金额]),sum([优惠金额]),sum([实收金额]),sum([签单/抹零]),"
                       "sum([现金]),sum([信用卡]) from [结帐单] where [退租时间]>=:time1 and [退租时间]<=:time2 "
                       "group by substr([退租时间],1,10)"),
        {{"time1", Year.from()}, {"time2", Year.to()}});
}

void BM_RentalStatistics(benchmark::State &state)
{
    RentalStatisticsService service(data());
    for (auto _ : state) {
        const RowSet rows = service.computeTotals(Year.from(), Year.to());
        if (rows.rowCount() != Beds)
            std::abort();
    }
}

// The floor of the statistics: the one grouped read of the same lines, nothing written.
void BM_StatisticsGroupedQuery(benchmark::State &state)
{
    bench::timeSelect(state, data(),
                      QStringLiteral("select [出租编号],sum([消费数量]),sum([应收金额]) from [结帐清单] "
                                     "where [入帐时间]>=:begintime and [入帐时间]<=:endtime group by [出租编号]"),
                      {{"begintime", Year.from()}, {"endtime", Year.to()}});
}

// The goals in main find these benchmarks by function name, without the minimum time set here. A
// renamed function must be renamed there too, or its goal prints NOT RUN and counts as missed.
BENCHMARK(BM_MonthReport)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_MonthGroupedQuery)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RentalStatistics)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_StatisticsGroupedQuery)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    data(); // built before any timing
    // Exit code 0 when both ratios are at most 2.0, 2 when one is over or not measured, 1 for an
    // unknown argument. A report of 90 ms against a query of 50 ms is 1.80 and passes.
    return bench::runAndJudge(
        argc, argv,
        {{"month report of a year of settled bills against one grouped query", "BM_MonthReport", "BM_MonthGroupedQuery", 2.0},
         {"rental statistics of a year of settled lines against one grouped query", "BM_RentalStatistics",
          "BM_StatisticsGroupedQuery", 2.0}});
}
