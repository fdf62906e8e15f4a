/*
 * Maintains the goods categories and the catalogue of items. Adding and changing follow one path:
 * open a transaction, check the entry, return the first refusal found, otherwise write the trimmed
 * values and commit. Because the checks run inside the transaction, they judge the same data the
 * write then acts on. Lists are handed out as row sets, and categoryAt() and itemAt() turn single
 * rows of them into structures.
 */
#include "stock/GoodsSettingsService.h"

#include "core/Database.h"
#include "core/Transaction.h"

namespace bedrent {

// Compared with the `项目类别` of an item to decide whether it may be deleted, so it must equal the
// stored text exactly; with another text here those items would lose their protection.
const QString GoodsSettingsService::BaseCategory = QStringLiteral("基础类");

namespace {

using Field = GoodsSettingsService::Field;
using Refusal = GoodsSettingsService::Refusal;

Refusal error(Field field, const QString &text)
{
    return Refusal{Refusal::Icon::Error, text, field};
}

// A money field read by MoneyRule, its stored value kept as shown; the refusal names the field.
Outcome<void, Field> readMoney(const QString &typed, std::optional<Money> stored, Field field, const QString &label,
                                 Money &out)
{
    // `out` is written on success only. After a refusal the caller's values may be partly filled,
    // for instance the unit cost but not the preset price, and must not be stored.
    const Typed<Money> read = TypedNumber::money(typed, GoodsSettingsService::MoneyRule, stored);
    // There is no default branch, so a compiler can point out a problem kind added later and not
    // handled here.
    switch (read.problem) {
    case TypedProblem::None:
        out = read.value;
        return {};
    case TypedProblem::Empty:
        return error(field, label + QStringLiteral("不能为空！"));
    case TypedProblem::SignNotAllowed:
        return error(field, label + QStringLiteral("不能为负数！"));
    case TypedProblem::TooLarge:
        return error(field, TypedNumber::AmountLimitMessage);
    case TypedProblem::TooManyDecimals:
        return error(field, label + QStringLiteral("最多只能有两位小数！"));
    case TypedProblem::Malformed:
        // Leaves the switch for the general message below, which quotes the text as typed.
        break;
    }
    return error(field, label + QStringLiteral("“") + typed.trimmed() + QStringLiteral("”不是有效的金额！"));
}

} // namespace

RowSet GoodsSettingsService::categories()
{
    return m_db.select(QStringLiteral("select * from [商品类别] order by rowid"));
}

GoodsSettingsService::CategoryRow GoodsSettingsService::categoryAt(const RowSet &categories, int row)
{
    return {categories.text(row, QStringLiteral("类别编号")), categories.text(row, QStringLiteral("商品类别"))};
}

QStringList GoodsSettingsService::categoryNames()
{
    const RowSet rs = m_db.select(QStringLiteral("select [商品类别] from [商品类别] order by rowid"));
    QStringList names;
    for (int i = 0; i < rs.rowCount(); ++i)
        names << rs.text(i, QStringLiteral("商品类别"));
    return names;
}

RowSet GoodsSettingsService::items()
{
    // itemAt() reads each of these columns by name, so none can be dropped here without changing
    // it too.
    return m_db.select(QStringLiteral("select [项目编码],[项目类别],[项目名称],[预设单价],[进货标记],[当前库存],[报警库存] "
                                      "from [商品信息] order by [项目编码]"));
}

// Unit, unit cost and quantity sold keep their initial values here, because items() does not
// select them. Code that needs them has to go through item().
GoodsSettingsService::Item GoodsSettingsService::itemAt(const RowSet &items, int row)
{
    Item it;
    it.code = items.text(row, QStringLiteral("项目编码"));
    it.category = items.text(row, QStringLiteral("项目类别"));
    it.name = items.text(row, QStringLiteral("项目名称"));
    it.presetPrice = items.money(row, QStringLiteral("预设单价"));
    it.purchasable = items.boolean(row, QStringLiteral("进货标记"));
    it.alarmLevel = items.quantity(row, QStringLiteral("报警库存"));
    it.currentStock = items.quantity(row, QStringLiteral("当前库存"));
    return it;
}

std::optional<GoodsSettingsService::Item> GoodsSettingsService::item(const QString &code)
{
    // Selects all columns, so that itemAt() can be reused on the row and the remaining fields
    // filled in after it.
    const RowSet rs = m_db.select(QStringLiteral("select * from [商品信息] where [项目编码]=:xmbm"), {{"xmbm", code}});
    if (rs.isEmpty())
        return std::nullopt;
    // The columns the list has, and those it leaves out.
    Item it = itemAt(rs, 0);
    it.unit = rs.text(0, QStringLiteral("单位"));
    it.unitCost = rs.money(0, QStringLiteral("单位成本"));
    it.soldTotal = rs.quantity(0, QStringLiteral("销售总数"));
    return it;
}

// Expects code and name already trimmed, as both callers pass them; a name of spaces would
// otherwise count as filled in.
Outcome<void, GoodsSettingsService::Field> GoodsSettingsService::checkCategory(const QString &code, const QString &name,
                                                                                 bool adding)
{
    if (code.isEmpty())
        return error(Field::Code, QStringLiteral("类别编号不能为空！"));
    if (name.isEmpty())
        return error(Field::Name, QStringLiteral("类别名称不能为空！"));
    // Looked up only when adding. In a change the code is expected to exist, since it names the
    // row to update.
    if (adding
        && values::toInteger(m_db.scalar(QStringLiteral("select count(*) from [商品类别] where [类别编号]=:lbbh"),
                                         {{"lbbh", code}}))
               > 0)
        return error(Field::Code, QStringLiteral("重复的类别编号！"));
    return {};
}

Outcome<void, GoodsSettingsService::Field> GoodsSettingsService::addCategory(const QString &code, const QString &name)
{
    const QString c = code.trimmed();
    const QString n = name.trimmed();
    Transaction tx(m_db);
    // Returning here leaves before the commit, with nothing written yet.
    if (auto refusal = checkCategory(c, n, true); !refusal.ok())
        return refusal;
    m_db.exec(QStringLiteral("insert into [商品类别] ([类别编号],[商品类别]) values(:lbbh,:splb)"),
              {{"lbbh", c}, {"splb", n}});
    tx.commit();
    return {};
}

Outcome<void, GoodsSettingsService::Field> GoodsSettingsService::changeCategory(const QString &code,
                                                                                  const QString &name)
{
    const QString c = code.trimmed();
    const QString n = name.trimmed();
    Transaction tx(m_db);
    if (auto refusal = checkCategory(c, n, false); !refusal.ok())
        return refusal;
    // The code serves only to find the row and is never changed itself. If no category has it, the
    // statement matches nothing and the result is still a success.
    m_db.exec(QStringLiteral("update [商品类别] set [商品类别]=:splb where [类别编号]=:lbbh"), {{"splb", n}, {"lbbh", c}});
    tx.commit();
    return {};
}

void GoodsSettingsService::deleteCategory(const QString &code)
{
    Transaction tx(m_db);
    // The code is bound as given, without the trimming done when adding, so it should be the
    // stored one.
    m_db.exec(QStringLiteral("delete from [商品类别] where [类别编号]=:lbbh"), {{"lbbh", code}});
    tx.commit();
}

// Compares the code exactly as passed; checkItem() trims it first, because the trimmed form is
// what gets stored.
bool GoodsSettingsService::itemExists(const QString &code)
{
    return values::toInteger(m_db.scalar(QStringLiteral("select count(*) from [商品信息] where [项目编码]=:xmbm"),
                                         {{"xmbm", code}}))
           > 0;
}

// Checks the texts first, then the duplicate code, then the amounts, and stops at the first
// problem, so the user is told of one field at a time. The unit is not checked and may be empty.
// Parsed numbers go into `v`, while the entry stays untouched, which is why the callers trim its
// texts again when writing.
Outcome<void, GoodsSettingsService::Field> GoodsSettingsService::checkItem(const ItemEntry &e, bool adding,
                                                                             ItemValues &v)
{
    if (e.code.trimmed().isEmpty())
        return error(Field::Code, QStringLiteral("项目编码不能为空！"));
    if (e.name.trimmed().isEmpty())
        return error(Field::Name, QStringLiteral("项目名称不能为空！"));
    if (e.category.trimmed().isEmpty())
        return error(Field::Category, QStringLiteral("项目类别不能为空！"));
    // Trimming makes " A01 " collide with a stored "A01".
    if (adding && itemExists(e.code.trimmed()))
        return error(Field::Code, QStringLiteral("重复的项目编码！"));
    if (auto refusal = readMoney(e.unitCost, e.storedUnitCost, Field::UnitCost, QStringLiteral("单位成本"), v.unitCost); !refusal.ok())
        return refusal;
    if (auto refusal =
            readMoney(e.presetPrice, e.storedPresetPrice, Field::PresetPrice, QStringLiteral("预设单价"), v.presetPrice);
        !refusal.ok())
        return refusal;
    // An alarm level left empty means none.
    const Typed<Quantity> level = TypedNumber::quantity(e.alarmLevel, AlarmRule);
    // Singled out before the general test because a number over the limit is well formed and
    // deserves its own message; the other problems share the one below.
    if (level.problem == TypedProblem::TooLarge)
        return error(Field::AlarmLevel, TypedNumber::QuantityLimitMessage);
    if (!level.ok())
        return error(Field::AlarmLevel, QStringLiteral("报警库存“") + e.alarmLevel.trimmed() + QStringLiteral("”不是有效的数字！"));
    v.alarmLevel = level.value;
    return {};
}

Outcome<void, GoodsSettingsService::Field> GoodsSettingsService::addItem(const ItemEntry &entry)
{
    Transaction tx(m_db);
    ItemValues v;
    if (auto refusal = checkItem(entry, true, v); !refusal.ok())
        return refusal;
    // A new item starts with no stock and nothing sold, whatever the entry holds; changeItem()
    // leaves both columns alone.
    m_db.exec(QStringLiteral("insert into [商品信息] ([项目编码],[项目类别],[项目名称],[单位],[单位成本],[预设单价],"
                             "[进货标记],[报警库存],[当前库存],[销售总数]) "
                             "values(:xmbm,:xmlb,:xmmc,:dw,:dwcb,:ysdj,:jhbj,:bjkc,:dqkc,:xszs)"),
              {{"xmbm", entry.code.trimmed()},
               {"xmlb", entry.category.trimmed()},
               {"xmmc", entry.name.trimmed()},
               {"dw", entry.unit.trimmed()},
               {"dwcb", QVariant::fromValue(v.unitCost)},
               {"ysdj", QVariant::fromValue(v.presetPrice)},
               {"jhbj", entry.purchasable},
               {"bjkc", QVariant::fromValue(v.alarmLevel)},
               {"dqkc", QVariant::fromValue(Quantity())},
               {"xszs", QVariant::fromValue(Quantity())}});
    tx.commit();
    return {};
}

Outcome<void, GoodsSettingsService::Field> GoodsSettingsService::changeItem(const ItemEntry &entry)
{
    Transaction tx(m_db);
    ItemValues v;
    if (auto refusal = checkItem(entry, false, v); !refusal.ok())
        return refusal;
    // Stock and the quantity sold belong to the stock documents and settlement.
    m_db.exec(QStringLiteral("update [商品信息] set [项目类别]=:xmlb,[项目名称]=:xmmc,[单位]=:dw,[单位成本]=:dwcb,"
                             "[预设单价]=:ysdj,[进货标记]=:jhbj,[报警库存]=:bjkc where [项目编码]=:xmbm"),
              {{"xmlb", entry.category.trimmed()},
               {"xmmc", entry.name.trimmed()},
               {"dw", entry.unit.trimmed()},
               {"dwcb", QVariant::fromValue(v.unitCost)},
               {"ysdj", QVariant::fromValue(v.presetPrice)},
               {"jhbj", entry.purchasable},
               {"bjkc", QVariant::fromValue(v.alarmLevel)},
               {"xmbm", entry.code.trimmed()}});
    // Reached even if no item has the code; the update then changes no row.
    tx.commit();
    return {};
}

// Reads only, so it can also be asked before the user is invited to confirm. A code missing from
// the catalogue yields no category and is not refused.
Outcome<void, GoodsSettingsService::Field> GoodsSettingsService::deletionRefusal(const QString &code)
{
    const QVariant category =
        m_db.scalar(QStringLiteral("select [项目类别] from [商品信息] where [项目编码]=:xmbm"), {{"xmbm", code}});
    // No input is at fault here, hence Field::None and the milder icon, unlike the refusals built
    // by error().
    if (values::toText(category) == BaseCategory)
        return Refusal{Refusal::Icon::Exclamation, QStringLiteral("基础类商品是系统保留项目，不能删除！"), Field::None};
    return {};
}

Outcome<void, GoodsSettingsService::Field> GoodsSettingsService::deleteItem(const QString &code)
{
    Transaction tx(m_db);
    // Asked again inside the transaction, so the protection holds even for a caller that did not
    // check beforehand.
    if (auto refusal = deletionRefusal(code); !refusal.ok())
        return refusal;
    m_db.exec(QStringLiteral("delete from [商品信息] where [项目编码]=:xmbm"), {{"xmbm", code}});
    tx.commit();
    return {};
}

} // namespace bedrent
