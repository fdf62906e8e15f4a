#include "core/Schema.h"

#include "core/ServerDialect.h"

#include <initializer_list>
#include <utility>

namespace bedrent::schema {

namespace {

constexpr const char *Text = "TEXT";
constexpr const char *LongText = "LONGTEXT";
constexpr const char *Integer = "INTEGER";
constexpr const char *Counter = "COUNTER";
constexpr const char *Currency = "CURRENCY";
constexpr const char *Number = "NUMBER";
constexpr const char *DateTime = "DATETIME";
constexpr const char *Date = "DATE";
constexpr const char *YesNo = "YESNO";

using ColumnList = std::initializer_list<std::pair<const char *, const char *>>;

Table table(const char *name, ColumnList columns)
{
    Table t{QString::fromUtf8(name), {}};
    t.columns.reserve(int(columns.size()));
    for (const auto &[column, type] : columns)
        t.columns.append(Column{QString::fromUtf8(column), QString::fromLatin1(type)});
    return t;
}

// Issued document numbers all share one shape: the issue date and the number.
Table numberingTable(const char *name)
{
    return table(name, {{"开单日期", DateTime}, {"单据号", Text}});
}

// Stock document lines while they are being entered.
Table stockWorkTable(const char *name)
{
    return table(name, {
        {"项目编码", Text},
        {"项目名称", Text},
        {"单位", Text},
        {"单价", Currency},
        {"数量", Number},
        {"金额", Currency},
        {"当前时间", DateTime},
    });
}

QVector<Table> buildTables()
{
    QVector<Table> t;

    // Rental types; each is one tab of the bed board.
    t << table("房间类别", {{"编号", Text}, {"类别", Text}});
    // Hospital floors offered for the patient's ward.
    t << table("房间楼层", {{"编号", Text}, {"楼层", Text}});
    // Rentable beds with their status and preset rent per day.
    t << table("房间", {
        {"编号", Counter},
        {"出租编号", Text},
        {"类别", Text},
        {"状态", Text},
        {"单价", Currency},
        {"退租时间", DateTime},
    });

    // Open rentals: one row per rented bed of an open bill.
    t << table("客房入住单", {
        {"帐单号", Text},
        {"出租编号", Text},
        {"类别", Text},
        {"出租时间", DateTime},
        {"顾客姓名", Text},
        {"联系电话", Text},
        {"住院楼层", Text},
        {"病房", Text},
        {"病房位置", Text},
        {"单价", Currency},
        {"押金总额", Currency},
        {"消费金额", Currency},
        {"操作员", Text},
        {"团体", YesNo},
        {"备注", Text},
    });
    // Charges on open bills: the rent line of each bed, goods, services and returns.
    t << table("顾客消费", {
        {"编号", Counter},
        {"帐单号", Text},
        {"出租编号", Text},
        {"项目编码", Text},
        {"消费项目", Text},
        {"项目单价", Currency},
        {"打折比例", Number},
        {"消费数量", Number},
        {"消费金额", Currency},
        {"消费时间", DateTime},
        {"记帐人", Text},
        {"计费方式", Text},
    });
    // The day the daily rent accrual last brought every rent line and bed total up to date, one
    // row or none; emptied by a change the accrual has to apply even that day.
    t << table("计租日期", {{"日期", Date}});
    // Lines booked since the add-consumption window opened, for its ticket.
    t << table("新增消费", {
        {"帐单号", Text},
        {"出租编号", Text},
        {"消费项目", Text},
        {"单价", Currency},
        {"数量", Number},
        {"金额", Currency},
        {"消费时间", DateTime},
        {"记帐人", Text},
    });
    // Beds picked for a group check-in.
    t << table("团体开单", {{"出租类别", Text}, {"出租编号", Text}, {"单价", Currency}});

    // Settled and hung bills, one row per checkout.
    t << table("结帐单", {
        {"帐单号", Text},
        {"出租编号", Text},
        {"押金", Currency},
        {"消费金额", Currency},
        {"优惠金额", Currency},
        {"实收金额", Currency},
        {"签单/抹零", Currency},
        {"签单人", Text},
        {"收款方式", Text},
        {"现金", Currency},
        {"信用卡", Currency},
        {"信用卡号", Text},
        {"退租时间", DateTime},
        {"出租时间", DateTime},
        {"收款人", Text},
        {"结帐状态", Text},
        {"当前状态", Text},
        {"顾客姓名", Text},
        {"联系电话", Text},
        {"结帐备注", Text},
    });
    // Lines of settled bills, carried over from the open charges at checkout.
    t << table("结帐清单", {
        {"帐单号", Text},
        {"出租编号", Text},
        {"项目编码", Text},
        {"消费项目", Text},
        {"项目单价", Currency},
        {"打折比例", Number},
        {"消费数量", Number},
        {"应收金额", Currency},
        {"入帐时间", DateTime},
        {"消费结束时间", DateTime},
        {"记帐人", Text},
    });
    // Work copy of the lines of the bill being settled.
    t << table("临时结帐单", {
        {"编号", Integer}, // the source line; 0 for every line of a hung bill, so not a key
        {"出租编号", Text},
        {"项目编码", Text},
        {"消费项目", Text},
        {"项目单价", Currency},
        {"打折比例", Number},
        {"消费数量", Number},
        {"消费金额", Currency},
        {"消费时间", DateTime},
        {"记帐人", Text},
    });

    // Issued rental bill numbers (KD).
    t << numberingTable("客房入住单号");
    // Issued checkout numbers (ZD).
    t << numberingTable("结帐单号");
    // Issued purchase numbers (JH).
    t << numberingTable("进货单号");
    // Issued purchase return numbers (TH).
    t << numberingTable("退货单号");
    // Issued stock transfer numbers (DB).
    t << numberingTable("调拨单号");
    // Issued loss and overflow numbers (SY).
    t << numberingTable("损溢单号");
    // Sales numbers; nothing issues them yet, the clean-up empties the table.
    t << numberingTable("销售单号");

    // Operators and their password hashes.
    t << table("操作人员", {{"操作人员", Text}, {"操作密码", Text}});
    // One yes/no grant per operator and function.
    t << table("工作人员操作权限", {
        {"操作人员", Text},
        {"系统功能类别", Text},
        {"系统功能名称", Text},
        {"操作权限", YesNo},
    });
    // Catalogue of the functions a grant can name.
    t << table("操作权限集合表", {{"系统功能类别", Text}, {"系统功能名称", Text}});
    // The using organisation, exactly one row.
    t << table("用户信息", {
        {"用户名称", Text},
        {"联系电话", Text},
        {"电子邮箱", Text},
        {"公司网址", Text},
        {"联系地址", Text},
    });
    // Notice printed on the deposit voucher, one row.
    t << table("出租提示", {{"提示内容", LongText}});
    // Notice printed on the checkout receipt, one row.
    t << table("退租提示", {{"提示内容", LongText}});

    // Goods categories.
    t << table("商品类别", {{"类别编号", Text}, {"商品类别", Text}});
    // Goods and services that can be charged, with total stock and quantity sold.
    t << table("商品信息", {
        {"项目编码", Text},
        {"项目类别", Text},
        {"项目名称", Text},
        {"单位", Text},
        {"单位成本", Currency},
        {"预设单价", Currency},
        {"进货标记", YesNo},
        {"报警库存", Number},
        {"当前库存", Number},
        {"销售总数", Number},
    });
    // Stock of one item in one warehouse.
    t << table("商品库存", {{"项目编码", Text}, {"仓库名称", Text}, {"数量", Number}});
    // Warehouses; "000" is the main warehouse.
    t << table("仓库信息", {{"仓库编号", Text}, {"仓库名称", Text}});
    // Suppliers; "000" is the ordinary supplier.
    t << table("供货商", {
        {"单位编号", Text},
        {"单位名称", Text},
        {"联系人", Text},
        {"联系电话", Text},
        {"联系地址", Text},
        {"备注", Text},
    });
    // Stock document headers with their payables and receivables.
    t << table("单据汇总", {
        {"日期", Date},
        {"单号", Text},
        {"类型", Text},
        {"单位名称", Text},
        {"经手员工", Text},
        {"应付帐款", Currency},
        {"已付帐款", Currency},
        {"应收帐款", Currency},
        {"已收帐款", Currency},
        {"记录人", Text},
        {"登记时间", DateTime},
        {"备注", Text},
    });
    // Stock document lines.
    t << table("单据明细", {
        {"货单编号", Text},
        {"单据类型", Text},
        {"项目编码", Text},
        {"项目名称", Text},
        {"单位", Text},
        {"单价", Currency},
        {"数量", Number},
        {"金额", Currency},
        {"时间", DateTime},
        {"单位名称", Text},
    });
    // Lines of the stock document being edited; copied by position from the one below.
    t << stockWorkTable("临时货单");
    // Lines collected in the add-goods dialog of a stock document.
    t << stockWorkTable("临时新增货单");
    // Cost of sales per item over the last analysed period.
    t << table("成本分析", {
        {"项目类别", Text},
        {"项目编码", Text},
        {"项目名称", Text},
        {"单位", Text},
        {"单位成本", Currency},
        {"平均售价", Currency},
        {"销售数量", Number},
        {"销售成本", Currency},
        {"销售金额", Currency},
        {"毛利", Currency},
        {"进货标记", YesNo},
    });

    // Expense item types of the cash book.
    t << table("费用项目", {{"编号", Counter}, {"类型名称", Text}, {"附加说明", Text}});
    // Income item types of the cash book.
    t << table("收入项目", {{"编号", Counter}, {"类型名称", Text}, {"附加说明", Text}});
    // Cash-book entries: incomes positive, expenses negative.
    t << table("费用收入", {
        {"日期", Date},
        {"项目名称", Text},
        {"项目类型", Text},
        {"金额", Currency},
        {"经办人", Text},
        {"操作员", Text},
        {"备注", Text},
    });
    // Cash-book totals per item over the last summarised range.
    t << table("费用收入汇总", {
        {"项目名称", Text},
        {"总金额", Currency},
        {"项目类型", Text},
        {"附加说明", Text},
    });
    // Business-situation statement of the last run, amounts as formatted text.
    t << table("经营情况", {{"项目名称", Text}, {"发生金额(元)", Text}, {"累计金额(元)", Text}});

    // Nursing, maternity-matron and lactation service sales.
    t << table("护理业务", {
        {"编号", Counter},
        {"起始日期", Date},
        {"终止日期", Date},
        {"业务名称", Text},
        {"客户姓名", Text},
        {"联系电话", Text},
        {"单价", Currency},
        {"天数/次数", Number},
        {"总金额", Currency},
        {"服务人员", Text},
        {"提成金额", Currency},
        {"备注", Text},
    });
    // Commission amounts of the three services, one row.
    t << table("提成设置", {{"护工提成", Currency}, {"月嫂提成", Currency}, {"催乳提成", Currency}});

    // Shift handovers; the newest row opens the next shift.
    t << table("交班信息", {
        {"交班时间", DateTime},
        {"交班员工", Text},
        {"接班员工", Text},
        {"交接金额", Currency},
        {"本班收款金额", Currency},
        {"上交营业款", Currency},
        {"下放营业款", Currency},
        {"签单金额", Currency},
    });

    // Every money movement a window writes, appended in the movement's own transaction and never
    // changed: a correction is a further row naming the one it reverses (冲销编号).
    t << table("资金流水", {
        {"编号", Counter},
        {"时间", DateTime},
        {"操作员", Text},
        {"类别", Text},
        {"帐单号", Text},
        {"单据号", Text},
        {"出租编号", Text},
        {"金额", Currency},
        {"收付方式", Text},
        {"冲销编号", Integer},
        {"备注", Text},
    });

    // Rented beds available to a bill merge.
    t << table("合并区1", {{"帐单号", Text}, {"出租编号", Text}, {"出租时间", DateTime}});
    // Beds chosen for a bill merge.
    t << table("合并区2", {{"帐单号", Text}, {"出租编号", Text}, {"出租时间", DateTime}});
    // Beds chosen to be split onto a new bill.
    t << table("拆分区", {{"出租编号", Text}});
    // Open bills whose consumption has reached their deposits.
    t << table("消费押金对照表", {
        {"顾客姓名", Text},
        {"联系电话", Text},
        {"病房位置", Text},
        {"消费总额", Currency},
        {"押金总额", Currency},
        {"应补金额", Currency},
    });
    // Takings per day of the last monthly report run.
    t << table("月营业报表", {
        {"结算日期", Date},
        {"消费金额", Currency},
        {"优惠金额", Currency},
        {"实收金额", Currency},
        {"签单/抹零", Currency},
        {"现金", Currency},
        {"信用卡", Currency},
    });
    // Settled quantities and amounts per bed of the last statistics run.
    t << table("商品消费汇总", {
        {"出租编号", Text},
        {"销售数量", Number},
        {"销售单价", Currency},
        {"销售金额", Currency},
    });

    // Customer birthdays to be reminded of; kept for older data files, not used.
    t << table("生日提醒", {
        {"编号", Counter},
        {"顾客姓名", Text},
        {"联系电话", Text},
        {"出生日期", Date},
        {"备注", Text},
    });
    // Billing rules by rental type; kept for older data files, not used.
    t << table("计费设置", {
        {"编号", Counter},
        {"出租类别", Text},
        {"计费方式", Text},
        {"结算时间", Text},
        {"备注", Text},
    });
    // Membership levels and their price factors; kept for older data files, not used.
    t << table("会员设置", {
        {"编号", Counter},
        {"会员类别", Text},
        {"打折比例", Number},
        {"备注", Text},
    });
    // Lines of a sales document being entered; kept for older data files, not used.
    t << stockWorkTable("临时销售单");

    return t;
}

QString bracket(const QString &name)
{
    return u'[' + name + u']';
}

QString index(bool unique, const char *table, std::initializer_list<const char *> columns)
{
    const QString t = QString::fromUtf8(table);
    QStringList names;
    QStringList cols;
    for (const char *c : columns) {
        names << QString::fromUtf8(c);
        cols << bracket(names.last());
    }
    const QString name = (unique ? QStringLiteral("ux_") : QStringLiteral("ix_")) + t + u'_' + names.join(u'_');
    return QStringLiteral("create %1index if not exists %2 on %3 (%4)")
        .arg(unique ? QStringLiteral("unique ") : QString(), bracket(name), bracket(t), cols.join(QStringLiteral(", ")));
}

QString uniqueIndex(const char *table, std::initializer_list<const char *> columns)
{
    return index(true, table, columns);
}

QString plainIndex(const char *table, std::initializer_list<const char *> columns)
{
    return index(false, table, columns);
}

QStringList buildIndexes()
{
    QStringList s;

    // Keys the program checks before it adds a row. Names the program lets repeat (floor
    // names, goods category names, supplier names) stay unconstrained.
    s << uniqueIndex("房间", {"出租编号"});
    s << uniqueIndex("房间类别", {"编号"});
    s << uniqueIndex("房间类别", {"类别"});
    s << uniqueIndex("房间楼层", {"编号"});
    s << uniqueIndex("商品类别", {"类别编号"});
    s << uniqueIndex("商品信息", {"项目编码"});
    s << uniqueIndex("操作人员", {"操作人员"});
    s << uniqueIndex("供货商", {"单位编号"});
    s << uniqueIndex("仓库信息", {"仓库编号"});
    s << uniqueIndex("费用项目", {"类型名称"});
    s << uniqueIndex("收入项目", {"类型名称"});
    s << uniqueIndex("单据汇总", {"单号"});
    s << uniqueIndex("工作人员操作权限", {"操作人员", "系统功能名称"});
    // At most one open rental per bed: a second check-in of a rented bed must fail.
    s << uniqueIndex("客房入住单", {"出租编号"});
    // A number is issued once; two instances racing for the same number make one fail.
    for (const char *n : {"客房入住单号", "结帐单号", "进货单号", "退货单号", "调拨单号", "损溢单号", "销售单号"}) {
        s << uniqueIndex(n, {"单据号"});
        s << plainIndex(n, {"开单日期"});
    }

    // The beds of one rental type (a tab of the board, the group check-in's tree).
    s << plainIndex("房间", {"类别"});
    // Lookups by bill and bed.
    s << plainIndex("客房入住单", {"帐单号"});
    s << plainIndex("顾客消费", {"帐单号", "出租编号"});
    s << plainIndex("顾客消费", {"出租编号"});
    s << plainIndex("结帐单", {"帐单号"});
    // The hung bills (the hung-bill list, the deposits held at a handover), by hung date, with
    // every column the list shows: the list reads the index alone, not the year's settled bills.
    s << plainIndex("结帐单", {"结帐状态", "退租时间", "顾客姓名", "联系电话", "帐单号", "出租编号", "押金", "消费金额",
                              "优惠金额", "实收金额", "结帐备注"});
    s << plainIndex("结帐清单", {"帐单号"});
    // Stock by item and warehouse; document lines by item and by document.
    s << plainIndex("商品库存", {"项目编码", "仓库名称"});
    s << plainIndex("单据明细", {"项目编码"});
    s << plainIndex("单据明细", {"货单编号"});

    // Date ranges of the queries and reports.
    s << plainIndex("结帐单", {"退租时间"});
    // The handover's figures of the bills settled since the last shift, read from the index alone.
    s << plainIndex("结帐单", {"退租时间", "结帐状态", "现金", "信用卡", "签单/抹零", "押金", "实收金额"});
    s << plainIndex("结帐单", {"出租时间"});
    s << plainIndex("结帐清单", {"消费结束时间"});
    s << plainIndex("结帐清单", {"入帐时间"});
    // The cost analysis and the rental statistics sum a span of settled lines per item, and per
    // item and bed: read from this index alone, in its order, without a visit to each line's row.
    s << plainIndex("结帐清单", {"项目编码", "出租编号", "入帐时间", "消费数量", "应收金额", "项目单价", "打折比例"});
    s << plainIndex("单据汇总", {"日期"});
    s << plainIndex("单据明细", {"时间"});
    s << plainIndex("费用收入", {"日期"});
    s << plainIndex("护理业务", {"起始日期"});
    s << plainIndex("交班信息", {"交班时间"});
    s << plainIndex("资金流水", {"时间"});
    s << plainIndex("资金流水", {"帐单号"});
    s << plainIndex("资金流水", {"单据号"});

    return s;
}

} // namespace

const QVector<Table> &tables()
{
    static const QVector<Table> all = buildTables();
    return all;
}

QString createStatement(const Table &table)
{
    QStringList columns;
    columns.reserve(table.columns.size());
    for (const Column &c : table.columns) {
        // The engine assigns the key only to an INTEGER PRIMARY KEY column.
        if (c.type == QLatin1String(Counter))
            columns << bracket(c.name) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
        else
            columns << bracket(c.name) + u' ' + c.type;
    }
    return QStringLiteral("create table %1 (%2)").arg(bracket(table.name), columns.join(QStringLiteral(", ")));
}

bool isWorkTable(const QString &name)
{
    static const QStringList work{
        QStringLiteral("新增消费"), QStringLiteral("团体开单"), QStringLiteral("临时结帐单"),
        QStringLiteral("临时货单"), QStringLiteral("临时新增货单"), QStringLiteral("临时销售单"),
        QStringLiteral("合并区1"), QStringLiteral("合并区2"), QStringLiteral("拆分区"),
        QStringLiteral("消费押金对照表"), QStringLiteral("成本分析"), QStringLiteral("费用收入汇总"),
        QStringLiteral("经营情况"), QStringLiteral("月营业报表"), QStringLiteral("商品消费汇总"),
    };
    return work.contains(name);
}

QStringList indexStatements()
{
    static const QStringList all = buildIndexes();
    return all;
}

LedgerGuard ledgerGuard(bool server)
{
    if (server)
        return server_dialect::ledgerGuard();
    return {
        {QStringLiteral("create trigger if not exists [资金流水_不可修改] before update on [资金流水] "
                        "begin select raise(abort, '资金流水不能修改'); end"),
         QStringLiteral("create trigger if not exists [资金流水_不可删除] before delete on [资金流水] "
                        "begin select raise(abort, '资金流水不能删除'); end")},
        {QStringLiteral("drop trigger if exists [资金流水_不可删除]")},
    };
}

} // namespace bedrent::schema
