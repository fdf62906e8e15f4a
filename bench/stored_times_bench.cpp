// Reading stored date-times on a year of data (8,000 beds in 91 types, 4,000 open rentals,
// 100,000 settled bills, 365,000 settled lines): the conversion of the lines' 365,000 times
// against splitting the same texts into plain integers, and the guest query's and the hung-bill
// list's reads against their bare statements returning the same rows with the times left as text.
#include "BenchData.h"
#include "Goals.h"

#include "cashier/HungBillService.h"
#include "core/DayRange.h"
#include "reports/GuestQueryService.h"

#include <QCoreApplication>
#include <cstdlib>

using namespace bedrent;

namespace {

const DayRange Year{QDate(2024, 1, 1), QDate(2024, 12, 30)};

Database &data()
{
    return bench::dataFile([](Database &db) { bench::fillYear(db, Year.from()); });
}

// The lines' stored times as the file holds them.
const QVector<QVariant> &storedTimes()
{
    static const QVector<QVariant> texts = [] {
        QVector<QVariant> t;
        const RowSet rows = data().select(QStringLiteral("select [入帐时间]||'' from [结帐清单]"));
        for (int r = 0; r < rows.rowCount(); ++r)
            t << rows.value(r, 0);
        return t;
    }();
    return texts;
}

void BM_ConvertStoredTimes(benchmark::State &state)
{
    const QVector<QVariant> &texts = storedTimes();
    for (auto _ : state) {
        qint64 valid = 0;
        for (const QVariant &v : texts)
            valid += values::toDateTime(v).isValid();
        benchmark::DoNotOptimize(valid);
    }
}

int digits(const QChar *c, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i)
        v = v * 10 + (c[i].unicode() - u'0');
    return v;
}

// The floor of the conversion: the six fields of each text read as integers, nothing else.
void BM_SplitStoredTimes(benchmark::State &state)
{
    const QVector<QVariant> &texts = storedTimes();
    for (auto _ : state) {
        qint64 sum = 0;
        for (const QVariant &v : texts) {
            const QString s = v.toString();
            const QChar *c = s.constData();
            sum += digits(c, 4) + digits(c + 5, 2) + digits(c + 8, 2) + digits(c + 11, 2) + digits(c + 14, 2)
                   + digits(c + 17, 2);
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_GuestQuery(benchmark::State &state)
{
    GuestQueryService service(data());
    for (auto _ : state) {
        const RowSet renting = service.rentingGuests(Year.from(), Year.to());
        const RowSet departed = service.departedGuests(Year.from(), Year.to());
        if (renting.rowCount() != bench::YearOpenRentals || departed.rowCount() < bench::SettledBills - 1000)
            std::abort();
    }
}

// Every column of `table`, its date-times read as text so that the data layer leaves them as they are.
QString asStored(const QString &table)
{
    QStringList columns;
    const RowSet info = data().select(QStringLiteral("pragma table_info([%1])").arg(table));
    for (int r = 0; r < info.rowCount(); ++r) {
        const QString name = info.text(r, QStringLiteral("name"));
        columns << (info.text(r, QStringLiteral("type")).compare(QLatin1String("DATETIME"), Qt::CaseInsensitive) == 0
                        ? QStringLiteral("[%1]||'' as [%1]").arg(name)
                        : QStringLiteral("[%1]").arg(name));
    }
    return columns.join(QLatin1Char(','));
}

// The floor of the guest query: its two statements, the same rows with the times as text.
void BM_GuestQueryStatements(benchmark::State &state)
{
    Database &db = data();
    const Params span{{"time1", Year.from()}, {"time2", Year.to()}};
    const QString renting =
        QStringLiteral("select [帐单号],[顾客姓名],[联系电话],[病房位置],[出租时间]||'' as [出租时间],sum([消费金额]) as [消费总额],"
                       "sum([押金总额]) as [押金总额],[操作员] from [客房入住单] "
                       "where [出租时间]>=:time1 and [出租时间]<=:time2 "
                       "group by [帐单号],[顾客姓名],[联系电话],[病房位置],[出租时间],[操作员] order by [出租时间],[帐单号]");
    const QString departed = QStringLiteral("select %1 from [结帐单] where [退租时间]>=:time1 and [退租时间]<=:time2 "
                                            "order by [退租时间] desc,rowid desc")
                                 .arg(asStored(QStringLiteral("结帐单")));
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.select(renting, span).rowCount());
        benchmark::DoNotOptimize(db.select(departed, span).rowCount());
    }
}

void BM_HungBillList(benchmark::State &state)
{
    HungBillService service(data());
    for (auto _ : state) {
        if (service.list().isEmpty())
            std::abort();
    }
}

// The floor of the hung-bill list: its statement with the hung date as text.
void BM_HungBillStatement(benchmark::State &state)
{
    bench::timeSelect(state, data(),
                      QStringLiteral("select [顾客姓名],[联系电话],[帐单号],[出租编号],[押金] as [已收押金],[消费金额],"
                                     "[优惠金额],[实收金额],[退租时间]||'' as [挂帐日期],[结帐备注] as [备注] from [结帐单] "
                                     "where [结帐状态]='挂帐' order by [退租时间]"),
                      {});
}

BENCHMARK(BM_ConvertStoredTimes)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_SplitStoredTimes)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_GuestQuery)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_GuestQueryStatements)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_HungBillList)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_HungBillStatement)->Unit(benchmark::kMillisecond)->MinTime(0.5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    data(); // built before any timing
    storedTimes();
    return bench::runAndJudge(
        argc, argv,
        {{"365,000 stored date-times converted against their digits read as integers", "BM_ConvertStoredTimes",
          "BM_SplitStoredTimes", 2.0},
         {"guest query of a year against its bare statements", "BM_GuestQuery", "BM_GuestQueryStatements", 2.0},
         {"hung-bill list against its bare statement", "BM_HungBillList", "BM_HungBillStatement", 2.0}});
}
