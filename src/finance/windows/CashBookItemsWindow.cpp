/*
 * Shows the expense items or the income items in a grid and lets the user add and delete them. One
 * window serves both kinds: preparing it sets the kind, and every later load, add and delete goes
 * to the service with that kind. After each change the list is read again from the database
 * instead of being patched in place.
 */
#include "finance/windows/CashBookItemsWindow.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TextLimits.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/InputMethods.h"
#include "ui/MessageService.h"
#include "ui/RefusalBox.h"
#include "ui/TextLimit.h"
#include "ui/grid/GridSetup.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace bedrent {

CashBookItemsWindow::CashBookItemsWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TfyxmForm"));
    setWindowTitle(QStringLiteral("类型"));

    addButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("增加"), false);
    deleteButton = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("删除"), false);
    closeButton = makeButton(this, QStringLiteral("BitBtn3"), QStringLiteral("退出"), false);
    nameEdit = makeLineEdit(this, QStringLiteral("Edit1"), QStringLiteral("类型名称"));
    limitText(nameEdit, textlimit::Name);
    descriptionEdit = makeLineEdit(this, QStringLiteral("Edit2"), QStringLiteral("附加说明"));
    limitText(descriptionEdit, textlimit::Remark);
    // The key is kept out of the grid but stays in the rows, where deleteItem() reads it.
    m_items.setHiddenColumns({QStringLiteral("编号")});
    list = makeGrid(this, QStringLiteral("DBGrid1"), &m_items, {.banded = true, .accessibleName = QStringLiteral("类型")});

    auto *fields = new QFormLayout;
    auto *nameLabel = new QLabel(QStringLiteral("类型名称："), this);
    nameLabel->setBuddy(nameEdit);
    fields->addRow(nameLabel, nameEdit);
    auto *descriptionLabel = new QLabel(QStringLiteral("附加说明："), this);
    descriptionLabel->setBuddy(descriptionEdit);
    fields->addRow(descriptionLabel, descriptionEdit);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {addButton, deleteButton, closeButton})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(fields);
    layout->addWidget(list, 1);
    resize(320, 360);

    connectGuarded(addButton, &QPushButton::clicked, this, QStringLiteral("增加类型"), [this] { addItem(); });
    connectGuarded(deleteButton, &QPushButton::clicked, this, QStringLiteral("删除类型"), [this] { deleteItem(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    enterMovesToNextField(this);
    // The fields are named by objectName, so these strings must match the ones given to
    // makeLineEdit above.
    InputMethods::applyToFields(this, {QStringLiteral("Edit1"), QStringLiteral("Edit2")}, Session::inputMethod());
}

// The kind has to be set before the list is opened, because openItems() reads it.
void CashBookItemsWindow::prepare(CashBookKind kind)
{
    m_kind = kind;
    openItems();
    nameEdit->clear();
    descriptionEdit->clear();
    nameEdit->setFocus();
}

// Reads the items again and makes the first row current, also after an add or a delete. The two
// widths belong to the name and the description; the hidden key takes none.
void CashBookItemsWindow::openItems()
{
    m_items.setRows(CashBookService(DataModule::database()).items(m_kind));
    setColumnWidths(list, {100, 150});
    if (m_items.rowCount() > 0)
        list->setCurrentIndex(m_items.index(0, 1));
}

// A refusal returns before anything is cleared, so the typed texts stay for correction, and a
// refused name gets the focus. After a success the empty fields and the focus in the name are
// ready for the next item.
void CashBookItemsWindow::addItem()
{
    if (const auto refusal = CashBookService(DataModule::database()).addItem(m_kind, nameEdit->text(), descriptionEdit->text()); !refusal.ok()) {
        RefusalBox::show(refusal.refusal(), {{CashBookService::Field::ItemName, nameEdit}});
        return;
    }
    openItems();
    nameEdit->clear();
    descriptionEdit->clear();
    nameEdit->setFocus();
}

void CashBookItemsWindow::deleteItem()
{
    // Negative when no row is current, as in an empty list; nothing is asked then.
    const int row = currentSourceRow(list);
    if (row < 0)
        return;
    if (!MessageService::question(QStringLiteral("是否要删除该类型信息？")))
        return;
    // Deletes by the stored key and not by position or name, so the row index is needed only to
    // look the key up in the loaded rows.
    CashBookService(DataModule::database()).removeItem(m_kind, CashBookService::itemKeyAt(m_items.rows(), row));
    openItems();
}

} // namespace bedrent
