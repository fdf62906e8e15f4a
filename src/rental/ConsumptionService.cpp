#include "rental/ConsumptionService.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/Session.h"
#include "core/Transaction.h"

namespace bedrent {

const QString ConsumptionService::RentItem = QStringLiteral("出租费");
const QString ConsumptionService::ReturnSuffix = QStringLiteral("(退)");

namespace {

using Refusal = ConsumptionService::Refusal;
using Icon = Refusal::Icon;

// The quantity fields take digits and the point only, so a sign is no number here either:
// a negative quantity would be a return without its "(退)".
std::optional<Quantity> typedQuantity(const QString &text)
{
    if (text.contains(u'-') || text.contains(u'+'))
        return std::nullopt;
    return Quantity::parse(text);
}

Refusal notANumber(const QString &field, const QString &text)
{
    return {Icon::Error, QStringLiteral("%1“%2”不是有效的数字！").arg(field, text)};
}

const QString NoRental = QStringLiteral("此编号没有出租记录，不能记帐！");

} // namespace

RowSet ConsumptionService::goods()
{
    return m_db.select(QStringLiteral("select [项目编码],[项目名称],[预设单价] as [单价],[当前库存] from [商品信息] "
                                      "order by [项目编码]"));
}

QVector<ConsumptionService::GoodsCategory> ConsumptionService::goodsTree()
{
    QVector<GoodsCategory> tree;
    const RowSet categories = m_db.select(QStringLiteral("select [商品类别] from [商品类别] order by rowid"));
    for (int c = 0; c < categories.rowCount(); ++c) {
        GoodsCategory category;
        category.name = categories.text(c, QStringLiteral("商品类别"));
        const RowSet items = m_db.select(QStringLiteral("select [项目编码],[项目名称],[预设单价] from [商品信息] "
                                                        "where [项目类别]=:sslb order by rowid"),
                                         {{"sslb", category.name}});
        for (int i = 0; i < items.rowCount(); ++i) {
            GoodsLeaf leaf;
            leaf.code = items.text(i, QStringLiteral("项目编码"));
            leaf.name = items.text(i, QStringLiteral("项目名称"));
            // A leaf charges the price its caption shows.
            leaf.price = items.money(i, QStringLiteral("预设单价")).roundedToCents();
            leaf.caption = leafCaption(leaf.code, leaf.name, leaf.price);
            category.items << leaf;
        }
        tree << category;
    }
    return tree;
}

QString ConsumptionService::leafCaption(const QString &code, const QString &name, Money price)
{
    return code + u':' + name + QStringLiteral(" ￥") + price.toString();
}

std::optional<QString> ConsumptionService::openBill(const QString &bed)
{
    const RowSet rs = m_db.select(QStringLiteral("select [帐单号] from [客房入住单] where [出租编号]=:fjh"), {{"fjh", bed}});
    if (rs.isEmpty())
        return std::nullopt;
    return rs.text(0, QStringLiteral("帐单号"));
}

RowSet ConsumptionService::lines(const QString &bill, const QString &bed)
{
    return m_db.select(QStringLiteral("select [编号],[出租编号],[项目编码],[消费项目],[项目单价] as [单价],[打折比例],"
                                      "[消费数量] as [数量],[消费金额] as [金额],[消费时间],[记帐人] from [顾客消费] "
                                      "where [帐单号]=:zdh and [出租编号]=:fjh order by [编号]"),
                       {{"zdh", bill}, {"fjh", bed}});
}

Money ConsumptionService::bedTotal(const QString &bill, const QString &bed)
{
    return values::toMoney(m_db.scalar(
        QStringLiteral("select [消费金额] from [客房入住单] where [帐单号]=:zdh and [出租编号]=:fjh"),
        {{"zdh", bill}, {"fjh", bed}}));
}

void ConsumptionService::clearNewConsumption()
{
    m_db.exec(QStringLiteral("delete from [新增消费]"));
}

RowSet ConsumptionService::newConsumption()
{
    return m_db.select(QStringLiteral("select * from [新增消费] order by rowid"));
}

bool ConsumptionService::hasRental(const QString &bill, const QString &bed)
{
    return values::toInteger(m_db.scalar(
               QStringLiteral("select count(*) from [客房入住单] where [帐单号]=:zdh and [出租编号]=:fjh"),
               {{"zdh", bill}, {"fjh", bed}}))
        > 0;
}

void ConsumptionService::insertLine(const QString &bill, const QString &bed, const QString &code, const QString &name,
                                    Money price, Quantity quantity, Money amount)
{
    const QDateTime now = Clock::now();
    const QString booker = Session::currentOperator();
    m_db.exec(QStringLiteral("insert into [顾客消费] ([帐单号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],"
                             "[消费数量],[消费金额],[消费时间],[记帐人],[计费方式]) "
                             "values(:zdh,:fjh,:xmbm,:xfxm,:xmdj,:dzbl,:xfsl,:xfje,:xfsj,:jzr,:jffs)"),
              {{"zdh", bill},
               {"fjh", bed},
               {"xmbm", code},
               {"xfxm", name},
               {"xmdj", QVariant::fromValue(price)},
               {"dzbl", QVariant::fromValue(Quantity::fromInt(1))},
               {"xfsl", QVariant::fromValue(quantity)},
               {"xfje", QVariant::fromValue(amount)},
               {"xfsj", now},
               {"jzr", booker},
               {"jffs", QString()}});
    m_db.exec(QStringLiteral("insert into [新增消费] ([帐单号],[出租编号],[消费项目],[单价],[数量],[金额],[消费时间],[记帐人]) "
                             "values(:zdh,:fjh,:xfxm,:dj,:sl,:je,:xfsj,:jzr)"),
              {{"zdh", bill},
               {"fjh", bed},
               {"xfxm", name},
               {"dj", QVariant::fromValue(price)},
               {"sl", QVariant::fromValue(quantity)},
               {"je", QVariant::fromValue(amount)},
               {"xfsj", now},
               {"jzr", booker}});
}

void ConsumptionService::updateBedTotal(const QString &bill, const QString &bed)
{
    const Money total = values::toMoney(
        m_db.scalar(QStringLiteral("select sum([消费金额]) from [顾客消费] where [帐单号]=:zdh and [出租编号]=:fjh"),
                    {{"zdh", bill}, {"fjh", bed}}));
    m_db.exec(QStringLiteral("update [客房入住单] set [消费金额]=:xfje where [帐单号]=:zdh and [出租编号]=:fjh"),
              {{"xfje", QVariant::fromValue(total)}, {"zdh", bill}, {"fjh", bed}});
}

std::optional<ConsumptionService::Refusal> ConsumptionService::add(const Entry &entry)
{
    if (entry.code.isEmpty())
        return Refusal{Icon::Exclamation, QStringLiteral("请选择消费项目！")};
    const QString priceText = entry.priceText.trimmed();
    const auto price = Money::parse(priceText);
    if (!price)
        return Refusal{Icon::Error, QStringLiteral("项目单价“%1”不是有效的金额！").arg(priceText)};
    QString quantityText = entry.quantityText.trimmed();
    if (quantityText.isEmpty())
        quantityText = QStringLiteral("0");
    const auto quantity = typedQuantity(quantityText);
    if (!quantity)
        return notANumber(QStringLiteral("消费数量"), quantityText);

    Transaction tx(m_db);
    // A line without its rental record would sit on no bill that a checkout settles.
    if (!hasRental(entry.bill, entry.bed))
        return Refusal{Icon::Exclamation, NoRental};
    insertLine(entry.bill, entry.bed, entry.code, entry.name, *price, *quantity, price->times(*quantity));
    updateBedTotal(entry.bill, entry.bed);
    tx.commit();
    return std::nullopt;
}

ConsumptionService::ReturnStart ConsumptionService::startReturn(const QString &bill, const QString &bed, qint64 lineId)
{
    const RowSet rs = m_db.select(QStringLiteral("select [项目编码],[消费项目],[项目单价],[消费数量] from [顾客消费] "
                                                 "where [编号]=:bh and [帐单号]=:zdh and [出租编号]=:fjh"),
                                  {{"bh", lineId}, {"zdh", bill}, {"fjh", bed}});
    if (rs.isEmpty())
        return {};
    const QString name = rs.text(0, QStringLiteral("消费项目"));
    if (name == RentItem)
        return {Refusal{Icon::Exclamation, QStringLiteral("此消费项目不能退单！")}, std::nullopt};
    const Quantity quantity = rs.quantity(0, QStringLiteral("消费数量"));
    // Return lines, and lines of nothing, have nothing to give back.
    if (quantity.isZero() || quantity.isNegative())
        return {};
    ReturnLine line;
    line.bill = bill;
    line.bed = bed;
    line.code = rs.text(0, QStringLiteral("项目编码"));
    line.name = name;
    line.price = rs.money(0, QStringLiteral("项目单价"));
    line.returnable = returnable(bill, bed, line.code);
    return {std::nullopt, line};
}

Quantity ConsumptionService::returnable(const QString &bill, const QString &bed, const QString &code)
{
    return values::toQuantity(m_db.scalar(QStringLiteral("select sum([消费数量]) from [顾客消费] "
                                                         "where [帐单号]=:zdh and [出租编号]=:fjh and [项目编码]=:xmbm"),
                                          {{"zdh", bill}, {"fjh", bed}, {"xmbm", code}}));
}

std::optional<ConsumptionService::Refusal> ConsumptionService::giveBack(const ReturnLine &line, const QString &typed)
{
    const QString text = typed.trimmed();
    const Refusal emptyOrZero{Icon::Error, QStringLiteral("退单数量不能为空或零！")};
    if (text.isEmpty())
        return emptyOrZero;
    const auto quantity = typedQuantity(text);
    if (!quantity)
        return notANumber(QStringLiteral("退单数量"), text);
    if (quantity->isZero())
        return emptyOrZero;

    Transaction tx(m_db);
    if (!hasRental(line.bill, line.bed))
        return Refusal{Icon::Exclamation, NoRental};
    // Read again here: what was returned since the window opened counts too.
    const Quantity left = returnable(line.bill, line.bed, line.code);
    if (*quantity > left)
        return Refusal{Icon::Exclamation, QStringLiteral("退单数量有误，可退数量为：") + quantityText(left)};
    insertLine(line.bill, line.bed, line.code, line.name + ReturnSuffix, line.price, -*quantity,
               -line.price.times(*quantity));
    updateBedTotal(line.bill, line.bed);
    tx.commit();
    return std::nullopt;
}

QString ConsumptionService::quantityText(Quantity quantity)
{
    // Both scales are ten-thousandths, so the money format rounds the quantity to two decimals.
    return Money::fromUnits(quantity.units()).toString();
}

} // namespace bedrent
