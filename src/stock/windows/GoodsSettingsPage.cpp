#include "stock/windows/GoodsSettingsPage.h"

#include "core/DataModule.h"
#include "stock/GoodsSettingsService.h"
#include "stock/windows/GoodsCategoryDialog.h"
#include "stock/windows/GoodsItemDialog.h"
#include "ui/Forms.h"
#include "ui/MessageService.h"
#include "ui/RefusalBox.h"
#include "ui/grid/CheckBoxDelegate.h"
#include "ui/grid/GridSetup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace bedrent {

namespace {

const QString AllCategories = QStringLiteral("所有类别");
const QString FilterName = QStringLiteral("category");
const QString DeleteCaption = QStringLiteral("删除");

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(caption);
    return b;
}

// A list with its buttons in a column on the right.
QHBoxLayout *listWithButtons(QTableView *grid, std::initializer_list<QPushButton *> buttons)
{
    auto *column = new QVBoxLayout;
    for (QPushButton *b : buttons)
        column->addWidget(b);
    column->addStretch(1);
    auto *row = new QHBoxLayout;
    row->addWidget(grid, 1);
    row->addLayout(column);
    return row;
}

void selectRow(QTableView *grid, int keyColumn, const QString &code)
{
    QAbstractItemModel *model = grid->model();
    if (model->rowCount() == 0)
        return;
    int row = 0;
    if (!code.isEmpty()) {
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->index(r, keyColumn).data().toString() == code) {
                row = r;
                break;
            }
        }
    }
    grid->setCurrentIndex(model->index(row, keyColumn));
}

} // namespace

GoodsSettingsPage::GoodsSettingsPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("GoodsSettingsPage"));
    setAccessibleName(QStringLiteral("商品设置"));

    GroupBox4 = new QGroupBox(QStringLiteral("商品类别设置"), this);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    DBGrid4 = new QTableView(GroupBox4);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    DBGrid4->setModel(&m_categories);
    setupGrid(DBGrid4, {.accessibleName = QStringLiteral("商品类别")});
    BitBtn11 = button(GroupBox4, "BitBtn11", QStringLiteral("添加类型"));
    BitBtn12 = button(GroupBox4, "BitBtn12", QStringLiteral("修改类型"));
    BitBtn13 = button(GroupBox4, "BitBtn13", QStringLiteral("删除类型"));
    GroupBox4->setLayout(listWithButtons(DBGrid4, {BitBtn11, BitBtn12, BitBtn13}));

    GroupBox5 = new QGroupBox(QStringLiteral("商品名称设置"), this);
    GroupBox5->setObjectName(QStringLiteral("GroupBox5"));
    Label2 = new QLabel(QStringLiteral("按商品类别过滤："), GroupBox5);
    Label2->setObjectName(QStringLiteral("Label2"));
    ComboBox2 = new QComboBox(GroupBox5);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setAccessibleName(QStringLiteral("按商品类别过滤"));
    ComboBox2->setEditable(false);
    ComboBox2->setMinimumContentsLength(12);
    Label2->setBuddy(ComboBox2);
    DBGrid5 = new QTableView(GroupBox5);
    DBGrid5->setObjectName(QStringLiteral("DBGrid5"));
    DBGrid5->setModel(&m_itemFilter);
    setupGrid(DBGrid5, {.accessibleName = QStringLiteral("商品信息")});
    // 进货标记, the fifth column of the goods list.
    DBGrid5->setItemDelegateForColumn(4, new CheckBoxDelegate(DBGrid5));
    BitBtn17 = button(GroupBox5, "BitBtn17", QStringLiteral("添加商品"));
    BitBtn18 = button(GroupBox5, "BitBtn18", QStringLiteral("修改商品"));
    BitBtn19 = button(GroupBox5, "BitBtn19", QStringLiteral("删除商品"));
    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(Label2);
    filterRow->addWidget(ComboBox2);
    filterRow->addStretch(1);
    auto *goods = new QVBoxLayout(GroupBox5);
    goods->addLayout(filterRow);
    goods->addLayout(listWithButtons(DBGrid5, {BitBtn17, BitBtn18, BitBtn19}));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox4, 2);
    layout->addWidget(GroupBox5, 3);

    connect(BitBtn11, &QPushButton::clicked, this, &GoodsSettingsPage::BitBtn11Click);
    connect(BitBtn12, &QPushButton::clicked, this, &GoodsSettingsPage::BitBtn12Click);
    connect(BitBtn13, &QPushButton::clicked, this, &GoodsSettingsPage::BitBtn13Click);
    connect(BitBtn17, &QPushButton::clicked, this, &GoodsSettingsPage::BitBtn17Click);
    connect(BitBtn18, &QPushButton::clicked, this, &GoodsSettingsPage::BitBtn18Click);
    connect(BitBtn19, &QPushButton::clicked, this, &GoodsSettingsPage::BitBtn19Click);
    connect(DBGrid4, &QTableView::doubleClicked, this, &GoodsSettingsPage::BitBtn12Click);
    connect(DBGrid5, &QTableView::doubleClicked, this, &GoodsSettingsPage::BitBtn18Click);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &GoodsSettingsPage::ComboBox2Change);

    // The dialogs are the program's single instances; a confirmed one has written its row.
    GoodsCategoryDialog *category = &form<GoodsCategoryDialog>();
    connect(category, &QDialog::accepted, this, [this, category] { openCategories(category->code()); });
    GoodsItemDialog *item = &form<GoodsItemDialog>();
    connect(item, &QDialog::accepted, this, [this, item] { openItems(item->code()); });
}

void GoodsSettingsPage::reload()
{
    {
        const QSignalBlocker block(ComboBox2);
        ComboBox2->clear();
        ComboBox2->addItem(AllCategories);
        ComboBox2->addItems(GoodsSettingsService(DataModule::database()).categoryNames());
        ComboBox2->setCurrentIndex(0);
    }
    m_itemFilter.remove(FilterName);
    openCategories();
    openItems();
}

void GoodsSettingsPage::openCategories(const QString &code)
{
    m_categories.setRows(GoodsSettingsService(DataModule::database()).categories());
    setColumnWidths(DBGrid4, {205, 280});
    selectRow(DBGrid4, 0, code);
}

void GoodsSettingsPage::openItems(const QString &code)
{
    m_items.setRows(GoodsSettingsService(DataModule::database()).items());
    setColumnWidths(DBGrid5, {70, 70, 100, 60, 60, 60, 60});
    selectRow(DBGrid5, 0, code);
}

void GoodsSettingsPage::showModal(QWidget *dialog)
{
    // Shown without a nested event loop; it still blocks the windows behind it.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    dialog->activateWindow();
}

void GoodsSettingsPage::BitBtn11Click()
{
    GoodsCategoryDialog &dialog = form<GoodsCategoryDialog>();
    dialog.prepareAdd();
    showModal(&dialog);
}

void GoodsSettingsPage::BitBtn12Click()
{
    const int row = currentSourceRow(DBGrid4);
    if (row < 0)
        return;
    GoodsCategoryDialog &dialog = form<GoodsCategoryDialog>();
    dialog.prepareChange(m_categories.rows().text(row, QStringLiteral("类别编号")),
                         m_categories.rows().text(row, QStringLiteral("商品类别")));
    showModal(&dialog);
}

void GoodsSettingsPage::BitBtn13Click()
{
    const int row = currentSourceRow(DBGrid4);
    if (row < 0)
        return;
    const QString code = m_categories.rows().text(row, QStringLiteral("类别编号"));
    if (!MessageService::question(QStringLiteral("确定删除该类型信息吗？"), DeleteCaption))
        return;
    GoodsSettingsService(DataModule::database()).deleteCategory(code);
    openCategories();
}

void GoodsSettingsPage::BitBtn17Click()
{
    GoodsItemDialog &dialog = form<GoodsItemDialog>();
    dialog.prepareAdd();
    showModal(&dialog);
}

void GoodsSettingsPage::BitBtn18Click()
{
    const int row = currentSourceRow(DBGrid5);
    if (row < 0)
        return;
    const RowSet &rows = m_items.rows();
    GoodsSettingsService::Item listed;
    listed.code = rows.text(row, QStringLiteral("项目编码"));
    listed.category = rows.text(row, QStringLiteral("项目类别"));
    listed.name = rows.text(row, QStringLiteral("项目名称"));
    listed.presetPrice = rows.money(row, QStringLiteral("预设单价"));
    listed.purchasable = rows.boolean(row, QStringLiteral("进货标记"));
    listed.alarmLevel = rows.quantity(row, QStringLiteral("报警库存"));
    listed.currentStock = rows.quantity(row, QStringLiteral("当前库存"));
    GoodsItemDialog &dialog = form<GoodsItemDialog>();
    dialog.prepareChange(listed);
    showModal(&dialog);
}

void GoodsSettingsPage::BitBtn19Click()
{
    const int row = currentSourceRow(DBGrid5);
    if (row < 0)
        return;
    const QString code = m_items.rows().text(row, QStringLiteral("项目编码"));
    GoodsSettingsService service(DataModule::database());
    if (const auto refusal = service.deletionRefusal(code)) {
        RefusalBox::show(*refusal);
        return;
    }
    if (!MessageService::question(QStringLiteral("确定删除该商品信息吗？"), DeleteCaption))
        return;
    if (const auto refusal = service.deleteItem(code)) {
        RefusalBox::show(*refusal);
        return;
    }
    openItems();
}

void GoodsSettingsPage::ComboBox2Change()
{
    if (ComboBox2->currentIndex() <= 0)
        m_itemFilter.remove(FilterName);
    else
        m_itemFilter.setEquals(FilterName, QStringLiteral("项目类别"), ComboBox2->currentText());
    selectRow(DBGrid5, 0, {});
}

} // namespace bedrent
