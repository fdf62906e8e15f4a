#include "core/ServerDialect.h"

#include <gtest/gtest.h>

using namespace bedrent;

// The statements are written once; these are the rewrites the server needs, and what must stay.
TEST(ServerDialect, TranslatesNamesParametersAndTheOperatorsThatDiffer)
{
    const struct
    {
        const char *file;
        const char *server;
        QStringList parameters;
    } cases[] = {
        {"select [出租编号] from [房间] where [类别]=:lb and [状态]=:zt", R"(select "出租编号" from "房间" where "类别"=$1 and "状态"=$2)",
         {"lb", "zt"}},
        // One name used twice is one parameter.
        {"select 1 from [房间] where :t='' or instr([出租编号],:t)>0",
         R"(select 1 from "房间" where $1='' or instr("出租编号",$1)>0)", {"t"}},
        // Quoted text is the desk's, even when it looks like a name or a parameter.
        {"select '[x] :y ''z''' from [房间]", R"(select '[x] :y ''z''' from "房间")", {}},
        {"select ifnull([单价],0) from [房间]", R"(select coalesce("单价",0) from "房间")", {}},
        {"select 1 from [房间] where [出租编号] like :p escape '\\'", R"(select 1 from "房间" where "出租编号" ilike $1 escape '\')",
         {"p"}},
        {"select cast(:n as integer)", "select cast($1 as bigint)", {"n"}},
        {"select 1 where [a] is not [b] or [c] is :d or [e] is null or [f] is not null",
         R"(select 1 where "a" is distinct from  "b" or "c" is not distinct from $1 or "e" is null or "f" is not null)", {"d"}},
        // A bare * of one table names its columns; a count's and a join's stay.
        {"select * from [拆分区] order by rowid", R"(select "出租编号" from "拆分区" order by rowid)", {}},
        {"select rowid as [行],* from [拆分区]", R"(select rowid as "行","出租编号" from "拆分区")", {}},
        {"select count(*) from [拆分区]", R"(select count(*) from "拆分区")", {}},
        {"select * from [拆分区] a join [房间] b on b.[出租编号]=a.[出租编号]",
         R"(select * from "拆分区" a join "房间" b on b."出租编号"=a."出租编号")", {}},
        {"select x::int", "select x::int", {}},
        // A work table emptied is truncated (it is never vacuumed); a kept table is deleted from.
        {"delete from [月营业报表]", R"(truncate "月营业报表")", {}},
        {"Delete From [新增消费]", R"(truncate "新增消费")", {}},
        {"delete from [月营业报表] where [日期]=:d", R"(delete from "月营业报表" where "日期"=$1)", {"d"}},
        {"delete from [结帐单]", R"(delete from "结帐单")", {}},
    };
    for (const auto &c : cases) {
        const ServerStatement s = server_dialect::translate(QString::fromUtf8(c.file));
        EXPECT_EQ(s.sql, QString::fromUtf8(c.server)) << c.file;
        EXPECT_EQ(s.parameters, c.parameters) << c.file;
    }
}
