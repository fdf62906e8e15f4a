#pragma once

#include "rental/RentedBedsFixture.h"

#include "cashier/CheckoutService.h"
#include "core/PasswordHash.h"

namespace bedrent::test {

// The ward's desk with bills ready to settle: goods in the catalogue, an operator who may sign
// discounts, and helpers that read back what a settlement wrote.
class CheckoutFixture : public RentedBedsFixture
{
protected:
    using Special = CheckoutBill::Special;
    static inline const QString Bill = QStringLiteral("KD202403040001");

    void SetUp() override
    {
        RentedBedsFixture::SetUp();
        db().exec("insert into [操作人员] ([操作人员],[操作密码]) values('李四',:mm)",
                  {{"mm", PasswordHash::hash(QStringLiteral("lisi"))}});
        db().exec("update [退租提示] set [提示内容]='退床请交回钥匙'");
    }

    // Two beds on one bill, 500.00 consumed (rent 150.00 and 100.00 for two days) and 200.00 of
    // deposits.
    void twoBedBill()
    {
        rentBed(Bill, QStringLiteral("A01"), "150", "100", true, false);
        rentBed(Bill, QStringLiteral("A02"), "100", "100", true, false);
    }
    // A stock-tracked item with `stock` in total, `main` of it in "主仓库" unless null.
    void addGoods(const QString &code, const char *stock, const char *main)
    {
        RentalRows rows(db());
        rows.addGoods(code, QStringLiteral("饮料"), QStringLiteral("矿泉水"), money("1.50").value<Money>(),
                      quantity(stock).value<Quantity>());
        if (main)
            db().exec("insert into [商品库存] ([项目编码],[仓库名称],[数量]) values(:bm,'主仓库',:sl)",
                      {{"bm", code}, {"sl", quantity(main)}});
    }

    CheckoutBill openBill(const QString &bed)
    {
        auto bill = CheckoutService(db()).open(bed);
        EXPECT_TRUE(bill.has_value());
        return bill.value_or(CheckoutBill{});
    }

    // One column of the checkout record `number`.
    QVariant record(const QString &number, const char *column)
    {
        return db().scalar(QStringLiteral("select [%1] from [结帐单] where [帐单号]=:zdh").arg(QString::fromUtf8(column)),
                           {{"zdh", number}});
    }
    Money recordMoney(const QString &number, const char *column) { return values::toMoney(record(number, column)); }
    QString recordText(const QString &number, const char *column) { return values::toText(record(number, column)); }
    Quantity goodsQuantity(const QString &code, const char *column)
    {
        return values::toQuantity(db().scalar(
            QStringLiteral("select [%1] from [商品信息] where [项目编码]=:bm").arg(QString::fromUtf8(column)),
            {{"bm", code}}));
    }
    QVariant mainStock(const QString &code)
    {
        return db().scalar("select [数量] from [商品库存] where [项目编码]=:bm and [仓库名称]='主仓库'", {{"bm", code}});
    }
    // Every row a settlement writes or deletes, as text.
    QStringList settlementRows()
    {
        return tableRows(db(), {"select * from [结帐单] order by rowid", "select * from [结帐清单] order by rowid",
                                "select * from [结帐单号] order by rowid", "select * from [房间] order by [编号]",
                                "select * from [客房入住单] order by rowid", "select * from [顾客消费] order by [编号]",
                                "select * from [商品信息] order by rowid", "select * from [商品库存] order by rowid",
                                "select * from [资金流水] order by [编号]"});
    }
    static Money m(const char *text) { return money(text).value<Money>(); }
};

} // namespace bedrent::test
