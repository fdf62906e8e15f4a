/*
 * Builds a page with two lists, goods categories above and goods items below, and runs their add,
 * change and delete actions. Adding and changing go through modal dialogs; once one is accepted,
 * the list is read from the database again and the dialog's code picks the current row. Deleting
 * asks first, calls the service and reloads the list. The category list shows its rows directly,
 * while the goods list shows them through a filter, so a selected goods row has to be translated
 * to its source row before the item is looked up. The owner calls reload() to fill the page, as
 * the constructor loads no data.
 */
#include "stock/windows/GoodsSettingsPage.h"

#include "core/DataModule.h"
#include "stock/GoodsSettingsService.h"
#include "stock/windows/GoodsCategoryDialog.h"
#include "stock/windows/GoodsItemDialog.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/MessageService.h"
#include "ui/Modal.h"
#include "ui/RefusalBox.h"
#include "ui/grid/CheckBoxDelegate.h"
#include "ui/grid/GridSetup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace bedrent {

namespace {

// Added first in the filter box; filterByCategory() recognises it by its index and never compares
// this text.
const QString AllCategories = QStringLiteral("所有类别");
// Key of the one condition on the goods list. Setting and removing must use the same key, or an
// old condition would stay in force.
const QString FilterName = QStringLiteral("category");
const QString DeleteCaption = QStringLiteral("删除");

// A list with its buttons in a column on the right.
QHBoxLayout *listWithButtons(QTableView *grid, std::initializer_list<QPushButton *> buttons)
{
    auto *column = new QVBoxLayout;
    for (QPushButton *b : buttons)
        column->addWidget(b);
    // The stretch takes the spare height, so the buttons stay together at the top beside the list.
    column->addStretch(1);
    auto *row = new QHBoxLayout;
    row->addWidget(grid, 1);
    row->addLayout(column);
    return row;
}

// Makes the row whose key column shows `code` current, searching the rows the grid displays. An
// empty or unknown code falls back to the first row, and an empty list is left alone. With codes
// 01, 02 and 03, "02" gives row 1 and "09" gives row 0.
void selectRow(QTableView *grid, int keyColumn, const QString &code)
{
    QAbstractItemModel *model = grid->model();
    if (model->rowCount() == 0)
        return;
    int row = 0;
    if (!code.isEmpty()) {
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->index(r, keyColumn).data().toString() == code) {
                row = r;
                break;
            }
        }
    }
    grid->setCurrentIndex(model->index(row, keyColumn));
}

} // namespace

GoodsSettingsPage::GoodsSettingsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("GoodsSettingsPage"));
    setAccessibleName(QStringLiteral("商品设置"));

    m_categoryBox = new QGroupBox(QStringLiteral("商品类别设置"), this);
    m_categoryBox->setObjectName(QStringLiteral("GroupBox4"));
    m_categoryGrid = new QTableView(m_categoryBox);
    m_categoryGrid->setObjectName(QStringLiteral("DBGrid4"));
    // A view does not take ownership of its model, so the model can be a plain member of the page.
    m_categoryGrid->setModel(&m_categories);
    setupGrid(m_categoryGrid, {.accessibleName = QStringLiteral("商品类别")});
    m_addCategoryButton = makeButton(m_categoryBox, QStringLiteral("BitBtn11"), QStringLiteral("添加类型"));
    m_changeCategoryButton = makeButton(m_categoryBox, QStringLiteral("BitBtn12"), QStringLiteral("修改类型"));
    m_deleteCategoryButton = makeButton(m_categoryBox, QStringLiteral("BitBtn13"), QStringLiteral("删除类型"));
    m_categoryBox->setLayout(listWithButtons(m_categoryGrid, {m_addCategoryButton, m_changeCategoryButton, m_deleteCategoryButton}));

    m_goodsBox = new QGroupBox(QStringLiteral("商品名称设置"), this);
    m_goodsBox->setObjectName(QStringLiteral("GroupBox5"));
    m_filterLabel = new QLabel(QStringLiteral("按商品类别过滤："), m_goodsBox);
    m_filterLabel->setObjectName(QStringLiteral("Label2"));
    m_categoryFilter = new QComboBox(m_goodsBox);
    m_categoryFilter->setObjectName(QStringLiteral("ComboBox2"));
    m_categoryFilter->setAccessibleName(QStringLiteral("按商品类别过滤"));
    m_categoryFilter->setEditable(false);
    m_categoryFilter->setMinimumContentsLength(12);
    m_filterLabel->setBuddy(m_categoryFilter);
    m_goodsGrid = new QTableView(m_goodsBox);
    m_goodsGrid->setObjectName(QStringLiteral("DBGrid5"));
    // The grid shows the filter and not m_items itself, so its row numbers differ from those of
    // m_items as soon as a category is chosen.
    m_goodsGrid->setModel(&m_itemFilter);
    setupGrid(m_goodsGrid, {.accessibleName = QStringLiteral("商品信息")});
    // 进货标记, the fifth column of the goods list.
    m_goodsGrid->setItemDelegateForColumn(4, new CheckBoxDelegate(m_goodsGrid));
    m_addGoodsButton = makeButton(m_goodsBox, QStringLiteral("BitBtn17"), QStringLiteral("添加商品"));
    m_changeGoodsButton = makeButton(m_goodsBox, QStringLiteral("BitBtn18"), QStringLiteral("修改商品"));
    m_deleteGoodsButton = makeButton(m_goodsBox, QStringLiteral("BitBtn19"), QStringLiteral("删除商品"));
    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(m_filterLabel);
    filterRow->addWidget(m_categoryFilter);
    filterRow->addStretch(1);
    auto *goods = new QVBoxLayout(m_goodsBox);
    goods->addLayout(filterRow);
    goods->addLayout(listWithButtons(m_goodsGrid, {m_addGoodsButton, m_changeGoodsButton, m_deleteGoodsButton}));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_categoryBox, 2);
    layout->addWidget(m_goodsBox, 3);

    connect(m_addCategoryButton, &QPushButton::clicked, this, &GoodsSettingsPage::addCategory);
    connect(m_changeCategoryButton, &QPushButton::clicked, this, &GoodsSettingsPage::changeCategory);
    connectGuarded(m_deleteCategoryButton, &QPushButton::clicked, this, QStringLiteral("删除商品类别"),
                   [this] { deleteCategory(); });
    connectGuarded(m_addGoodsButton, &QPushButton::clicked, this, QStringLiteral("添加商品"), [this] { addGoods(); });
    connectGuarded(m_changeGoodsButton, &QPushButton::clicked, this, QStringLiteral("修改商品"), [this] { changeGoods(); });
    connectGuarded(m_deleteGoodsButton, &QPushButton::clicked, this, QStringLiteral("删除商品"), [this] { deleteGoods(); });
    connect(m_categoryGrid, &QTableView::doubleClicked, this, &GoodsSettingsPage::changeCategory);
    connectGuarded(m_goodsGrid, &QTableView::doubleClicked, this, QStringLiteral("修改商品"), [this] { changeGoods(); });
    // Choosing a category narrows the rows already loaded; no query is run.
    connect(m_categoryFilter, &QComboBox::currentIndexChanged, this, &GoodsSettingsPage::filterByCategory);
}

void GoodsSettingsPage::showCategoryDialog(GoodsCategoryDialog &dialog)
{
    // A confirmed dialog has written its row: the list shows it current. The dialog outlives
    // the page, so the follow-up checks that the page is still there.
    showModal(dialog, [page = QPointer<GoodsSettingsPage>(this), &dialog](int result) {
        if (page && result == QDialog::Accepted)
            page->openCategories(dialog.code());
    });
}

// The code is read from the dialog only after acceptance, so a newly added item can be found by
// it. A cancelled dialog leaves the list and its current row as they were.
void GoodsSettingsPage::showItemDialog(GoodsItemDialog &dialog)
{
    showModal(dialog, [page = QPointer<GoodsSettingsPage>(this), &dialog](int result) {
        if (page && result == QDialog::Accepted)
            page->openItems(dialog.code());
    });
}

void GoodsSettingsPage::reload()
{
    {
        // Refilling moves the current index, first to -1 and then to 0, and each move would run
        // filterByCategory() on a half-filled box. The block ends with this scope, so later
        // choices by the user are noticed again.
        const QSignalBlocker block(m_categoryFilter);
        m_categoryFilter->clear();
        m_categoryFilter->addItem(AllCategories);
        m_categoryFilter->addItems(GoodsSettingsService(DataModule::database()).categoryNames());
        m_categoryFilter->setCurrentIndex(0);
    }
    // With the box's signals blocked nothing else drops the old condition. It goes before
    // openItems(), so that the first row is picked from the full list.
    m_itemFilter.remove(FilterName);
    openCategories();
    openItems();
}

// Column 0 holds the code that selectRow() compares. Without a code, as after a deletion, the
// first category becomes current.
void GoodsSettingsPage::openCategories(const QString &code)
{
    m_categories.setRows(GoodsSettingsService(DataModule::database()).categories());
    setColumnWidths(m_categoryGrid, {205, 280});
    selectRow(m_categoryGrid, 0, code);
}

// The category filter stays in force across the reload. An item that was just saved under a
// category the filter excludes is therefore not found, and the first listed row becomes current
// instead.
void GoodsSettingsPage::openItems(const QString &code)
{
    m_items.setRows(GoodsSettingsService(DataModule::database()).items());
    setColumnWidths(m_goodsGrid, {70, 70, 100, 60, 60, 60, 60});
    selectRow(m_goodsGrid, 0, code);
}

void GoodsSettingsPage::addCategory()
{
    GoodsCategoryDialog &dialog = form<GoodsCategoryDialog>();
    dialog.prepareAdd();
    showCategoryDialog(dialog);
}

// Serves both the button and a double click on the list. A negative row means that nothing is
// selected, and then nothing happens.
void GoodsSettingsPage::changeCategory()
{
    const int row = currentSourceRow(m_categoryGrid);
    if (row < 0)
        return;
    const auto category = GoodsSettingsService::categoryAt(m_categories.rows(), row);
    GoodsCategoryDialog &dialog = form<GoodsCategoryDialog>();
    dialog.prepareChange(category.code, category.name);
    showCategoryDialog(dialog);
}

void GoodsSettingsPage::deleteCategory()
{
    const int row = currentSourceRow(m_categoryGrid);
    if (row < 0)
        return;
    // The code is taken before the question is shown, so the answer applies to the category that
    // was selected when the button was pressed.
    const QString code = GoodsSettingsService::categoryAt(m_categories.rows(), row).code;
    if (!MessageService::question(QStringLiteral("确定删除该类型信息吗？"), DeleteCaption))
        return;
    GoodsSettingsService(DataModule::database()).deleteCategory(code);
    openCategories();
}

void GoodsSettingsPage::addGoods()
{
    GoodsItemDialog &dialog = form<GoodsItemDialog>();
    dialog.prepareAdd();
    showItemDialog(dialog);
}

void GoodsSettingsPage::changeGoods()
{
    const int row = currentSourceRow(m_goodsGrid);
    if (row < 0)
        return;
    GoodsItemDialog &dialog = form<GoodsItemDialog>();
    // The row is already a source row, which is what m_items.rows() is indexed by. A row number of
    // the filtered grid would pick another item here.
    dialog.prepareChange(GoodsSettingsService::itemAt(m_items.rows(), row));
    showItemDialog(dialog);
}

void GoodsSettingsPage::deleteGoods()
{
    const int row = currentSourceRow(m_goodsGrid);
    if (row < 0)
        return;
    const QString code = GoodsSettingsService::itemAt(m_items.rows(), row).code;
    GoodsSettingsService service(DataModule::database());
    // Asked before the confirmation, so the user is not made to confirm a deletion that would be
    // refused anyway.
    if (const auto refusal = service.deletionRefusal(code); !refusal.ok()) {
        RefusalBox::show(refusal.refusal());
        return;
    }
    if (!MessageService::question(QStringLiteral("确定删除该商品信息吗？"), DeleteCaption))
        return;
    // The deletion can still be refused by the service itself, so its result is checked too, and
    // the list is reloaded only after success.
    if (const auto refusal = service.deleteItem(code); !refusal.ok()) {
        RefusalBox::show(refusal.refusal());
        return;
    }
    openItems();
}

void GoodsSettingsPage::filterByCategory()
{
    // Covers the entry for all categories at 0 and the -1 of a box without a choice. From index 1
    // on, the entry's text is the value the column must equal.
    if (m_categoryFilter->currentIndex() <= 0)
        m_itemFilter.remove(FilterName);
    else
        m_itemFilter.setEquals(FilterName, QStringLiteral("项目类别"), m_categoryFilter->currentText());
    // The row that was current may have been filtered out, so the first remaining one is chosen.
    // The empty code skips the search.
    selectRow(m_goodsGrid, 0, {});
}

} // namespace bedrent
