/*
 * Lets the operator gather beds in a merge area and merge their bills into that of a chosen main
 * bed. Moves between the two lists go through MergeBillsService, and reload() then reads both
 * lists back, so the window keeps no record of its own of what was moved. m_filter sits between
 * the available rows and their grid, which makes a shown row differ from a source row while a
 * search is active. The main bed lives in the read-only mainBedEdit, and confirm() takes it from
 * there. prepare() must run before each showing.
 */
#include "cashier/windows/MergeBillsWindow.h"

#include "cashier/MergeBillsService.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <limits>

namespace bedrent {

namespace {

const QString BedColumn = QStringLiteral("出租编号");
const QString SearchCriterion = QStringLiteral("search");

// A new service for each use, so nothing may rely on a service object remembering an earlier call;
// what is in the area has to be read back through area().
MergeBillsService service() { return MergeBillsService(DataModule::database()); }

} // namespace

MergeBillsWindow::MergeBillsWindow(QWidget *parent)
    : QDialog(parent), m_filter(&m_available)
{
    setObjectName(QStringLiteral("TbtjsForm"));
    setWindowTitle(QStringLiteral("合并帐单"));

    searchEdit = new QLineEdit(this);
    searchEdit->setObjectName(QStringLiteral("Edit1"));
    searchEdit->setAccessibleName(QStringLiteral("搜索房间编号"));
    limitText(searchEdit, textlimit::Code);
    auto *searchLabel = new QLabel(QStringLiteral("搜索房间编号："), this);
    searchLabel->setBuddy(searchEdit);
    connect(searchEdit, &QLineEdit::textChanged, this, &MergeBillsWindow::search);

    auto *availableLabel = new QLabel(QStringLiteral("在场宾客列表"), this);
    availableList = bedTransferList(this, QStringLiteral("DBGrid1"), availableLabel, &m_filter);
    connectGuarded(availableList, &QTableView::doubleClicked, this, QStringLiteral("加入合并区"), [this] { addCurrent(); });

    mainBedEdit = new QLineEdit(this);
    mainBedEdit->setObjectName(QStringLiteral("Edit2"));
    mainBedEdit->setAccessibleName(QStringLiteral("合并后主单号"));
    // Blocks typing but not setText(), so the main bed comes from adding, removing or clicking
    // rows in the area.
    mainBedEdit->setReadOnly(true);
    auto *mainLabel = new QLabel(QStringLiteral("合并后主单号："), this);
    mainLabel->setBuddy(mainBedEdit);

    auto *areaLabel = new QLabel(QStringLiteral("合并区列表"), this);
    areaList = bedTransferList(this, QStringLiteral("DBGrid2"), areaLabel, &m_area);
    // The first click of a double click also arrives here, so a bed about to be removed may
    // briefly become the main bed; removeCurrent() sets the field again afterwards.
    connect(areaList, &QTableView::clicked, this, &MergeBillsWindow::chooseMainBed);
    connectGuarded(areaList, &QTableView::doubleClicked, this, QStringLiteral("移出合并区"), [this] { removeCurrent(); });

    const BedTransferButtons buttons = makeBedTransferButtons(this);
    addButton = buttons.add;
    removeButton = buttons.remove;
    okButton = buttons.ok;
    cancelButton = buttons.cancel;
    connectGuarded(addButton, &QPushButton::clicked, this, QStringLiteral("加入合并区"), [this] { addCurrent(); });
    connectGuarded(removeButton, &QPushButton::clicked, this, QStringLiteral("移出合并区"), [this] { removeCurrent(); });
    connectGuarded(okButton, &QPushButton::clicked, this, QStringLiteral("合并帐单"), [this] { confirm(); });
    connect(cancelButton, &QPushButton::clicked, this, &MergeBillsWindow::cancel);

    QGroupBox *left = bedTransferPanel(this, QStringLiteral("在场宾客"), searchLabel, searchEdit, availableLabel, availableList);
    QGroupBox *right = bedTransferPanel(this, QStringLiteral("合并区"), mainLabel, mainBedEdit, areaLabel, areaList);
    layOutBedTransfer(this, left, right, buttons);
    resize(860, 420);
}

void MergeBillsWindow::prepare()
{
    // Comes before reload(), which reads the lists from the service.
    service().prepare();
    searchEdit->clear();
    m_filter.clear();
    mainBedEdit->clear();
    reload(0, 0);
    searchEdit->setFocus();
}

// Both arguments are rows as the grids show them, wanted as current after the reload. They may lie
// past the end, since a move shortens one list: asking for row 4 when 4 rows remain selects row 3.
void MergeBillsWindow::reload(int availableRow, int areaRow)
{
    MergeBillsService s = service();
    m_available.setRows(s.available());
    m_area.setRows(s.area());
    // Wide enough for a whole bill number and start time: the operator merges by them.
    setColumnWidths(availableList, {130, 70, 140});
    setColumnWidths(areaList, {130, 70, 140});
    setCurrentRowClamped(availableList, availableRow);
    setCurrentRowClamped(areaList, areaRow);
}

void MergeBillsWindow::search(const QString &text)
{
    m_filter.setContains(SearchCriterion, {BedColumn}, text.trimmed());
    // The bed that was current may have been filtered out, so the first match becomes current.
    setCurrentRowClamped(availableList, 0);
}

void MergeBillsWindow::addCurrent()
{
    const int row = currentSourceRow(availableList);
    if (row < 0)
        return;
    const QString bed = MergeBillsService::bedAt(m_available.rows(), row);
    // The shown row is kept apart from the source row. If the search leaves source rows 2, 5 and 7
    // and the second is current, the bed is read from source row 5, but the position to restore is
    // shown row 1. Both values are taken before the move, because reload() replaces the rows.
    const int shownRow = availableList->currentIndex().row();
    service().add(bed);
    // The largest int is clamped to the last row of the area.
    reload(shownRow, std::numeric_limits<int>::max());
    // The first bed added becomes the main bed; later ones leave the choice alone.
    if (mainBedEdit->text().isEmpty())
        mainBedEdit->setText(bed);
}

void MergeBillsWindow::removeCurrent()
{
    const int row = currentSourceRow(areaList);
    if (row < 0)
        return;
    service().remove(MergeBillsService::bedAt(m_area.rows(), row));
    // The area has no filter, so its source row is also its shown row. Its old position is asked
    // for again, which lands on the following bed, or on the new last one if the end was removed.
    reload(availableList->currentIndex().row(), row);
    const int current = currentSourceRow(areaList);
    // The main bed follows the row now current: removing B from A, B, C puts C in that row and
    // makes it the main bed. An emptied area clears the field, so the next bed added fills it
    // again.
    mainBedEdit->setText(current >= 0 ? MergeBillsService::bedAt(m_area.rows(), current) : QString());
}

void MergeBillsWindow::chooseMainBed(const QModelIndex &index)
{
    // The index can be used directly because the area grid shows m_area without a filter in
    // between.
    if (index.isValid())
        mainBedEdit->setText(MergeBillsService::bedAt(m_area.rows(), index.row()));
}

void MergeBillsWindow::confirm()
{
    MergeBillsService s = service();
    // Checked before the question, so the operator is not asked to confirm a merge whose main bed
    // is refused.
    if (const auto target = s.targetBill(mainBedEdit->text()); !target) {
        RefusalBox::show(target.refusal());
        return;
    }
    if (!MessageService::question(MergeBillsService::ConfirmQuestion))
        return;
    // The merge can still be refused after the check above; the window then stays open with its
    // lists and main bed unchanged.
    if (const auto done = s.merge(mainBedEdit->text()); !done) {
        RefusalBox::show(done.refusal());
        return;
    }
    m_filter.clear();
    accept();
}

void MergeBillsWindow::cancel()
{
    m_filter.clear();
    reject();
}

} // namespace bedrent
