#pragma once

#include "common/TestData.h"
#include "core/Money.h"
#include "core/Quantity.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace bedrent::test {

// A data file with a second warehouse "药房", two categories and stock items to query:
// "A01" 毛巾 (日用品, cost 1.50, stock 3, alarm 3), "A02" 牙刷 (日用品, cost 2.25, stock 3.5,
// alarm 3), "B01" 奶粉 (食品, cost 0.333, stock 0, alarm 0) and the service "F01" 按摩 (no
// purchasable mark). A01 is kept in both warehouses, 牙刷 only in 药房 and there below zero.
class CurrentStockFixture : public ::testing::Test
{
protected:
    explicit CurrentStockFixture(bool attach = false) : file(attach) {}

    void SetUp() override
    {
        db().exec("insert into [仓库信息] ([仓库编号],[仓库名称]) values('001','药房')");
        db().exec("insert into [商品类别] ([类别编号],[商品类别]) values('01','日用品')");
        db().exec("insert into [商品类别] ([类别编号],[商品类别]) values('02','食品')");
        addItem("A01", "日用品", "毛巾", "1.50", "3", "3", true);
        addItem("A02", "日用品", "牙刷", "2.25", "3.5", "3", true);
        addItem("B01", "食品", "奶粉", "0.333", "0", "0", true);
        addItem("F01", "服务类", "按摩", "10", "0", "0", false);
        keep("A01", "主仓库", "2");
        keep("A01", "药房", "1");
        keep("A02", "药房", "-1.5");
    }

    Database &db() { return file.db(); }
    static QVariant money(const char *text) { return QVariant::fromValue(*Money::parse(QString::fromUtf8(text))); }
    static QVariant qty(const char *text) { return QVariant::fromValue(*Quantity::parse(QString::fromUtf8(text))); }

    void addItem(const char *code, const char *category, const char *name, const char *cost, const char *stock,
                 const char *alarm, bool purchasable)
    {
        db().exec("insert into [商品信息] ([项目编码],[项目类别],[项目名称],[单位],[单位成本],[预设单价],[进货标记],"
                  "[报警库存],[当前库存],[销售总数]) values(:bm,:lb,:mc,'个',:cb,0,:jh,:bj,:kc,0)",
                  {{"bm", code}, {"lb", category}, {"mc", name}, {"cb", money(cost)}, {"jh", purchasable},
                   {"bj", qty(alarm)}, {"kc", qty(stock)}});
    }
    void keep(const char *code, const char *warehouse, const char *quantity)
    {
        db().exec("insert into [商品库存] ([项目编码],[仓库名称],[数量]) values(:bm,:ck,:sl)",
                  {{"bm", code}, {"ck", warehouse}, {"sl", qty(quantity)}});
    }
    // A document line of `type` for `code`, moved at `at`.
    void moved(const char *type, const char *code, const char *quantity, const QDateTime &at)
    {
        db().exec("insert into [单据明细] ([货单编号],[单据类型],[项目编码],[项目名称],[单位],[单价],[数量],[金额],[时间],"
                  "[单位名称]) values('X',:lx,:bm,'',  '个',0,:sl,0,:sj,'本单位')",
                  {{"lx", type}, {"bm", code}, {"sl", qty(quantity)}, {"sj", at}});
    }

    TestDataFile file;
};

} // namespace bedrent::test
