// The cost analysis over one year of settled lines (365,000 结帐清单 rows, 1,000 a day, over 200
// goods and a share of rent lines) against its floor: the lines summed per item from the covering
// index of the settled lines and the sums joined to the catalogue, in one bare statement. The
// ratio is printed beside its limit of 1.2×. For comparison only: the lines joined to the
// catalogue first and then grouped (the plan the engine picks for it unhinted), the sum-then-join
// reading each line's row instead of the index, and a plain scan of every settled line.
#include "BenchData.h"
#include "Goals.h"

#include "core/Quantity.h"
#include "stock/CostAnalysisService.h"

#include <QCoreApplication>
#include <cstdlib>

using namespace bedrent;

namespace {

constexpr int Items = 200;
constexpr int Days = 365;
constexpr int LinesPerDay = 1000;
const QDateTime From(QDate(2024, 1, 1), QTime(0, 0));
const QDateTime To(QDate(2024, 12, 30), QTime(23, 59, 59));

QString code(int i) { return QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0')); }

Database &data()
{
    return bench::dataFile([](Database &db) {
        for (int i = 0; i < Items; ++i)
            db.exec(QStringLiteral("insert into [商品信息] ([项目编码],[项目类别],[项目名称],[单位],[单位成本],[预设单价],"
                                   "[进货标记],[报警库存],[当前库存],[销售总数]) values(:bm,'饮料','水','个',:cb,:dj,:jh,0,0,0)"),
                    {{"bm", code(i)}, {"cb", QVariant::fromValue(Money::fromCents(100 + i))},
                     {"dj", QVariant::fromValue(Money::fromCents(250 + i))}, {"jh", i % 4 != 0}});
        for (int d = 0; d < Days; ++d) {
            for (int n = 0; n < LinesPerDay; ++n) {
                const bool rent = n % 10 == 0;
                const QDateTime at = From.addDays(d).addSecs(qint64(n) * 86);
                const qint64 price = rent ? 300000 : 25000 + (n % 7) * 1000;
                const qint64 discount = n % 5 == 0 ? 8500 : 10000;
                const qint64 quantity = rent ? 10000 : (1 + n % 3) * 10000 - (n % 11 == 0 ? 5000 : 0);
                bench::addSettledLine(db, QStringLiteral("A01"), rent ? QStringLiteral("abc123") : code((n * 7 + d) % Items),
                                      price, discount, quantity,
                                      Money::fromUnits(price).times(Quantity::fromUnits(discount)).times(Quantity::fromUnits(quantity)),
                                      at);
            }
        }
    });
}

void BM_CostAnalysis(benchmark::State &state)
{
    CostAnalysisService service(data());
    for (auto _ : state) {
        const RowSet rows = service.compute(From, To);
        if (rows.rowCount() != Items)
            std::abort();
    }
}

// The floor: the same figures as one bare statement, summed per item over the covering index
// and joined to the catalogue, nothing computed or written.
void BM_FloorSumThenJoin(benchmark::State &state)
{
    bench::timeSelect(
        state, data(),
        QStringLiteral("select g.[项目类别],g.[项目名称],g.[单位],g.[单位成本],g.[进货标记],s.* from "
                       "(select [项目编码],count(*),sum([消费数量]),sum([应收金额]),max([项目单价]),max([打折比例]) "
                       "from [结帐清单] indexed by [ix_结帐清单_项目编码_出租编号_入帐时间_消费数量_应收金额_项目单价_打折比例] "
                       "where [入帐时间]>=:begintime and [入帐时间]<=:endtime group by [项目编码]) s "
                       "join [商品信息] g on g.[项目编码]=s.[项目编码]"),
        {{"begintime", From}, {"endtime", To}});
}

// For comparison: the lines joined to the catalogue, then grouped, as the engine plans it.
void BM_JoinThenSum(benchmark::State &state)
{
    bench::timeSelect(state, data(),
                      QStringLiteral("select q.[项目编码],count(*),sum(q.[消费数量]),sum(q.[应收金额]),max(q.[项目单价]),"
                                     "max(q.[打折比例]),g.[项目类别],g.[项目名称],g.[单位],g.[单位成本],g.[进货标记] "
                                     "from [结帐清单] q join [商品信息] g on g.[项目编码]=q.[项目编码] "
                                     "where q.[入帐时间]>=:begintime and q.[入帐时间]<=:endtime group by q.[项目编码]"),
                      {{"begintime", From}, {"endtime", To}});
}

// For comparison: the same sum-then-join, its lines read from their rows instead of the index.
void BM_SumThenJoinFromRows(benchmark::State &state)
{
    bench::timeSelect(
        state, data(),
        QStringLiteral("select g.[项目类别],g.[项目名称],g.[单位],g.[单位成本],g.[进货标记],s.* from "
                       "(select [项目编码],count(*),sum([消费数量]),sum([应收金额]),max([项目单价]),max([打折比例]) "
                       "from [结帐清单] not indexed "
                       "where [入帐时间]>=:begintime and [入帐时间]<=:endtime group by [项目编码]) s "
                       "join [商品信息] g on g.[项目编码]=s.[项目编码]"),
        {{"begintime", From}, {"endtime", To}});
}

// For comparison: every settled line's row read once.
void BM_TableScan(benchmark::State &state)
{
    bench::timeSelect(state, data(),
                      QStringLiteral("select count(*),sum([消费数量]),sum([应收金额]) from [结帐清单] not indexed "
                                     "where [入帐时间]>=:begintime and [入帐时间]<=:endtime"),
                      {{"begintime", From}, {"endtime", To}});
}

BENCHMARK(BM_CostAnalysis)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_FloorSumThenJoin)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_JoinThenSum)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_SumThenJoinFromRows)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_TableScan)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    data(); // built before any timing
    return bench::runAndJudge(argc, argv,
                              {{"cost analysis of a year of settled lines against the sum-then-join over the covering index",
                                "BM_CostAnalysis", "BM_FloorSumThenJoin", 1.2}});
}
