/*
 * Drives the cost analysis window through its widgets with the clock fixed, and checks the grid,
 * the exported CSV and the printed report. The fixture writes settled lines, then shows the
 * window; computing groups the lines of the chosen period by item, and the filters afterwards only
 * choose among the computed rows. Figures are stored as integers in ten-thousandths and shown with
 * two decimals for money. The tests also expect that no message box appears along the way.
 */
#include "common/PdfText.h"
#include "common/ShownGrid.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "common/WindowHelpers.h"
#include "core/Clock.h"
#include "stock/windows/CostAnalysisWindow.h"
#include "ui/ExportAction.h"
#include "ui/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace bedrent;

namespace {

// The default period and the print time in the report header derive from this moment, so both can
// be compared exactly.
const QDateTime Now(QDate(2024, 3, 5), QTime(9, 7, 30));

// Today's settled lines: the towel 2 at 10.00 and 1 at 8.00 (unit cost 6.00), a massage (a
// service, no stock) and a day's rent, which is no catalogue item.
class CostAnalysisWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock and the rows must be in place before the window is shown at the end of this
        // method, because the opening period is taken from the clock.
        Clock::set(Now);
        db().exec("insert into [商品类别] ([类别编号],[商品类别]) values('01','日用品')");
        db().exec("insert into [商品类别] ([类别编号],[商品类别]) values('02','服务类')");
        // A unit cost of 60000 is 6.00. The stock flag, the seventh value, is 1 for the towel and
        // 0 for the massage; the stock-only check box goes by this difference.
        db().exec("insert into [商品信息] ([项目编码],[项目类别],[项目名称],[单位],[单位成本],[预设单价],[进货标记],[报警库存],"
                  "[当前库存],[销售总数]) values('A01','日用品','毛巾','条',60000,0,1,0,0,0),"
                  "('F01','服务类','按摩','次',0,0,0,0,0,0)");
        // Read as price 10.00, discount factor 1, quantity 2, amount 20.00.
        settle("A01", 100000, 10000, 20000, 200000, "2024-03-05 08:00:00");
        settle("A01", 80000, 10000, 10000, 80000, "2024-03-05 09:00:00");
        settle("F01", 500000, 10000, 10000, 500000, "2024-03-05 09:00:00");
        // This code has no catalogue row, so its 30.00 must not show up in any listing or total.
        settle("abc123", 300000, 10000, 10000, 300000, "2024-03-05 09:00:00");
        // What an earlier analysis left behind.
        db().exec("insert into [成本分析] ([项目编码],[项目名称]) values('OLD','旧结果')");
        test::showPrepared(form);
    }
    void TearDown() override { test::clearAfterWindowTest(); }

    Database &db() { return file.db(); }
    // A settled line in raw ten-thousandths.
    void settle(const char *code, qint64 price, qint64 discount, qint64 quantity, qint64 amount, const char *at)
    {
        // The literal 'A01' is the rental number and only happens to equal the towel's code; the
        // item is bound as :bm. One timestamp fills both the entry time and the end time.
        db().exec("insert into [结帐清单] ([帐单号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],[消费数量],[应收金额],"
                  "[入帐时间],[消费结束时间],[记帐人]) values('ZD202403050001','A01',:bm,'',:dj,:zk,:sl,:je,:sj,:sj,'张三')",
                  {{"bm", code}, {"dj", price}, {"zk", discount}, {"sl", quantity}, {"je", amount}, {"sj", at}});
    }
    // The listed rows as the grid shows them, visible columns only.
    QStringList listed() const { return test::listedRows(form.list); }

    // Declared first so that the database exists before the form is constructed and outlives it.
    test::TestDataFile file{true};
    MessageService::Script script;
    CostAnalysisWindow form;
};

TEST_F(CostAnalysisWindowTest, OpensEmptyAndComputesTodaysSales)
{
    EXPECT_EQ(form.objectName(), "TcbfxForm");
    EXPECT_EQ(form.windowTitle(), "成本分析");
    // Opening the window has to clear the old result row, not merely hide it.
    EXPECT_EQ(test::rowCount(db(), "成本分析"), 0);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(form.startEdit->dateTime(), QDateTime(Now.date(), QTime(0, 0)));
    // The period runs to the last second of the day, so sales later than the current time are
    // included.
    EXPECT_EQ(form.endEdit->dateTime(), QDateTime(Now.date(), QTime(23, 59, 59)));
    EXPECT_EQ(form.categoryBox->currentText(), "所有项目");
    EXPECT_FALSE(form.stockOnlyBox->isChecked());

    form.computeButton->click();
    // 2 × 10.00 and 1 × 8.00 at cost 6.00: 3 sold for 28.00, on average 9.33, cost 18.00, profit 10.00.
    EXPECT_EQ(listed(), (QStringList{"A01|毛巾|条|6.00|9.33|3|18.00|28.00|10.00",
                                     "F01|按摩|次|0.00|50.00|1|0.00|50.00|50.00"}));
    QVector<int> widths;
    // Hidden columns are skipped, leaving nine widths for the nine values in each listed row.
    for (int c = 0; c < form.list->model()->columnCount(); ++c)
        if (!form.list->isColumnHidden(c))
            widths << form.list->columnWidth(c);
    EXPECT_EQ(widths, (QVector<int>{80, 140, 50, 70, 70, 70, 70, 70, 70}));
    // No busy cursor may be left behind once computing has finished.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The first line alone: its price × discount.
    form.endEdit->setDateTime(QDateTime(Now.date(), QTime(8, 59, 59)));
    form.computeButton->click();
    EXPECT_EQ(listed(), QStringList{"A01|毛巾|条|6.00|10.00|2|12.00|20.00|8.00"});

    // Each input needs a label with it as buddy, which gives keyboard users a way to reach it.
    for (QWidget *field : std::initializer_list<QWidget *>{form.startEdit, form.endEdit, form.categoryBox,
                                                            form.nameEdit, form.list}) {
        bool labelled = false;
        for (QLabel *l : form.findChildren<QLabel *>())
            labelled |= l->buddy() == field;
        EXPECT_TRUE(labelled) << field->objectName().toStdString();
    }
    for (QPushButton *b : {form.computeButton, form.exportButton, form.printButton})
        EXPECT_EQ(b->accessibleName(), b->text());
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(CostAnalysisWindowTest, FiltersReapplyToTheComputedRowsWithoutComputingAgain)
{
    form.computeButton->click();
    settle("A01", 100000, 10000, 10000, 100000, "2024-03-05 10:00:00"); // not seen until "核算"

    form.categoryBox->setCurrentText("服务类");
    EXPECT_EQ(listed(), QStringList{"F01|按摩|次|0.00|50.00|1|0.00|50.00|50.00"});
    // The massage is not a stock item, so combined with the service category nothing remains.
    form.stockOnlyBox->setChecked(true);
    EXPECT_TRUE(listed().isEmpty());
    // Index 0 is the entry for all items; the check box still hides the massage.
    form.categoryBox->setCurrentIndex(0);
    EXPECT_EQ(listed(), QStringList{"A01|毛巾|条|6.00|9.33|3|18.00|28.00|10.00"});

    // The name counts with the next filtering; the check box empties it.
    form.stockOnlyBox->setChecked(false);
    // Setting the text alone does not refilter; the category change that follows applies it. The
    // trimmed "按" matches only the massage, so the daily goods category comes out empty.
    form.nameEdit->setText(" 按 ");
    form.categoryBox->setCurrentText("日用品");
    EXPECT_TRUE(listed().isEmpty());
    form.categoryBox->setCurrentIndex(0);
    EXPECT_EQ(listed().size(), 1);
    // If the name were kept, "按" together with stock-only would list nothing; the one row shows
    // that the emptied name is applied at once.
    form.stockOnlyBox->setChecked(true);
    EXPECT_EQ(form.nameEdit->text(), "");
    EXPECT_EQ(listed().size(), 1);

    // "核算" keeps the filters and sees the new line.
    form.computeButton->click();
    // Now 4 sold for 20.00 + 8.00 + 10.00 = 38.00, on average 9.50, at a cost of 24.00. The
    // massage stays hidden because the box is still checked.
    EXPECT_EQ(listed(), QStringList{"A01|毛巾|条|6.00|9.50|4|24.00|38.00|14.00"});
}

TEST_F(CostAnalysisWindowTest, ExportsAndPrintsTheListedRowsUnderTheComputedPeriod)
{
    form.startEdit->setDateTime(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    form.computeButton->click();
    // Dates changed after computing do not relabel the figures on paper.
    form.startEdit->setDateTime(QDateTime(QDate(2024, 2, 1), QTime(0, 0)));

    QTemporaryDir dir;
    const QString path = dir.filePath("cost.csv");
    // Replaces the file dialog with a fixed answer so the click does not wait for a user.
    ExportAction::setFileChooser([&](QWidget *, const QString &, const QStringList &, QString *) { return path; });
    form.exportButton->click();
    QFile csv(path);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(text.contains("项目编码,项目名称,单位,单位成本,平均售价,销售数量,销售成本,销售金额,毛利")) << text.toStdString();
    EXPECT_TRUE(text.contains("A01,毛巾,条,6.00,9.33,3,18.00,28.00,10.00")) << text.toStdString();

    form.printButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    const report::Report &r = test::previews()[0]->renderer().report();
    // The header keeps 1 March, the start used for computing, although the field now says 1
    // February.
    EXPECT_EQ(r.lines(report::Band::Header),
              (QStringList{"统计日期：2024-03-01 至 2024-03-05", "打印时间：2024-03-05 09:07:30"}));
    EXPECT_EQ(r.rowCount(), 2);
    // Two rows, then the totals: quantity 3 + 1, cost 18.00 + 0.00, sales 28.00 + 50.00 and profit
    // 10.00 + 50.00. Unit cost and average price are not totalled.
    EXPECT_EQ(r.summaryText(), "记录数：2  4  18.00  78.00  60.00");
    EXPECT_TRUE(test::pdfReadsAsPrinted(r));
    EXPECT_TRUE(script.shown().isEmpty());
}

} // namespace
