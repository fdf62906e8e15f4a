#include "rental/GroupCheckInService.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/Numbering.h"
#include "core/Quantity.h"
#include "core/Session.h"
#include "core/Transaction.h"

namespace bedrent {

namespace {

const QString Free = QStringLiteral("空闲");
const QString Group = QStringLiteral("团体");
const QString RentItemCode = QStringLiteral("abc123");
const QString RentItem = QStringLiteral("出租费");

QVariant money(Money m) { return QVariant::fromValue(m); }

GroupCheckInService::Refusal error(const QString &text, GroupCheckInService::Field field)
{
    return {GroupCheckInService::Refusal::Icon::Error, text, field};
}

GroupCheckInService::Refusal exclamation(const QString &text)
{
    return {GroupCheckInService::Refusal::Icon::Exclamation, text, GroupCheckInService::Field::None};
}

} // namespace

QStringList GroupCheckInService::floors()
{
    const RowSet rs = m_db.select(QStringLiteral("select [楼层] from [房间楼层] order by rowid"));
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out << rs.text(r, QStringLiteral("楼层"));
    return out;
}

QVector<GroupCheckInService::TypeNode> GroupCheckInService::freeBedTree()
{
    QVector<TypeNode> tree;
    const RowSet types = m_db.select(QStringLiteral("select [类别] from [房间类别] order by rowid"));
    for (int t = 0; t < types.rowCount(); ++t) {
        TypeNode node{types.text(t, QStringLiteral("类别")), {}};
        const RowSet beds = m_db.select(
            QStringLiteral("select [出租编号],[单价] from [房间] where [类别]=:lb and [状态]=:zt order by rowid"),
            {{"lb", node.type}, {"zt", Free}});
        for (int b = 0; b < beds.rowCount(); ++b)
            node.beds.append({beds.text(b, QStringLiteral("出租编号")), beds.money(b, QStringLiteral("单价"))});
        tree.append(node);
    }
    return tree;
}

QString GroupCheckInService::leafCaption(const FreeBed &bed)
{
    return bed.bed + QStringLiteral("  ￥") + bed.price.toString();
}

void GroupCheckInService::clearWorkList()
{
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("delete from [团体开单]"));
    tx.commit();
}

RowSet GroupCheckInService::workList()
{
    return m_db.select(QStringLiteral("select [出租类别],[出租编号],[单价] from [团体开单] order by rowid"));
}

Money GroupCheckInService::total()
{
    return values::toMoney(m_db.scalar(QStringLiteral("select coalesce(sum([单价]),0) from [团体开单]")));
}

GroupCheckInService::Outcome GroupCheckInService::add(const QString &type, const QString &bed, Money price)
{
    if (price.isZero())
        return error(QStringLiteral("价格不能为零！"), Field::Price);
    Transaction tx(m_db);
    if (!m_db.scalar(QStringLiteral("select 1 from [团体开单] where [出租编号]=:fh"), {{"fh", bed}}).isNull())
        return exclamation(QStringLiteral("选择的编号已在出租列表中！"));
    m_db.exec(QStringLiteral("insert into [团体开单] ([出租类别],[出租编号],[单价]) values(:lb,:fh,:dj)"),
              {{"lb", type}, {"fh", bed}, {"dj", money(price)}});
    tx.commit();
    return std::nullopt;
}

void GroupCheckInService::remove(const QString &bed)
{
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("delete from [团体开单] where [出租编号]=:fh"), {{"fh", bed}});
    tx.commit();
}

GroupCheckInService::CheckIn GroupCheckInService::checkIn(const QString &mainBedText, const Customer &c)
{
    CheckIn done;
    const QString name = c.name.trimmed();
    if (name.isEmpty()) {
        done.refusal = error(QStringLiteral("顾客姓名不能为空！"), Field::Name);
        return done;
    }
    const QString mainBed = mainBedText.trimmed();

    Transaction tx(m_db);
    const RowSet list = workList();
    bool mainListed = false;
    for (int r = 0; r < list.rowCount(); ++r)
        mainListed = mainListed || list.text(r, QStringLiteral("出租编号")) == mainBed;
    // Without a main bed the deposit would belong to no bed of the bill.
    if (list.isEmpty() || !mainListed) {
        done.refusal = exclamation(QStringLiteral("请选择主单出租编号！"));
        return done;
    }
    // The tree showed the beds free when the window opened; one may have been let since.
    for (int r = 0; r < list.rowCount(); ++r) {
        const QString bed = list.text(r, QStringLiteral("出租编号"));
        const QString status = values::toText(m_db.scalar(
            QStringLiteral("select [状态] from [房间] where [出租编号]=:fh"), {{"fh", bed}}));
        if (status != Free) {
            done.refusal = exclamation(QStringLiteral("编号%1处于非可供状态！").arg(bed));
            done.refusal->field = Field::Bed;
            done.takenBed = bed;
            return done;
        }
    }

    const QString bill = Numbering(m_db).issue(Numbering::Kind::RentalBill);
    const QDateTime now = Clock::now();
    const QString who = Session::currentOperator();
    const QString phone = c.phone.trimmed();
    const QString floor = c.floor.trimmed();
    const QString ward = c.ward.trimmed();
    const QString remark = c.remark.trimmed();
    const QVariant one = QVariant::fromValue(Quantity::fromInt(1));
    for (int r = 0; r < list.rowCount(); ++r) {
        const QString bed = list.text(r, QStringLiteral("出租编号"));
        const Money price = list.money(r, QStringLiteral("单价"));
        m_db.exec(QStringLiteral("update [房间] set [状态]=:zt where [出租编号]=:fh"), {{"zt", Group}, {"fh", bed}});
        m_db.exec(QStringLiteral(
                      "insert into [客房入住单] ([帐单号],[出租编号],[类别],[出租时间],[顾客姓名],[联系电话],[住院楼层],"
                      "[病房],[病房位置],[单价],[押金总额],[消费金额],[操作员],[团体],[备注]) "
                      "values(:zdh,:czbh,:lb,:czsj,:gkxm,:lxdh,:zylc,:bf,:jtwz,:dj,:yjze,:xfje,:czy,:tt,:bz)"),
                  {{"zdh", bill},
                   {"czbh", bed},
                   {"lb", list.text(r, QStringLiteral("出租类别"))},
                   {"czsj", now},
                   {"gkxm", name},
                   {"lxdh", phone},
                   {"zylc", floor},
                   {"bf", ward},
                   {"jtwz", floor + ward},
                   {"dj", money(price)},
                   {"yjze", money(bed == mainBed ? c.deposit : Money())},
                   {"xfje", money(price)},
                   {"czy", who},
                   {"tt", true},
                   {"bz", remark}});
        m_db.exec(QStringLiteral(
                      "insert into [顾客消费] ([帐单号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],[消费数量],"
                      "[消费金额],[消费时间],[记帐人],[计费方式]) "
                      "values(:zdh,:fjh,:xmbm,:xfxm,:xmdj,:dzbl,:xfsl,:xfje,:xfsj,:jzr,:jffs)"),
                  {{"zdh", bill},
                   {"fjh", bed},
                   {"xmbm", RentItemCode},
                   {"xfxm", RentItem},
                   {"xmdj", money(price)},
                   {"dzbl", one},
                   {"xfsl", one},
                   {"xfje", money(price)},
                   {"xfsj", now},
                   {"jzr", who},
                   {"jffs", RentItem}});
        done.beds << bed;
    }
    tx.commit();
    done.bill = bill;
    done.start = now;
    return done;
}

DepositVoucherData GroupCheckInService::voucher(const CheckIn &done, const Customer &c, Money total)
{
    DepositVoucherData d;
    d.organisation = values::toText(m_db.scalar(QStringLiteral("select [用户名称] from [用户信息]")));
    d.bed = done.bedList();
    d.start = done.start;
    d.price = total;
    d.customer = c.name.trimmed();
    d.phone = c.phone.trimmed();
    d.deposit = c.deposit;
    d.floorRoom = c.floor.trimmed() + c.ward.trimmed();
    d.operatorName = Session::currentOperator();
    d.remark = c.remark.trimmed();
    d.notice = values::toText(m_db.scalar(QStringLiteral("select [提示内容] from [出租提示]")));
    return d;
}

} // namespace bedrent
