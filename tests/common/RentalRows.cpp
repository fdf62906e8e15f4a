/*
 * Writes rows with one SQL statement per call, values bound by name, through the Database
 * reference taken at construction, which must outlive the object. rentBed is the composite: it
 * updates an existing bed, then goes through addRental and addLine, so rental and rent line share
 * bill, bed, price, start and operator. Amounts and totals are stored as handed in, so a fixture
 * has to pass figures that agree with each other.
 */
#include "common/RentalRows.h"

namespace bedrent::test {

void RentalRows::addType(const QString &code, const QString &name)
{
    m_db.exec("insert into [房间类别] ([编号],[类别]) values(:bh,:lb)", {{"bh", code}, {"lb", name}});
}

void RentalRows::addFloor(const QString &code, const QString &name)
{
    m_db.exec("insert into [房间楼层] ([编号],[楼层]) values(:bh,:lc)", {{"bh", code}, {"lc", name}});
}

void RentalRows::addBed(const QString &bed, const QString &type, const QString &status, const Money &price)
{
    // The type goes in by name, the text addType puts in 类别, not by its code.
    m_db.exec("insert into [房间] ([出租编号],[类别],[状态],[单价]) values(:fh,:lb,:zt,:dj)",
              {{"fh", bed}, {"lb", type}, {"zt", status}, {"dj", QVariant::fromValue(price)}});
}

void RentalRows::rentBed(const Rental &rental, const Quantity &days, const Money &rent, const QString &status)
{
    // An update that matches no bed changes nothing and is no SQL error, so addBed has to run
    // first.
    m_db.exec("update [房间] set [状态]=:zt where [出租编号]=:fh", {{"zt", status}, {"fh", rental.bed}});
    addRental(rental);
    // `rent` is not worked out from days and price: 3 days at 50.00 are booked as 150.00 only if
    // the caller passes that. rental.total is not raised by this line either and must already
    // include it.
    addLine({.bill = rental.bill,
             .bed = rental.bed,
             .code = QStringLiteral("abc123"),
             .item = QStringLiteral("出租费"),
             .price = rental.price,
             .count = days,
             .amount = rent,
             .at = rental.start,
             .bookedBy = rental.operatorName,
             .charging = QStringLiteral("出租费")});
}

void RentalRows::addRental(const Rental &rental)
{
    // 病房位置 is floor and room joined without a separator: "3楼" and "12" give "3楼12".
    m_db.exec("insert into [客房入住单] ([帐单号],[出租编号],[类别],[出租时间],[顾客姓名],[联系电话],[住院楼层],"
              "[病房],[病房位置],[单价],[押金总额],[消费金额],[操作员],[团体],[备注]) "
              "values(:zdh,:fh,:lb,:sj,:xm,:dh,:lc,:bf,:wz,:dj,:yj,:xf,:czy,:tt,'')",
              {{"zdh", rental.bill},
               {"fh", rental.bed},
               {"lb", rental.type},
               {"sj", rental.start},
               {"xm", rental.customer},
               {"dh", rental.phone},
               {"lc", rental.floor},
               {"bf", rental.room},
               {"wz", rental.floor + rental.room},
               {"dj", QVariant::fromValue(rental.price)},
               {"yj", QVariant::fromValue(rental.deposit)},
               {"xf", QVariant::fromValue(rental.total)},
               {"czy", rental.operatorName},
               {"tt", rental.group}});
}

void RentalRows::addLine(const Line &line)
{
    // 打折比例 is a fixed 1, the full price, so a discounted line cannot be made here.
    m_db.exec("insert into [顾客消费] ([帐单号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],[消费数量],"
              "[消费金额],[消费时间],[记帐人],[计费方式]) values(:zdh,:fh,:bm,:xm,:dj,:zk,:sl,:je,:sj,:jzr,:jf)",
              {{"zdh", line.bill},
               {"fh", line.bed},
               {"bm", line.code},
               {"xm", line.item},
               {"dj", QVariant::fromValue(line.price)},
               {"zk", QVariant::fromValue(Quantity::fromInt(1))},
               {"sl", QVariant::fromValue(line.count)},
               {"je", QVariant::fromValue(line.amount)},
               {"sj", line.at},
               {"jzr", line.bookedBy},
               {"jf", line.charging}});
}

void RentalRows::addGoodsCategory(const QString &code, const QString &name)
{
    m_db.exec("insert into [商品类别] ([类别编号],[商品类别]) values(:bh,:lb)", {{"bh", code}, {"lb", name}});
}

void RentalRows::addGoods(const QString &code, const QString &category, const QString &name, const Money &price,
                          const Quantity &stock)
{
    // Cost, alarm level and sales are literals in the SQL; a test that needs other figures has to
    // update the row afterwards.
    m_db.exec("insert into [商品信息] ([项目编码],[项目类别],[项目名称],[单位],[单位成本],[预设单价],[进货标记],"
              "[报警库存],[当前库存],[销售总数]) values(:bm,:lb,:mc,'个',0,:dj,1,0,:kc,0)",
              {{"bm", code}, {"lb", category}, {"mc", name}, {"dj", QVariant::fromValue(price)},
               {"kc", QVariant::fromValue(stock)}});
}

} // namespace bedrent::test
