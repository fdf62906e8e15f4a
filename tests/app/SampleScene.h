#pragma once

#include "app/MainWindow.h"
#include "app/SampleDesk.h"
#include "common/TestData.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "rental/CheckInService.h"
#include "rental/ConsumptionService.h"
#include "rental/RentAccrual.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace bedrent::test {

// The sample desk in the middle of a day, as the user guide shows it: three beds let two days
// ago and their rent accrued, one of them with goods booked, and the main window over it.
class SampleScene : public ::testing::Test
{
protected:
    static QDateTime now() { return QDateTime(QDate(2027, 1, 1), QTime(9, 30)); }
    static constexpr const char *Bed = "A301";

    void SetUp() override
    {
        Clock::set(now().addDays(-2));
        Session::setCurrentOperator(Session::SuperUser);
        SampleDesk::write(file.db());
        CheckInService checkIn(file.db());
        const CheckInEntry guests[] = {
            {"A301", "陪护床", "张桂兰", "13900001111", "住院部三楼", "312", "30", "300", ""},
            {"A302", "陪护床", "李建国", "13700002222", "住院部三楼", "315", "30", "200", ""},
            {"B303", "陪护躺椅", "王秀英", "13600003333", "住院部三楼", "308", "15", "100", "夜间陪护"},
        };
        for (const CheckInEntry &g : guests)
            ASSERT_TRUE(checkIn.checkIn(g).ok()) << g.bed.toStdString();
        Clock::set(now());
        // As the morning's login leaves it.
        RentAccrual(file.db()).run();
        ConsumptionService consumption(file.db());
        const QString bill = values::toText(
            file.db().scalar("select [帐单号] from [客房入住单] where [出租编号]=:b", {{"b", QString::fromUtf8(Bed)}}));
        ASSERT_TRUE(consumption.add({bill, QString::fromUtf8(Bed), "1001", "护理垫", "3.00", "4"}).ok());
        ASSERT_TRUE(consumption.add({bill, QString::fromUtf8(Bed), "2001", "被褥清洗", "15.00", "1"}).ok());
    }
    void TearDown() override
    {
        if (m_window)
            m_window->hide();
        m_window.reset();
        Clock::set({});
    }

    MainWindow &window()
    {
        if (!m_window) {
            m_window = std::make_unique<MainWindow>();
            m_window->resize(1180, 760);
            m_window->setOrganisation(SampleDesk::Organisation);
            m_window->showOperator(Session::currentOperator());
            m_window->show();
            QApplication::processEvents();
        }
        return *m_window;
    }

    TestDataFile file{true};

private:
    std::unique_ptr<MainWindow> m_window;
};

} // namespace bedrent::test
