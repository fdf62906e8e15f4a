#pragma once

#include "common/TestData.h"
#include "core/Session.h"
#include "ui/MessageService.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace bedrent::test {

// A hub window over a data file where "张三" holds only the grants a test gives him; every
// button's window is recorded instead of opened.
template <class Hub>
class HubFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file.db().exec("insert into [操作人员] ([操作人员],[操作密码]) values('张三','x')");
        for (const QString &caption : Hub::Captions)
            hub.setOpener(caption, [this, caption] { opened << caption; });
    }
    void TearDown() override { Session::setCurrentOperator(Session::SuperUser); }
    // Gives 张三 the hub's function `function` (its category is the hub's title), or with `yes`
    // false a row that refuses it.
    void grant(const QString &function, bool yes = true)
    {
        file.db().exec("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                       "values('张三',:lb,:gnmc,:qx)",
                       {{"lb", hub.windowTitle()}, {"gnmc", function}, {"qx", yes}});
    }

    TestDataFile file{true};
    MessageService::Script script;
    Hub hub;
    QStringList opened;
};

} // namespace bedrent::test
