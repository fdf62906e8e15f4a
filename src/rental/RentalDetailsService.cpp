#include "rental/RentalDetailsService.h"

#include "core/Database.h"
#include "core/Transaction.h"

namespace bedrent {

std::optional<RentalDetailsService::Record> RentalDetailsService::record(const QString &bed)
{
    const RowSet rs = m_db.select(QStringLiteral("select * from [客房入住单] where [出租编号]=:fh"), {{"fh", bed}});
    if (rs.isEmpty())
        return std::nullopt;
    Record r;
    r.bill = rs.text(0, QStringLiteral("帐单号"));
    r.bed = rs.text(0, QStringLiteral("出租编号"));
    r.type = rs.text(0, QStringLiteral("类别"));
    r.start = rs.dateTime(0, QStringLiteral("出租时间"));
    r.price = rs.money(0, QStringLiteral("单价"));
    r.deposit = rs.money(0, QStringLiteral("押金总额"));
    r.name = rs.text(0, QStringLiteral("顾客姓名"));
    r.phone = rs.text(0, QStringLiteral("联系电话"));
    r.floor = rs.text(0, QStringLiteral("住院楼层"));
    r.ward = rs.text(0, QStringLiteral("病房"));
    r.remark = rs.text(0, QStringLiteral("备注"));
    return r;
}

QStringList RentalDetailsService::floors()
{
    const RowSet rs = m_db.select(QStringLiteral("select [楼层] from [房间楼层] order by rowid"));
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out << rs.text(r, QStringLiteral("楼层"));
    return out;
}

int RentalDetailsService::save(const QString &bill, const Details &d)
{
    const QString floor = d.floor.trimmed();
    const QString ward = d.ward.trimmed();
    Transaction tx(m_db);
    const int changed = m_db.exec(
        QStringLiteral("update [客房入住单] set [顾客姓名]=:gkxm,[联系电话]=:lxdh,[住院楼层]=:zylc,[病房]=:bf,"
                       "[病房位置]=:bfwz,[备注]=:bz where [帐单号]=:zdh"),
        {{"gkxm", d.name.trimmed()},
         {"lxdh", d.phone.trimmed()},
         {"zylc", floor},
         {"bf", ward},
         {"bfwz", floor + ward},
         {"bz", d.remark.trimmed()},
         {"zdh", bill}});
    tx.commit();
    return changed;
}

QString RentalDetailsService::organisation()
{
    return values::toText(m_db.scalar(QStringLiteral("select [用户名称] from [用户信息]")));
}

QString RentalDetailsService::checkInNotice()
{
    return values::toText(m_db.scalar(QStringLiteral("select [提示内容] from [出租提示]")));
}

} // namespace bedrent
