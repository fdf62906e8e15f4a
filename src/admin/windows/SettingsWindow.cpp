#include "admin/windows/SettingsWindow.h"

#include "admin/RentalSettingsService.h"
#include "admin/windows/FloorDialog.h"
#include "admin/windows/RentalTypeDialog.h"
#include "admin/windows/BedDialog.h"
#include "admin/windows/BedBatchDialog.h"
#include "core/DataModule.h"
#include "stock/windows/GoodsSettingsPage.h"
#include "ui/Forms.h"
#include "ui/MessageService.h"
#include "ui/RefusalBox.h"
#include "ui/grid/GridSetup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace bedrent {

namespace {

const QString Delete = QStringLiteral("删除");

QTableView *grid(QWidget *parent, const char *name, QAbstractItemModel *model, const QString &accessibleName)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    view->setModel(model);
    setupGrid(view, {.banded = true, .accessibleName = accessibleName});
    // No grey band beside the last column when the window is wider than the columns.
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

// After a reload the row that was current stays current; otherwise the first row is.
void keepCurrent(QTableView *view, const QString &column, const QVariant &key)
{
    QAbstractItemModel *model = view->model();
    RowSetModel *rows = rowSetModelOf(model);
    int target = model->rowCount() > 0 ? 0 : -1;
    if (rows && key.isValid()) {
        const int c = rows->rows().column(column);
        for (int r = 0; c >= 0 && r < model->rowCount(); ++r) {
            if (model->index(r, c).data(RowSetModel::TypedRole) == key) {
                target = r;
                break;
            }
        }
    }
    if (target < 0)
        return;
    int firstVisible = 0;
    while (firstVisible < model->columnCount() && view->isColumnHidden(firstVisible))
        ++firstVisible;
    view->setCurrentIndex(model->index(target, firstVisible));
}

QVariant currentValue(const QTableView *view, const RowSetModel &rows, const QString &column)
{
    const int r = currentSourceRow(view);
    return r < 0 ? QVariant() : rows.value(r, column);
}

} // namespace

SettingsWindow::SettingsWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TxtszForm"));
    setWindowTitle(QStringLiteral("系统设置"));

    m_beds.setHiddenColumns({QStringLiteral("编号"), QStringLiteral("退租时间")});

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = buildRentalTab();
    PageControl1->addTab(TabSheet1, QStringLiteral("出租设置"));
    TabSheet2 = new GoodsSettingsPage;
    PageControl1->addTab(TabSheet2, QStringLiteral("商品设置"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    m_typeDialog = new RentalTypeDialog(this);
    m_floorDialog = new FloorDialog(this);
    m_bedDialog = new BedDialog(this);
    m_batchDialog = new BedBatchDialog(this);
    connect(m_typeDialog, &RentalTypeDialog::saved, this, &SettingsWindow::reloadTypes);
    connect(m_floorDialog, &FloorDialog::saved, this, &SettingsWindow::reloadFloors);
    connect(m_bedDialog, &BedDialog::saved, this, &SettingsWindow::reloadBeds);
    connect(m_batchDialog, &BedBatchDialog::saved, this, &SettingsWindow::reloadBeds);

    resize(900, 560);
}

QWidget *SettingsWindow::buildRentalTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheet1"));

    const char *captions[11] = {nullptr, "添加类型", "修改类型", "删除类型", "单个添加", "批量添加",
                                "修改编号", "删除编号", "添加楼层", "修改楼层", "删除楼层"};
    for (int i = 1; i <= 10; ++i) {
        BitBtn[i] = new QPushButton(QString::fromUtf8(captions[i]), tab);
        BitBtn[i]->setObjectName(QStringLiteral("BitBtn%1").arg(i));
        BitBtn[i]->setAccessibleName(BitBtn[i]->text());
        BitBtn[i]->setAutoDefault(false);
    }
    connect(BitBtn[1], &QPushButton::clicked, this, &SettingsWindow::BitBtn1Click);
    connect(BitBtn[2], &QPushButton::clicked, this, &SettingsWindow::BitBtn2Click);
    connect(BitBtn[3], &QPushButton::clicked, this, &SettingsWindow::BitBtn3Click);
    connect(BitBtn[4], &QPushButton::clicked, this, &SettingsWindow::BitBtn4Click);
    connect(BitBtn[5], &QPushButton::clicked, this, &SettingsWindow::BitBtn5Click);
    connect(BitBtn[6], &QPushButton::clicked, this, &SettingsWindow::BitBtn6Click);
    connect(BitBtn[7], &QPushButton::clicked, this, &SettingsWindow::BitBtn7Click);
    connect(BitBtn[8], &QPushButton::clicked, this, &SettingsWindow::BitBtn8Click);
    connect(BitBtn[9], &QPushButton::clicked, this, &SettingsWindow::BitBtn9Click);
    connect(BitBtn[10], &QPushButton::clicked, this, &SettingsWindow::BitBtn10Click);

    auto buttonRow = [this](std::initializer_list<int> numbers) {
        auto *row = new QHBoxLayout;
        for (int i : numbers)
            row->addWidget(BitBtn[i]);
        return row;
    };

    GroupBox1 = new QGroupBox(QStringLiteral("出租类型设置"), tab);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    DBGrid1 = grid(GroupBox1, "DBGrid1", &m_types, QStringLiteral("出租类型"));
    auto *types = new QVBoxLayout(GroupBox1);
    types->addWidget(DBGrid1, 1);
    types->addLayout(buttonRow({1, 2, 3}));
    connect(DBGrid1, &QTableView::doubleClicked, this, &SettingsWindow::BitBtn2Click);

    GroupBox2 = new QGroupBox(QStringLiteral("医院楼层设置"), tab);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    DBGrid2 = grid(GroupBox2, "DBGrid2", &m_floors, QStringLiteral("医院楼层"));
    auto *floors = new QVBoxLayout(GroupBox2);
    floors->addWidget(DBGrid2, 1);
    floors->addLayout(buttonRow({8, 9, 10}));
    connect(DBGrid2, &QTableView::doubleClicked, this, &SettingsWindow::BitBtn9Click);

    GroupBox3 = new QGroupBox(QStringLiteral("出租编号设置"), tab);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    Label1 = new QLabel(QStringLiteral("按出租类型过滤："), GroupBox3);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(GroupBox3);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleName(QStringLiteral("按出租类型过滤"));
    ComboBox1->setEditable(false);
    ComboBox1->setMinimumContentsLength(12);
    Label1->setBuddy(ComboBox1);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &SettingsWindow::ComboBox1Change);
    DBGrid3 = grid(GroupBox3, "DBGrid3", &m_bedFilter, QStringLiteral("出租编号"));
    connect(DBGrid3, &QTableView::doubleClicked, this, &SettingsWindow::BitBtn6Click);
    auto *filter = new QHBoxLayout;
    filter->addWidget(Label1);
    filter->addWidget(ComboBox1);
    filter->addStretch(1);
    auto *beds = new QVBoxLayout(GroupBox3);
    beds->addLayout(filter);
    beds->addWidget(DBGrid3, 1);
    auto *bedButtons = buttonRow({4, 5, 6, 7});
    bedButtons->insertStretch(0, 1);
    beds->addLayout(bedButtons);

    auto *left = new QVBoxLayout;
    left->addWidget(GroupBox1, 1);
    left->addWidget(GroupBox2, 1);
    auto *layout = new QHBoxLayout(tab);
    layout->addLayout(left, 0);
    layout->addWidget(GroupBox3, 1);
    return tab;
}

void SettingsWindow::prepare(int tab)
{
    RentalSettingsService service(DataModule::database());
    {
        // Only the position of the first entry matters: it stands for every type.
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->clear();
        ComboBox1->addItem(tab == GoodsTab ? QStringLiteral("所有类别") : QStringLiteral("所有类型"));
        ComboBox1->addItems(service.typeNames());
        ComboBox1->setCurrentIndex(0);
    }
    m_bedFilter.remove(QStringLiteral("type"));
    reloadTypes();
    reloadFloors();
    reloadBeds();
    TabSheet2->reload();
    PageControl1->setCurrentIndex(tab == GoodsTab ? GoodsTab : RentalTab);
}

void SettingsWindow::showOn(int tab)
{
    SettingsWindow &window = form<SettingsWindow>();
    window.prepare(tab);
    window.exec();
}

void SettingsWindow::done(int result)
{
    m_types.setRows({});
    m_floors.setRows({});
    m_beds.setRows({});
    m_bedFilter.remove(QStringLiteral("type"));
    {
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->clear();
    }
    QDialog::done(result);
}

void SettingsWindow::reloadTypes()
{
    const QVariant current = currentValue(DBGrid1, m_types, QStringLiteral("编号"));
    m_types.setRows(RentalSettingsService(DataModule::database()).types());
    setColumnWidths(DBGrid1, {75, 80});
    keepCurrent(DBGrid1, QStringLiteral("编号"), current);
}

void SettingsWindow::reloadFloors()
{
    const QVariant current = currentValue(DBGrid2, m_floors, QStringLiteral("编号"));
    m_floors.setRows(RentalSettingsService(DataModule::database()).floors());
    setColumnWidths(DBGrid2, {75, 80});
    keepCurrent(DBGrid2, QStringLiteral("编号"), current);
}

void SettingsWindow::reloadBeds()
{
    const QVariant current = currentValue(DBGrid3, m_beds, QStringLiteral("编号"));
    m_beds.setRows(RentalSettingsService(DataModule::database()).beds());
    setColumnWidths(DBGrid3, {123, 123, 120, 120});
    keepCurrent(DBGrid3, QStringLiteral("编号"), current);
}

void SettingsWindow::ComboBox1Change(int index)
{
    if (index <= 0)
        m_bedFilter.remove(QStringLiteral("type"));
    else
        m_bedFilter.setEquals(QStringLiteral("type"), QStringLiteral("类别"), ComboBox1->itemText(index));
    keepCurrent(DBGrid3, QStringLiteral("编号"), currentValue(DBGrid3, m_beds, QStringLiteral("编号")));
}

void SettingsWindow::BitBtn1Click()
{
    m_typeDialog->prepareAdd();
    m_typeDialog->open();
}

void SettingsWindow::BitBtn2Click()
{
    const int r = currentSourceRow(DBGrid1);
    if (r < 0)
        return;
    m_typeDialog->prepareShow(m_types.rows().text(r, QStringLiteral("编号")), m_types.rows().text(r, QStringLiteral("类别")));
    m_typeDialog->open();
}

void SettingsWindow::BitBtn3Click()
{
    const int r = currentSourceRow(DBGrid1);
    if (r < 0)
        return;
    const QString code = m_types.rows().text(r, QStringLiteral("编号"));
    RentalSettingsService service(DataModule::database());
    if (const auto refused = service.checkTypeDeletable(code)) {
        RefusalBox::show(*refused);
        return;
    }
    if (!MessageService::question(QStringLiteral("删除此出租类型将连同属于此出租类型的编号全部删除！真的要删除？"), Delete))
        return;
    const auto refused = service.deleteType(code);
    reloadBeds();
    reloadTypes();
    if (refused)
        RefusalBox::show(*refused);
}

void SettingsWindow::BitBtn4Click()
{
    m_bedDialog->prepareAdd(RentalSettingsService(DataModule::database()).typeNames());
    m_bedDialog->open();
}

void SettingsWindow::BitBtn5Click()
{
    m_batchDialog->prepare(RentalSettingsService(DataModule::database()).typeNames());
    m_batchDialog->open();
}

void SettingsWindow::BitBtn6Click()
{
    const int r = currentSourceRow(DBGrid3);
    if (r < 0)
        return;
    const RowSet &rows = m_beds.rows();
    const qint64 key = rows.integer(r, QStringLiteral("编号"));
    RentalSettingsService service(DataModule::database());
    if (const auto refused = service.checkBedChangeable(key)) {
        RefusalBox::show(*refused);
        return;
    }
    m_bedDialog->prepareChange(key, rows.text(r, QStringLiteral("出租编号")), rows.text(r, QStringLiteral("类别")),
                               rows.money(r, QStringLiteral("单价")), service.typeNames());
    m_bedDialog->open();
}

void SettingsWindow::BitBtn7Click()
{
    const int r = currentSourceRow(DBGrid3);
    if (r < 0)
        return;
    const qint64 key = m_beds.rows().integer(r, QStringLiteral("编号"));
    RentalSettingsService service(DataModule::database());
    if (const auto refused = service.checkBedDeletable(key)) {
        RefusalBox::show(*refused);
        return;
    }
    if (!MessageService::question(QStringLiteral("确定删除该编号信息吗？"), Delete))
        return;
    const auto refused = service.deleteBed(key);
    reloadBeds();
    if (refused)
        RefusalBox::show(*refused);
}

void SettingsWindow::BitBtn8Click()
{
    m_floorDialog->prepareAdd();
    m_floorDialog->open();
}

void SettingsWindow::BitBtn9Click()
{
    const int r = currentSourceRow(DBGrid2);
    if (r < 0)
        return;
    m_floorDialog->prepareChange(m_floors.rows().text(r, QStringLiteral("编号")),
                                 m_floors.rows().text(r, QStringLiteral("楼层")));
    m_floorDialog->open();
}

void SettingsWindow::BitBtn10Click()
{
    const int r = currentSourceRow(DBGrid2);
    if (r < 0)
        return;
    if (!MessageService::question(QStringLiteral("确定删除该楼层信息吗？"), Delete))
        return;
    RentalSettingsService(DataModule::database()).deleteFloor(m_floors.rows().text(r, QStringLiteral("编号")));
    reloadFloors();
}

} // namespace bedrent
