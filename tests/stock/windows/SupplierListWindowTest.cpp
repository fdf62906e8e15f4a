/*
 * Drives the supplier list through its own buttons and fields against a real data file, and checks
 * both grids, the message boxes and the stored rows. The fixture fills the tables, prepares the
 * window and finds controls by object name; the edit dialog is a shared form that the window opens
 * and the tests then fill in and confirm. Documents are tied to suppliers by name, so two
 * suppliers of one name share their dealings, and several tests turn on that. A last test looks at
 * the dialog by itself, with its labels and its handling of Return.
 */
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "common/WindowHelpers.h"
#include "core/Session.h"
#include "stock/windows/SupplierDialog.h"
#include "stock/windows/SupplierListWindow.h"
#include "ui/ExportAction.h"
#include "ui/Forms.h"
#include "ui/InputMethods.h"
#include "ui/MessageService.h"

#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace bedrent;
using Icon = MessageService::Icon;
using test::child;

namespace {

// The supplier window over a data file with the reserved supplier, "华联" twice (001, 002) and
// "百货" (004) with two documents, as the goods window opens it.
class SupplierListWindowTest : public ::testing::Test
{
protected:
    // The rows must be in the tables before prepare(), which loads the lists. The dialog is hidden
    // first because it is shared between tests and might still be open from an earlier one.
    void SetUp() override
    {
        Database &db = file.db();
        for (const char *sql : {"insert into [供货商] ([单位编号],[单位名称],[联系人]) values('001','华联','张三')",
                                "insert into [供货商] ([单位编号],[单位名称]) values('002','华联')",
                                "insert into [供货商] ([单位编号],[单位名称]) values('004','百货')"})
            db.exec(sql);
        document("JH001", "华联", "2026-01-02 10:00:00");
        document("JH002", "百货", "2026-01-03 10:00:00");
        // JH003 is later than JH002 under the same supplier, so the expected order JH003, JH002
        // shows that the newest comes first.
        document("JH003", "百货", "2026-01-04 10:00:00");
        dialog().hide();
        window.prepare();
    }
    // A test stopped by an ASSERT can leave the dialog or a print preview open, so both are closed
    // here and not at the end of the tests.
    void TearDown() override
    {
        dialog().hide();
        test::closePreviews();
    }
    // Writes one summary row and one detail row for a purchase. The day is the first ten
    // characters of the time: "2026-01-02 10:00:00" gives "2026-01-02". The supplier is recorded
    // by name and not by code.
    void document(const QString &number, const QString &supplier, const QString &at)
    {
        file.db().exec("insert into [单据汇总] ([日期],[单号],[类型],[单位名称],[登记时间]) values(:rq,:dh,'进货',:dwmc,:sj)",
                       {{"rq", at.left(10)}, {"dh", number}, {"dwmc", supplier}, {"sj", at}});
        file.db().exec("insert into [单据明细] ([货单编号],[单据类型],[单位名称]) values(:dh,'进货',:dwmc)",
                       {{"dh", number}, {"dwmc", supplier}});
    }
    static SupplierDialog &dialog() { return form<SupplierDialog>(); }
    void click(const char *name) { child<QPushButton>(window, name)->click(); }
    QTableView *suppliers() { return child<QTableView>(window, "DBGrid1"); }
    QTableView *dealings() { return child<QTableView>(window, "DBGrid2"); }
    // Reads the displayed texts from top to bottom, so comparing the result checks the order of
    // the rows as well as their content.
    static QStringList column(QTableView *grid, int c)
    {
        QStringList texts;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            texts << grid->model()->index(r, c).data().toString();
        return texts;
    }
    // Finds the row by its code in column 0 and makes it current, which is what the dealings grid
    // follows. The ASSERT leaves this helper alone: after a failure the calling test goes on with
    // the old selection.
    void select(const QString &code)
    {
        const int r = int(column(suppliers(), 0).indexOf(code));
        ASSERT_GE(r, 0) << code.toStdString();
        suppliers()->setCurrentIndex(suppliers()->model()->index(r, 0));
    }
    QStringList dealingNumbers() { return column(dealings(), 1); }
    // Fills Edit1 to Edit5 and the remarks in that order. A short list clears the rest, because
    // value() gives an empty string past the end: fill({"001", "甲"}) empties Edit3 to Edit5 and
    // Memo1.
    void fill(const QStringList &texts)
    {
        SupplierDialog &d = dialog();
        for (int i = 0; i < 5; ++i)
            child<QLineEdit>(d, QStringLiteral("Edit%1").arg(i + 1).toLatin1().constData())->setText(texts.value(i));
        child<QPlainTextEdit>(d, "Memo1")->setPlainText(texts.value(5));
    }

    // Members are built in this order and destroyed in reverse, so the data file is open before
    // the window exists and outlives it. The script must also be in place before a click can raise
    // a message box.
    test::TestDataFile file{true};
    MessageService::Script script;
    SupplierListWindow window;
};

} // namespace

TEST_F(SupplierListWindowTest, OpensOnTheFirstSupplierAndFollowsTheSelection)
{
    EXPECT_EQ(window.windowTitle(), "供货商信息");
    EXPECT_EQ(column(suppliers(), 0), (QStringList{"000", "001", "002", "004"}));
    // 000 is the reserved supplier that comes with the data file. No document bears its name, so
    // the lower grid starts empty though it has its columns.
    EXPECT_TRUE(dealingNumbers().isEmpty());
    EXPECT_EQ(dealings()->model()->columnCount(), 12);
    select("004");
    EXPECT_EQ(dealingNumbers(), (QStringList{"JH003", "JH002"}));
    // A shared name shows the same dealings under either supplier.
    select("002");
    EXPECT_EQ(dealingNumbers(), (QStringList{"JH001"}));
    select("001");
    EXPECT_EQ(dealingNumbers(), (QStringList{"JH001"}));
    EXPECT_EQ(suppliers()->columnWidth(5), 160);
    EXPECT_EQ(dealings()->columnWidth(11), 150);
}

TEST_F(SupplierListWindowTest, SearchListsMatchesAndShowsTheFirstOnesDealings)
{
    auto *search = child<QLineEdit>(window, "Edit1");
    // The blanks around the text must be dropped, or nothing would match "百货".
    search->setText(" 百 ");
    click("SpeedButton4");
    EXPECT_EQ(column(suppliers(), 0), (QStringList{"004"}));
    EXPECT_EQ(dealingNumbers(), (QStringList{"JH003", "JH002"}));
    search->setText("没有");
    click("SpeedButton4");
    EXPECT_EQ(suppliers()->model()->rowCount(), 0);
    EXPECT_TRUE(dealingNumbers().isEmpty());
    // Nothing selected: change and delete do nothing and say nothing.
    click("SpeedButton2");
    click("SpeedButton3");
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(script.shown().isEmpty());
    // Opening again empties the search.
    window.prepare();
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_EQ(suppliers()->model()->rowCount(), 4);
}

TEST_F(SupplierListWindowTest, AddingSavesTheSupplierAndShowsItCurrent)
{
    // A search is left active on purpose: the new supplier is named "百货" and would stay out of the
    // list if saving did not empty the search.
    child<QLineEdit>(window, "Edit1")->setText("华联");
    click("SpeedButton4");
    click("SpeedButton1");
    ASSERT_TRUE(dialog().isVisible());
    EXPECT_FALSE(child<QLineEdit>(dialog(), "Edit1")->isReadOnly());
    // The code falls between two existing ones, and the remarks hold a line break that must reach
    // the database unchanged.
    fill({"003", "百货", "李四", "456", "南街", "第一行\n第二行"});
    child<QPushButton>(dialog(), "BitBtn1")->click();
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_EQ(column(suppliers(), 0), (QStringList{"000", "001", "002", "003", "004"}));
    EXPECT_TRUE(child<QLineEdit>(window, "Edit1")->text().isEmpty());
    // The list is ordered by code, so 000, 001, 002 take rows 0 to 2 and 003 lands on row 3.
    EXPECT_EQ(suppliers()->currentIndex().row(), 3);
    // The new supplier bears the name of 004 and therefore shows that one's documents at once.
    EXPECT_EQ(dealingNumbers(), (QStringList{"JH003", "JH002"}));
    EXPECT_EQ(values::toText(file.db().scalar("select [备注] from [供货商] where [单位编号]='003'")), "第一行\n第二行");
}

TEST_F(SupplierListWindowTest, DialogRefusalsKeepItOpenOnTheField)
{
    click("SpeedButton1");
    // The name is unused, so the code is the one thing that can be refused.
    fill({"001", "甲"});
    child<QPushButton>(dialog(), "BitBtn1")->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Error);
    EXPECT_EQ(script.lastText(), "重复的单位编号！");
    EXPECT_TRUE(dialog().isVisible());
    // QWidget::focusWidget() gives the child that last asked for focus within the dialog, so this
    // holds even when the dialog is not the active window.
    EXPECT_EQ(dialog().focusWidget(), child<QLineEdit>(dialog(), "Edit1"));
    // Now the code is free and the name is a single blank, which counts as empty.
    fill({"005", " "});
    child<QPushButton>(dialog(), "BitBtn1")->click();
    EXPECT_EQ(script.lastText(), "单位名称不能为空！");
    EXPECT_EQ(dialog().focusWidget(), child<QLineEdit>(dialog(), "Edit2"));
    child<QPushButton>(dialog(), "BitBtn2")->click();
    EXPECT_FALSE(dialog().isVisible());
    // The four suppliers from the start: neither refusal nor cancelling stored a row.
    EXPECT_EQ(test::rowCount(file.db(), "供货商"), 4);
}

TEST_F(SupplierListWindowTest, ChangingShowsTheValuesWithTheCodeReadOnly)
{
    select("001");
    click("SpeedButton2");
    ASSERT_TRUE(dialog().isVisible());
    EXPECT_EQ(child<QLineEdit>(dialog(), "Edit1")->text(), "001");
    EXPECT_TRUE(child<QLineEdit>(dialog(), "Edit1")->isReadOnly());
    EXPECT_EQ(child<QLineEdit>(dialog(), "Edit3")->text(), "张三");
    // Gives 001 the name of 004, leaving 002 as the one supplier called "华联".
    child<QLineEdit>(dialog(), "Edit2")->setText("百货");
    child<QPushButton>(dialog(), "BitBtn1")->click();
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(suppliers()->currentIndex().row(), 1);
    // The dealings follow the new name. JH001 is not among them, so the rename did not carry it
    // over.
    EXPECT_EQ(dealingNumbers(), (QStringList{"JH003", "JH002"}));
}

TEST_F(SupplierListWindowTest, ReservedSupplierIsRefused)
{
    // Change and delete each give one box and stop there: no dialog opens and no question is
    // asked, which is why exactly two messages are expected.
    select("000");
    click("SpeedButton2");
    click("SpeedButton3");
    EXPECT_FALSE(dialog().isVisible());
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(script.shown()[0].text, "普通供货商是系统保留名称，不能被修改！");
    EXPECT_EQ(script.shown()[1].icon, Icon::Exclamation);
    EXPECT_EQ(script.shown()[1].text, "普通供货商是系统保留名称，不能被删除！");
    EXPECT_EQ(test::rowCount(file.db(), "供货商"), 4);
}

TEST_F(SupplierListWindowTest, DeletingAsksFirstAndKeepsSharedDocuments)
{
    select("004");
    // Answers the next question with no. The later clicks have no answer queued and their
    // questions count as accepted.
    script.answerNext(false);
    click("SpeedButton3");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Question);
    EXPECT_EQ(script.lastText(), "删除该供货商其往来业务明细将一并删除，确定删除吗？");
    EXPECT_EQ(test::rowCount(file.db(), "供货商"), 4);

    click("SpeedButton3");
    EXPECT_EQ(column(suppliers(), 0), (QStringList{"000", "001", "002"}));
    // Of the three summary rows, JH002 and JH003 went with "百货", which leaves JH001.
    EXPECT_EQ(test::rowCount(file.db(), "单据汇总"), 1);
    // The row before the last one deleted is current, with its dealings.
    EXPECT_EQ(suppliers()->currentIndex().row(), 2);
    EXPECT_EQ(dealingNumbers(), (QStringList{"JH001"}));

    // Supplier 002 is current now, and 001 has the same name. The question therefore differs, and
    // the documents must survive the deletion.
    script.clear();
    click("SpeedButton3");
    EXPECT_EQ(script.lastText(), "另有供货商也叫“华联”，往来业务明细也是它的，将予保留，只删除该供货商。确定删除吗？");
    EXPECT_EQ(column(suppliers(), 0), (QStringList{"000", "001"}));
    EXPECT_EQ(dealingNumbers(), (QStringList{"JH001"}));
    // Three detail rows less the two of "百货" leave one. Deleting 002 took none away.
    EXPECT_EQ(test::rowCount(file.db(), "单据明细"), 1);
}

TEST_F(SupplierListWindowTest, ExportAndPrintTheListedSuppliers)
{
    auto *search = child<QLineEdit>(window, "Edit1");
    search->setText("华联");
    click("SpeedButton4");
    const QString path = file.dir.filePath("suppliers.csv");
    // Stands in for the file dialog, which would block the run. It picks the second filter on
    // offer and returns the path, which it captures by reference.
    ExportAction::setFileChooser([&](QWidget *, const QString &, const QStringList &filters, QString *selected) {
        *selected = filters.value(1);
        return path;
    });
    click("SpeedButton5");
    // Must be reset before this test ends, since the chooser refers to its local path and would
    // outlive it.
    ExportAction::setFileChooser({});
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(out.readAll());
    EXPECT_TRUE(text.contains("001")) << text.toStdString();
    EXPECT_TRUE(text.contains("002"));
    // 004 is in the table but outside the search, so its absence shows that the export takes the
    // listed rows and not the whole table.
    EXPECT_FALSE(text.contains("004"));

    // Printing opens a preview window, which TearDown closes.
    click("SpeedButton6");
    const auto open = test::previews();
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0]->pageCount(), 1);
}

TEST(SupplierDialogTest, CaptionsLabelsAndEnterStaysInTheRemarks)
{
    test::TestDataFile file{true};
    SupplierDialog d;
    EXPECT_EQ(d.windowTitle(), "供货商信息");
    const QStringList labels{"单位编号：", "单位名称：", "联 系 人：", "联系电话：", "联系地址：", "备注信息："};
    for (int i = 0; i < labels.size(); ++i) {
        // The temporary byte array lives until the end of the full expression, long enough for
        // child() to look the name up.
        auto *label = child<QLabel>(d, QStringLiteral("Label%1").arg(i + 1).toLatin1().constData());
        EXPECT_EQ(label->text(), labels[i]);
        EXPECT_NE(label->buddy(), nullptr) << labels[i].toStdString();
    }
    EXPECT_EQ(child<QPushButton>(d, "BitBtn1")->accessibleName(), "保存");
    EXPECT_EQ(child<QPushButton>(d, "BitBtn2")->accessibleName(), "取消");

    d.prepareAdd();
    d.show();
    // QApplication::focusWidget() reports a widget only in the active window, so the dialog is
    // made active before focus is checked.
    QApplication::setActiveWindow(&d);
    auto *code = child<QLineEdit>(d, "Edit1");
    code->setFocus();
    QTest::keyClick(code, Qt::Key_Return);
    // Return in a single-line field moves on to the next field.
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(d, "Edit2"));
    auto *remark = child<QPlainTextEdit>(d, "Memo1");
    remark->setFocus();
    QTest::keyClicks(remark, "a");
    // In the remarks Return must stay an ordinary line break: "a", Return, "b" gives "a\nb" with
    // the focus unmoved.
    QTest::keyClick(remark, Qt::Key_Return);
    QTest::keyClicks(remark, "b");
    EXPECT_EQ(remark->toPlainText(), "a\nb");
    EXPECT_EQ(QApplication::focusWidget(), remark);
    d.hide();
}
