#include "cashier/windows/MergeBillsWindow.h"

#include "cashier/MergeBillsService.h"
#include "core/DataModule.h"
#include "core/TextLimits.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/MessageService.h"
#include "ui/RefusalBox.h"
#include "ui/grid/GridSetup.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>

namespace bedrent {

namespace {

const QString BedColumn = QStringLiteral("出租编号");
const QString SearchCriterion = QStringLiteral("search");

MergeBillsService service() { return MergeBillsService(DataModule::database()); }

// A list heard by the words of the label above it.
QTableView *list(QWidget *owner, const QString &name, QLabel *caption, QAbstractItemModel *model)
{
    auto *view = new QTableView(owner);
    view->setObjectName(name);
    view->setModel(model);
    setupGrid(view, {.banded = true, .accessibleName = caption->text()});
    caption->setBuddy(view);
    view->verticalHeader()->hide();
    return view;
}

void setCurrent(QTableView *view, int row)
{
    row = qMin(row, view->model()->rowCount() - 1);
    if (row >= 0)
        view->setCurrentIndex(view->model()->index(row, 0));
}

} // namespace

MergeBillsWindow::MergeBillsWindow(QWidget *parent)
    : QDialog(parent), m_filter(&m_available)
{
    setObjectName(QStringLiteral("TbtjsForm"));
    setWindowTitle(QStringLiteral("合并帐单"));

    searchEdit = new QLineEdit(this);
    searchEdit->setObjectName(QStringLiteral("Edit1"));
    searchEdit->setAccessibleName(QStringLiteral("搜索房间编号"));
    searchEdit->setMaxLength(textlimit::Code);
    auto *searchLabel = new QLabel(QStringLiteral("搜索房间编号："), this);
    searchLabel->setBuddy(searchEdit);
    connect(searchEdit, &QLineEdit::textChanged, this, &MergeBillsWindow::search);

    auto *availableLabel = new QLabel(QStringLiteral("在场宾客列表"), this);
    availableList = list(this, QStringLiteral("DBGrid1"), availableLabel, &m_filter);
    connectGuarded(availableList, &QTableView::doubleClicked, this, QStringLiteral("加入合并区"), [this] { addCurrent(); });

    mainBedEdit = new QLineEdit(this);
    mainBedEdit->setObjectName(QStringLiteral("Edit2"));
    mainBedEdit->setAccessibleName(QStringLiteral("合并后主单号"));
    mainBedEdit->setReadOnly(true);
    auto *mainLabel = new QLabel(QStringLiteral("合并后主单号："), this);
    mainLabel->setBuddy(mainBedEdit);

    auto *areaLabel = new QLabel(QStringLiteral("合并区列表"), this);
    areaList = list(this, QStringLiteral("DBGrid2"), areaLabel, &m_area);
    connect(areaList, &QTableView::clicked, this, &MergeBillsWindow::chooseMainBed);
    connectGuarded(areaList, &QTableView::doubleClicked, this, QStringLiteral("移出合并区"), [this] { removeCurrent(); });

    addButton = makeButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("加入→"));
    removeButton = makeButton(this, QStringLiteral("SpeedButton2"), QStringLiteral("←移出"));
    okButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    cancelButton = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    for (QPushButton *b : {addButton, removeButton, okButton, cancelButton})
        b->setAutoDefault(false);
    connectGuarded(addButton, &QPushButton::clicked, this, QStringLiteral("加入合并区"), [this] { addCurrent(); });
    connectGuarded(removeButton, &QPushButton::clicked, this, QStringLiteral("移出合并区"), [this] { removeCurrent(); });
    connectGuarded(okButton, &QPushButton::clicked, this, QStringLiteral("合并帐单"), [this] { confirm(); });
    connect(cancelButton, &QPushButton::clicked, this, &MergeBillsWindow::cancel);

    auto *left = new QGroupBox(QStringLiteral("在场宾客"), this);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(searchEdit, 1);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->addLayout(searchRow);
    leftLayout->addWidget(availableLabel);
    leftLayout->addWidget(availableList, 1);

    auto *right = new QGroupBox(QStringLiteral("合并区"), this);
    auto *mainRow = new QHBoxLayout;
    mainRow->addWidget(mainLabel);
    mainRow->addWidget(mainBedEdit, 1);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->addLayout(mainRow);
    rightLayout->addWidget(areaLabel);
    rightLayout->addWidget(areaList, 1);

    auto *arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(addButton);
    arrows->addWidget(removeButton);
    arrows->addStretch();

    auto *panels = new QHBoxLayout;
    panels->addWidget(left, 1);
    panels->addLayout(arrows);
    panels->addWidget(right, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panels, 1);
    layout->addLayout(buttons);
    resize(860, 420);
}

void MergeBillsWindow::prepare()
{
    service().prepare();
    searchEdit->clear();
    m_filter.clear();
    mainBedEdit->clear();
    reload(0, 0);
    searchEdit->setFocus();
}

void MergeBillsWindow::reload(int availableRow, int areaRow)
{
    MergeBillsService s = service();
    m_available.setRows(s.available());
    m_area.setRows(s.area());
    // Wide enough for a whole bill number and start time: the operator merges by them.
    setColumnWidths(availableList, {130, 70, 140});
    setColumnWidths(areaList, {130, 70, 140});
    setCurrent(availableList, availableRow);
    setCurrent(areaList, areaRow);
}

void MergeBillsWindow::search(const QString &text)
{
    m_filter.setContains(SearchCriterion, {BedColumn}, text.trimmed());
    setCurrent(availableList, 0);
}

void MergeBillsWindow::addCurrent()
{
    const int row = currentSourceRow(availableList);
    if (row < 0)
        return;
    const QString bed = m_available.rows().text(row, BedColumn);
    const int shownRow = availableList->currentIndex().row();
    service().add(bed);
    reload(shownRow, std::numeric_limits<int>::max());
    if (mainBedEdit->text().isEmpty())
        mainBedEdit->setText(bed);
}

void MergeBillsWindow::removeCurrent()
{
    const int row = currentSourceRow(areaList);
    if (row < 0)
        return;
    service().remove(m_area.rows().text(row, BedColumn));
    reload(availableList->currentIndex().row(), row);
    const int current = currentSourceRow(areaList);
    mainBedEdit->setText(current >= 0 ? m_area.rows().text(current, BedColumn) : QString());
}

void MergeBillsWindow::chooseMainBed(const QModelIndex &index)
{
    if (index.isValid())
        mainBedEdit->setText(m_area.rows().text(index.row(), BedColumn));
}

void MergeBillsWindow::confirm()
{
    MergeBillsService s = service();
    if (const auto target = s.targetBill(mainBedEdit->text()); !target) {
        RefusalBox::show(target.refusal());
        return;
    }
    if (!MessageService::question(MergeBillsService::ConfirmQuestion))
        return;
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
