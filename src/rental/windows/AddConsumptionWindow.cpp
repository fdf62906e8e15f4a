/*
 * Lets the operator book goods and services on one bed of an open bill, return booked lines and
 * print a ticket. prepare() has to succeed first, because it sets the bill and bed the other
 * actions work on. The grid and the tree are two ways to the same state: a chosen code and name,
 * plus the price field. addLine() hands that state and the typed quantity to ConsumptionService,
 * then reloads the list of lines. done() drops the goods again, and the next prepare() reads them
 * anew.
 */
#include "rental/windows/AddConsumptionWindow.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TextLimits.h"
#include "rental/ConsumptionService.h"
#include "rental/windows/ConsumptionReturnWindow.h"
#include "rental/ConsumptionTicketReport.h"
#include "ui/TextLimit.h"
#include "ui/ValueLabel.h"
#include "ui/preview/PrintPreviewWindow.h"
#include "ui/AmountField.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/InputMethods.h"
#include "ui/Look.h"
#include "ui/Modal.h"
#include "ui/RefusalBox.h"
#include "ui/grid/GridSetup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bedrent {

namespace {

// One fixed key for the search condition, so that filterGoods(), prepare() and done() all act on
// the same entry of the filter.
const QString SearchCriterion = QStringLiteral("search");

QLabel *label(QWidget *parent, const char *name, const QString &text, QWidget *buddy = nullptr)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

} // namespace

AddConsumptionWindow::AddConsumptionWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TzjxfForm"));
    setWindowTitle(QStringLiteral("增加消费"));

    searchEdit = new QLineEdit(this);
    searchEdit->setObjectName(QStringLiteral("Edit1"));
    searchEdit->setAccessibleName(QStringLiteral("商品信息"));
    limitText(searchEdit, textlimit::Name);
    searchLabel = label(this, "Label1", QStringLiteral("商品信息："), searchEdit);

    goodsTabs = new QTabWidget(this);
    goodsTabs->setObjectName(QStringLiteral("PageControl1"));
    goodsGrid = new QTableView(goodsTabs);
    goodsGrid->setObjectName(QStringLiteral("DBGrid1"));
    // The grid shows the filter and not m_goods itself, so a row number from the grid has to be
    // mapped before it is used on the goods rows.
    goodsGrid->setModel(&m_goodsFilter);
    setupGrid(goodsGrid, {.accessibleName = QStringLiteral("消费项目（清单）")});
    goodsTree = new QTreeWidget(goodsTabs);
    goodsTree->setObjectName(QStringLiteral("TreeView1"));
    goodsTree->setAccessibleName(QStringLiteral("消费项目（列表）"));
    goodsTree->setHeaderHidden(true);
    // Mouse presses in an item view are delivered to its viewport; a filter installed on the tree
    // itself would not see them.
    goodsTree->viewport()->installEventFilter(this);
    goodsTabs->addTab(goodsGrid, QStringLiteral("消费项目（清单）"));
    goodsTabs->addTab(goodsTree, QStringLiteral("消费项目（列表）"));

    bedCaption = label(this, "Label2", QStringLiteral("房间号："));
    bedLabel = new ValueLabel(bedCaption, this);
    bedLabel->setObjectName(QStringLiteral("Label3"));

    priceEdit = new AmountField(this, ConsumptionService::PriceRule, AmountField::Kind::Money);
    priceEdit->setObjectName(QStringLiteral("CurrencyEdit1"));
    priceEdit->setAccessibleName(QStringLiteral("项目单价"));
    priceLabel = label(this, "Label4", QStringLiteral("项目单价："), priceEdit);
    quantityEdit = new AmountField(this, ConsumptionService::QuantityRule, AmountField::Kind::Quantity);
    quantityEdit->setObjectName(QStringLiteral("Edit2"));
    quantityEdit->setAccessibleName(QStringLiteral("消费数量"));
    quantityLabel = label(this, "Label5", QStringLiteral("消费数量："), quantityEdit);

    addButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("消费加单"), false);
    returnButton = makeButton(this, QStringLiteral("BitBtn3"), QStringLiteral("消费退单"), false);
    printButton = makeButton(this, QStringLiteral("BitBtn4"), QStringLiteral("打印此次消费"), false);
    closeButton = makeButton(this, QStringLiteral("BitBtn5"), QStringLiteral("关闭确定"), false);

    linesBox = new QGroupBox(this);
    linesBox->setObjectName(QStringLiteral("Panel1"));
    linesGrid = new QTableView(linesBox);
    linesGrid->setObjectName(QStringLiteral("DBGrid2"));
    m_lines.setHiddenColumns({QStringLiteral("编号"), QStringLiteral("项目编码")});
    // Returns stand out in red.
    m_lines.setRowColour([](const RowSet &rows, int row) {
        // A return is recognised by its negative quantity alone: a line of -2 is red, one of 2 is
        // black.
        return ConsumptionService::lineAt(rows, row).quantity.isNegative() ? QColor(Qt::red) : QColor(Qt::black);
    });
    linesGrid->setModel(&m_lines);
    setupGrid(linesGrid, {.banded = true, .accessibleName = QStringLiteral("消费清单")});

    connect(searchEdit, &QLineEdit::textChanged, this, &AddConsumptionWindow::filterGoods);
    // One click chooses the item and fills in its price, leaving room to change price or quantity
    // before "消费加单"; a double click books it at once.
    connect(goodsGrid, &QTableView::clicked, this, &AddConsumptionWindow::chooseGoodsRow);
    connect(goodsGrid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        runGuarded(QStringLiteral("增加消费"), [&] { addGoodsRow(index); });
    });
    connect(goodsTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        runGuarded(QStringLiteral("增加消费"), [&] { addTreeItem(item); });
    });
    // editingFinished comes on Enter or when the field loses focus, so an emptied quantity turns
    // to "0" on leaving the field, not while the operator is still typing.
    connect(quantityEdit, &QLineEdit::editingFinished, this, &AddConsumptionWindow::fillEmptyQuantity);
    connectGuarded(addButton, &QPushButton::clicked, this, QStringLiteral("增加消费"), [this] { addLine(); });
    connectGuarded(returnButton, &QPushButton::clicked, this, QStringLiteral("消费退单"), [this] { returnSelected(); });
    connectGuarded(printButton, &QPushButton::clicked, this, QStringLiteral("打印此次消费"),
                   [this] { printNewConsumption(); });
    connect(closeButton, &QPushButton::clicked, this, &AddConsumptionWindow::closeWindow);

    auto *search = new QHBoxLayout;
    search->addWidget(searchLabel);
    search->addWidget(searchEdit, 1);
    auto *left = new QVBoxLayout;
    left->addLayout(search);
    left->addWidget(goodsTabs, 1);

    auto *entry = new QGridLayout;
    entry->addWidget(bedCaption, 0, 0);
    entry->addWidget(bedLabel, 0, 1);
    entry->addWidget(priceLabel, 1, 0);
    entry->addWidget(priceEdit, 1, 1);
    entry->addWidget(quantityLabel, 2, 0);
    entry->addWidget(quantityEdit, 2, 1);
    auto *right = new QVBoxLayout;
    right->addLayout(entry);
    right->addSpacing(12);
    for (QPushButton *b : {addButton, returnButton, printButton, closeButton})
        right->addWidget(b);
    right->addStretch(1);

    auto *top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right);
    auto *panel = new QVBoxLayout(linesBox);
    panel->addWidget(linesGrid);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    layout->addWidget(linesBox, 2);
    resize(760, 560);

    // The field is named by its object name, so "Edit1" has to stay the same as the name given to
    // searchEdit above.
    InputMethods::applyToFields(this, {QStringLiteral("Edit1")}, Session::inputMethod());
}

// Returns false, with the window's state untouched, when the bed has no open bill; the caller
// should then not show the window. Otherwise it resets what an earlier use left behind, since the
// same window object can be prepared again for another bed.
bool AddConsumptionWindow::prepare(const QString &bed)
{
    ConsumptionService service(DataModule::database());
    // Lines booked without a rental record would sit on no bill a checkout ever settles.
    const auto bill = service.openBill(bed);
    if (!bill)
        return false;

    // A search left over from the last use would hide part of the newly loaded goods.
    m_goodsFilter.remove(SearchCriterion);
    m_goods.setRows(service.goods());
    setColumnWidths(goodsGrid, {60, 100, 50, 60});
    rebuildTree();
    service.clearNewConsumption();

    searchEdit->clear();
    quantityEdit->setText(QStringLiteral("1"));
    priceEdit->setMoney(Money());
    m_bed = bed;
    // The price and quantity have just been reset; a code kept from the previous bed would let
    // "消费加单" book that item here at a price of zero.
    clearChosen();
    m_bill = *bill;
    // Reads m_bill and m_bed, so both must be set before this call.
    openLines();

    bedLabel->setText(bed);
    linesBox->setTitle(QStringLiteral("出租编号：") + bed + QStringLiteral(" 消费清单"));
    goodsTabs->setCurrentIndex(0);
    searchEdit->setFocus();
    return true;
}

// Builds two levels, categories and their items. Each leaf carries code, name and price as data,
// so choosing one does not have to take its caption apart. The tree owns the nodes, and clear()
// deletes the old ones; pointers to them must not be kept across a rebuild.
void AddConsumptionWindow::rebuildTree()
{
    goodsTree->clear();
    const QIcon icon = look::folderIcon();
    for (const auto &category : ConsumptionService(DataModule::database()).goodsTree()) {
        auto *node = new QTreeWidgetItem(goodsTree, {category.name});
        node->setIcon(0, icon);
        for (const auto &leaf : category.items) {
            auto *item = new QTreeWidgetItem(node, {leaf.caption});
            item->setIcon(0, icon);
            item->setData(0, CodeRole, leaf.code);
            item->setData(0, NameRole, leaf.name);
            // Kept as text because chooseTreeItem() puts it straight into the price field.
            item->setData(0, PriceRole, leaf.price.toExactString());
        }
    }
}

// Reloads the bed's lines from the database, so the list shows what was stored and not what was
// typed. Called when the window is prepared, after a line is added and after an accepted return.
void AddConsumptionWindow::openLines()
{
    m_lines.setRows(ConsumptionService(DataModule::database()).lines(m_bill, m_bed));
    setColumnWidths(linesGrid, {60, 80, 50, 60, 50, 60, 120, 60});
    // The list reopens on its first line: "消费退单" without a click concerns that line.
    for (int c = 0; c < m_lines.columnCount(); ++c) {
        // The current cell has to be in a visible column, so the hidden ones are stepped over.
        // With no lines nothing is made current, and returnSelected() then finds no row and does
        // nothing.
        if (m_lines.rowCount() > 0 && !linesGrid->isColumnHidden(c)) {
            linesGrid->setCurrentIndex(m_lines.index(0, c));
            break;
        }
    }
}

// An empty code stands for "nothing chosen". The price field is left as it is, so a price on
// screen does not mean that an item is chosen.
void AddConsumptionWindow::clearChosen()
{
    m_code.clear();
    m_name.clear();
}

void AddConsumptionWindow::filterGoods(const QString &text)
{
    // The old condition goes first, so emptying the field brings the whole list back. Typing
    // spaces alone counts as empty, and " 水 " searches for 水.
    m_goodsFilter.remove(SearchCriterion);
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return;
    m_goodsFilter.setContains(SearchCriterion, {QStringLiteral("项目编码"), QStringLiteral("项目名称")}, typed);
}

void AddConsumptionWindow::chooseGoodsRow(const QModelIndex &index)
{
    // Cleared before the checks, so a click that hits no row leaves nothing chosen instead of the
    // previous item.
    clearChosen();
    // With a search active the first row shown may be, say, row 12 of the goods; goodsAt() needs
    // the 12, or it would return a different item from the one clicked.
    const int row = m_goodsFilter.sourceRow(index.row());
    if (!index.isValid() || row < 0)
        return;
    const ConsumptionService::GoodsRow goods = ConsumptionService::goodsAt(m_goods.rows(), row);
    m_code = goods.code;
    m_name = goods.name;
    // Keeps the stored amount along with the displayed text; addLine() passes both to the service.
    priceEdit->setStoredMoney(goods.price);
}

// Chooses the row itself instead of relying on the click that came before, so the item booked is
// the one under the double click.
void AddConsumptionWindow::addGoodsRow(const QModelIndex &index)
{
    chooseGoodsRow(index);
    addLine();
}

// The press position is relative to the viewport, which is what itemAt() expects. The event is
// handed on afterwards, so the tree still selects and expands as usual.
bool AddConsumptionWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A press anywhere in the tree picks again, so a press beside the leaves leaves nothing chosen.
    if (watched == goodsTree->viewport() && event->type() == QEvent::MouseButtonPress)
        chooseTreeItem(goodsTree->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint()));
    return QDialog::eventFilter(watched, event);
}

// A leaf is told by two signs. Having no children is not enough, since an empty category has none
// either; the ￥ in the caption marks an item with a price. Changing how the service writes
// captions would therefore stop items from being chosen.
void AddConsumptionWindow::chooseTreeItem(QTreeWidgetItem *item)
{
    clearChosen();
    if (!item || item->childCount() > 0 || !item->text(0).contains(QStringLiteral("￥")))
        return;
    m_code = item->data(0, CodeRole).toString();
    m_name = item->data(0, NameRole).toString();
    priceEdit->setText(item->data(0, PriceRole).toString());
}

void AddConsumptionWindow::addTreeItem(QTreeWidgetItem *item)
{
    // The same test as in chooseTreeItem(), repeated because that method returns nothing: without
    // it a double click on a category, meant to open it, would go on to addLine() with no item.
    if (!item || item->childCount() > 0 || !item->text(0).contains(QStringLiteral("￥")))
        return;
    chooseTreeItem(item);
    addLine();
}

// Writes "0", not the "1" that prepare() starts with, so an emptied field does not book a piece by
// itself.
void AddConsumptionWindow::fillEmptyQuantity()
{
    if (quantityEdit->text().trimmed().isEmpty())
        quantityEdit->setText(QStringLiteral("0"));
}

// Checks nothing itself: the typed price and quantity go to the service as text, and its answer
// decides. The shared end of the button, the grid's double click and the tree's double click.
void AddConsumptionWindow::addLine()
{
    // "消费加单" can be triggered while the quantity is still empty. With no item chosen the field is
    // left alone, as there is nothing to count yet.
    if (!m_code.isEmpty())
        fillEmptyQuantity();
    ConsumptionService service(DataModule::database());
    const auto refusal = service.add(
        {m_bill, m_bed, m_code, m_name, priceEdit->text(), quantityEdit->text(), priceEdit->storedMoney()});
    if (!refusal.ok()) {
        using Field = ConsumptionService::Field;
        // Each kind of refusal is tied to the widget it concerns. For a missing item that is the
        // list on the open tab, so the operator is pointed to the one in view.
        RefusalBox::show(refusal.refusal(), {{Field::Item, goodsTabs->currentWidget()},
                                    {Field::Price, priceEdit},
                                    {Field::Quantity, quantityEdit}});
        return;
    }
    // The chosen item, price and quantity stay, so the same item can be added again at once.
    openLines();
}

// Works on the line that is current in the list, which after openLines() is the first one until
// another is picked.
void AddConsumptionWindow::returnSelected()
{
    const int row = currentSourceRow(linesGrid);
    if (row < 0)
        return;
    ConsumptionService service(DataModule::database());
    // The line is passed by its key and not its row number. There are three outcomes: a refusal is
    // shown, a success without a value ends quietly, and a success with a value opens the return
    // dialog.
    const auto start = service.startReturn(m_bill, m_bed, ConsumptionService::lineAt(m_lines.rows(), row).key);
    if (!start) {
        RefusalBox::show(start.refusal());
        return;
    }
    if (!start.value())
        return;
    ConsumptionReturnWindow &dialog = form<ConsumptionReturnWindow>();
    dialog.prepare(*start.value());
    // The lines are reloaded after an accepted return; a cancelled dialog leaves the list and its
    // current line as they were.
    showModal(dialog, [this](int result) {
        if (result == QDialog::Accepted)
            openLines();
    });
}

// The lines come from the service and not from the list on screen, which holds the bed's whole
// consumption. If the service refuses, its message is shown and no preview opens.
void AddConsumptionWindow::printNewConsumption()
{
    const auto added = ConsumptionService(DataModule::database()).ticketLines();
    if (!added) {
        RefusalBox::show(added.refusal());
        return;
    }
    PrintPreviewWindow::showReport(ConsumptionTicketReport::build(m_bed, *added, Clock::now()), this);
}

void AddConsumptionWindow::closeWindow()
{
    // Closing a visible QDialog rejects it, which leads to done(), so this button gets the same
    // cleanup as Escape or the title bar.
    close();
}

// Accepting, rejecting and closing the dialog end here, which makes it the one place for cleanup.
// The search condition and goods rows are released before the base class hides the window. The
// bill, bed and lines stay until the next prepare() replaces them.
void AddConsumptionWindow::done(int result)
{
    m_goodsFilter.remove(SearchCriterion);
    m_goods.setRows({});
    QDialog::done(result);
}

} // namespace bedrent
