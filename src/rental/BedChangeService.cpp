#include "rental/BedChangeService.h"

#include "core/Database.h"
#include "core/Transaction.h"

namespace bedrent {

namespace {

using Refusal = BedChangeService::Refusal;

Refusal error(const QString &text, BedChangeService::Field field)
{
    return {Refusal::Icon::Error, text, field};
}

Refusal exclamation(const QString &text, BedChangeService::Field field)
{
    return {Refusal::Icon::Exclamation, text, field};
}

} // namespace

bool BedChangeService::hasRental(const QString &bed)
{
    return !m_db.scalar(QStringLiteral("select 1 from [客房入住单] where [出租编号]=:fh"), {{"fh", bed}}).isNull();
}

BedChangeService::Move BedChangeService::change(const QString &oldBed, const QString &newBedText, Money newPrice)
{
    Move move;
    const QString newBed = newBedText.trimmed();
    if (newBed.isEmpty()) {
        move.refusal = error(QStringLiteral("调整编号不能为空！"), Field::NewBed);
        return move;
    }
    if (newPrice.isZero()) {
        move.refusal = error(QStringLiteral("出租价格不能为零！"), Field::Price);
        return move;
    }

    Transaction tx(m_db);
    const RowSet target = m_db.select(QStringLiteral("select [状态] from [房间] where [出租编号]=:fh"), {{"fh", newBed}});
    if (target.isEmpty()) {
        move.refusal = error(QStringLiteral("调整编号不存在！"), Field::NewBed);
        return move;
    }
    if (target.text(0, QStringLiteral("状态")) != QStringLiteral("空闲")) {
        move.refusal = exclamation(QStringLiteral("调整编号处于非可供状态！"), Field::NewBed);
        return move;
    }
    const QVariant oldStatus = m_db.scalar(QStringLiteral("select [状态] from [房间] where [出租编号]=:fh"), {{"fh", oldBed}});
    const QString bill = values::toText(
        m_db.scalar(QStringLiteral("select [帐单号] from [客房入住单] where [出租编号]=:fh"), {{"fh", oldBed}}));
    // Settled or moved since the window opened: there is nothing left to move.
    const QString status = oldStatus.isNull() ? QStringLiteral("已租") : values::toText(oldStatus);
    if (bill.isEmpty() || (status != QStringLiteral("已租") && status != QStringLiteral("团体"))) {
        move.refusal = exclamation(QStringLiteral("不能对处于非占用状态的编号进行此项操作！"), Field::None);
        return move;
    }

    const QVariant price = QVariant::fromValue(newPrice);
    // The amount stays until the next daily accrual prices the whole stay at the new price.
    m_db.exec(QStringLiteral("update [顾客消费] set [项目单价]=:xmdj "
                             "where [出租编号]=:fjh and [帐单号]=:zdh and [消费项目]=:xfxm"),
              {{"xmdj", price}, {"fjh", oldBed}, {"zdh", bill}, {"xfxm", QStringLiteral("出租费")}});
    m_db.exec(QStringLiteral("update [顾客消费] set [出租编号]=:newfh where [出租编号]=:oldfh and [帐单号]=:zdh"),
              {{"newfh", newBed}, {"oldfh", oldBed}, {"zdh", bill}});
    m_db.exec(QStringLiteral("update [客房入住单] set [出租编号]=:newfh,[单价]=:dj where [出租编号]=:oldfh"),
              {{"newfh", newBed}, {"dj", price}, {"oldfh", oldBed}});
    m_db.exec(QStringLiteral("update [房间] set [状态]=:zt where [出租编号]=:fh"), {{"zt", status}, {"fh", newBed}});
    m_db.exec(QStringLiteral("update [房间] set [状态]=:zt where [出租编号]=:fh"),
              {{"zt", QStringLiteral("空闲")}, {"fh", oldBed}});
    tx.commit();

    move.newBed = newBed;
    move.newStatus = status;
    move.bill = bill;
    return move;
}

} // namespace bedrent
