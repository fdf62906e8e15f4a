/*
 * Shows rental types, floors and beds in three grids and sends their changes through
 * RentalSettingsService; a second tab can take a page and a reload function from outside. prepare
 * marks both tabs unfilled and selects one, fillTab reads a tab's lists when it is first shown
 * after that, and done empties the rental lists. Buttons and double clicks work on a grid's
 * current row: adding and changing go through dialogs whose saved signal reloads the list, while
 * deleting asks first and reloads directly. Beds pass through m_bedFilter, so a view row must be
 * mapped to its source row before m_beds is read.
 */
#include "admin/windows/SettingsWindow.h"

#include "admin/RentalSettingsService.h"
#include "admin/windows/FloorDialog.h"
#include "admin/windows/RentalTypeDialog.h"
#include "admin/windows/BedDialog.h"
#include "admin/windows/BedBatchDialog.h"
#include "core/DataModule.h"
#include "ui/GuardedAction.h"
#include "ui/MessageService.h"
#include "ui/RefusalBox.h"
#include "ui/grid/GridSetup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace bedrent {

namespace {

const QString Delete = QStringLiteral("删除");

// The view belongs to the parent, but setModel takes no ownership of the model, which is why
// members of the window can be passed in.
QTableView *grid(QWidget *parent, const char *name, QAbstractItemModel *model, const QString &accessibleName)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    view->setModel(model);
    setupGrid(view, {.banded = true, .accessibleName = accessibleName});
    return view;
}

// After a reload the row that was current stays current; otherwise the first row is.
void keepCurrent(QTableView *view, const QString &column, const QVariant &key)
{
    QAbstractItemModel *model = view->model();
    // The column number found in the row set is used unchanged on the view's model, so a filter in
    // between may drop rows but must keep the columns in place.
    RowSetModel *rows = rowSetModelOf(model);
    // Row 0 is the fallback and -1 means an empty list. With the keys 3, 5, 8 and the key 5 the
    // target becomes row 1; if 5 is gone, it stays 0.
    int target = model->rowCount() > 0 ? 0 : -1;
    if (rows && key.isValid()) {
        const int c = rows->rows().column(column);
        // A column that is not in the row set gives c = -1, which ends the loop before its first
        // pass and keeps the fallback.
        for (int r = 0; c >= 0 && r < model->rowCount(); ++r) {
            if (model->index(r, c).data(RowSetModel::TypedRole) == key) {
                target = r;
                break;
            }
        }
    }
    if (target < 0)
        return;
    int firstVisible = 0;
    // The current cell should be one the operator can see, and the bed list has hidden columns, so
    // column 0 is not taken for granted.
    while (firstVisible < model->columnCount() && view->isColumnHidden(firstVisible))
        ++firstVisible;
    view->setCurrentIndex(model->index(target, firstVisible));
}

// Maps to the source row first, as `rows` is the unfiltered set. Without a current row the result
// is an invalid QVariant, which keepCurrent takes as "no key".
QVariant currentValue(const QTableView *view, const RowSetModel &rows, const QString &column)
{
    const int r = currentSourceRow(view);
    return r < 0 ? QVariant() : rows.value(r, column);
}

} // namespace

SettingsWindow::SettingsWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TxtszForm"));
    setWindowTitle(QStringLiteral("系统设置"));

    // 编号 is hidden but stays in the rows: reloadBeds uses it as the key to find the current bed
    // again.
    m_beds.setHiddenColumns({QStringLiteral("编号"), QStringLiteral("退租时间")});

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    rentalTab = buildRentalTab();
    tabs->addTab(rentalTab, QStringLiteral("出租设置"));
    // Connected after the first tab is added, because adding it makes it current and would emit
    // the signal while the window is still being built.
    connectGuarded(tabs, &QTabWidget::currentChanged, this, QStringLiteral("读取设置列表"),
                   [this] { fillTab(tabs->currentIndex()); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);

    resize(900, 560);
}

namespace {

// A dialog made the first time it is asked for, as a child of `window`; each of its saves reads
// the list it changed again.
template <class Dialog>
Dialog &madeOnce(Dialog *&dialog, QWidget *window, const QString &action, std::function<void()> reload)
{
    // `dialog` refers to the window's member pointer, so the new dialog is remembered there. The
    // connection is made together with the dialog; connecting on each call would make one save
    // reload the list several times.
    if (!dialog) {
        dialog = new Dialog(window);
        connectGuarded(dialog, &Dialog::saved, window, action, std::move(reload));
    }
    return *dialog;
}

} // namespace

RentalTypeDialog &SettingsWindow::typeDialog()
{
    return madeOnce(m_typeDialog, this, QStringLiteral("读取出租类型"), [this] { reloadTypes(); });
}

FloorDialog &SettingsWindow::floorDialog()
{
    return madeOnce(m_floorDialog, this, QStringLiteral("读取楼层"), [this] { reloadFloors(); });
}

BedDialog &SettingsWindow::bedDialog()
{
    return madeOnce(m_bedDialog, this, QStringLiteral("读取出租编号"), [this] { reloadBeds(); });
}

// Shares reloadBeds with bedDialog, since both dialogs change the same list.
BedBatchDialog &SettingsWindow::batchDialog()
{
    return madeOnce(m_batchDialog, this, QStringLiteral("读取出租编号"), [this] { reloadBeds(); });
}

// A second call returns before `make` runs, so no second page is built. The rental tab was added
// in the constructor, which gives this page index 1, the value of GoodsTab. Call it before
// prepare(GoodsTab), which otherwise falls back to the rental tab.
void SettingsWindow::setGoodsPage(const std::function<Page()> &make)
{
    if (goodsPage.widget)
        return;
    goodsPage = make();
    tabs->addTab(goodsPage.widget, QStringLiteral("商品设置"));
}

QWidget *SettingsWindow::buildRentalTab()
{
    // Made without a parent: addTab in the constructor takes ownership.
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheet1"));

    // Created in the order of their legacy numbers, which stay their object names.
    auto button = [tab](int number, const char *caption) {
        auto *b = new QPushButton(QString::fromUtf8(caption), tab);
        b->setObjectName(QStringLiteral("BitBtn%1").arg(number));
        b->setAccessibleName(b->text());
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in a
        // grid could then click one of them.
        b->setAutoDefault(false);
        return b;
    };
    addTypeButton = button(1, "添加类型");
    showTypeButton = button(2, "修改类型");
    deleteTypeButton = button(3, "删除类型");
    addBedButton = button(4, "单个添加");
    addBedBatchButton = button(5, "批量添加");
    changeBedButton = button(6, "修改编号");
    deleteBedButton = button(7, "删除编号");
    addFloorButton = button(8, "添加楼层");
    renameFloorButton = button(9, "修改楼层");
    deleteFloorButton = button(10, "删除楼层");
    connect(addTypeButton, &QPushButton::clicked, this, &SettingsWindow::addType);
    connect(showTypeButton, &QPushButton::clicked, this, &SettingsWindow::showType);
    // Handlers that use the database service themselves are connected through connectGuarded with
    // the name of the action; the plain connections lead to handlers that work on rows already
    // read and open a dialog.
    connectGuarded(deleteTypeButton, &QPushButton::clicked, this, QStringLiteral("删除出租类型"), [this] { deleteType(); });
    connectGuarded(addBedButton, &QPushButton::clicked, this, QStringLiteral("单个添加出租编号"), [this] { addBed(); });
    connectGuarded(addBedBatchButton, &QPushButton::clicked, this, QStringLiteral("批量添加出租编号"), [this] { addBedBatch(); });
    connectGuarded(changeBedButton, &QPushButton::clicked, this, QStringLiteral("修改出租编号"), [this] { changeBed(); });
    connectGuarded(deleteBedButton, &QPushButton::clicked, this, QStringLiteral("删除出租编号"), [this] { deleteBed(); });
    connect(addFloorButton, &QPushButton::clicked, this, &SettingsWindow::addFloor);
    connect(renameFloorButton, &QPushButton::clicked, this, &SettingsWindow::renameFloor);
    connectGuarded(deleteFloorButton, &QPushButton::clicked, this, QStringLiteral("删除楼层"), [this] { deleteFloor(); });

    // The row has no parent yet. The addLayout that takes it also moves its buttons from the tab
    // into the group box.
    auto buttonRow = [](std::initializer_list<QPushButton *> buttons) {
        auto *row = new QHBoxLayout;
        for (QPushButton *b : buttons)
            row->addWidget(b);
        return row;
    };

    typeGroup = new QGroupBox(QStringLiteral("出租类型设置"), tab);
    typeGroup->setObjectName(QStringLiteral("GroupBox1"));
    typeGrid = grid(typeGroup, "DBGrid1", &m_types, QStringLiteral("出租类型"));
    auto *types = new QVBoxLayout(typeGroup);
    types->addWidget(typeGrid, 1);
    types->addLayout(buttonRow({addTypeButton, showTypeButton, deleteTypeButton}));
    connect(typeGrid, &QTableView::doubleClicked, this, &SettingsWindow::showType);

    floorGroup = new QGroupBox(QStringLiteral("医院楼层设置"), tab);
    floorGroup->setObjectName(QStringLiteral("GroupBox2"));
    floorGrid = grid(floorGroup, "DBGrid2", &m_floors, QStringLiteral("医院楼层"));
    auto *floors = new QVBoxLayout(floorGroup);
    floors->addWidget(floorGrid, 1);
    floors->addLayout(buttonRow({addFloorButton, renameFloorButton, deleteFloorButton}));
    connect(floorGrid, &QTableView::doubleClicked, this, &SettingsWindow::renameFloor);

    bedGroup = new QGroupBox(QStringLiteral("出租编号设置"), tab);
    bedGroup->setObjectName(QStringLiteral("GroupBox3"));
    typeFilterLabel = new QLabel(QStringLiteral("按出租类型过滤："), bedGroup);
    typeFilterLabel->setObjectName(QStringLiteral("Label1"));
    typeFilterCombo = new QComboBox(bedGroup);
    typeFilterCombo->setObjectName(QStringLiteral("ComboBox1"));
    typeFilterCombo->setAccessibleName(QStringLiteral("按出租类型过滤"));
    typeFilterCombo->setEditable(false);
    typeFilterCombo->setMinimumContentsLength(12);
    typeFilterCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    typeFilterLabel->setBuddy(typeFilterCombo);
    // Clearing and filling the box change its index too, so prepare and done block this signal
    // while they do so.
    connect(typeFilterCombo, &QComboBox::currentIndexChanged, this, &SettingsWindow::filterBedsByType);
    // The grid shows the filter, not m_beds: with a type selected, view row 0 may be row 7 of
    // m_beds. The bed handlers therefore ask currentSourceRow.
    bedGrid = grid(bedGroup, "DBGrid3", &m_bedFilter, QStringLiteral("出租编号"));
    connectGuarded(bedGrid, &QTableView::doubleClicked, this, QStringLiteral("修改出租编号"), [this] { changeBed(); });
    auto *filter = new QHBoxLayout;
    filter->addWidget(typeFilterLabel);
    filter->addWidget(typeFilterCombo);
    filter->addStretch(1);
    auto *beds = new QVBoxLayout(bedGroup);
    beds->addLayout(filter);
    beds->addWidget(bedGrid, 1);
    auto *bedButtons = buttonRow({addBedButton, addBedBatchButton, changeBedButton, deleteBedButton});
    // The stretch at index 0 pushes the bed buttons to the right edge.
    bedButtons->insertStretch(0, 1);
    beds->addLayout(bedButtons);

    auto *left = new QVBoxLayout;
    left->addWidget(typeGroup, 1);
    left->addWidget(floorGroup, 1);
    auto *layout = new QHBoxLayout(tab);
    // With stretch 0 against 1, extra width goes to the bed group.
    layout->addLayout(left, 0);
    layout->addWidget(bedGroup, 1);
    return tab;
}

void SettingsWindow::prepare(int tab)
{
    RentalSettingsService service(DataModule::database());
    {
        // Only the position of the first entry matters: it stands for every type.
        const QSignalBlocker quiet(typeFilterCombo);
        typeFilterCombo->clear();
        typeFilterCombo->addItem(tab == GoodsTab ? QStringLiteral("所有类别") : QStringLiteral("所有类型"));
        typeFilterCombo->addItems(service.typeNames());
        typeFilterCombo->setCurrentIndex(0);
    }
    // The blocked signal did not reach filterBedsByType, so the filter is removed here to agree
    // with the first entry.
    m_bedFilter.remove(QStringLiteral("type"));
    // Must be set before the tab is switched. If the index changes, currentChanged runs fillTab at
    // once and the call below finds the flag cleared; if the index stays the same, no signal comes
    // and the call below does the filling.
    m_unfilled[RentalTab] = m_unfilled[GoodsTab] = true;
    tabs->setCurrentIndex(tab == GoodsTab && goodsPage.widget ? GoodsTab : RentalTab);
    fillTab(tabs->currentIndex());
}

void SettingsWindow::fillTab(int tab)
{
    // The range check also protects the array of two flags: currentIndex can be -1 or belong to a
    // tab beyond these two.
    if (tab < RentalTab || tab > GoodsTab || !m_unfilled[tab])
        return;
    m_unfilled[tab] = false;
    if (tab == RentalTab) {
        reloadTypes();
        reloadFloors();
        reloadBeds();
    } else if (goodsPage.reload) {
        goodsPage.reload();
    }
}

// QDialog leads accept, reject and the closing of a visible window through done, so the lists are
// emptied whichever way the window ends.
void SettingsWindow::done(int result)
{
    m_types.setRows({});
    m_floors.setRows({});
    m_beds.setRows({});
    m_bedFilter.remove(QStringLiteral("type"));
    {
        // Without the blocker, clearing the box would run filterBedsByType on lists that are
        // already empty.
        const QSignalBlocker quiet(typeFilterCombo);
        typeFilterCombo->clear();
    }
    QDialog::done(result);
}

void SettingsWindow::reloadTypes()
{
    // Read before setRows replaces the rows, since a row number would not survive the reload. With
    // the codes 1, 2, 3 and 2 current, deleting 1 moves 2 from row 1 to row 0, and its code still
    // finds it.
    const QVariant current = currentValue(typeGrid, m_types, QStringLiteral("编号"));
    m_types.setRows(RentalSettingsService(DataModule::database()).types());
    setColumnWidths(typeGrid, {75, 80});
    keepCurrent(typeGrid, QStringLiteral("编号"), current);
}

void SettingsWindow::reloadFloors()
{
    const QVariant current = currentValue(floorGrid, m_floors, QStringLiteral("编号"));
    m_floors.setRows(RentalSettingsService(DataModule::database()).floors());
    setColumnWidths(floorGrid, {75, 80});
    keepCurrent(floorGrid, QStringLiteral("编号"), current);
}

// The type filter is left as it is. A bed whose type was changed to one outside the filter is no
// longer found in the view, and the first shown bed becomes current.
void SettingsWindow::reloadBeds()
{
    const QVariant current = currentValue(bedGrid, m_beds, QStringLiteral("编号"));
    m_beds.setRows(RentalSettingsService(DataModule::database()).beds());
    setColumnWidths(bedGrid, {123, 123, 120, 120});
    keepCurrent(bedGrid, QStringLiteral("编号"), current);
}

void SettingsWindow::filterBedsByType(int index)
{
    // Index 0 stands for all types and -1 for an empty box; neither names a type to compare with.
    if (index <= 0)
        m_bedFilter.remove(QStringLiteral("type"));
    else
        m_bedFilter.setEquals(QStringLiteral("type"), QStringLiteral("类别"), typeFilterCombo->itemText(index));
    // The key is read after the filter has changed: a row that is still current stays so, and with
    // none current the first shown row is taken.
    keepCurrent(bedGrid, QStringLiteral("编号"), currentValue(bedGrid, m_beds, QStringLiteral("编号")));
}

void SettingsWindow::addType()
{
    typeDialog().prepareAdd();
    // open returns at once, so the list is refreshed by the dialog's saved signal and not by code
    // after this call.
    typeDialog().open();
}

void SettingsWindow::showType()
{
    const int r = currentSourceRow(typeGrid);
    if (r < 0)
        return;
    const auto type = RentalSettingsService::typeAt(m_types.rows(), r);
    typeDialog().prepareShow(type.code, type.name);
    typeDialog().open();
}

void SettingsWindow::deleteType()
{
    const int r = currentSourceRow(typeGrid);
    if (r < 0)
        return;
    const QString code = RentalSettingsService::typeAt(m_types.rows(), r).code;
    RentalSettingsService service(DataModule::database());
    // Checked before the question, so the operator is not asked to confirm a deletion that would
    // be refused.
    if (const auto refused = service.checkTypeDeletable(code); !refused.ok()) {
        RefusalBox::show(refused.refusal());
        return;
    }
    if (!MessageService::question(QStringLiteral("删除此出租类型将连同属于此出租类型的编号全部删除！真的要删除？"), Delete))
        return;
    const auto refused = service.deleteType(code);
    // Both lists are read again even after a refusal, so the grids show the stored state behind
    // the message. The beds are included because deleting a type takes its beds with it.
    reloadBeds();
    reloadTypes();
    if (!refused.ok())
        RefusalBox::show(refused.refusal());
}

void SettingsWindow::addBed()
{
    // The type names are read at each opening, so a type added a moment ago is offered too.
    bedDialog().prepareAdd(RentalSettingsService(DataModule::database()).typeNames());
    bedDialog().open();
}

void SettingsWindow::addBedBatch()
{
    batchDialog().prepare(RentalSettingsService(DataModule::database()).typeNames());
    batchDialog().open();
}

void SettingsWindow::changeBed()
{
    const int r = currentSourceRow(bedGrid);
    if (r < 0)
        return;
    const auto bed = RentalSettingsService::bedAt(m_beds.rows(), r);
    RentalSettingsService service(DataModule::database());
    // A refusal comes before the dialog opens, which saves the operator from editing a bed that
    // may not be changed.
    if (const auto refused = service.checkBedChangeable(bed.key); !refused.ok()) {
        RefusalBox::show(refused.refusal());
        return;
    }
    bedDialog().prepareChange(bed.key, bed.number, bed.type, bed.price, service.typeNames());
    bedDialog().open();
}

void SettingsWindow::deleteBed()
{
    const int r = currentSourceRow(bedGrid);
    if (r < 0)
        return;
    const qint64 key = RentalSettingsService::bedAt(m_beds.rows(), r).key;
    RentalSettingsService service(DataModule::database());
    if (const auto refused = service.checkBedDeletable(key); !refused.ok()) {
        RefusalBox::show(refused.refusal());
        return;
    }
    if (!MessageService::question(QStringLiteral("确定删除该编号信息吗？"), Delete))
        return;
    // deleteBed can still refuse after the check above has passed, so its own result is looked at
    // as well.
    const auto refused = service.deleteBed(key);
    reloadBeds();
    if (!refused.ok())
        RefusalBox::show(refused.refusal());
}

void SettingsWindow::addFloor()
{
    floorDialog().prepareAdd();
    floorDialog().open();
}

void SettingsWindow::renameFloor()
{
    const int r = currentSourceRow(floorGrid);
    if (r < 0)
        return;
    const auto floor = RentalSettingsService::floorAt(m_floors.rows(), r);
    floorDialog().prepareChange(floor.code, floor.name);
    floorDialog().open();
}

void SettingsWindow::deleteFloor()
{
    const int r = currentSourceRow(floorGrid);
    if (r < 0)
        return;
    if (!MessageService::question(QStringLiteral("确定删除该楼层信息吗？"), Delete))
        return;
    RentalSettingsService(DataModule::database()).deleteFloor(RentalSettingsService::floorAt(m_floors.rows(), r).code);
    // The code of a deleted floor is no longer found after the reload, so the first floor becomes
    // current.
    reloadFloors();
}

} // namespace bedrent
