#pragma once

#include "app/MainWindow.h"
#include "app/board/BedBoard.h"
#include "common/RentalRows.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "core/Clock.h"
#include "core/Money.h"
#include "core/Quantity.h"
#include "core/Session.h"
#include "ui/MessageService.h"

#include <QApplication>
#include <QListView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace bedrent::test {

// A data file with rental types, beds and, where a test asks, an open rental written the way
// check-in writes it; and the main window over it, shown on the offscreen screen.
class BoardFixture : public ::testing::Test
{
protected:
    // The fixed present of each test. Rental starts are given relative to it, so elapsed times
    // come out exact.
    static QDateTime now() { return QDateTime(QDate(2024, 5, 20), QTime(10, 30, 0)); }

    void SetUp() override
    {
        Clock::set(now());
        Session::setCurrentOperator(Session::SuperUser);
    }
    void TearDown() override
    {
        // A window a command opened and the test left standing would take the next test's keys
        // (the forms live as long as the program).
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible())
                top->hide();
        m_window.reset();
        Clock::set({});
    }

    // The code is the row count plus one, padded to three digits: the first type gets 001. Adding
    // after a deletion could repeat a code.
    void addType(const QString &name)
    {
        const qint64 n = rowCount(db(), QStringLiteral("房间类别")) + 1;
        RentalRows(db()).addType(QStringLiteral("%1").arg(n, 3, 10, QChar(u'0')), name);
    }
    // The price must parse, since the result is dereferenced unchecked.
    void addBed(const QString &bed, const QString &type, const QString &status = QStringLiteral("空闲"),
                const char *price = "45.00")
    {
        RentalRows(db()).addBed(bed, type, status, *Money::parse(price));
    }
    // A rented bed as check-in leaves it: status, rental record and its rent line.
    void addRental(const QString &bed, const QString &bill, const QString &customer, const QDateTime &start,
                   const char *price = "60.00", const char *deposit = "500.00", const char *consumed = "120.00")
    {
        // The defaults agree with each other, 2 × 60.00 = 120.00, but nothing is computed: a test
        // passing another price must pass a matching consumed amount itself.
        RentalRows(db()).rentBed({.bill = bill,
                                  .bed = bed,
                                  .start = start,
                                  .price = *Money::parse(price),
                                  .deposit = *Money::parse(deposit),
                                  .total = *Money::parse(consumed),
                                  .type = QStringLiteral(""),
                                  .customer = customer,
                                  .phone = QStringLiteral("13800001111"),
                                  .floor = QStringLiteral("三楼"),
                                  .room = QStringLiteral("305"),
                                  .operatorName = QStringLiteral("超级用户")},
                                 Quantity::fromInt(2), *Money::parse(consumed));
    }

    // Built on first use so that a test can still add rows the window will read at start.
    MainWindow &window()
    {
        if (!m_window) {
            m_window = std::make_unique<MainWindow>();
            m_window->resize(1100, 760);
            m_window->show();
            QApplication::processEvents();
        }
        return *m_window;
    }
    BedBoard &board() { return *window().board(); }

    // Clicks the bed's item as the operator does, on its own tab.
    void click(const QString &bed, Qt::MouseButton button = Qt::LeftButton)
    {
        const int tab = board().tabOf(bed);
        ASSERT_GE(tab, 0) << bed.toStdString();
        board().setCurrentIndex(tab);
        QListView *view = board().view();
        view->doItemsLayout();
        const QRect r = view->visualRect(board().indexOf(bed));
        ASSERT_TRUE(r.isValid());
        QTest::mouseClick(view->viewport(), button, {}, r.center());
    }
    void clickEmptySpace(int tab)
    {
        board().setCurrentIndex(tab);
        QListView *view = board().view();
        view->doItemsLayout();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(view->viewport()->width() - 5,
                                                                       view->viewport()->height() - 5));
    }
    // Bed numbers and picture indexes of a tab, in board order.
    QStringList beds(int tab) { return board().bedsOf(tab); }
    int iconOf(const QString &bed)
    {
        const int tab = board().tabOf(bed);
        return tab < 0 ? -2 : board().iconOf(bed);
    }

    Database &db() { return file.db(); }

    TestDataFile file{true};
    // Collects the message boxes the program raises, so tests can read their text and icon.
    MessageService::Script messages;

private:
    std::unique_ptr<MainWindow> m_window;
};

} // namespace bedrent::test
