#include "cashier/windows/SplitBillWindow.h"

#include "cashier/SplitBillService.h"
#include "cashier/windows/BedTransferFrame.h"
#include "core/DataModule.h"
#include "core/TextLimits.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/MessageService.h"
#include "ui/RefusalBox.h"
#include "ui/TextLimit.h"
#include "ui/grid/GridSetup.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

#include <limits>

namespace bedrent {

namespace {

constexpr int BedRole = Qt::UserRole;

SplitBillService service() { return SplitBillService(DataModule::database()); }

} // namespace

SplitBillWindow::SplitBillWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TcfzdForm"));
    setWindowTitle(QStringLiteral("拆分帐单"));

    findEdit = new QLineEdit(this);
    findEdit->setObjectName(QStringLiteral("Edit1"));
    findEdit->setAccessibleName(QStringLiteral("指定房间号"));
    limitText(findEdit, textlimit::Code);
    findEdit->installEventFilter(this);
    auto *findLabel = new QLabel(QStringLiteral("指定房间号："), this);
    findLabel->setBuddy(findEdit);

    billTree = new QTreeWidget(this);
    billTree->setObjectName(QStringLiteral("TreeView1"));
    billTree->setAccessibleName(QStringLiteral("团体帐单"));
    billTree->setHeaderHidden(true);
    billTree->setColumnCount(1);
    auto *treeLabel = new QLabel(QStringLiteral("团体帐单"), this);
    treeLabel->setBuddy(billTree);
    connect(billTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) { pick(item); });
    connect(billTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { pick(item); });
    connectGuarded(billTree, &QTreeWidget::itemDoubleClicked, this, QStringLiteral("加入拆分区"), [this] {
        // A double click on a group node opens or closes it and adds nothing.
        QTreeWidgetItem *item = billTree->currentItem();
        if (item && item->parent())
            addPicked();
    });

    auto *areaLabel = new QLabel(QStringLiteral("拆分区列表"), this);
    areaList = bedTransferList(this, QStringLiteral("DBGrid1"), areaLabel, &m_area);
    connectGuarded(areaList, &QTableView::doubleClicked, this, QStringLiteral("移出拆分区"), [this] { removeCurrent(); });

    const BedTransferButtons buttons = makeBedTransferButtons(this);
    addButton = buttons.add;
    removeButton = buttons.remove;
    okButton = buttons.ok;
    cancelButton = buttons.cancel;
    connectGuarded(addButton, &QPushButton::clicked, this, QStringLiteral("加入拆分区"), [this] { addPicked(); });
    connectGuarded(removeButton, &QPushButton::clicked, this, QStringLiteral("移出拆分区"), [this] { removeCurrent(); });
    connectGuarded(okButton, &QPushButton::clicked, this, QStringLiteral("拆分帐单"), [this] { confirm(); });
    connect(cancelButton, &QPushButton::clicked, this, &SplitBillWindow::cancel);

    QGroupBox *left = bedTransferPanel(this, QStringLiteral("可供拆分的帐单"), findLabel, findEdit, treeLabel, billTree);
    QGroupBox *right = bedTransferPanel(this, QStringLiteral("拆分区"), nullptr, nullptr, areaLabel, areaList);
    layOutBedTransfer(this, left, right, buttons);
    resize(560, 420);
}

void SplitBillWindow::prepare()
{
    rebuildTree();
    // Has to precede reloadArea, which reads the area this call resets.
    service().prepare();
    reloadArea(0);
    findEdit->clear();
    // Otherwise the add button could still take a bed picked in an earlier showing.
    m_pickedBed.clear();
    findEdit->setFocus();
}

void SplitBillWindow::rebuildTree()
{
    // Cleared without picking: the pick is emptied by prepare.
    const QSignalBlocker quiet(billTree);
    billTree->clear();
    int n = 0;
    m_shown = service().groupBills();
    for (const SplitBillService::GroupBill &bill : m_shown) {
        auto *top = new QTreeWidgetItem(billTree, {SplitBillService::groupCaption(++n)});
        top->setToolTip(0, bill.bill);
        for (const QString &bed : bill.beds) {
            auto *leaf = new QTreeWidgetItem(top, {bed});
            leaf->setData(0, BedRole, bed);
        }
    }
    billTree->expandAll();
}

QTreeWidgetItem *SplitBillWindow::nodeOf(const QString &bed) const
{
    for (int t = 0; t < billTree->topLevelItemCount(); ++t) {
        QTreeWidgetItem *top = billTree->topLevelItem(t);
        for (int b = 0; b < top->childCount(); ++b)
            if (top->child(b)->data(0, BedRole).toString() == bed)
                return top->child(b);
    }
    return nullptr;
}

void SplitBillWindow::reloadArea(int current)
{
    m_area.setRows(service().area());
    setColumnWidths(areaList, {100});
    setCurrentRowClamped(areaList, current);
}

void SplitBillWindow::pick(QTreeWidgetItem *item)
{
    // item is null when the tree has no current node; the earlier pick is then kept, as it is for
    // a group.
    if (item && item->parent())
        m_pickedBed = item->data(0, BedRole).toString();
}

bool SplitBillWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == findEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            find();
            // Returning true ends the event here; passed on, Enter could also press the dialog's
            // default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SplitBillWindow::find()
{
    const QString text = findEdit->text().trimmed();
    if (text.isEmpty())
        return;
    // Whole captions must match, so 12 finds 12 but not 112. The recursive flag is needed to reach
    // the beds below the groups, and group captions can match too.
    const QList<QTreeWidgetItem *> found =
        billTree->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive | Qt::MatchRecursive);
    if (found.isEmpty())
        return;
    billTree->setCurrentItem(found.first());
    billTree->scrollToItem(found.first());
    billTree->setFocus();
    findEdit->clear();
}

void SplitBillWindow::addPicked()
{
    if (m_pickedBed.isEmpty())
        return;
    if (const auto refusal = service().add(m_pickedBed); !refusal.ok()) {
        RefusalBox::show(refusal.refusal());
        return;
    }
    reloadArea(std::numeric_limits<int>::max());
}

void SplitBillWindow::removeCurrent()
{
    const int row = currentSourceRow(areaList);
    if (row < 0)
        return;
    service().remove(SplitBillService::bedAt(m_area.rows(), row));
    reloadArea(row);
}

void SplitBillWindow::confirm()
{
    SplitBillService s = service();
    if (const auto refusal = s.check(); !refusal.ok()) {
        RefusalBox::show(refusal.refusal());
        return;
    }
    if (!MessageService::question(SplitBillService::ConfirmQuestion))
        return;
    if (const auto done = s.split(m_shown); !done) {
        RefusalBox::show(done.refusal());
        return;
    }
    accept();
}

void SplitBillWindow::cancel()
{
    reject();
}

} // namespace bedrent
