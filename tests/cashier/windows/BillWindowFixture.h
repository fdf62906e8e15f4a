#pragma once

#include "cashier/BillBedsFixture.h"
#include "rental/windows/RentedBedsWindowFixture.h"
#include "ui/MessageService.h"

#include <QTest>

namespace bedrent::test {

// A merge or split window on the beds of BillBedsFixture, with its message boxes scripted.
template <class Window>
class BillWindowFixture : public BillBedsFixture<RentedBedsWindowFixture>
{
protected:
    // Prepares and shows the window as its command does, and waits until it is active.
    void showPrepared()
    {
        form.prepare();
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    MessageService::Script script;
    Window form;
};

} // namespace bedrent::test
