/*
 * Fills a new data file with a small working desk: rental types, a floor and beds, then goods,
 * then a cashier with rights, then the organisation's details. One transaction spans all the
 * services, and a refusal becomes a DbError that leaves write before the commit at its end.
 * Entries that others name come first: types before their beds, categories before their items, the
 * operator before the permissions.
 */
#include "app/SampleDesk.h"

#include "admin/CompanyInfoService.h"
#include "admin/OperatorAdminService.h"
#include "admin/RentalSettingsService.h"
#include "core/DbError.h"
#include "core/Transaction.h"
#include "stock/GoodsSettingsService.h"

namespace bedrent {

const QString SampleDesk::Organisation = QStringLiteral("岚舟医院陪护床位服务中心（示例数据）");
const QString SampleDesk::Cashier = QStringLiteral("收银员小王");
const QString SampleDesk::CashierPassword = QStringLiteral("1234");
const QStringList SampleDesk::CashierRights{
    QStringLiteral("散客开单"), QStringLiteral("团体开单"), QStringLiteral("增加消费"), QStringLiteral("续退押金"),
    QStringLiteral("更换编号"), QStringLiteral("修改登记"), QStringLiteral("更改状态"), QStringLiteral("顾客结帐"),
};

namespace {

// The sample is fixed text: a refusal here is a fault of the program, and undoes all of it.
template <class Field>
void must(const Outcome<void, Field> &outcome)
{
    if (!outcome)
        throw DbError(QStringLiteral("示例数据没有写入：") + outcome.refusal().message);
}

} // namespace

void SampleDesk::write(Database &db)
{
    Transaction tx(db);
    RentalSettingsService rental(db);
    const QString chair = QStringLiteral("陪护躺椅");
    const QString bed = QStringLiteral("陪护床");
    must(rental.addType(QStringLiteral("01"), bed));
    must(rental.addType(QStringLiteral("02"), chair));
    must(rental.addFloor(QStringLiteral("01"), QStringLiteral("住院部三楼")));
    using Place = RentalSettingsService::MarkPlace;
    // The two batches give the twenty beds: 301 to 314 makes 14, and 301 to 306 makes 6 more.
    // Their ranges overlap, so the marks A and B are what keep the bed numbers distinct.
    must(rental.addBatch(QStringLiteral("301"), QStringLiteral("314"), QStringLiteral("A"), Place::Front, bed,
                         QStringLiteral("30")));
    must(rental.addBatch(QStringLiteral("301"), QStringLiteral("306"), QStringLiteral("B"), Place::Front, chair,
                         QStringLiteral("15")));

    GoodsSettingsService goods(db);
    must(goods.addCategory(QStringLiteral("01"), QStringLiteral("日用品")));
    must(goods.addCategory(QStringLiteral("02"), QStringLiteral("服务")));
    // Plain UTF-8 literals keep the table compact; the loop below converts them to QString. The
    // category must repeat one of the names added above, and amounts stay text because the service
    // takes them as typed.
    struct Item
    {
        const char *code, *name, *unit, *cost, *price, *category;
        bool purchasable;
    };
    const Item items[] = {
        {"1001", "护理垫", "片", "1.20", "3.00", "日用品", true},
        {"1002", "纸巾", "包", "0.80", "2.00", "日用品", true},
        {"1003", "毛巾", "条", "4.00", "10.00", "日用品", true},
        {"2001", "被褥清洗", "次", "5.00", "15.00", "服务", false},
        {"2002", "夜间陪护", "晚", "0.00", "80.00", "服务", false},
    };
    for (const Item &i : items) {
        GoodsSettingsService::ItemEntry e;
        e.code = QString::fromUtf8(i.code);
        e.name = QString::fromUtf8(i.name);
        e.unit = QString::fromUtf8(i.unit);
        e.unitCost = QString::fromUtf8(i.cost);
        e.presetPrice = QString::fromUtf8(i.price);
        e.category = QString::fromUtf8(i.category);
        e.purchasable = i.purchasable;
        must(goods.addItem(e));
    }

    OperatorAdminService operators(db);
    must(operators.addOperator(Cashier, CashierPassword, CashierPassword));
    QVector<PermissionChange> rights;
    for (const QString &function : CashierRights)
        rights.append({Cashier, function, true});
    // The rights are collected first and handed over in one call, each entry granting one function
    // to the cashier.
    operators.writePermissions(rights);

    CompanyInfo company;
    company.name = Organisation;
    company.address = QStringLiteral("住院部一楼服务台");
    if (const auto saved = CompanyInfoService(db).save(company); !saved)
        throw DbError(QStringLiteral("示例数据没有写入：") + saved.refusal().message);
    // Reached when no step has thrown; until here nothing of the sample is permanent.
    tx.commit();
}

} // namespace bedrent
