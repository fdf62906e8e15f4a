/*
 * Holds the fixed table of guarded functions and answers which refusal text belongs to a name.
 * functionCatalogue() builds the table on its first call, and refusalMessage() builds a hash by
 * name from it on its own first call. Both are then kept for the life of the program and only
 * read. A name the table lacks still gets a message, made from a general pattern.
 */
#include "core/FunctionCatalogue.h"

#include <QHash>

namespace bedrent {

const QVector<FunctionInfo> &functionCatalogue()
{
    // A local static filled by a lambda: the language runs it once, even when several threads make
    // the first call together.
    static const QVector<FunctionInfo> catalogue = [] {
        const QString front = QStringLiteral("前台业务");
        const QString cashier = QStringLiteral("收银结帐");
        const QString nursing = QStringLiteral("护理业务");
        const QString goods = QStringLiteral("商品管理");
        const QString finance = QStringLiteral("财务管理");
        const QString queries = QStringLiteral("营业查询");
        const QString system = QStringLiteral("系统维护");
        // The three patterns differ in the polite or plain "you" and in the closing 操作, so the
        // choice made for each row decides its exact wording.
        auto you = [](const QString &what) { return QStringLiteral("对不起，你无权进行%1！").arg(what); };
        auto youOp = [](const QString &what) { return QStringLiteral("对不起，你无权进行%1操作！").arg(what); };
        auto yours = [](const QString &what) { return QStringLiteral("对不起，您无权进行%1操作！").arg(what); };
        // Row order is the order callers see. A refusal cannot be derived from the name alone:
        // 操作权限 is refused as 操作权限设置, and two rows write out a sentence with 查看 instead of using a
        // pattern. 护理业务 and 财务管理 are each both a group and a function name; only the second field
        // is looked up.
        return QVector<FunctionInfo>{
            {front, QStringLiteral("散客开单"), you(QStringLiteral("散客开单"))},
            {front, QStringLiteral("团体开单"), you(QStringLiteral("团体开单"))},
            {front, QStringLiteral("增加消费"), you(QStringLiteral("增加消费"))},
            {front, QStringLiteral("续退押金"), youOp(QStringLiteral("续退押金"))},
            {front, QStringLiteral("更换编号"), youOp(QStringLiteral("更换编号"))},
            {front, QStringLiteral("修改登记"), youOp(QStringLiteral("修改登记"))},
            {front, QStringLiteral("更改状态"), youOp(QStringLiteral("更改状态"))},
            {cashier, QStringLiteral("顾客结帐"), yours(QStringLiteral("顾客结帐"))},
            {cashier, QStringLiteral("已挂帐单结帐"), yours(QStringLiteral("已挂帐单结帐"))},
            {cashier, QStringLiteral("合并帐单"), yours(QStringLiteral("合并帐单"))},
            {cashier, QStringLiteral("拆分帐单"), youOp(QStringLiteral("拆分帐单"))},
            {nursing, QStringLiteral("护理业务"), yours(QStringLiteral("护理业务"))},
            {goods, QStringLiteral("商品设置"), yours(QStringLiteral("商品设置"))},
            {goods, QStringLiteral("采购进货"), yours(QStringLiteral("采购进货"))},
            {goods, QStringLiteral("采购退货"), yours(QStringLiteral("采购退货"))},
            {goods, QStringLiteral("库存调拨"), yours(QStringLiteral("库存调拨"))},
            {goods, QStringLiteral("报损报溢"), yours(QStringLiteral("报损报溢"))},
            {goods, QStringLiteral("单据查询"), yours(QStringLiteral("单据查询"))},
            {goods, QStringLiteral("库存查询"), yours(QStringLiteral("库存查询"))},
            {goods, QStringLiteral("成本分析"), yours(QStringLiteral("成本分析"))},
            {goods, QStringLiteral("库存报警"), yours(QStringLiteral("库存报警"))},
            {goods, QStringLiteral("供货商信息"), yours(QStringLiteral("供货商信息"))},
            {goods, QStringLiteral("仓库设置"), yours(QStringLiteral("仓库设置"))},
            {finance, QStringLiteral("日常支出"), yours(QStringLiteral("日常支出"))},
            {finance, QStringLiteral("财务管理"), yours(QStringLiteral("财务管理"))},
            {finance, MoneyLedgerFunction, QStringLiteral("对不起，您无权查看资金流水！")},
            {queries, QStringLiteral("顾客信息查询"), yours(QStringLiteral("顾客信息查询"))},
            {queries, QStringLiteral("顾客出租记录"), QStringLiteral("对不起，你无权查看顾客出租记录！")},
            {queries, QStringLiteral("顾客出租明细"), yours(QStringLiteral("顾客出租明细"))},
            {queries, QStringLiteral("收银明细查询"), yours(QStringLiteral("收银明细查询"))},
            {queries, QStringLiteral("结帐单查询"), yours(QStringLiteral("结帐单查询"))},
            {queries, QStringLiteral("挂帐单查询"), yours(QStringLiteral("挂帐单查询"))},
            {queries, QStringLiteral("顾客出租统计"), yours(QStringLiteral("顾客出租统计"))},
            {queries, QStringLiteral("营业报表"), yours(QStringLiteral("营业报表"))},
            {system, QStringLiteral("系统设置"), you(QStringLiteral("系统设置"))},
            {system, QStringLiteral("操作权限"), you(QStringLiteral("操作权限设置"))},
            {system, QStringLiteral("数据备份"), you(QStringLiteral("数据备份"))},
            {system, QStringLiteral("数据恢复"), you(QStringLiteral("数据恢复"))},
            {system, QStringLiteral("数据压缩"), you(QStringLiteral("数据压缩"))},
            {system, QStringLiteral("数据清理"), you(QStringLiteral("数据清理"))},
        };
    }();
    return catalogue;
}

QString refusalMessage(const QString &function)
{
    static const QHash<QString, QString> byName = [] {
        QHash<QString, QString> h;
        // Names have to stay unique across groups, because the hash ignores the group: a second
        // row with the same name would replace the refusal of the first.
        for (const FunctionInfo &f : functionCatalogue())
            h.insert(f.name, f.refusal);
        return h;
    }();
    // The match is exact, so a name that differs by one character gets the general text. An
    // unlisted name X yields 对不起，你无权进行X操作！, the same wording as youOp above; 拆分帐单 would read the
    // same either way, while 顾客结帐 has 您 in its row and would lose it.
    return byName.value(function, QStringLiteral("对不起，你无权进行%1操作！").arg(function));
}

} // namespace bedrent
