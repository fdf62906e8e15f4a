/*
 * Checks a group in on one bill: beds are picked from a tree of free beds, collected in a work
 * list with a price each, and registered together with one set of customer details. The work list
 * is kept behind GroupCheckInService, so after each add or remove reloadList() reads it back into
 * the table and recomputes the group price. The picked bed and the main bed are separate: the
 * first is what the add button will take, the second is what save() passes to the check-in.
 * prepare() must run before each showing, since it empties the work list and loads the floors and
 * the tree.
 */
#include "rental/windows/GroupCheckInWindow.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "rental/GroupCheckInService.h"
#include "rental/DepositVoucherReport.h"
#include "rental/windows/CheckInFields.h"
#include "ui/preview/PrintPreviewWindow.h"
#include "ui/AmountField.h"
#include "ui/DialogButtons.h"
#include "ui/GuardedAction.h"
#include "ui/Forms.h"
#include "ui/InputMethods.h"
#include "ui/RefusalBox.h"
#include "ui/grid/GridSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <limits>

namespace bedrent {

namespace {

// Keys for the data stored on each bed leaf. The visible text is a composed caption, so bed and
// price are read through these roles and never parsed from it.
constexpr int BedRole = Qt::UserRole;
constexpr int PriceRole = Qt::UserRole + 1;

// Each call makes a new service object. A bed added through one object is read back through
// another in reloadList(), so nothing may rely on state held in the object itself.
GroupCheckInService service() { return GroupCheckInService(DataModule::database()); }

} // namespace

GroupCheckInWindow::GroupCheckInWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TttkdForm"));
    setWindowTitle(QStringLiteral("开单"));

    bedTree = new QTreeWidget(this);
    bedTree->setObjectName(QStringLiteral("TreeView1"));
    bedTree->setAccessibleName(QStringLiteral("出租编号"));
    bedTree->setHeaderHidden(true);
    bedTree->setColumnCount(1);
    auto *treeLabel = new QLabel(QStringLiteral("出租编号"), this);
    treeLabel->setBuddy(bedTree);
    connect(bedTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { pickBed(item); });
    // This handler needs the clicked item, so the guard is called inside the lambda; the
    // connectGuarded() handlers in this window take no argument.
    connect(bedTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        runGuarded(QStringLiteral("添加团体出租编号"), [this, item] { pickAndAddBed(item); });
    });

    pickedPriceEdit =
        makeAmountField(this, QStringLiteral("Edit9"), QStringLiteral("出租价格"), GroupCheckInService::AmountRule);
    // Room for the largest price a bed takes, typed here before adding.
    pickedPriceEdit->setMinimumWidth(pickedPriceEdit->fontMetrics().horizontalAdvance(QStringLiteral("9999999.99"))
                                     + 16);
    auto *priceLabel = new QLabel(QStringLiteral("出租价格"), this);
    priceLabel->setBuddy(pickedPriceEdit);
    addButton = makeButton(this, QStringLiteral("SpeedButton2"), QStringLiteral("添加"), false);
    removeButton = makeButton(this, QStringLiteral("SpeedButton3"), QStringLiteral("移除"), false);
    connectGuarded(addButton, &QPushButton::clicked, this, QStringLiteral("添加团体出租编号"),
                   [this] { addPickedBed(); });
    connectGuarded(removeButton, &QPushButton::clicked, this, QStringLiteral("移除团体出租编号"),
                   [this] { removeSelected(); });

    bedList = new QTableView(this);
    bedList->setObjectName(QStringLiteral("DBGrid1"));
    bedList->setModel(&m_rows);
    setupGrid(bedList, {.banded = true, .accessibleName = QStringLiteral("已租编号")});
    bedList->verticalHeader()->hide();
    auto *listLabel = new QLabel(QStringLiteral("已租编号"), this);
    listLabel->setBuddy(bedList);
    // Qt sends clicked before doubleClicked. A double click on a row thus first makes it the main
    // bed and then removes it, and removeSelected() passes the role on to a neighbouring row.
    connect(bedList, &QTableView::clicked, this, &GroupCheckInWindow::chooseMainBed);
    connectGuarded(bedList, &QTableView::doubleClicked, this, QStringLiteral("移除团体出租编号"),
                   [this] { removeSelected(); });

    const CheckInFields entry = makeCheckInFields(this, GroupCheckInService::AmountRule);
    mainBedEdit = entry.bed;
    mainTypeEdit = entry.type;
    customerEdit = entry.customer;
    phoneEdit = entry.phone;
    floorCombo = entry.floor;
    wardEdit = entry.ward;
    // The group's price follows the list: each bed carries its own price.
    groupPriceEdit = entry.price;
    groupPriceEdit->setReadOnly(true);
    depositEdit = entry.deposit;
    remarkEdit = entry.remark;

    auto *fields = new QGridLayout;
    int line = 0;
    for (const auto &[caption, field] : entry.captioned()) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        fields->addWidget(label, line, 0, Qt::AlignRight);
        fields->addWidget(field, line, 1);
        ++line;
    }
    fields->setColumnMinimumWidth(1, 180);

    printCheck = makePrintVoucherCheck(this);
    noticeLink = makeNoticeLink(this);
    const OkCancelButtons buttons =
        makeOkCancel(this, QStringLiteral("团体开单登记"), [this] { save(); },
                     {.okCaption = QStringLiteral("登记"), .cancelName = QStringLiteral("BitBtn4"), .autoDefault = false});
    saveButton = buttons.ok;
    cancelButton = buttons.cancel;

    auto *treeColumn = new QVBoxLayout;
    treeColumn->addWidget(treeLabel);
    treeColumn->addWidget(bedTree, 1);
    auto *picker = new QHBoxLayout;
    picker->addWidget(priceLabel);
    picker->addWidget(pickedPriceEdit);
    picker->addWidget(addButton);
    picker->addWidget(removeButton);
    treeColumn->addLayout(picker);

    auto *listColumn = new QVBoxLayout;
    listColumn->addWidget(listLabel);
    listColumn->addWidget(bedList, 1);

    auto *top = new QHBoxLayout;
    top->addLayout(treeColumn, 1);
    top->addLayout(listColumn, 1);
    top->addLayout(fields);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(printCheck);
    bottom->addWidget(noticeLink);
    bottom->addStretch();
    bottom->addWidget(saveButton);
    bottom->addWidget(cancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    resize(820, 420);

    enterMovesToNextField(this);
    InputMethods::applyToFields(this, {QStringLiteral("Edit3"), QStringLiteral("Edit4"), QStringLiteral("Edit5"),
                                       QStringLiteral("Edit6")},
                                Session::inputMethod());
}

// Resets the whole form, including the work list, so beds collected in an earlier, cancelled
// opening do not carry over.
void GroupCheckInWindow::prepare()
{
    GroupCheckInService s = service();
    fillFloors(floorCombo, s.floors());
    for (QLineEdit *edit : {mainBedEdit, mainTypeEdit, customerEdit, phoneEdit, wardEdit, remarkEdit})
        edit->clear();
    for (AmountField *field : {groupPriceEdit, depositEdit, pickedPriceEdit})
        field->setMoney(Money());
    rebuildTree();
    // Must come before the reload, which would otherwise show the old beds and their total. The -1
    // then leaves no row current.
    s.clearWorkList();
    reloadList(-1);
    m_pickedBed.clear();
    m_pickedType.clear();
    customerEdit->setFocus();
}

// Clearing the tree deletes its items, so a QTreeWidgetItem pointer obtained earlier is invalid
// afterwards. The picked bed is held as text for that reason and survives a rebuild.
void GroupCheckInWindow::rebuildTree()
{
    bedTree->clear();
    for (const GroupCheckInService::TypeNode &node : service().freeBedTree()) {
        auto *top = new QTreeWidgetItem(bedTree, {node.type});
        for (const GroupCheckInService::FreeBed &bed : node.beds) {
            auto *leaf = new QTreeWidgetItem(top, {GroupCheckInService::leafCaption(bed)});
            leaf->setData(0, BedRole, bed.bed);
            leaf->setData(0, PriceRole, QVariant::fromValue(bed.price));
        }
    }
    bedTree->expandAll();
}

// Searches the leaves under each type node by stored bed, so a change to the caption format does
// not affect it.
QTreeWidgetItem *GroupCheckInWindow::leafOf(const QString &bed) const
{
    for (int t = 0; t < bedTree->topLevelItemCount(); ++t) {
        QTreeWidgetItem *top = bedTree->topLevelItem(t);
        for (int b = 0; b < top->childCount(); ++b) {
            if (top->child(b)->data(0, BedRole).toString() == bed)
                return top->child(b);
        }
    }
    return nullptr;
}

// Summing the rows here keeps the group price in step with the list: beds at 30 and 45 give 75, an
// empty list gives 0.
void GroupCheckInWindow::reloadList(int current)
{
    m_rows.setRows(service().workList());
    setColumnWidths(bedList, {80, 70, 70});
    Money total;
    for (int r = 0; r < m_rows.rowCount(); ++r)
        total += GroupCheckInService::workBedAt(m_rows.rows(), r).price;
    groupPriceEdit->setMoney(total);
    // Clamps to the last row. Removing row 2 of three leaves two rows, and min(2, 1) makes row 1
    // current; with no rows left the result is -1 and nothing is selected.
    current = qMin(current, m_rows.rowCount() - 1);
    if (current >= 0)
        bedList->setCurrentIndex(m_rows.index(current, 0));
}

// The row must exist in m_rows; both callers check that before calling.
void GroupCheckInWindow::setMainBed(int row)
{
    const auto main = GroupCheckInService::workBedAt(m_rows.rows(), row);
    mainBedEdit->setText(main.bed);
    mainTypeEdit->setText(main.type);
}

void GroupCheckInWindow::pickBed(QTreeWidgetItem *item)
{
    // A type node, or a click beside the nodes, picks nothing and keeps what was picked.
    if (!item || item->childCount() > 0)
        return;
    // A type node without any beds also gets this far, as it has no children. It clears the pick
    // and then stops at the parent check.
    m_pickedBed.clear();
    m_pickedType.clear();
    if (!item->parent())
        return;
    m_pickedType = item->parent()->text(0);
    m_pickedBed = item->data(0, BedRole).toString();
    // Puts the preset price into an editable field. addPickedBed() reads that field, so a price
    // typed after the click is the one used, while clicking a leaf again restores the preset.
    pickedPriceEdit->setMoney(item->data(0, PriceRole).value<Money>());
}

void GroupCheckInWindow::pickAndAddBed(QTreeWidgetItem *item)
{
    // The parent check must stay here although pickBed() has its own. For a type node pickBed()
    // returns with the earlier pick intact, and addPickedBed() would then add that bed.
    if (!item || !item->parent())
        return;
    pickBed(item);
    addPickedBed();
}

void GroupCheckInWindow::addPickedBed()
{
    if (m_pickedBed.isEmpty() || m_pickedType.isEmpty())
        return;
    // The price is passed as text and checked by the service. On a refusal neither the list nor
    // the main bed changes.
    if (auto refusal = service().add(m_pickedType, m_pickedBed, pickedPriceEdit->text()); !refusal.ok()) {
        RefusalBox::show(refusal.refusal(), {{GroupCheckInService::Field::Price, pickedPriceEdit}});
        return;
    }
    // The largest int is clamped by reloadList(), so the last row becomes current whatever the
    // list's length.
    reloadList(std::numeric_limits<int>::max());
    // The main bed is filled in only while there is none, so later additions leave the operator's
    // choice alone.
    if (mainBedEdit->text().isEmpty()) {
        mainBedEdit->setText(m_pickedBed);
        mainTypeEdit->setText(m_pickedType);
    }
}

void GroupCheckInWindow::removeSelected()
{
    const int row = currentSourceRow(bedList);
    if (row < 0)
        return;
    // The bed is read before the removal, because after the reload the same row number stands for
    // another bed or for none.
    const QString bed = GroupCheckInService::workBedAt(m_rows.rows(), row).bed;
    service().remove(bed);
    // The row after the removed one becomes current, or the new last row.
    reloadList(row);
    // With beds A, B, C and B both main and selected, removal puts C in row 1 and C becomes the
    // main bed. When the last bed goes, both fields stay empty and the next bed added takes the
    // role. Removing any other bed leaves the main bed as it is.
    if (bed == mainBedEdit->text()) {
        mainBedEdit->clear();
        mainTypeEdit->clear();
        const int current = currentSourceRow(bedList);
        if (current >= 0)
            setMainBed(current);
    }
}

void GroupCheckInWindow::chooseMainBed(const QModelIndex &index)
{
    if (index.isValid())
        setMainBed(index.row());
}

void GroupCheckInWindow::removeDoubleClicked(const QModelIndex &)
{
    removeSelected();
}

// Passes the main bed and the customer details, but not the list: the service already has the beds
// from the earlier add() calls.
void GroupCheckInWindow::save()
{
    GroupCheckInService s = service();
    const GroupCheckInService::Customer customer{customerEdit->text(), phoneEdit->text(), floorCombo->currentText(),
                                                 wardEdit->text(),  remarkEdit->text(), depositEdit->text()};
    const GroupCheckInService::CheckIn done = s.checkIn(mainBedEdit->text(), customer);
    if (!done.checked.ok()) {
        RefusalBox::show(done.checked.refusal(), {{GroupCheckInService::Field::Name, customerEdit},
                                         {GroupCheckInService::Field::Deposit, depositEdit}});
        // The bed let meanwhile leaves the tree; the operator takes it off the list.
        if (done.checked.refusal().field == GroupCheckInService::Field::Bed)
            rebuildTree();
        // The window stays open with its list and entries, so the operator can correct them and
        // register again.
        return;
    }
    // The voucher needs the result of the check-in, so it comes after it. By now the group is
    // registered, and the check box decides just whether a preview is shown.
    if (printCheck->isChecked())
        PrintPreviewWindow::showReport(DepositVoucherReport::build(s.voucher(done, customer)), this);
    accept();
}

void GroupCheckInWindow::editNotice()
{
    editCheckInNotice();
}

} // namespace bedrent
