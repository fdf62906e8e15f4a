/*
 * Drives the arrears window through its buttons and checks what reaches the grid, the CSV file and
 * the printed report. Beds are rented before the window is prepared, since preparing reads the
 * rentals; the first test then looks for the same figures in all three places. The file chooser is
 * replaced and message boxes are scripted, so a run waits for no one. Changes made straight in the
 * database show up after another prepare.
 */
#include "common/ShownGrid.h"
#include "common/WindowHelpers.h"
#include "rental/windows/RentedBedsWindowFixture.h"

#include "cashier/windows/ArrearsWindow.h"
#include "ui/ExportAction.h"
#include "ui/MessageService.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace bedrent;

namespace {

// Bill KD202403040001 (A01 and A02, 30.00 deposit) owes, KD202403040002 (A05) is covered.
class ArrearsWindowTest : public test::RentedBedsWindowFixture
{
protected:
    void SetUp() override
    {
        RentedBedsFixture::SetUp();
        rentBed("KD202403040001", "A01", "30", "30", true);
        rentBed("KD202403040001", "A02", "30", "0", true, false);
        rentBed("KD202403040002", "A05", "30", "500");
        test::showPrepared(form);
    }
    void TearDown() override
    {
        test::closePreviews();
        // The chooser is held statically, and the one a test installs refers to that test's local
        // path, gone by now, so it is cleared before another test can export.
        ExportAction::setFileChooser({});
        RentedBedsFixture::TearDown();
    }

    MessageService::Script script;
    ArrearsWindow form;
};

TEST_F(ArrearsWindowTest, ListsTheBillsInArrearsAndExportsAndPrintsThem)
{
    EXPECT_EQ(form.objectName(), "TxfyjForm");
    EXPECT_EQ(form.windowTitle(), "欠费顾客");
    ASSERT_EQ(form.rows().rowCount(), 1);
    const QAbstractItemModel *m = form.list->model();
    QStringList row;
    for (int c = 0; c < m->columnCount(); ++c) {
        row << m->index(0, c).data().toString();
        EXPECT_EQ(form.list->columnWidth(c), 120) << c;
    }
    // Rent 60 + 1.50 of water on A01, rent 60 on A02, against 30.
    EXPECT_EQ(row, (QStringList{"王小明", "13800000000", "3楼12", "121.50", "30.00", "91.50"}));
    bool labelled = false;
    // One label with the list as its buddy is enough, because the results are or-ed together.
    for (QLabel *l : form.findChildren<QLabel *>())
        labelled |= l->buddy() == form.list;
    EXPECT_TRUE(labelled);
    for (QPushButton *b : {form.exportButton, form.printButton, form.closeButton})
        EXPECT_EQ(b->accessibleName(), b->text());

    QTemporaryDir dir;
    const QString path = dir.filePath("arrears.csv");
    ExportAction::setFileChooser([&](QWidget *, const QString &, const QStringList &, QString *) { return path; });
    form.exportButton->click();
    QFile csv(path);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(text.contains("顾客姓名,联系电话,病房位置,消费总额,押金总额,应补金额")) << text.toStdString();
    EXPECT_TRUE(text.contains("王小明,13800000000,3楼12,121.50,30.00,91.50")) << text.toStdString();

    form.printButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    const report::Report &r = test::previews()[0]->renderer().report();
    EXPECT_EQ(r.lines(report::Band::Title), QStringList{"欠费顾客情况"});
    EXPECT_EQ(r.lines(report::Band::Header), QStringList{"打印时间：2024-03-05 09:07:30"});
    // The report puts the deposit before the consumption, 30.00 then 121.50, while the grid and
    // the CSV file have them the other way round.
    EXPECT_EQ(r.detailRows(), (QVector<QStringList>{{"王小明", "13800000000", "3楼12", "30.00", "121.50", "91.50"}}));
    EXPECT_EQ(r.summaryText(), "记录数：1  30.00  121.50  91.50");
    EXPECT_TRUE(script.shown().isEmpty());

    form.closeButton->click();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(ArrearsWindowTest, EachOpeningReadsTheRentalsAfresh)
{
    // Without its deposit of 500, A05 has nothing to set against its charges, so a second bill
    // joins the list.
    db().exec("update [客房入住单] set [押金总额]=0 where [出租编号]='A05'");
    form.prepare();
    EXPECT_EQ(form.rows().rowCount(), 2);
    db().exec("delete from [客房入住单]");
    form.prepare();
    EXPECT_EQ(form.rows().rowCount(), 0);
}

} // namespace
