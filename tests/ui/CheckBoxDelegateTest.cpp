/*
 * Checks when the check box delegate counts a cell as ticked and how it paints the box. The first
 * test asks isTicked() directly, on a model with check states and on stored rows without them. The
 * second shows a real grid, takes pictures of its cells and compares them or measures the painted
 * area. It relies on an unselected grid with a white background, so that anything left over
 * belongs to the box.
 */
#include "core/grid/RowSetModel.h"
#include "ui/grid/CheckBoxDelegate.h"
#include "ui/grid/GridSetup.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace bedrent;

namespace {

// The model's one column in a house-style grid, drawn by the check box delegate.
struct CheckGrid
{
    // The view keeps a plain pointer to the model, so the caller's model must outlive this struct.
    // It is set first because a column must exist before its width can be set.
    explicit CheckGrid(QAbstractItemModel &model)
    {
        view.setModel(&model);
        setupGrid(&view, {.accessibleName = QStringLiteral("标记")});
        // A view does not own its delegates, so the view is passed as parent to have this one
        // deleted with it.
        view.setItemDelegateForColumn(0, new CheckBoxDelegate(&view));
        view.setColumnWidth(0, 80);
        view.resize(200, 150);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        // A selected row is painted in other colours, which inkBox would count as ink and which
        // would upset the comparison between rows.
        view.clearSelection();
    }
    // Converts to one fixed pixel format, so that comparing two cells compares their colours. The
    // rectangle is in viewport coordinates, matching the grabbed image.
    QImage cell(int row)
    {
        const QImage image = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return image.copy(view.visualRect(view.model()->index(row, 0)));
    }

    QTableView view;
};

// Where a cell shows anything but its white background and orange rules.
QRect inkBox(const QImage &cell)
{
    // The box starts inside out, and right stays -1 if no pixel is found.
    int left = cell.width(), top = cell.height(), right = -1, bottom = -1;
    // The last line and column of pixels are skipped, as the cell's rules run there.
    for (int y = 0; y < cell.height() - 1; ++y)
        for (int x = 0; x < cell.width() - 1; ++x) {
            const QColor c = cell.pixelColor(x, y);
            if (c == QColor(Qt::white) || c == QColor(GridDelegate::Rule))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    // Both corners belong to the rectangle: ink from (3,4) to (10,9) gives a width of 8 and a
    // height of 6. No ink gives an invalid one.
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

TEST(CheckBoxDelegate, TickFollowsTheCheckStateElseTheStoredValue)
{
    // A list of its own: the permission grid.
    QStandardItemModel own(4, 1);
    own.setData(own.index(0, 0), Qt::Checked, Qt::CheckStateRole);
    own.setData(own.index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    // A partial check does not count as ticked.
    own.setData(own.index(2, 0), Qt::PartiallyChecked, Qt::CheckStateRole);
    own.setData(own.index(3, 0), Qt::Unchecked, Qt::CheckStateRole);
    // Row 3 holds both an unchecked state and a stored true. The check state wins, so no tick is
    // expected.
    own.setData(own.index(3, 0), true, RowSetModel::TypedRole);
    const bool ownTicks[] = {true, false, false, false};
    for (int r = 0; r < own.rowCount(); ++r)
        EXPECT_EQ(CheckBoxDelegate::isTicked(own.index(r, 0)), ownTicks[r]) << r;

    // Stored rows: the goods list's 进货标记.
    RowSetModel stored;
    // These rows have no check state, so the stored value decides: true and 1 tick, while false, 0
    // and null do not.
    stored.setRows(RowSet({"进货标记"}, {{true}, {false}, {qint64(1)}, {qint64(0)}, {QVariant()}}));
    const bool storedTicks[] = {true, false, true, false, false};
    for (int r = 0; r < stored.rowCount(); ++r)
        EXPECT_EQ(CheckBoxDelegate::isTicked(stored.index(r, 0)), storedTicks[r]) << r;
}

TEST(CheckBoxDelegate, DrawsACentredBoxInPlaceOfTheText)
{
    // Rows 0 and 1 are both checked but only row 0 has a text, so equal pictures prove that the
    // text adds no pixel. Row 2 is unchecked and must look different.
    QStandardItemModel model(3, 1);
    model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole);
    model.setData(model.index(0, 0), QStringLiteral("是"), Qt::DisplayRole);
    model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole);
    model.setData(model.index(2, 0), Qt::Unchecked, Qt::CheckStateRole);
    model.setData(model.index(2, 0), QStringLiteral("否"), Qt::DisplayRole);
    CheckGrid g(model);

    const QImage ticked = g.cell(0);
    EXPECT_EQ(ticked, g.cell(1)) << "the cell's text stays unpainted";
    EXPECT_NE(ticked, g.cell(2));

    for (int row : {0, 2}) {
        const QImage cell = g.cell(row);
        const QRect box = inkBox(cell);
        ASSERT_TRUE(box.isValid()) << row << ": an empty box is drawn too";
        // Two pixels of leeway allow for rounding when the box is centred.
        EXPECT_LE(std::abs(box.center().x() - cell.rect().center().x()), 2) << row;
        EXPECT_LE(std::abs(box.center().y() - cell.rect().center().y()), 2) << row;
        // The column is 80 pixels wide, so the painted part must stay under 40.
        EXPECT_LT(box.width(), cell.width() / 2) << row;
    }
}
