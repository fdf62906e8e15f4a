/*
 * Checks that an exception thrown by an action is turned into a message box and a log line instead
 * of reaching the caller. The action is wrapped by runGuarded directly, by connectGuarded on a
 * signal, or by showModal as the follow-up to a window. The fixture tests read the result from two
 * places: the boxes recorded in messages and the log file in logDir. The last test has no fixture
 * and clicks buttons that run a database statement, to tell a plain connection from a guarded one.
 */
#include "common/TestData.h"
#include "core/DbError.h"
#include "core/FaultText.h"
#include "core/Log.h"
#include "core/Overflow.h"
#include "ui/GuardedAction.h"
#include "ui/MessageService.h"
#include "ui/Modal.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace bedrent;
using Icon = MessageService::Icon;

namespace {

// Boxes recorded and the log written to a folder of its own.
class GuardedTest : public ::testing::Test
{
protected:
    // Each test logs to a new folder, so counts of log lines cover that test alone. TearDown
    // closes the log before logDir, a member, is destroyed and removes the folder.
    void SetUp() override { Log::open(logDir.path()); }
    void TearDown() override { Log::close(); }
    // Reads the file while the log is still open. A file that can't be opened gives an empty
    // string, so the text checks fail.
    QString logText() const
    {
        QFile f(QDir(logDir.path()).filePath("bedrent.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir logDir;
    MessageService::Script messages;
};

} // namespace

TEST_F(GuardedTest, AFaultShowsPlainWordsWithTheEngineTextAsDetailAndALogLine)
{
    const struct
    {
        std::function<void()> fault;
        QString words;
        QString detail;
    } cases[] = {
        {[] { throw DbError("执行失败：database is locked", SQLITE_BUSY); }, FaultText::Busy, "执行失败：database is locked"},
        {[] { throw ArithmeticOverflow(); }, FaultText::Overflow, QString()},
        {[] { throw std::runtime_error("boom"); }, FaultText::Unknown, "boom"},
        {[] { throw 42; }, FaultText::Unknown, QString()},
    };
    for (const auto &c : cases) {
        // Boxes are cleared for each case so that index 0 is its own. The log is not, which is why
        // four cases leave four lines.
        messages.clear();
        EXPECT_FALSE(runGuarded("保存押金", c.fault));
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown()[0].icon, Icon::Error);
        EXPECT_EQ(messages.shown()[0].text, c.words);
        // An empty detail in the table means the detail is not checked, as for the thrown int,
        // which carries no text.
        if (!c.detail.isEmpty()) {
            EXPECT_EQ(messages.shown()[0].detail, c.detail);
        }
    }
    EXPECT_EQ(logText().count("ERROR 保存押金 失败："), 4) << logText().toStdString();
    messages.clear();
    EXPECT_TRUE(runGuarded("保存押金", [] {}));
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(GuardedTest, AGuardedButtonKeepsTheFaultInsideItsSlot)
{
    QPushButton button;
    int runs = 0;
    connectGuarded(&button, &QPushButton::clicked, &button, "登记", [&] {
        ++runs;
        throw DbError("SQL 语句错误：no such table: 房间", SQLITE_ERROR);
    });
    // click() runs the slot before it returns, so an escaping exception would surface here. The
    // second click shows that the connection survives a fault.
    EXPECT_NO_THROW(button.click());
    EXPECT_NO_THROW(button.click());
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown()[1].text, FaultText::Unknown);
    EXPECT_TRUE(logText().contains("登记 失败：SQL 语句错误：no such table: 房间"));
}

TEST_F(GuardedTest, TheFollowUpOfAModalWindowRunsOnceAfterItHasFinished)
{
    QDialog window;
    QVector<int> results;
    // Starts as true, so only a follow-up that runs with the window already hidden can make it
    // false.
    bool visibleAtFollowUp = true;
    showModal(window, [&](int result) {
        results << result;
        visibleAtFollowUp = window.isVisible();
    });
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(results.isEmpty()) << "nothing runs while the window is up";
    window.accept();
    EXPECT_EQ(results, QVector<int>{QDialog::Accepted});
    EXPECT_FALSE(visibleAtFollowUp);
    // Shown again without a follow-up, the earlier one does not run again.
    showModal(window);
    window.reject();
    EXPECT_EQ(results.size(), 1);
    // A follow-up that fails is guarded like any action.
    showModal(window, [](int) { throw DbError("执行失败：disk I/O error", SQLITE_IOERR); });
    EXPECT_NO_THROW(window.reject());
    // The two earlier closings recorded no box, so this one belongs to the failed follow-up.
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].icon, Icon::Error);
    EXPECT_TRUE(logText().contains("窗口关闭后的处理 失败："));
}

// The check every window test runs under: a statement reached from a plain connection fails the
// test, the same statement behind connectGuarded or runGuarded does not.
TEST(UnguardedDataCheckTest, AStatementFromAPlainConnectionFailsTheTest)
{
    test::TestDataFile file;
    QPushButton button;
    // The handle is kept to drop this connection later; left in place, it would fail the test
    // again at the next click.
    const auto plain = QObject::connect(&button, &QPushButton::clicked, [&] { file.db().scalar("select 1"); });
    EXPECT_NONFATAL_FAILURE(button.click(), "without a guarded action");
    QObject::disconnect(plain);

    connectGuarded(&button, &QPushButton::clicked, &button, QStringLiteral("试一下"), [&] { file.db().scalar("select 1"); });
    // One click() emits pressed and then clicked, so it takes both guarded routes.
    QObject::connect(&button, &QPushButton::pressed, [&] { runGuarded(QStringLiteral("试一下"), [&] { file.db().scalar("select 1"); }); });
    button.click();
    file.db().scalar("select 1"); // outside any signal
}
