/*
 * Builds the declared schema in a real database file and checks what the engine makes of it. The
 * fixture gives each test its own new file, with the create statements run first and the index
 * statements after them, so no test sees rows left by another. The tests then compare the
 * declaration in schema::tables() with the engine's own account: its column listing, its stored
 * table names, its query plans, and which rows it accepts or refuses. Within a test, table-driven
 * cases share that one file, so loops that revisit a table empty it after each case.
 */
#include "core/Database.h"
#include "core/DbError.h"
#include "core/Money.h"
#include "core/Quantity.h"
#include "core/Schema.h"

#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bedrent;

namespace {

// Scans the list for an exact name match. The result points into the list that schema::tables()
// hands out and copies nothing, so that list must outlive the pointer; an undeclared name gives
// nullptr.
const schema::Table *findTable(const QString &name)
{
    for (const schema::Table &t : schema::tables()) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

// A fresh data file holding the whole schema with its indexes.
class SchemaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // goes on to use an unset db.
        ASSERT_TRUE(dir.isValid());
        db = Database::open(dir.path() + QStringLiteral("/x.cld"), QStringLiteral("k"), Database::Mode::CreateNew);
        for (const schema::Table &t : schema::tables())
            db->exec(schema::createStatement(t));
        // Needs the loop above to have finished: an index can only be created on a table that
        // already exists.
        for (const QString &s : schema::indexStatements())
            db->exec(s);
    }

    QStringList columnsOf(const QString &table)
    {
        // SQLite lists the columns in table order, which the order test depends on. A table it
        // doesn't know yields no rows instead of an error, so a misspelt name comes back as an
        // empty list and fails the comparison.
        const RowSet rs = db->select(QStringLiteral("pragma table_info([%1])").arg(table));
        QStringList names;
        for (int r = 0; r < rs.rowCount(); ++r)
            names << rs.text(r, QStringLiteral("name"));
        return names;
    }

    // Inserts one row of `values` into `columns`; false when the engine refuses it.
    bool insert(const QString &table, const QStringList &columns, const QVariantList &values)
    {
        QStringList names;
        QStringList marks;
        Params params;
        // Builds one bracketed name, one placeholder and one bound value per column. For 编号 and 楼层
        // of 房间楼层 the statement becomes insert into [房间楼层] ([编号],[楼层]) values(:p0,:p1). The
        // brackets are needed because some names hold a slash or parentheses, such as 签单/抹零. If
        // values is shorter than columns, value(i) supplies an invalid QVariant instead of reading
        // past the end.
        for (int i = 0; i < columns.size(); ++i) {
            names << u'[' + columns[i] + u']';
            marks << QStringLiteral(":p%1").arg(i);
            params.emplace_back(QStringLiteral("p%1").arg(i), values.value(i));
        }
        // Every DbError counts as a refusal, whatever its cause; other exceptions pass through and
        // fail the test. A false result therefore only points to a duplicate key if a similar row
        // was accepted just before.
        try {
            db->exec(QStringLiteral("insert into [%1] (%2) values(%3)").arg(table, names.join(u','), marks.join(u',')),
                     params);
            return true;
        } catch (const DbError &) {
            return false;
        }
    }

    // Members are destroyed in reverse order, so db goes before dir. With the two swapped, the
    // directory would be removed while the Database object still existed.
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

const QStringList KnownTypes = {"TEXT", "LONGTEXT", "INTEGER", "COUNTER", "CURRENCY",
                                "NUMBER", "DATETIME", "DATE", "YESNO"};

// Columns are found by name: their order is held only where the program relies on it (below).
TEST_F(SchemaTest, EveryTableIsCreatedWithItsDeclaredColumnsAndTypes)
{
    QSet<QString> tableNames;
    for (const schema::Table &t : schema::tables()) {
        SCOPED_TRACE(t.name.toStdString());
        EXPECT_FALSE(tableNames.contains(t.name)) << "table declared twice";
        tableNames.insert(t.name);
        ASSERT_FALSE(t.columns.isEmpty());

        const RowSet info = db->select(QStringLiteral("pragma table_info([%1])").arg(t.name));
        // Equal counts, together with the checks below that each declared name is unique and
        // present, mean the created table has exactly the declared columns and no extra one.
        ASSERT_EQ(info.rowCount(), t.columns.size());
        // Maps a column name to its row in info, so the checks below don't depend on position.
        QHash<QString, int> created;
        for (int r = 0; r < info.rowCount(); ++r)
            created.insert(info.text(r, QStringLiteral("name")), r);
        QSet<QString> columnNames;
        for (const schema::Column &c : t.columns) {
            SCOPED_TRACE(c.name.toStdString());
            // An unknown name would silently read back as untyped text or numbers.
            EXPECT_TRUE(KnownTypes.contains(c.type)) << c.type.toStdString();
            EXPECT_FALSE(columnNames.contains(c.name)) << "column declared twice";
            columnNames.insert(c.name);
            ASSERT_TRUE(created.contains(c.name)) << "column not created";
            const int i = created.value(c.name);
            // A COUNTER column has to be created as INTEGER and as the primary key, since SQLite
            // numbers rows by itself only for an INTEGER PRIMARY KEY. A pk of 1 marks the first
            // key column and 0 a column outside the key, so no other type may be part of a primary
            // key.
            const bool counter = c.type == QLatin1String("COUNTER");
            EXPECT_EQ(info.text(i, QStringLiteral("type")), counter ? QStringLiteral("INTEGER") : c.type);
            EXPECT_EQ(info.integer(i, QStringLiteral("pk")), counter ? 1 : 0);
        }
    }
}

// The tables whose rows the program reads with `select *` into a list: a grid shows the columns
// in the table's order and sets their widths by position, and its export and print follow it.
TEST_F(SchemaTest, TablesKeepTheirColumnOrder)
{
    const struct
    {
        const char *table;
        const char *why;
        QStringList columns;
    } cases[] = {
        {"结帐单", "顾客信息查询's list of departed guests",
         {"帐单号", "出租编号", "押金", "消费金额", "优惠金额", "实收金额", "签单/抹零", "签单人", "收款方式", "现金",
          "信用卡", "信用卡号", "退租时间", "出租时间", "收款人", "结帐状态", "当前状态", "顾客姓名", "联系电话",
          "结帐备注"}},
        {"结帐清单", "the lines of a hung bill",
         {"帐单号", "出租编号", "项目编码", "消费项目", "项目单价", "打折比例", "消费数量", "应收金额", "入帐时间",
          "消费结束时间", "记帐人"}},
        {"单据汇总", "the stock documents of the document query",
         {"日期", "单号", "类型", "单位名称", "经手员工", "应付帐款", "已付帐款", "应收帐款", "已收帐款", "记录人",
          "登记时间", "备注"}},
        {"单据明细", "the document lines of the document query",
         {"货单编号", "单据类型", "项目编码", "项目名称", "单位", "单价", "数量", "金额", "时间", "单位名称"}},
        {"交班信息", "the handover history",
         {"交班时间", "交班员工", "接班员工", "交接金额", "本班收款金额", "上交营业款", "下放营业款", "签单金额"}},
        {"护理业务", "the nursing sales list",
         {"编号", "起始日期", "终止日期", "业务名称", "客户姓名", "联系电话", "单价", "天数/次数", "总金额", "服务人员",
          "提成金额", "备注"}},
        {"成本分析", "the cost analysis",
         {"项目类别", "项目编码", "项目名称", "单位", "单位成本", "平均售价", "销售数量", "销售成本", "销售金额", "毛利",
          "进货标记"}},
        {"商品消费汇总", "the rental totals of the statistics", {"出租编号", "销售数量", "销售单价", "销售金额"}},
        {"月营业报表", "the month report of the business reports",
         {"结算日期", "消费金额", "优惠金额", "实收金额", "签单/抹零", "现金", "信用卡"}},
        {"供货商", "the supplier list and the supplier picker",
         {"单位编号", "单位名称", "联系人", "联系电话", "联系地址", "备注"}},
        {"商品类别", "the goods categories of the goods settings", {"类别编号", "商品类别"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.table) + ": " + c.why);
        // List equality covers count, names and sequence, so two swapped columns fail here even
        // though the name-based test above would accept them.
        EXPECT_EQ(columnsOf(QString::fromUtf8(c.table)), c.columns);
    }
}

// Tables the program reads and writes by column name: the columns they hold, in any order.
TEST_F(SchemaTest, TablesReadByNameHoldTheirColumns)
{
    // One list serves both tables of a pair, so a column added to just one of them fails the test.
    const QStringList stockLines = {"项目编码", "项目名称", "单位", "单价", "数量", "金额", "当前时间"};
    const QStringList mergeArea = {"帐单号", "出租编号", "出租时间"};
    const struct
    {
        const char *table;
        QStringList columns;
    } cases[] = {
        {"客房入住单",
         {"帐单号", "出租编号", "类别", "出租时间", "顾客姓名", "联系电话", "住院楼层", "病房", "病房位置", "单价",
          "押金总额", "消费金额", "操作员", "团体", "备注"}},
        {"顾客消费",
         {"编号", "帐单号", "出租编号", "项目编码", "消费项目", "项目单价", "打折比例", "消费数量", "消费金额",
          "消费时间", "记帐人", "计费方式"}},
        {"临时结帐单",
         {"编号", "出租编号", "项目编码", "消费项目", "项目单价", "打折比例", "消费数量", "消费金额", "消费时间",
          "记帐人"}},
        {"团体开单", {"出租类别", "出租编号", "单价"}},
        // Lines move between these two by the columns they share.
        {"临时货单", stockLines},
        {"临时新增货单", stockLines},
        {"合并区1", mergeArea},
        {"合并区2", mergeArea},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        QStringList created = columnsOf(QString::fromUtf8(c.table));
        QStringList expected = c.columns;
        // Sorting both sides removes the order from the comparison but still catches a missing or
        // an additional column.
        created.sort();
        expected.sort();
        EXPECT_EQ(created, expected);
    }
}

TEST_F(SchemaTest, ValuesReadBackAsTheSystemTypes)
{
    const QDateTime when(QDate(2024, 3, 5), QTime(9, 7, 30));
    // Each value carries the exact type expected back. 开单日期 of 结帐单号 holds midnight and must still
    // return as a QDateTime, while 起始日期 of 护理业务 must return as a plain QDate.
    const struct
    {
        const char *table;
        const char *column;
        QVariant value;
    } cases[] = {
        {"顾客消费", "消费金额", QVariant::fromValue(Money::fromUnits(123456))},
        {"顾客消费", "项目单价", QVariant::fromValue(*Money::parse("-0.05"))},
        {"顾客消费", "消费数量", QVariant::fromValue(*Quantity::parse("0.5"))},
        {"顾客消费", "打折比例", QVariant::fromValue(Quantity::fromInt(1))},
        {"商品库存", "数量", QVariant::fromValue(*Quantity::parse("-2.5"))},
        {"顾客消费", "消费时间", QVariant(when)},
        {"结帐单号", "开单日期", QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0)))},
        {"护理业务", "起始日期", QVariant(QDate(2024, 3, 5))},
        {"单据汇总", "日期", QVariant(QDate(2024, 12, 31))},
        {"客房入住单", "团体", QVariant(true)},
        {"商品信息", "进货标记", QVariant(false)},
        {"客房入住单", "帐单号", QVariant(QStringLiteral("KD202403050001"))},
        // Digits-only texts must stay texts: bed numbers of a batch, formatted amounts.
        {"房间", "出租编号", QVariant(QStringLiteral("0008"))},
        {"经营情况", "发生金额(元)", QVariant(QStringLiteral("0.00"))},
        {"出租提示", "提示内容", QVariant(QStringLiteral("1. 押金凭证请妥善保管\r\n2. 退租时凭此单结帐"))},
        {"临时结帐单", "编号", QVariant(qint64(0))},
    };
    for (const auto &c : cases) {
        const QString table = QString::fromUtf8(c.table);
        const QString column = QString::fromUtf8(c.column);
        SCOPED_TRACE(QString(table + u'.' + column).toStdString());
        // Fills a single column, so the insert also requires that the table's other columns can be
        // left out.
        ASSERT_TRUE(insert(table, {column}, {c.value}));
        const QVariant back = db->scalar(QStringLiteral("select [%1] from [%2]").arg(column, table));
        // The type is checked separately because QVariant equality converts between numeric types:
        // an int 1 and a qint64 1 compare equal.
        EXPECT_EQ(back.metaType(), c.value.metaType()) << back.metaType().name();
        EXPECT_EQ(back, c.value);
        // The select above has no where clause, so the table must hold one row at a time; 顾客消费
        // alone is used by five cases.
        db->exec(QStringLiteral("delete from [%1]").arg(table));
    }
}

TEST_F(SchemaTest, CounterColumnsNumberRowsWithoutReuse)
{
    int counters = 0;
    for (const schema::Table &t : schema::tables()) {
        for (const schema::Column &c : t.columns) {
            if (c.type != QLatin1String("COUNTER"))
                continue;
            SCOPED_TRACE(t.name.toStdString());
            ++counters;
            const QString insertRow = QStringLiteral("insert into [%1] default values").arg(t.name);
            const QString maxKey = QStringLiteral("select max([%1]) from [%2]").arg(c.name, t.name);
            // The table is still empty, so these two rows must get keys 1 and 2.
            db->exec(insertRow);
            db->exec(insertRow);
            EXPECT_EQ(db->scalar(maxKey), QVariant(qint64(2)));
            // The newest row must keep the highest key even after the last one was deleted.
            db->exec(QStringLiteral("delete from [%1] where [%2]=2").arg(t.name, c.name));
            // With key 2 deleted, a plain integer key would continue from the highest remaining
            // one and hand out 2 again. Expecting 3 requires a counter that remembers the highest
            // key ever given, as SQLite's AUTOINCREMENT does.
            db->exec(insertRow);
            EXPECT_EQ(db->scalar(maxKey), QVariant(qint64(3)));
        }
    }
    // Keeps the test from passing without having checked anything if the COUNTER type vanished
    // from the declarations. It is a lower bound, so further counters need no change here.
    EXPECT_GE(counters, 4);
}

TEST_F(SchemaTest, UniqueIndexesRefuseDuplicateKeysOnly)
{
    // Two rows for the same columns: first must be accepted, and refused says whether second must
    // then be rejected.
    struct Case
    {
        QString table;
        QStringList columns;
        QVariantList first;
        QVariantList second;
        bool refused;
    };
    // The cases also fix what belongs to a key. 房间类别 refuses a repeated 编号 and a repeated 类别
    // independently. 工作人员操作权限 refuses the same operator and function even under another 系统功能类别, so
    // the category is not part of that key. Not const, because the numbering tables are appended
    // below.
    QVector<Case> cases = {
        {"房间", {"出租编号", "状态"}, {"A1", "空闲"}, {"A1", "停用"}, true},
        {"客房入住单", {"帐单号", "出租编号"}, {"KD202403050001", "A1"}, {"KD202403050002", "A1"}, true},
        {"房间类别", {"编号", "类别"}, {"01", "普通床"}, {"01", "陪护床"}, true},
        {"房间类别", {"编号", "类别"}, {"01", "普通床"}, {"02", "普通床"}, true},
        {"房间楼层", {"编号", "楼层"}, {"01", "3楼"}, {"01", "4楼"}, true},
        {"商品类别", {"类别编号", "商品类别"}, {"01", "饮料"}, {"01", "食品"}, true},
        {"商品信息", {"项目编码", "项目名称"}, {"A01", "矿泉水"}, {"A01", "面包"}, true},
        {"操作人员", {"操作人员", "操作密码"}, {"张三", "x"}, {"张三", "y"}, true},
        {"供货商", {"单位编号", "单位名称"}, {"001", "甲"}, {"001", "乙"}, true},
        {"仓库信息", {"仓库编号", "仓库名称"}, {"000", "主仓库"}, {"000", "二号库"}, true},
        {"费用项目", {"类型名称"}, {"工资"}, {"工资"}, true},
        {"收入项目", {"类型名称"}, {"租金"}, {"租金"}, true},
        {"单据汇总", {"单号", "类型"}, {"JH202403050001", "进货"}, {"JH202403050001", "退货"}, true},
        {"工作人员操作权限", {"操作人员", "系统功能类别", "系统功能名称"}, {"张三", "营业", "散客开单"},
         {"张三", "收银", "散客开单"}, true},
        // Names the program lets repeat, and rows that legitimately share a value.
        {"房间楼层", {"编号", "楼层"}, {"01", "3楼"}, {"02", "3楼"}, false},
        {"商品类别", {"类别编号", "商品类别"}, {"01", "饮料"}, {"02", "饮料"}, false},
        {"供货商", {"单位编号", "单位名称"}, {"001", "甲"}, {"002", "甲"}, false},
        {"客房入住单", {"帐单号", "出租编号"}, {"KD202403050001", "A1"}, {"KD202403050001", "A2"}, false},
        {"顾客消费", {"帐单号", "出租编号"}, {"KD202403050001", "A1"}, {"KD202403050001", "A1"}, false},
        {"工作人员操作权限", {"操作人员", "系统功能名称"}, {"张三", "散客开单"}, {"张三", "团体开单"}, false},
        {"临时结帐单", {"编号", "出租编号"}, {0, "A1"}, {0, "A2"}, false},
        {"商品库存", {"项目编码", "仓库名称"}, {"A01", "主仓库"}, {"A01", "二号库"}, false},
    };
    // Each numbering table gets two cases. The same 单据号 on another day is refused, so the date
    // does not make a number unique; a different number on the same day is accepted.
    for (const char *numbering : {"客房入住单号", "结帐单号", "进货单号", "退货单号", "调拨单号", "损溢单号", "销售单号"}) {
        const QString n = QString::fromUtf8(numbering);
        cases.append({n, {"开单日期", "单据号"}, {QDate(2024, 3, 5), "X202403050001"},
                      {QDate(2024, 3, 6), "X202403050001"}, true});
        cases.append({n, {"开单日期", "单据号"}, {QDate(2024, 3, 5), "X202403050001"},
                      {QDate(2024, 3, 5), "X202403050002"}, false});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.table + u' ' + c.columns.join(u',') + u' ' + c.second.last().toString()).toStdString());
        // Must succeed before the second insert means anything: otherwise a wrong column name
        // could pass for a refused duplicate.
        ASSERT_TRUE(insert(c.table, c.columns, c.first));
        EXPECT_EQ(insert(c.table, c.columns, c.second), !c.refused);
        // Several cases start from the same key, such as 01 in 房间类别, and a leftover row would
        // block the next case's first insert.
        db->exec(QStringLiteral("delete from [%1]").arg(c.table));
    }
}

TEST_F(SchemaTest, IndexesServeTheLookupsAndRanges)
{
    // Running them again on an existing file is harmless.
    for (const QString &s : schema::indexStatements())
        EXPECT_NO_THROW(db->exec(s));

    // The tail of a where clause: the text before it already ends with the column name, and %1
    // repeats that name for the upper bound.
    const QString range = QStringLiteral(">='2024-03-01 00:00:00' and [%1]<='2024-03-31 23:59:59'");
    QStringList queries = {
        "select * from [客房入住单] where [帐单号]='KD'",
        "select * from [客房入住单] where [出租编号]='A1'",
        "select sum([消费金额]) from [顾客消费] where [帐单号]='KD' and [出租编号]='A1'",
        "select * from [顾客消费] where [帐单号]='KD'",
        "select * from [顾客消费] where [出租编号]='A1'",
        "select * from [结帐单] where [帐单号]='ZD'",
        "select * from [结帐清单] where [帐单号]='ZD'",
        "select * from [房间] where [出租编号]='A1'",
        "select * from [商品信息] where [项目编码]='A01'",
        "select [数量] from [商品库存] where [项目编码]='A01' and [仓库名称]='主仓库'",
        "select * from [单据明细] where [货单编号]='JH'",
        "select * from [单据明细] where [项目编码]='A01'",
        "select * from [单据汇总] where [单号]='JH'",
        "select [操作权限] from [工作人员操作权限] where [操作人员]='张三' and [系统功能名称]='散客开单'",
    };
    const struct
    {
        const char *table;
        const char *column;
    } ranges[] = {
        {"结帐单", "退租时间"}, {"结帐单", "出租时间"},   {"结帐清单", "消费结束时间"}, {"结帐清单", "入帐时间"},
        {"单据汇总", "日期"},   {"单据明细", "时间"},     {"费用收入", "日期"},         {"护理业务", "起始日期"},
        {"交班信息", "交班时间"},
    };
    for (const auto &r : ranges) {
        const QString column = QString::fromUtf8(r.column);
        // Each arg call binds before the plus, so both halves are filled in separately. For 退租时间
        // this gives select * from [结帐单] where [退租时间]>='2024-03-01 00:00:00' and
        // [退租时间]<='2024-03-31 23:59:59'.
        queries << QStringLiteral("select * from [%1] where [%2]").arg(QString::fromUtf8(r.table), column)
                       + range.arg(column);
    }
    for (const char *numbering : {"客房入住单号", "结帐单号", "进货单号", "退货单号", "调拨单号", "损溢单号", "销售单号"})
        queries << QStringLiteral("select max([单据号]) from [%1] where [开单日期]='2024-03-05 00:00:00'")
                       .arg(QString::fromUtf8(numbering));

    for (const QString &q : queries) {
        SCOPED_TRACE(q.toStdString());
        // Asks SQLite only for its plan and does not run the query, so the tables can stay empty
        // and the literal keys need not exist.
        const RowSet plan = db->select(QStringLiteral("explain query plan ") + q);
        QString detail;
        for (int r = 0; r < plan.rowCount(); ++r)
            detail += plan.text(r, QStringLiteral("detail")) + u' ';
        // SQLite names the index in the plan step, as in USING INDEX or USING COVERING INDEX,
        // while a plain table scan reads SCAN with no such word. The match is case-sensitive.
        EXPECT_TRUE(detail.contains(QLatin1String("INDEX"))) << detail.toStdString();
    }
}

TEST_F(SchemaTest, HoldsEveryTableTheProgramNames)
{
    const QStringList named = {
        "房间类别", "房间楼层", "房间", "客房入住单", "顾客消费", "新增消费", "团体开单", "结帐单", "结帐清单",
        "临时结帐单", "客房入住单号", "结帐单号", "进货单号", "退货单号", "调拨单号", "损溢单号", "销售单号",
        "操作人员", "工作人员操作权限", "操作权限集合表", "用户信息", "出租提示", "退租提示", "商品类别", "商品信息",
        "商品库存", "仓库信息", "供货商", "单据汇总", "单据明细", "临时货单", "临时新增货单", "成本分析", "费用项目",
        "收入项目", "费用收入", "费用收入汇总", "经营情况", "护理业务", "提成设置", "交班信息", "合并区1", "合并区2",
        "拆分区", "消费押金对照表", "月营业报表", "商品消费汇总", "生日提醒", "计费设置", "会员设置", "临时销售单", "资金流水",
        "计租日期",
    };
    // sqlite_sequence is left out because SQLite creates it itself to keep the AUTOINCREMENT
    // counters; it is not a declared table.
    const RowSet stored = db->select(
        QStringLiteral("select [name] from [sqlite_master] where [type]='table' and [name]<>'sqlite_sequence'"));
    QSet<QString> storedNames;
    for (int r = 0; r < stored.rowCount(); ++r)
        storedNames.insert(stored.text(r, QStringLiteral("name")));
    for (const QString &name : named) {
        // Looks in the created file, while the next check looks in the declaration, so a failure
        // shows which side lacks the table.
        EXPECT_TRUE(storedNames.contains(name)) << name.toStdString();
        EXPECT_NE(findTable(name), nullptr) << name.toStdString();
    }
    // With every name found above, equal sizes rule out tables that named does not list. A table
    // added to the schema must therefore be added to named too.
    EXPECT_EQ(storedNames.size(), named.size());
    EXPECT_EQ(schema::tables().size(), named.size());
}

} // namespace
