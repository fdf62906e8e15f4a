/*
 * Lists the service sales of a range of days and starts their entry, change, deletion, printing
 * and export. Rows go from the service into m_rows and through m_filter, which narrows them by
 * kind without another fetch, to the grid. A grid row is therefore a filtered position and must be
 * mapped to its source row before its key is read. prepare() belongs before each showing, done()
 * empties the list again, and entry dialogs go through showEntry(), which fetches the rows anew
 * after a save.
 */
#include "nursing/windows/NursingSalesWindow.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "nursing/CommissionService.h"
#include "nursing/NursingSalesReport.h"
#include "nursing/NursingSalesService.h"
#include "nursing/windows/AttendantSaleDialog.h"
#include "nursing/windows/CommissionSettingsDialog.h"
#include "nursing/windows/ServiceSaleDialog.h"
#include "ui/ExportAction.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/MessageService.h"
#include "ui/Modal.h"
#include "ui/RefusalBox.h"
#include "ui/grid/GridSetup.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace bedrent {

namespace {

// Stands first in the kind box; applyKind() knows it by its index 0, not by this text.
const QString AllKinds = QStringLiteral("所有业务");
// The name the kind condition is held under in the filter, so that it can be taken out again.
const QString KindCriterion = QStringLiteral("kind");
const QString IdColumn = QStringLiteral("编号");

} // namespace

NursingSalesWindow::NursingSalesWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ThlywForm"));
    setWindowTitle(QStringLiteral("护理、月嫂、催乳业务"));

    addButton = makeButton(this, QStringLiteral("ToolButton1"), QStringLiteral("添加"), false);
    modifyButton = makeButton(this, QStringLiteral("ToolButton2"), QStringLiteral("修改"), false);
    deleteButton = makeButton(this, QStringLiteral("ToolButton3"), QStringLiteral("删除"), false);
    printButton = makeButton(this, QStringLiteral("ToolButton4"), QStringLiteral("打印"), false);
    exportButton = makeButton(this, QStringLiteral("ToolButton5"), QStringLiteral("导出"), false);
    closeButton = makeButton(this, QStringLiteral("ToolButton6"), QStringLiteral("退出"), false);
    commissionButton = makeButton(this, QStringLiteral("ToolButton7"), QStringLiteral("提成设置"), false);

    addMenu = new QMenu(addButton);
    addMenu->setObjectName(QStringLiteral("PopupMenu1"));
    int item = 0;
    for (const QString &kind : NursingSalesService::kinds()) {
        QAction *a = addMenu->addAction(kind);
        a->setObjectName(QStringLiteral("N%1").arg(++item));
        // The kind is captured by value, as the loop's reference is gone when the item is chosen.
        connectGuarded(a, &QAction::triggered, this, QStringLiteral("添加护理业务"), [this, kind] { add(kind); });
    }

    fromEdit = makeDateEdit(this, QStringLiteral("DateTimePicker1"), QStringLiteral("业务日期"));
    toEdit = makeDateEdit(this, QStringLiteral("DateTimePicker2"), QStringLiteral("业务日期至"));
    kindBox = new QComboBox(this);
    kindBox->setObjectName(QStringLiteral("ComboBox1"));
    kindBox->addItem(AllKinds);
    kindBox->addItems(NursingSalesService::kinds());
    queryButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("查询"), false);


    auto *criteria = new QHBoxLayout;
    addLabelled(criteria, this, QStringLiteral("业务日期："), fromEdit);
    addLabelled(criteria, this, QStringLiteral("至"), toEdit);
    addLabelled(criteria, this, QStringLiteral("业务类别："), kindBox);
    criteria->addWidget(queryButton);
    criteria->addStretch(1);

    // The key is kept out of sight but stays in the rows, where idAt() finds it.
    m_rows.setHiddenColumns({IdColumn});
    list = makeGrid(this, QStringLiteral("DBGrid1"), &m_filter, {.banded = true, .accessibleName = QStringLiteral("护理业务")});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttonRow({addButton, modifyButton, deleteButton, printButton, exportButton, closeButton,
                                 commissionButton},
                                Qt::AlignLeft));
    layout->addLayout(criteria);
    layout->addWidget(list, 1);
    resize(1040, 560);

    // The pop-up offers the three kinds where the operator clicked.
    connect(addButton, &QPushButton::clicked, this, [this] { addMenu->popup(QCursor::pos()); });
    connectGuarded(modifyButton, &QPushButton::clicked, this, QStringLiteral("修改护理业务"), [this] { modify(); });
    connectGuarded(list, &QTableView::doubleClicked, this, QStringLiteral("修改护理业务"), [this] { modify(); });
    connectGuarded(deleteButton, &QPushButton::clicked, this, QStringLiteral("删除护理业务"), [this] { remove(); });
    connectGuarded(printButton, &QPushButton::clicked, this, QStringLiteral("打印护理业务"), [this] { print(); });
    connectGuarded(exportButton, &QPushButton::clicked, this, QStringLiteral("导出护理业务"), [this] { exportRows(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connectGuarded(commissionButton, &QPushButton::clicked, this, QStringLiteral("提成设置"),
                   [this] { openCommissionSettings(); });
    connectGuarded(queryButton, &QPushButton::clicked, this, QStringLiteral("查询护理业务"), [this] { query(); });
    // Connected after the box was filled, so adding its items does not set off the filter.
    connectGuarded(kindBox, &QComboBox::currentIndexChanged, this, QStringLiteral("筛选护理业务"), [this] { applyKind(); });
}

void NursingSalesWindow::prepare()
{
    const QDate today = Clock::today();
    // Opened on 17 May, the range is 1 May to 17 May.
    fromEdit->setDate(QDate(today.year(), today.month(), 1));
    toEdit->setDate(today);
    {
        // Resetting the box would otherwise filter the old rows; the query below applies the kind
        // anyway.
        const QSignalBlocker quiet(kindBox);
        kindBox->setCurrentIndex(0);
    }
    query();
}

void NursingSalesWindow::query()
{
    reload({fromEdit->date(), toEdit->date()});
}

void NursingSalesWindow::reload(const DayRange &range, qint64 id)
{
    m_rows.setRows(NursingSalesService(DataModule::database()).sales(range));
    // Kept apart from the date boxes, which may be changed without a query: the report must name
    // the days the rows really cover.
    m_range = range;
    // Must come before the search below, which counts in filtered rows.
    applyKind();
    int row = 0;
    // An id of 0 asks for no particular sale. One that is not listed, such as a saved "月嫂" sale
    // while the box shows "催乳", leaves the first row current.
    for (int r = 0; id != 0 && r < m_filter.rowCount(); ++r) {
        if (NursingSalesService::idAt(m_rows.rows(), m_filter.sourceRow(r)) == id) {
            row = r;
            break;
        }
    }
    if (m_filter.rowCount() > 0)
        list->setCurrentIndex(m_filter.index(row, 1));
}

void NursingSalesWindow::applyKind()
{
    // The box's text doubles as the value compared with the stored kind, so both must stay spelled
    // alike.
    if (kindBox->currentIndex() > 0)
        m_filter.setEquals(KindCriterion, QStringLiteral("业务名称"), kindBox->currentText());
    else
        m_filter.remove(KindCriterion);
    setColumnWidths(list, {80, 80, 80, 80, 90, 70, 70, 80, 80, 80, 200});
}

qint64 NursingSalesWindow::currentId() const
{
    // Already a source row, so it goes to m_rows unmapped. The result 0 means that no row is
    // current.
    const int row = currentSourceRow(list);
    return row < 0 ? 0 : NursingSalesService::idAt(m_rows.rows(), row);
}

// The key comes as a function because a new sale has none until its dialog has saved.
void NursingSalesWindow::showEntry(QDialog &dialog, std::function<qint64()> savedId)
{
    // The dialog is kept for the whole process; the follow-up checks that this window still is.
    showModal(dialog, [window = QPointer<NursingSalesWindow>(this), savedId = std::move(savedId)](int result) {
        if (!window || result != QDialog::Accepted)
            return;
        // Uses the date boxes, not m_range, so dates changed since the last query take effect
        // here.
        window->reload({window->fromEdit->date(), window->toEdit->date()}, savedId());
    });
}

void NursingSalesWindow::add(const QString &kind)
{
    // Attendants have a dialog of their own; the other kinds share one, which must be told the
    // kind.
    if (kind == NursingSalesService::Attendant) {
        AttendantSaleDialog &d = form<AttendantSaleDialog>();
        d.prepareAdd(Clock::today());
        showEntry(d, [&d] { return d.savedId(); });
        return;
    }
    ServiceSaleDialog &d = form<ServiceSaleDialog>();
    d.prepareAdd(kind, Clock::today());
    showEntry(d, [&d] { return d.savedId(); });
}

void NursingSalesWindow::modify()
{
    const qint64 id = currentId();
    if (id == 0)
        return;
    // Read from the database, not from the listed row, so the dialog starts from the values stored
    // now. If the sale is gone, no dialog opens.
    const std::optional<NursingSalesService::Sale> sale = NursingSalesService(DataModule::database()).sale(id);
    if (!sale)
        return;
    if (sale->kind == NursingSalesService::Attendant) {
        AttendantSaleDialog &d = form<AttendantSaleDialog>();
        d.prepareModify(*sale, Clock::today());
        showEntry(d, [&d] { return d.savedId(); });
        return;
    }
    ServiceSaleDialog &d = form<ServiceSaleDialog>();
    d.prepareModify(*sale);
    showEntry(d, [&d] { return d.savedId(); });
}

void NursingSalesWindow::remove()
{
    const QString who = Session::currentOperator();
    // Asked first, so an operator without the right is refused before any question is put.
    if (const auto refusal = NursingSalesService::deletionRefusal(who); !refusal.ok()) {
        RefusalBox::show(refusal.refusal());
        return;
    }
    const qint64 id = currentId();
    if (id == 0)
        return;
    if (!MessageService::question(QStringLiteral("确定删除该业务信息吗？"), QStringLiteral("删除")))
        return;
    // The row after the deleted one takes its place, as the list shows it.
    const int row = list->currentIndex().row();
    // Of five rows, deleting row 2 picks row 3, and deleting the last, row 4, picks row 3 too.
    // Deleting the only row gives -1 and so the key 0.
    const int next = row + 1 < m_filter.rowCount() ? row + 1 : row - 1;
    // The key is taken before the deletion because row positions change with the new fetch.
    const qint64 nextId = next >= 0 ? NursingSalesService::idAt(m_rows.rows(), m_filter.sourceRow(next)) : 0;
    if (const auto refusal = NursingSalesService(DataModule::database()).remove(who, id); !refusal.ok()) {
        RefusalBox::show(refusal.refusal());
        return;
    }
    // Stays with the days already listed, even if the date boxes were changed since.
    reload(m_range, nextId);
}

void NursingSalesWindow::print()
{
    // Prints the filtered rows under the range they were fetched for.
    PrintPreviewWindow::showReport(NursingSalesReport::build(m_filter.visibleRows(), m_range), this);
}

void NursingSalesWindow::exportRows()
{
    ExportAction::exportTable(this, ExportAction::tableOf(m_filter, list), QStringLiteral("护理业务"));
}

void NursingSalesWindow::openCommissionSettings()
{
    // Checked before the dialog is prepared, so a refused operator does not see the rates.
    if (const auto refusal = CommissionService::settingsRefusal(Session::currentOperator()); !refusal.ok()) {
        RefusalBox::show(refusal.refusal());
        return;
    }
    CommissionSettingsDialog &d = form<CommissionSettingsDialog>();
    d.prepare();
    showModal(d);
}

void NursingSalesWindow::done(int result)
{
    m_filter.remove(KindCriterion);
    // An empty set with the same columns, so only the rows go and the grid keeps its structure.
    m_rows.setRows(RowSet(m_rows.rows().columns(), {}));
    QDialog::done(result);
}

} // namespace bedrent
