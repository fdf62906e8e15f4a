/*
 * Checks which items the stock alarm window lists and in what colour, working on its widget
 * members directly. Toggling the alarm-only box fetches the rows again, choosing a category runs
 * the query at once, and a typed name waits for the query button. Export and print are then held
 * against the rows listed at that moment.
 */
#include "common/PdfText.h"
#include "common/ShownGrid.h"
#include "common/WindowHelpers.h"
#include "core/Clock.h"
#include "stock/CurrentStockFixture.h"
#include "stock/windows/StockAlarmWindow.h"
#include "ui/ExportAction.h"
#include "ui/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace bedrent;

namespace {

// The stock items of the fixture: 毛巾 at its level, 牙刷 above it, 奶粉 new (0 of 0).
class StockAlarmWindowTest : public test::CurrentStockFixture
{
protected:
    StockAlarmWindowTest() : CurrentStockFixture(true) {}
    void SetUp() override
    {
        Clock::set(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 30)));
        CurrentStockFixture::SetUp();
        test::showPrepared(form);
    }
    void TearDown() override { test::clearAfterWindowTest(); }

    // Each listed code with "red" or "black", as the grid paints its text.
    QStringList listed() const
    {
        QStringList out;
        const QAbstractItemModel *m = form.list->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            // The colour is read from column 3; anything but red or black is marked "?", so a
            // third colour fails the comparison instead of passing for one of the two.
            const QColor c = m->index(r, 3).data(Qt::ForegroundRole).value<QColor>();
            out << m->index(r, 0).data().toString() + (c == QColor(Qt::red) ? " red" : c == QColor(Qt::black) ? " black" : " ?");
        }
        return out;
    }

    MessageService::Script script;
    StockAlarmWindow form;
};

TEST_F(StockAlarmWindowTest, ItemsAtOrBelowTheirLevelAreRedAndCanBeListedAlone)
{
    EXPECT_EQ(form.objectName(), "TkcbjForm");
    EXPECT_EQ(form.windowTitle(), "库存报警");
    EXPECT_FALSE(form.alarmOnlyBox->isChecked());
    // A01 has 3 at a level of 3 and B01 has 0 at 0, so equality already counts as an alarm.
    EXPECT_EQ(listed(), (QStringList{"A01 red", "A02 black", "B01 red"}));
    QVector<int> widths;
    for (int c = 0; c < form.list->model()->columnCount(); ++c)
        if (!form.list->isColumnHidden(c))
            widths << form.list->columnWidth(c);
    EXPECT_EQ(widths, (QVector<int>{100, 160, 60, 100, 100, 80, 100}));

    // Ticking empties the name and fetches again, keeping the category.
    form.categoryBox->setCurrentText("日用品");
    // 毛巾 does not contain 牙, so A01 can turn up below only because the name is emptied; B01 stays
    // out by its category.
    form.nameEdit->setText("牙");
    form.alarmOnlyBox->setChecked(true);
    EXPECT_EQ(form.nameEdit->text(), "");
    EXPECT_EQ(listed(), QStringList{"A01 red"});
    // Written straight to the database, so the red A02 further down can only come from a new
    // fetch.
    db().exec("update [商品信息] set [当前库存]=30000 where [项目编码]='A02'"); // now at its level too
    form.alarmOnlyBox->setChecked(false);
    EXPECT_EQ(listed(), (QStringList{"A01 red", "A02 red"}));

    for (QWidget *field : std::initializer_list<QWidget *>{form.categoryBox, form.nameEdit, form.list}) {
        bool labelled = false;
        for (QLabel *l : form.findChildren<QLabel *>())
            labelled |= l->buddy() == field;
        EXPECT_TRUE(labelled) << field->objectName().toStdString();
    }
    for (QPushButton *b : {form.queryButton, form.exportButton, form.printButton})
        EXPECT_EQ(b->accessibleName(), b->text());
}

TEST_F(StockAlarmWindowTest, QueryFiltersTheFetchedRowsByCategoryAndName)
{
    form.nameEdit->setText(" 毛 ");
    EXPECT_EQ(listed().size(), 3);
    form.queryButton->click();
    EXPECT_EQ(listed(), QStringList{"A01 red"});
    // 毛 occurs in A01 alone, and A01 is not in 食品, so no row meets both filters.
    form.categoryBox->setCurrentText("食品"); // runs the query: both filters hold
    EXPECT_TRUE(listed().isEmpty());
    form.nameEdit->clear();
    form.queryButton->click();
    EXPECT_EQ(listed(), QStringList{"B01 red"});
}

TEST_F(StockAlarmWindowTest, ExportsAndPrintsTheListedRows)
{
    form.alarmOnlyBox->setChecked(true);
    QTemporaryDir dir;
    const QString path = dir.filePath("alarm.csv");
    // Stands in for the file dialog and refers to the local path, so it must not be called after
    // this test.
    ExportAction::setFileChooser([&](QWidget *, const QString &, const QStringList &, QString *) { return path; });
    form.exportButton->click();
    QFile csv(path);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(text.contains("A01,毛巾,个,3,3,1.50,4.50")) << text.toStdString();
    EXPECT_FALSE(text.contains("A02")) << text.toStdString();

    form.printButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    const report::Report &r = test::previews()[0]->renderer().report();
    EXPECT_EQ(r.lines(report::Band::Title), QStringList{"库存报警商品"});
    EXPECT_EQ(r.detailRows(), (QVector<QStringList>{{"A01", "毛巾", "个", "3", "3", "1.50", "4.50"},
                                                    {"B01", "奶粉", "个", "0", "0", "0.33", "0.00"}}));
    // Two records, 3 + 0 in both quantity columns and 4.50 + 0.00 as the amount.
    EXPECT_EQ(r.summaryText(), "记录数：2  3  3  4.50");
    EXPECT_TRUE(test::pdfReadsAsPrinted(r));
    EXPECT_TRUE(script.shown().isEmpty());
}

} // namespace
