/*
 * Drives a real stock window over the fixture's items and compares what its list, statistics row,
 * export and print show. The clock is fixed and a few dated movements are written before the
 * window is shown, because the period it opens with is the day of that clock. The tests then act
 * as a user would, through combo boxes, keys, clicks and buttons, and read the results back with
 * column() and statistics().
 */
#include "common/PdfText.h"
#include "common/ShownGrid.h"
#include "common/WindowHelpers.h"
#include "core/Clock.h"
#include "stock/CurrentStockFixture.h"
#include "stock/windows/CurrentStockWindow.h"
#include "ui/ExportAction.h"
#include "ui/MessageService.h"
#include "ui/ValueLabel.h"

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

const QDateTime Now(QDate(2024, 3, 5), QTime(9, 7, 30));

// The stock items of the fixture with some of 毛巾's movements today and yesterday, the window
// opened as the goods window opens it.
class CurrentStockWindowTest : public test::CurrentStockFixture
{
protected:
    CurrentStockWindowTest() : CurrentStockFixture(true) {}
    void SetUp() override
    {
        // The opening period is taken from the clock while the movements are dated from Now, so
        // the clock is set before the window is shown. On any other date the two would not meet
        // and today's figures would read 0.00.
        Clock::set(Now);
        CurrentStockFixture::SetUp();
        const QDateTime today(Now.date(), QTime(0, 0));
        // Exactly midnight, the first instant of the period, so the 10.00 expected later also
        // proves that the start counts as inside.
        moved("进货", "A01", "10", today);
        // One second earlier is 2024-03-04 23:59:59; were it counted, purchases would read 15.00.
        moved("进货", "A01", "5", today.addSecs(-1));
        moved("调拨", "A01", "1", today.addSecs(3600));
        moved("报溢", "A01", "0.125", today.addSecs(3600));
        moved("退货", "A02", "2", today.addSecs(3600));
        test::showPrepared(form);
    }
    void TearDown() override { test::clearAfterWindowTest(); }

    // One shown column of the list, top to bottom.
    QStringList column(int c) const
    {
        // c counts the model's columns: 0 is the code, 3 the stock and 5 the total value.
        QStringList texts;
        const QAbstractItemModel *m = form.list->model();
        for (int r = 0; r < m->rowCount(); ++r)
            texts << m->index(r, c).data().toString();
        return texts;
    }
    // The statistics row as shown: item, stock and the five movements.
    QStringList statistics() const
    {
        QStringList out;
        // Caption and value are joined, so a figure shown under the wrong caption fails as well as
        // a wrong figure.
        for (const ValueLabel *l : {form.itemLabel, form.stockLabel, form.purchasedLabel, form.returnedLabel,
                                    form.transferredLabel, form.lostLabel, form.overflowedLabel})
            out << l->captionName() + "=" + l->value();
        return out;
    }

    // Declared before the window, hence built before it and destroyed after it, so boxes raised
    // while the window is built or torn down are caught too.
    MessageService::Script script;
    CurrentStockWindow form;
};

TEST_F(CurrentStockWindowTest, OpensOnAllStockItemsWithTheFirstOnesMovementsOfToday)
{
    EXPECT_EQ(form.objectName(), "TdqkccxForm");
    EXPECT_EQ(form.windowTitle(), "当前库存查询");
    EXPECT_EQ(form.warehouseBox->currentText(), "所有仓库");
    EXPECT_EQ(form.warehouseBox->count(), 3);
    EXPECT_EQ(form.categoryBox->currentText(), "所有项目");
    EXPECT_EQ(form.categoryBox->itemText(2), "食品");
    EXPECT_EQ(form.startEdit->dateTime(), QDateTime(Now.date(), QTime(0, 0)));
    EXPECT_EQ(form.endEdit->dateTime(), QDateTime(Now.date(), QTime(23, 59, 59)));
    const QAbstractItemModel *m = form.list->model();
    // Hidden columns are skipped, so one that became visible by mistake would lengthen this list
    // and fail.
    QStringList heads;
    for (int c = 0; c < m->columnCount(); ++c)
        if (!form.list->isColumnHidden(c))
            heads << m->headerData(c, Qt::Horizontal).toString() + ":" + QString::number(form.list->columnWidth(c));
    EXPECT_EQ(heads, (QStringList{"项目编码:120", "项目名称:200", "单位:60", "当前库存:120", "单位成本:80", "库存总额:120"}));
    EXPECT_EQ(column(0), (QStringList{"A01", "A02", "B01"}));
    // The total is stock times unit cost: 3 × 1.50 gives 4.50 for A01.
    EXPECT_EQ(column(5), (QStringList{"4.50", "7.88", "0.00"}));
    // Yesterday's purchase is outside the day; 0.125 shows half to even; the label "调拔：" is
    // spelt as the desk knows it.
    EXPECT_EQ(statistics(), (QStringList{"统计项目=毛巾", "当前库存=3", "进货=10.00", "退货=0.00", "调拔=1.00",
                                         "报损=0.00", "报溢=0.12"}));

    for (QWidget *field : std::initializer_list<QWidget *>{form.startEdit, form.endEdit, form.warehouseBox,
                                                            form.categoryBox, form.nameEdit, form.list}) {
        bool labelled = false;
        for (QLabel *l : form.findChildren<QLabel *>())
            labelled |= l->buddy() == field;
        EXPECT_TRUE(labelled) << field->objectName().toStdString();
    }
    for (QPushButton *b : {form.queryButton, form.exportButton, form.printButton})
        EXPECT_EQ(b->accessibleName(), b->text());
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(CurrentStockWindowTest, AWarehouseListsItsOwnQuantitiesButCountsMovementsEverywhere)
{
    form.warehouseBox->setCurrentText("药房");
    EXPECT_EQ(column(0), (QStringList{"A01", "A02"}));
    EXPECT_EQ(column(3), (QStringList{"1", "-1.5"}));
    // -1.5 × 2.25 is -3.375, halfway between two cents, and goes to the even one: -3.38.
    EXPECT_EQ(column(5), (QStringList{"1.50", "-3.38"}));
    // The transfer is one line whichever warehouse it left or reached: counted once.
    EXPECT_EQ(form.transferredLabel->value(), "1.00");
    EXPECT_EQ(form.stockLabel->value(), "1");

    // Moving to a row, by click or key, shows its figures; a later period shows none of today's.
    form.list->setFocus();
    QTest::keyClick(form.list, Qt::Key_Down);
    EXPECT_EQ(statistics(), (QStringList{"统计项目=牙刷", "当前库存=-1.5", "进货=0.00", "退货=2.00", "调拔=0.00",
                                         "报损=0.00", "报溢=0.00"}));
    // The new period is 6 March 09:07:30 to 7 March 09:07:30. Its figures are looked at after the
    // click below has made another row current.
    form.startEdit->setDateTime(Now.addDays(1));
    form.endEdit->setDateTime(Now.addDays(2));
    // The mouse goes to the viewport, which is the widget that receives a view's clicks. The Down
    // key left row 1 current, so clicking row 0 is a real change of row.
    QTest::mouseClick(form.list->viewport(), Qt::LeftButton, {},
                      form.list->visualRect(form.list->model()->index(0, 1)).center());
    EXPECT_EQ(form.itemLabel->value(), "毛巾");
    EXPECT_EQ(form.transferredLabel->value(), "0.00");
}

TEST_F(CurrentStockWindowTest, CategoryAndNameNarrowTheListAndAnEmptyListResetsTheStatistics)
{
    form.categoryBox->setCurrentText("食品"); // runs the query at once
    EXPECT_EQ(column(0), QStringList{"B01"});
    EXPECT_EQ(form.itemLabel->value(), "奶粉");

    form.categoryBox->setCurrentIndex(0);
    // The blanks around the text must be dropped, since 牙刷 holds 牙 without them.
    form.nameEdit->setText(" 牙 ");
    EXPECT_EQ(column(0).size(), 3); // the name waits for "查询"
    form.queryButton->click();
    EXPECT_EQ(column(0), QStringList{"A02"});

    // Taken literally: a wildcard matches only itself, and nothing listed leaves the reset values.
    form.nameEdit->setText("%");
    form.queryButton->click();
    EXPECT_TRUE(column(0).isEmpty());
    // With no current row the item and stock are blank, while the movements fall back to 0.00.
    EXPECT_EQ(statistics(), (QStringList{"统计项目=", "当前库存=", "进货=0.00", "退货=0.00", "调拔=0.00",
                                         "报损=0.00", "报溢=0.00"}));
}

TEST_F(CurrentStockWindowTest, ExportsAndPrintsTheListedRows)
{
    form.warehouseBox->setCurrentText("药房");
    QTemporaryDir dir;
    const QString path = dir.filePath("stock.csv");
    // Answers in place of the file dialog, which would wait for a user. The lambda refers to path,
    // which therefore has to live until the export has run.
    ExportAction::setFileChooser([&](QWidget *, const QString &, const QStringList &, QString *) { return path; });
    form.exportButton->click();
    QFile csv(path);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(text.contains("项目编码,项目名称,单位,当前库存,单位成本,库存总额")) << text.toStdString();
    EXPECT_TRUE(text.contains("A02,牙刷,个,-1.5,2.25,-3.38")) << text.toStdString();
    EXPECT_FALSE(text.contains("日用品")) << text.toStdString();

    form.printButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    const report::Report &r = test::previews()[0]->renderer().report();
    EXPECT_EQ(r.lines(report::Band::Header), (QStringList{"仓库名称：药房", "打印时间：2024-03-05 09:07:30"}));
    // The print puts the unit cost before the stock, the reverse of the list and the export.
    EXPECT_EQ(r.detailRows(), (QVector<QStringList>{{"A01", "毛巾", "个", "1.50", "1", "1.50"},
                                                    {"A02", "牙刷", "个", "2.25", "-1.5", "-3.38"}}));
    EXPECT_TRUE(test::pdfReadsAsPrinted(r));
    EXPECT_TRUE(script.shown().isEmpty());
}

} // namespace
