/*
 * Looks for icons and pictures that a window would draw from fewer pixels than a scaled screen
 * has. A helper walks the widgets of a window and returns one line of text per picture that is too
 * small, so the test compares its result with an empty list and a failure names the offenders. The
 * fixture skips below a device pixel ratio of 2; otherwise it applies the look first and then lets
 * the sample scene set itself up.
 */
#include "app/SampleScene.h"
#include "app/board/BedBoard.h"
#include "app/board/BedListModel.h"
#include "rental/windows/AddConsumptionWindow.h"
#include "ui/Look.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QListView>
#include <QStyle>
#include <QTreeView>

using namespace bedrent;

namespace {

// Every picture `window` shows that would be drawn from fewer pixels than the screen has: an
// icon whose largest source is smaller than its place at this ratio, a picture made for 100 %.
QStringList blurred(QWidget *window, qreal ratio)
{
    QStringList found;
    const auto check = [&](const QIcon &icon, QSize size, const QString &where) {
        if (icon.isNull() || !size.isValid())
            return;
        // A pixmap icon is not scaled up beyond its source, so a small source comes back with
        // fewer pixels than asked for. A 16 × 16 place at ratio 2 needs 32 px: a 16 px source is
        // short in both directions and is reported. qFloor forgives the fraction, as 15 × 1.5 =
        // 22.5 needs only 22.
        const QPixmap pm = icon.pixmap(size, ratio);
        // A picture of another shape fills its place along one side.
        if (pm.width() < qFloor(size.width() * ratio) && pm.height() < qFloor(size.height() * ratio))
            found << QStringLiteral("%1: %2 × %3 px shown at %4 × %5 px")
                         .arg(where)
                         .arg(pm.width())
                         .arg(pm.height())
                         .arg(size.width() * ratio)
                         .arg(size.height() * ratio);
    };
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(window))
            check(b->icon(), b->iconSize(), QStringLiteral("button %1 %2").arg(b->objectName(), b->text()));
    for (QLabel *l : window->findChildren<QLabel *>()) {
        // A label holds a finished pixmap instead of an icon to choose from, so the ratio it was
        // made for is compared, not its size.
        const QPixmap pm = l->pixmap();
        if (l->isVisibleTo(window) && !pm.isNull() && pm.devicePixelRatio() < ratio)
            found << QStringLiteral("picture %1: made for %2").arg(l->objectName()).arg(pm.devicePixelRatio());
    }
    for (QAbstractItemView *v : window->findChildren<QAbstractItemView *>()) {
        if (!v->isVisibleTo(window) || !v->model())
            continue;
        // A view without an icon size of its own gives an invalid one, and `check` would then pass
        // over all its items.
        QSize size = v->iconSize();
        if (!size.isValid()) {
            const int side = v->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, v);
            size = QSize(side, side);
        }
        // A queue walks the model level by level through column 0: children are appended while
        // their parent is handled, so trees are covered as well as flat lists.
        QModelIndexList todo;
        for (int r = 0; r < v->model()->rowCount(); ++r)
            todo << v->model()->index(r, 0);
        while (!todo.isEmpty()) {
            const QModelIndex i = todo.takeFirst();
            check(i.data(Qt::DecorationRole).value<QIcon>(), size, v->objectName() + u' ' + i.data().toString());
            for (int r = 0; r < v->model()->rowCount(i); ++r)
                todo << v->model()->index(r, 0, i);
        }
    }
    return found;
}

class HighDpi : public test::SampleScene
{
protected:
    void SetUp() override
    {
        // The skip returns from SetUp, so neither the look nor the scene is prepared and the test
        // body does not run.
        if (qApp->devicePixelRatio() < 2)
            GTEST_SKIP() << "runs as its own ctest entry, at QT_SCALE_FACTOR=2";
        look::apply(*qApp);
        SampleScene::SetUp();
    }
};

} // namespace

TEST_F(HighDpi, TheMainWindowAndItsDialogsDrawEveryPictureForTwiceThePixels)
{
    MainWindow &main = window();
    const QImage shot = main.grab().toImage();
    EXPECT_EQ(shot.devicePixelRatio(), 2);
    EXPECT_EQ(shot.width(), main.width() * 2);
    // An empty board would have no bed pictures to find fault with, and the checks below would
    // pass for nothing.
    ASSERT_FALSE(main.board()->bedsOf(0).isEmpty());
    EXPECT_EQ(blurred(&main, 2), QStringList());
    // A fractional ratio asks the icons for other sizes: 16 px becomes 24 instead of 32.
    EXPECT_EQ(blurred(&main, 1.5), QStringList());

    AddConsumptionWindow consumption;
    ASSERT_TRUE(consumption.prepare(QString::fromUtf8(Bed)));
    consumption.show();
    // Lets the show and layout events be handled before the window is grabbed and searched.
    QApplication::processEvents();
    EXPECT_EQ(consumption.grab().toImage().devicePixelRatio(), 2);
    EXPECT_EQ(blurred(&consumption, 2), QStringList());
    consumption.hide();

    report::Report r;
    r.addTitle(QStringLiteral("新增消费单"));
    PrintPreviewWindow preview(r);
    preview.show();
    QApplication::processEvents();
    EXPECT_EQ(blurred(&preview, 2), QStringList());
}
