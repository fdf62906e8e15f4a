/*
 * Lets the user search stock items on the left and gather lines on the right, where a separate
 * line dialog handles each picked item. The gathered lines live in a database work table and not
 * in the dialog, which reads them again after each change. prepare() must run before every
 * showing, because it empties that table, sets the document type and resets the total. Saving
 * copies the lines to the document, keeps their total for the caller and accepts the dialog.
 */
#include "stock/windows/StockDocumentAddGoodsDialog.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TextLimits.h"
#include "stock/StockDocumentService.h"
#include "stock/StockDocumentWorkList.h"
#include "stock/windows/StockLineDialog.h"
#include "ui/AmountField.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/InputMethods.h"
#include "ui/Modal.h"
#include "ui/RefusalBox.h"
#include "ui/TextLimit.h"
#include "ui/ValueLabel.h"
#include "ui/grid/GridSetup.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace bedrent {

using Table = StockDocumentWorkList::Table;

StockDocumentAddGoodsDialog::StockDocumentAddGoodsDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TcgjhzjspForm"));
    setWindowTitle(QStringLiteral("增加商品"));

    auto *itemsBox = new QGroupBox(QStringLiteral("商品项目"), this);
    m_searchEdit = makeLineEdit(itemsBox, QStringLiteral("Edit1"), QStringLiteral("项目编码/名称"));
    limitText(m_searchEdit, textlimit::Name);
    auto *searchLabel = new QLabel(QStringLiteral("项目编码/名称："), itemsBox);
    searchLabel->setBuddy(m_searchEdit);
    auto *nameCaption = new QLabel(QStringLiteral("商品名称："), itemsBox);
    m_itemName = new ValueLabel(nameCaption, itemsBox);
    m_itemName->setObjectName(QStringLiteral("Label3"));
    m_priceEdit = makeAmountField(itemsBox, QStringLiteral("Edit2"), QStringLiteral("单价"), StockDocumentWorkList::PriceRule);
    auto *priceLabel = new QLabel(QStringLiteral("单价："), itemsBox);
    priceLabel->setBuddy(m_priceEdit);
    m_quantityEdit = makeAmountField(itemsBox, QStringLiteral("Edit3"), QStringLiteral("数量"),
                                     StockDocumentWorkList::QuantityRule, AmountField::Kind::Quantity);
    auto *quantityLabel = new QLabel(QStringLiteral("数量："), itemsBox);
    quantityLabel->setBuddy(m_quantityEdit);
    m_actionButton = makeButton(itemsBox, QStringLiteral("BitBtn1"), QStringLiteral("采购"), false);

    m_items = new QTableView(itemsBox);
    m_items->setObjectName(QStringLiteral("DBGrid1"));
    // The unit is left out of the list, yet collect() passes it on to the line dialog.
    m_itemRows.setHiddenColumns({QStringLiteral("单位")});
    m_items->setModel(&m_itemRows);
    setupGrid(m_items, {.accessibleName = QStringLiteral("商品项目列表")});
    m_items->verticalHeader()->hide();
    auto *itemsLabel = new QLabel(QStringLiteral("商品项目列表"), itemsBox);
    itemsLabel->setBuddy(m_items);

    m_collectedBox = new QGroupBox(this);
    m_collected = new QTableView(m_collectedBox);
    m_collected->setObjectName(QStringLiteral("DBGrid2"));
    // The key column is hidden from the user, but removeCollected() needs the key of the selected
    // line to delete it.
    m_collectedRows.setHiddenColumns({StockDocumentWorkList::KeyColumn, QStringLiteral("当前时间")});
    m_collected->setModel(&m_collectedRows);
    setupGrid(m_collected);
    m_collected->verticalHeader()->hide();
    m_collectedLabel = new QLabel(m_collectedBox);
    m_collectedLabel->setBuddy(m_collected);
    m_saveButton = makeButton(m_collectedBox, QStringLiteral("BitBtn2"), QStringLiteral("保存"), false);
    m_removeButton = makeButton(m_collectedBox, QStringLiteral("BitBtn3"), QStringLiteral("删除"), false);
    m_cancelButton = makeButton(m_collectedBox, QStringLiteral("BitBtn4"), QStringLiteral("取消"), false);

    // Runs on every change of the text, so the list narrows while the user types.
    connectGuarded(m_searchEdit, &QLineEdit::textChanged, this, QStringLiteral("查找商品"), [this] { search(); });
    connect(m_items, &QTableView::clicked, this, [this](const QModelIndex &i) { showItem(i.row()); });
    connectGuarded(m_actionButton, &QPushButton::clicked, this, QStringLiteral("增加商品"), [this] { collect(); });
    connectGuarded(m_items, &QTableView::doubleClicked, this, QStringLiteral("增加商品"), [this] { collect(); });
    connectGuarded(m_removeButton, &QPushButton::clicked, this, QStringLiteral("删除所选商品"),
                   [this] { removeCollected(); });
    connectGuarded(m_saveButton, &QPushButton::clicked, this, QStringLiteral("保存所选商品"), [this] { save(); });
    // Cancelling leaves the gathered lines in the work table; the next prepare() clears them.
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *fields = new QFormLayout;
    fields->addRow(searchLabel, m_searchEdit);
    fields->addRow(nameCaption, m_itemName);
    fields->addRow(priceLabel, m_priceEdit);
    fields->addRow(quantityLabel, m_quantityEdit);
    fields->addRow(QString(), m_actionButton);
    auto *left = new QVBoxLayout(itemsBox);
    left->addLayout(fields);
    left->addWidget(itemsLabel);
    left->addWidget(m_items, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_removeButton);
    buttons->addWidget(m_cancelButton);
    auto *right = new QVBoxLayout(m_collectedBox);
    right->addWidget(m_collectedLabel);
    right->addWidget(m_collected, 1);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(itemsBox, 1);
    layout->addWidget(m_collectedBox, 1);
    resize(820, 460);
    InputMethods::applyToFields(this, {QStringLiteral("Edit1")}, Session::inputMethod());
}

void StockDocumentAddGoodsDialog::prepare(StockDocumentKind::Type type, const QString &action,
                                          const QString &listCaption)
{
    // The dialog object is used again for other documents, so the total of an earlier one must not
    // survive into a showing that is cancelled.
    m_copiedTotal = Money();
    m_type = type;
    m_actionButton->setText(action);
    m_actionButton->setAccessibleName(action);
    m_collectedBox->setTitle(listCaption);
    m_collectedLabel->setText(listCaption);
    m_collected->setAccessibleName(listCaption);
    // The table is cleared before it is read again, so the list on the right starts empty.
    StockDocumentWorkList(DataModule::database()).clear(Table::Collected);
    reloadCollected();
    // Clearing a filled field would start a search through textChanged, while clearing an empty
    // one emits nothing. With the signal blocked, the explicit call below runs the search exactly
    // once in both cases.
    const QSignalBlocker quiet(m_searchEdit);
    m_searchEdit->clear();
    search();
    m_searchEdit->setFocus();
}

void StockDocumentAddGoodsDialog::search()
{
    m_itemRows.setRows(StockDocumentService(DataModule::database()).stockItems(m_searchEdit->text()));
    setColumnWidths(m_items, {60, 95, 60, 60});
    // The fields are reset before looking at the result, so a search without a match does not
    // leave the price and name of the previous item standing.
    m_priceEdit->setMoney(Money());
    m_quantityEdit->setText(QStringLiteral("1"));
    m_itemName->clearValue();
    if (m_itemRows.rowCount() > 0) {
        m_items->setCurrentIndex(m_itemRows.index(0, 0));
        // Setting the current index from code does not emit clicked, so the fields have to be
        // filled here.
        showItem(0);
    }
}

// Copies the item in the given row to the name and price fields and puts the quantity back to 1,
// so a quantity typed for another item is not carried over. Rows outside the list are ignored.
void StockDocumentAddGoodsDialog::showItem(int row)
{
    if (row < 0 || row >= m_itemRows.rowCount())
        return;
    const StockDocumentService::StockItem item = StockDocumentService::stockItemAt(m_itemRows.rows(), row);
    m_priceEdit->setStoredMoney(item.unitCost);
    m_quantityEdit->setText(QStringLiteral("1"));
    m_itemName->setValue(item.name);
}

// Hands the selected item to the line dialog together with the price and quantity as they stand in
// the fields. The price goes along both as typed text and as the stored amount that showItem()
// gave the field.
void StockDocumentAddGoodsDialog::collect()
{
    if (m_itemRows.rowCount() == 0)
        return;
    // Without a current row the result is -1, which becomes 0, the first item. That row exists
    // because an empty list has returned above.
    const int row = qMax(0, currentSourceRow(m_items));
    const StockDocumentService::StockItem item = StockDocumentService::stockItemAt(m_itemRows.rows(), row);
    StockLineDialog &line = form<StockLineDialog>();
    line.prepareCollect(m_type, item.code, item.name, item.unit, m_priceEdit->text(), m_priceEdit->storedMoney(),
                        m_quantityEdit->text());
    showModal(line, [this](int result) {
        // The list is read back from the work table after acceptance; no row is added to it by
        // hand. A cancelled line leaves it unchanged.
        if (result == QDialog::Accepted)
            runGuarded(QStringLiteral("增加商品"), [this] { reloadCollected(); });
    });
}

void StockDocumentAddGoodsDialog::removeCollected()
{
    const int row = currentSourceRow(m_collected);
    if (row < 0)
        return;
    StockDocumentWorkList work(DataModule::database());
    // The line is identified by its key in the work table, as a row number only has meaning within
    // the loaded list.
    const qint64 key = StockDocumentWorkList::lineAt(m_collectedRows.rows(), row).key;
    // The check depends on the document type given to prepare(). A refusal is shown and the line
    // stays.
    if (const auto within = work.checkRemoval(m_type, Table::Collected, key); !within.ok()) {
        RefusalBox::show(within.refusal());
        return;
    }
    work.removeLine(Table::Collected, key);
    reloadCollected();
}

void StockDocumentAddGoodsDialog::save()
{
    // The total must be stored before accept(), since the caller reads it once the dialog is
    // accepted. If the copy throws, accept() is not reached and the dialog stays open.
    m_copiedTotal = StockDocumentWorkList(DataModule::database()).copyCollectedToDocument();
    accept();
}

void StockDocumentAddGoodsDialog::reloadCollected()
{
    m_collectedRows.setRows(StockDocumentWorkList(DataModule::database()).lines(Table::Collected));
    setColumnWidths(m_collected, {60, 90, 40, 40, 40, 55});
    // The last line becomes current, so with three lines it is row 2, and the delete button would
    // act on that one.
    if (m_collectedRows.rowCount() > 0)
        m_collected->setCurrentIndex(m_collectedRows.index(m_collectedRows.rowCount() - 1, 1));
}

} // namespace bedrent
