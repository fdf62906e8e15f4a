/*
 * Shows suppliers in an upper grid and the dealings of the current one in a lower grid. Reloads go
 * through openSuppliers(), which reads the search field, picks the current row and then calls
 * showDealings(); after that, moving to another row refreshes the dealings by signal. Adding and
 * changing share one follow-up in showDialog(), which reloads the list only when the dialog was
 * accepted. Export and print work on the rows already loaded, without a new query.
 */
#include "stock/windows/SupplierListWindow.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TextLimits.h"
#include "stock/SupplierReport.h"
#include "stock/SupplierService.h"
#include "stock/windows/SupplierDialog.h"
#include "ui/ExportAction.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/InputMethods.h"
#include "ui/MessageService.h"
#include "ui/Modal.h"
#include "ui/RefusalBox.h"
#include "ui/TextLimit.h"
#include "ui/grid/GridSetup.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace bedrent {

namespace {

// Fills the group box with one grid and returns it; the box owns the grid. The box needs its title
// beforehand, because the title also becomes the grid's accessible name.
QTableView *gridIn(QGroupBox *box, const QString &objectName, QAbstractItemModel *model)
{
    auto *grid = new QTableView(box);
    grid->setObjectName(objectName);
    grid->setModel(model);
    setupGrid(grid, {.banded = true, .accessibleName = box->title()});
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(grid);
    return grid;
}

} // namespace

SupplierListWindow::SupplierListWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TghsxxForm"));
    setWindowTitle(QStringLiteral("供货商信息"));

    QPushButton *addButton = makeButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("增加"), false);
    QPushButton *changeButton = makeButton(this, QStringLiteral("SpeedButton2"), QStringLiteral("修改"), false);
    QPushButton *deleteButton = makeButton(this, QStringLiteral("SpeedButton3"), QStringLiteral("删除"), false);
    auto *searchLabel = new QLabel(QStringLiteral("单位编号/名称："), this);
    searchLabel->setObjectName(QStringLiteral("Label1"));
    m_searchEdit = makeLineEdit(this, QStringLiteral("Edit1"), QStringLiteral("单位编号/名称"));
    limitText(m_searchEdit, textlimit::Name);
    searchLabel->setBuddy(m_searchEdit);
    QPushButton *searchButton = makeButton(this, QStringLiteral("SpeedButton4"), QStringLiteral("查询"), false);
    QPushButton *exportButton = makeButton(this, QStringLiteral("SpeedButton5"), QStringLiteral("导出"), false);
    QPushButton *printButton = makeButton(this, QStringLiteral("SpeedButton6"), QStringLiteral("打印"), false);

    auto *supplierBox = new QGroupBox(QStringLiteral("供货商信息"), this);
    supplierBox->setObjectName(QStringLiteral("GroupBox1"));
    m_supplierGrid = gridIn(supplierBox, QStringLiteral("DBGrid1"), &m_suppliers);
    auto *dealingBox = new QGroupBox(QStringLiteral("往来帐务"), this);
    dealingBox->setObjectName(QStringLiteral("GroupBox2"));
    m_dealingGrid = gridIn(dealingBox, QStringLiteral("DBGrid2"), &m_dealings);

    auto *tools = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{addButton, changeButton, deleteButton, searchLabel, m_searchEdit,
                                                       searchButton, exportButton, printButton})
        tools->addWidget(w);
    tools->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(supplierBox, 1);
    layout->addWidget(dealingBox, 1);
    resize(900, 600);

    connect(addButton, &QPushButton::clicked, this, &SupplierListWindow::addSupplier);
    connectGuarded(changeButton, &QPushButton::clicked, this, QStringLiteral("修改供货商"), [this] { changeSupplier(); });
    // A double click does the same as the change button and runs under the same action name.
    connectGuarded(m_supplierGrid, &QTableView::doubleClicked, this, QStringLiteral("修改供货商"), [this] { changeSupplier(); });
    connectGuarded(deleteButton, &QPushButton::clicked, this, QStringLiteral("删除供货商"), [this] { deleteSupplier(); });
    connectGuarded(searchButton, &QPushButton::clicked, this, QStringLiteral("查询供货商"), [this] { search(); });
    connectGuarded(m_searchEdit, &QLineEdit::returnPressed, this, QStringLiteral("查询供货商"), [this] { search(); });
    connectGuarded(exportButton, &QPushButton::clicked, this, QStringLiteral("导出供货商"), [this] { exportRows(); });
    connectGuarded(printButton, &QPushButton::clicked, this, QStringLiteral("打印供货商"), [this] { print(); });
    // The selection model comes from the setModel() call in gridIn(). Setting another model on the
    // grid later would create a new selection model and leave this connection on the old one.
    connectGuarded(m_supplierGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   QStringLiteral("显示往来帐务"), [this] { showDealings(); });

    InputMethods::applyToFields(this, {QStringLiteral("Edit1")}, Session::inputMethod());
}

// The search is emptied first, because openSuppliers() takes its filter from that field.
void SupplierListWindow::prepare()
{
    m_searchEdit->clear();
    openSuppliers();
}

void SupplierListWindow::openSuppliers(const QString &code)
{
    {
        // The dealings follow once the current row is set, not for every step of the reload.
        const QSignalBlocker block(m_supplierGrid->selectionModel());
        m_suppliers.setRows(SupplierService(DataModule::database()).suppliers(m_searchEdit->text()));
        setColumnWidths(m_supplierGrid, {80, 120, 80, 100, 120, 160});
        // Row 0 stays the choice when no code is given or when the code is not among the listed
        // rows, for instance because the search text leaves it out.
        int row = 0;
        for (int r = 0; r < m_suppliers.rowCount(); ++r) {
            if (!code.isEmpty() && SupplierService::supplierAt(m_suppliers.rows(), r).code == code) {
                row = r;
                break;
            }
        }
        // An empty list has no index to make current.
        if (m_suppliers.rowCount() > 0)
            m_supplierGrid->setCurrentIndex(m_suppliers.index(row, 0));
    }
    // Called directly because the blocked selection model did not report the new current row. This
    // also covers a list that came back empty.
    showDealings();
}

void SupplierListWindow::showDealings()
{
    const int row = currentSourceRow(m_supplierGrid);
    // Without a current supplier the grid keeps its columns and just loses its rows.
    if (row < 0)
        m_dealings.setRows(RowSet(m_dealings.rows().columns(), {}));
    else
        m_dealings.setRows(SupplierService(DataModule::database()).dealings(SupplierService::supplierAt(m_suppliers.rows(), row).name));
    setColumnWidths(m_dealingGrid, {70, 90, 50, 90, 70, 70, 70, 70, 70, 70, 120, 150});
}

// No code is passed, so the first match becomes current and its dealings are shown.
void SupplierListWindow::search()
{
    openSuppliers();
}

// The caller has to prepare the dialog first. Cancelling changes neither the search text nor the
// list.
void SupplierListWindow::showDialog(SupplierDialog &dialog)
{
    // The dialog outlives this window, so the follow-up checks that the window is still there.
    showModal(dialog, [window = QPointer<SupplierListWindow>(this), &dialog](int result) {
        if (!window || result != QDialog::Accepted)
            return;
        // The whole list again, so that the saved supplier is in it whatever was searched.
        window->m_searchEdit->clear();
        // The dialog still holds the saved code, which makes the new or changed supplier the
        // current row.
        window->openSuppliers(dialog.code());
    });
}

void SupplierListWindow::addSupplier()
{
    SupplierDialog &dialog = form<SupplierDialog>();
    dialog.prepareAdd();
    showDialog(dialog);
}

// Works in three steps: ask whether this supplier may be changed, read it from the database, then
// open the dialog. Only the code is taken from the list, so the dialog starts from the values
// stored now and not from those loaded with the list.
void SupplierListWindow::changeSupplier()
{
    const int row = currentSourceRow(m_supplierGrid);
    if (row < 0)
        return;
    const QString code = SupplierService::supplierAt(m_suppliers.rows(), row).code;
    SupplierService service(DataModule::database());
    if (const auto refusal = service.changeRefusal(code); !refusal.ok()) {
        RefusalBox::show(refusal.refusal());
        return;
    }
    const auto supplier = service.supplier(code);
    // The supplier may have gone since the list was loaded; then no dialog opens.
    if (!supplier)
        return;
    SupplierDialog &dialog = form<SupplierDialog>();
    dialog.prepareChange(*supplier);
    showDialog(dialog);
}

// deletion() either refuses at once or supplies the question to ask, so the user is not asked
// about a supplier that cannot be deleted. remove() can still refuse after the answer, and the
// list then stays as it is.
void SupplierListWindow::deleteSupplier()
{
    const int row = currentSourceRow(m_supplierGrid);
    if (row < 0)
        return;
    const QString code = SupplierService::supplierAt(m_suppliers.rows(), row).code;
    SupplierService service(DataModule::database());
    const auto plan = service.deletion(code);
    if (!plan) {
        RefusalBox::show(plan.refusal());
        return;
    }
    if (!MessageService::question(plan->question))
        return;
    if (const auto done = service.remove(code); !done) {
        RefusalBox::show(done.refusal());
        return;
    }
    // The row after the deleted one takes its place, as the list shows it.
    const int neighbour = row + 1 < m_suppliers.rowCount() ? row + 1 : row - 1;
    // m_suppliers still holds the deleted row here, so the neighbour's code has to be read before
    // the reload. With five rows, deleting row 2 picks row 3 and deleting row 4 picks row 3;
    // deleting a sole row gives -1 and an empty code.
    const QString next = neighbour >= 0 ? SupplierService::supplierAt(m_suppliers.rows(), neighbour).code : QString();
    openSuppliers(next);
}

// Exports the rows as loaded, so a list narrowed by a search gives a narrowed export.
void SupplierListWindow::exportRows()
{
    ExportAction::exportTable(this, ExportAction::tableOf(m_suppliers, m_supplierGrid), QStringLiteral("供货商信息"));
}

// The report is built from the same loaded rows, again only those the last search found.
void SupplierListWindow::print()
{
    PrintPreviewWindow::showReport(SupplierReport::build(m_suppliers.rows()), this);
}

} // namespace bedrent
