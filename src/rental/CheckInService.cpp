#include "rental/CheckInService.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/DbError.h"
#include "core/Numbering.h"
#include "core/Quantity.h"
#include "core/Session.h"
#include "core/Transaction.h"

namespace bedrent {

const QString CheckInService::RentItemCode = QStringLiteral("abc123");
const QString CheckInService::RentItem = QStringLiteral("出租费");
const QString CheckInService::NotFreeMessage = QStringLiteral("此编号处于非可供状态！");

namespace {

const QString Free = QStringLiteral("空闲");
const QString Rented = QStringLiteral("已租");

// An empty money field counts as 0, as an empty currency box does; anything else must parse.
std::optional<Money> typedMoney(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return Money();
    return Money::parse(t);
}

CheckInService::Refusal error(const QString &message, CheckInService::Field field)
{
    return {CheckInService::Refusal::Icon::Error, message, field};
}

} // namespace

QStringList CheckInService::floors()
{
    const RowSet rs = m_db.select(QStringLiteral("select [楼层] from [房间楼层] order by rowid"));
    QStringList list;
    list.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r)
        list << rs.text(r, QStringLiteral("楼层"));
    return list;
}

std::optional<CheckInService::Bed> CheckInService::bed(const QString &number)
{
    const RowSet rs = m_db.select(QStringLiteral("select [类别],[单价] from [房间] where [出租编号]=:fh"),
                                  {{"fh", number.trimmed()}});
    if (rs.isEmpty())
        return std::nullopt;
    return Bed{rs.text(0, QStringLiteral("类别")), rs.money(0, QStringLiteral("单价"))};
}

std::optional<CheckInService::Refusal> CheckInService::validate(const CheckInEntry &e)
{
    if (e.bed.trimmed().isEmpty())
        return error(QStringLiteral("出租编号不能为空！"), Field::Bed);
    if (e.type.trimmed().isEmpty())
        return error(QStringLiteral("出租类别不能为空！"), Field::Type);
    if (e.customer.trimmed().isEmpty())
        return error(QStringLiteral("顾客姓名不能为空！"), Field::Customer);
    const std::optional<Money> price = typedMoney(e.price);
    if (!price)
        return error(QStringLiteral("出租价格必须是金额，例如 30.00！"), Field::Price);
    if (price->isZero())
        return error(QStringLiteral("出租价格不能为零！"), Field::Price);
    if (!typedMoney(e.deposit))
        return error(QStringLiteral("押金总额必须是金额，例如 200.00！"), Field::Deposit);
    return std::nullopt;
}

void CheckInService::stepDone(Step step)
{
    if (m_hook)
        m_hook(step);
}

CheckInResult CheckInService::checkIn(const CheckInEntry &entry)
{
    if (const auto refusal = validate(entry))
        throw UserError(refusal->message);

    CheckInResult c;
    c.bed = entry.bed.trimmed();
    c.type = entry.type.trimmed();
    c.customer = entry.customer.trimmed();
    c.phone = entry.phone.trimmed();
    c.floor = entry.floor.trimmed();
    c.ward = entry.ward.trimmed();
    c.wardPosition = c.floor + c.ward;
    c.price = *typedMoney(entry.price);
    c.deposit = *typedMoney(entry.deposit);
    c.operatorName = Session::currentOperator();
    c.remark = entry.remark.trimmed();
    c.start = Clock::now();

    Transaction tx(m_db);
    // The window was opened on a free bed, but another desk may have taken it since: the
    // transaction holds the write lock, so what is read here stays true until commit.
    const QString status = values::toText(
        m_db.scalar(QStringLiteral("select [状态] from [房间] where [出租编号]=:fh"), {{"fh", c.bed}}));
    if (status != Free)
        throw UserError(NotFreeMessage);

    m_db.exec(QStringLiteral("update [房间] set [状态]=:zt where [出租编号]=:fh"), {{"zt", Rented}, {"fh", c.bed}});
    stepDone(Step::BedStatus);

    c.bill = Numbering(m_db).issue(Numbering::Kind::RentalBill);
    stepDone(Step::BillNumber);

    m_db.exec(QStringLiteral("insert into [客房入住单] ([帐单号],[出租编号],[类别],[出租时间],[顾客姓名],[联系电话],"
                             "[住院楼层],[病房],[病房位置],[单价],[押金总额],[消费金额],[操作员],[团体],[备注]) "
                             "values(:zdh,:czbh,:lb,:czsj,:gkxm,:lxdh,:zylc,:bf,:jtwz,:dj,:yjze,:xfje,:czy,:tt,:bz)"),
              {{"zdh", c.bill},
               {"czbh", c.bed},
               {"lb", c.type},
               {"czsj", c.start},
               {"gkxm", c.customer},
               {"lxdh", c.phone},
               {"zylc", c.floor},
               {"bf", c.ward},
               {"jtwz", c.wardPosition},
               {"dj", QVariant::fromValue(c.price)},
               {"yjze", QVariant::fromValue(c.deposit)},
               {"xfje", QVariant::fromValue(c.price)},
               {"czy", c.operatorName},
               {"tt", false},
               {"bz", c.remark}});
    stepDone(Step::RentalRecord);

    const Quantity one = Quantity::fromInt(1);
    m_db.exec(QStringLiteral("insert into [顾客消费] ([帐单号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],"
                             "[消费数量],[消费金额],[消费时间],[记帐人],[计费方式]) "
                             "values(:zdh,:fjh,:xmbm,:xfxm,:xmdj,:dzbl,:xfsl,:xfje,:xfsj,:jzr,:jffs)"),
              {{"zdh", c.bill},
               {"fjh", c.bed},
               {"xmbm", RentItemCode},
               {"xfxm", RentItem},
               {"xmdj", QVariant::fromValue(c.price)},
               {"dzbl", QVariant::fromValue(one)},
               {"xfsl", QVariant::fromValue(one)},
               {"xfje", QVariant::fromValue(c.price)},
               {"xfsj", c.start},
               {"jzr", c.operatorName},
               {"jffs", RentItem}});
    stepDone(Step::RentLine);

    tx.commit();
    return c;
}

} // namespace bedrent
