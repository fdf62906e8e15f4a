/*
 * Checks the house style of the grids by looking at painted pixels, and the set-up helpers by
 * asking the view for its state. A small fixture shows four sample lines with the key column
 * hidden and negative lines in blue; the painting tests choose a selection, grab the viewport once
 * and probe single pixels or collect the text pixels of a cell. The later tests cover hidden
 * columns, widths and the mapping of rows, with and without a filter between model and view.
 */
#include "core/grid/RowFilter.h"
#include "core/grid/RowSetModel.h"
#include "ui/grid/GridDelegate.h"
#include "ui/grid/GridSetup.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace bedrent;

namespace {

// Takes hundredths, so 37000 stands for 370.00.
QVariant money(std::int64_t cents) { return QVariant::fromValue(Money::fromCents(cents)); }
QVariant quantity(std::int64_t whole) { return QVariant::fromValue(Quantity::fromInt(whole)); }

// Only the last line is negative, and rows 1 and 3 share the word "矿泉水". The colour and filter
// tests depend on both facts.
RowSet lines()
{
    return RowSet({"编号", "消费项目", "消费金额", "消费数量"},
                  {{qint64(1), "出租费", money(37000), quantity(3)},
                   {qint64(2), "矿泉水", money(250), quantity(1)},
                   {qint64(3), "毛巾", money(800), quantity(2)},
                   {qint64(4), "矿泉水(退)", money(-250), quantity(-1)}});
}

const QColor Blue(0, 0, 255);

// A grid as a list window builds it: key hidden, negative lines in their own colour.
struct Grid
{
    // The view is never told here to hide the key; setupGrid() takes that from the model. Widths
    // go to the visible columns in turn, so 120, 100 and 80 land on columns 1, 2 and 3.
    explicit Grid(bool banded)
    {
        model.setHiddenColumns({"编号"});
        model.setRows(lines());
        // An invalid QColor leaves the row in the normal text colour. With these lines only row 3,
        // whose quantity is -1, turns blue.
        model.setRowColour([](const RowSet &rows, int row) {
            return rows.quantity(row, "消费数量").isNegative() ? Blue : QColor();
        });
        view.setModel(&model);
        setupGrid(&view, {.banded = banded, .accessibleName = QStringLiteral("消费清单")});
        setColumnWidths(&view, {120, 100, 80});
        view.resize(400, 200);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    // With the environment variable set, the picture is also saved for looking at. A later grab
    // overwrites the same file.
    QImage grab()
    {
        QImage image = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (const QString path = qEnvironmentVariable("BEDRENT_GRID_PNG"); !path.isEmpty())
            image.save(path);
        return image;
    }
    // Columns are counted as in the model. The hidden key is 0, so the first visible column is 1.
    QRect cell(int row, int column) const { return view.visualRect(model.index(row, column)); }

    // Declared before the view, so that the view is destroyed first and never refers to a dead
    // model.
    RowSetModel model;
    QTableView view;
};

QColor at(const QImage &image, int x, int y) { return image.pixelColor(x, y); }

// Pixels of a cell that differ clearly from its background: the text.
QVector<QPoint> inkOf(const QImage &image, const QRect &cell, QColor background)
{
    QVector<QPoint> ink;
    // Both loops stop short of the last pixel, where the rules run. Orange on white differs by 0 +
    // 105 + 205 = 310, above the limit of 150, and would otherwise pass for text.
    for (int y = cell.top(); y < cell.bottom(); ++y)
        for (int x = cell.left(); x < cell.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - background.red()) + std::abs(c.green() - background.green())
                    + std::abs(c.blue() - background.blue()) > 150)
                ink.append({x, y});
        }
    return ink;
}

// One matching pixel is enough, because smoothed letters may have few pixels of the pure colour.
// The tolerance applies to each channel by itself. An empty list gives false, so callers first
// assert that there is ink.
bool anyNear(const QImage &image, const QVector<QPoint> &points, QColor wanted, int tolerance)
{
    return std::any_of(points.begin(), points.end(), [&](QPoint p) {
        const QColor c = image.pixelColor(p);
        return std::abs(c.red() - wanted.red()) <= tolerance && std::abs(c.green() - wanted.green()) <= tolerance
            && std::abs(c.blue() - wanted.blue()) <= tolerance;
    });
}

// Written out as numbers and not taken from GridDelegate, so a changed colour in the delegate
// makes these tests fail.
const QColor Green(50, 255, 50);
const QColor RedText(255, 50, 50);
const QColor Orange(255, 150, 50);
const QColor PaleGreen(211, 232, 207);
const QColor White(255, 255, 255);

} // namespace

TEST(GridDelegate, SelectedRowIsGreenWithRedTextAndNoRules)
{
    Grid g(true);
    g.view.selectRow(2);
    const QImage image = g.grab();

    for (int column = 1; column <= 3; ++column) {
        const QRect cell = g.cell(2, column);
        // One pixel in from the corner is clear of the text and shows the background. The next two
        // probes sit where an unselected cell has its right and bottom rules.
        EXPECT_EQ(at(image, cell.left() + 1, cell.top() + 1), Green) << column;
        EXPECT_EQ(at(image, cell.right(), cell.center().y()), Green) << column;
        EXPECT_EQ(at(image, cell.center().x(), cell.bottom()), Green) << column;
        const QVector<QPoint> ink = inkOf(image, cell, Green);
        ASSERT_FALSE(ink.isEmpty()) << column;
        EXPECT_TRUE(anyNear(image, ink, RedText, 30)) << column;
    }
}

TEST(GridDelegate, UnselectedCellsAreBandedAndRuledOrange)
{
    Grid g(true);
    g.view.selectRow(2);
    const QImage image = g.grab();

    // The first row is pale green, then white, alternating.
    const QColor band[] = {PaleGreen, White, Green, White};
    // Row 2 is selected and left out. Its entry in band only keeps the index equal to the row
    // number.
    for (int row : {0, 1, 3}) {
        for (int column = 1; column <= 3; ++column) {
            const QRect cell = g.cell(row, column);
            EXPECT_EQ(at(image, cell.left() + 1, cell.top() + 1), band[row]) << row << "," << column;
            EXPECT_EQ(at(image, cell.right(), cell.center().y()), Orange) << row << "," << column;
            EXPECT_EQ(at(image, cell.center().x(), cell.bottom()), Orange) << row << "," << column;
            // No rule along the top or left: those belong to the neighbours.
            if (row != 3) { // the row above row 3 is the selected one
                EXPECT_NE(at(image, cell.center().x(), cell.top()), Orange) << row;
            }
        }
    }
}

TEST(GridDelegate, UnbandedGridIsWhite)
{
    Grid g(false);
    g.view.clearSelection();
    const QImage image = g.grab();
    // Rows 0 and 2 would be pale green in a banded grid, so they are the ones that tell the two
    // styles apart.
    for (int row = 0; row < 4; ++row) {
        const QRect cell = g.cell(row, 1);
        EXPECT_EQ(at(image, cell.left() + 1, cell.top() + 1), White) << row;
        EXPECT_EQ(at(image, cell.right(), cell.center().y()), Orange) << row;
    }
}

TEST(GridDelegate, TextTakesTheRowColourAndTheCellAlignment)
{
    Grid g(false);
    g.view.clearSelection();
    const QImage image = g.grab();

    const QVector<QPoint> negative = inkOf(image, g.cell(3, 1), White);
    ASSERT_FALSE(negative.isEmpty());
    EXPECT_TRUE(anyNear(image, negative, Blue, 40));
    const QVector<QPoint> plain = inkOf(image, g.cell(1, 1), White);
    ASSERT_FALSE(plain.isEmpty());
    // Even with this wide tolerance a grey edge pixel cannot pass for blue: it would need red at
    // most 100 and blue at least 155 at once.
    EXPECT_FALSE(anyNear(image, plain, Blue, 100));
    EXPECT_TRUE(anyNear(image, plain, QColor(Qt::black), 60));

    // Names start at the left edge, amounts end at the right one, both inset.
    const QRect name = g.cell(1, 1);
    const QRect amount = g.cell(1, 2);
    // Both helpers dereference the iterator they find, so the ink must not be empty.
    auto minX = [](const QVector<QPoint> &ink) {
        return std::min_element(ink.begin(), ink.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); })->x();
    };
    auto maxX = [](const QVector<QPoint> &ink) {
        return std::max_element(ink.begin(), ink.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); })->x();
    };
    const int nameLeft = minX(plain) - name.left();
    // The gap is at least the inset. A few pixels more are allowed, since a letter need not fill
    // its box to the very edge.
    EXPECT_GE(nameLeft, GridDelegate::Inset);
    EXPECT_LE(nameLeft, GridDelegate::Inset + 3);
    const QVector<QPoint> amountInk = inkOf(image, amount, White);
    ASSERT_FALSE(amountInk.isEmpty());
    const int amountRight = amount.right() - maxX(amountInk);
    EXPECT_GE(amountRight, GridDelegate::Inset);
    EXPECT_LE(amountRight, GridDelegate::Inset + 4);
    // The column is 100 pixels wide, so the amount must begin beyond roughly pixel 30. Text set
    // from the left would start far before that.
    EXPECT_GT(minX(amountInk), amount.center().x() - 20);
}

TEST(GridSetup, GridBehavesLikeAListWindowGrid)
{
    Grid g(true);
    EXPECT_EQ(g.view.accessibleName(), "消费清单");
    EXPECT_EQ(g.view.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(g.view.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(g.view.editTriggers(), QAbstractItemView::NoEditTriggers);
    // The view's own lines are off because the delegate paints the rules itself.
    EXPECT_FALSE(g.view.showGrid());
    EXPECT_TRUE(g.view.horizontalHeader()->defaultAlignment() == Qt::AlignCenter);
    EXPECT_NE(qobject_cast<GridDelegate *>(g.view.itemDelegate()), nullptr);

    // Set up without a model and with one option given, so the name keeps its empty default.
    QTableView editable;
    setupGrid(&editable, {.editable = true});
    EXPECT_NE(editable.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(editable.accessibleName().isEmpty());
}

TEST(GridSetup, HiddenColumnsStayHiddenAndWidthsSkipThem)
{
    Grid g(true);
    EXPECT_TRUE(g.view.isColumnHidden(0));
    EXPECT_FALSE(g.view.isColumnHidden(1));
    EXPECT_EQ(g.view.columnWidth(1), 120);
    EXPECT_EQ(g.view.columnWidth(2), 100);
    EXPECT_EQ(g.view.columnWidth(3), 80);

    // A new query resets the model; the key must not reappear.
    g.model.setRows(lines());
    EXPECT_TRUE(g.view.isColumnHidden(0));

    // Replacing the hidden set must also bring back the column that is no longer in it.
    g.model.setHiddenColumns({"消费数量"});
    EXPECT_FALSE(g.view.isColumnHidden(0));
    EXPECT_TRUE(g.view.isColumnHidden(3));

    // Fewer widths than columns leave the rest alone.
    g.model.setHiddenColumns({"编号"});
    // The key is hidden again, so the single width goes to column 1, and column 2 keeps the 100 it
    // got from the fixture.
    setColumnWidths(&g.view, {60});
    EXPECT_EQ(g.view.columnWidth(1), 60);
    EXPECT_EQ(g.view.columnWidth(2), 100);
}

TEST(GridSetup, FilteredGridKeepsHiddenColumnsAndMapsTheCurrentRow)
{
    // The hidden columns are set on the source model, while the view sees only the filter in front
    // of it. setupGrid() has to find the one through the other.
    RowSetModel model;
    model.setHiddenColumns({"编号"});
    model.setRows(lines());
    RowFilter filter(&model);
    QTableView view;
    view.setModel(&filter);
    setupGrid(&view);
    EXPECT_EQ(rowSetModelOf(&filter), &model);
    EXPECT_TRUE(view.isColumnHidden(0));
    // No row is current yet, which is reported as -1.
    EXPECT_EQ(currentSourceRow(&view), -1);

    // Matches any text containing the word, so source rows 1 and 3 remain and become filter rows 0
    // and 1.
    filter.setContains("name", {"消费项目"}, "矿泉水");
    ASSERT_EQ(filter.rowCount(), 2);
    view.selectRow(1);
    // View row 1 is the second match, which is row 3 in the source model.
    EXPECT_EQ(currentSourceRow(&view), 3);

    // New rows arrive while the filter is still active, and the key must stay hidden then too.
    model.setRows(lines());
    EXPECT_TRUE(view.isColumnHidden(0));
}
