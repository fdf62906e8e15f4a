// The month business report over one year of settled bills (100,000 结帐单 rows) against a single
// grouped query over the same bills (limit 2×), and the rental statistics over one year of
// settled lines (365,000 结帐清单 rows, over 500 beds) against the lines summed per bed from the
// covering index of the settled lines in one bare statement (limit 1.2×). For comparison only:
// the same sums read from each line's row.
#include "BenchData.h"
#include "Goals.h"

#include "core/DayRange.h"
#include "reports/BusinessReportService.h"
#include "reports/RentalStatisticsService.h"

#include <QCoreApplication>
#include <cstdlib>

using namespace bedrent;

namespace {

constexpr int Days = 365;
constexpr int Beds = bench::SettledBeds;
// Both ends count: 2024 is a leap year of 366 days, so 1 January to 30 December is exactly 365
// days.
const DayRange Year{QDate(2024, 1, 1), QDate(2024, 12, 30)};

Database &data()
{
    return bench::dataFile([](Database &db) { bench::fillSettledYear(db, Year.from()); });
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

// The floor of the statistics: the lines summed per item and bed in the order of the covering
// index, then per bed, in one bare statement; nothing computed or written.
void BM_StatisticsFloorFromIndex(benchmark::State &state)
{
    bench::timeSelect(
        state, data(),
        QStringLiteral("select [出租编号],sum(q),sum(a) from (select [项目编码],[出租编号],sum([消费数量]) as q,"
                       "sum([应收金额]) as a from [结帐清单] "
                       "indexed by [ix_结帐清单_项目编码_出租编号_入帐时间_消费数量_应收金额_项目单价_打折比例] "
                       "where [入帐时间]>=:begintime and [入帐时间]<=:endtime group by [项目编码],[出租编号]) "
                       "group by [出租编号]"),
        {{"begintime", Year.from()}, {"endtime", Year.to()}});
}

// For comparison: the same sums, each line read from its row through the booking-time index.
void BM_StatisticsFromRows(benchmark::State &state)
{
    bench::timeSelect(state, data(),
                      QStringLiteral("select [出租编号],sum([消费数量]),sum([应收金额]) from [结帐清单] "
                                     "indexed by [ix_结帐清单_入帐时间] "
                                     "where [入帐时间]>=:begintime and [入帐时间]<=:endtime group by [出租编号]"),
                      {{"begintime", Year.from()}, {"endtime", Year.to()}});
}

BENCHMARK(BM_MonthReport)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_MonthGroupedQuery)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_RentalStatistics)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_StatisticsFloorFromIndex)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_StatisticsFromRows)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    data(); // built before any timing
    return bench::runAndJudge(
        argc, argv,
        {{"month report of a year of settled bills against one grouped query", "BM_MonthReport", "BM_MonthGroupedQuery", 2.0},
         {"rental statistics of a year of settled lines against the sums per bed over the covering index",
          "BM_RentalStatistics", "BM_StatisticsFloorFromIndex", 1.2}});
}
