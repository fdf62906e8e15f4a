#include "rental/windows/AddConsumptionWindow.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "rental/ConsumptionService.h"
#include "rental/windows/ConsumptionReturnWindow.h"
#include "rental/ConsumptionTicketReport.h"
#include "ui/Forms.h"
#include "ui/InputMethods.h"
#include "ui/MessageService.h"
#include "ui/RefusalBox.h"
#include "ui/grid/GridSetup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bedrent {

namespace {

const QString SearchCriterion = QStringLiteral("search");

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(caption);
    // Enter in a field must never book a line or close the window by itself.
    b->setAutoDefault(false);
    return b;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, QWidget *buddy = nullptr)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

void showModal(QDialog &dialog)
{
    // Modal without a nested event loop, over this window.
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

} // namespace

AddConsumptionWindow::AddConsumptionWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TzjxfForm"));
    setWindowTitle(QStringLiteral("增加消费"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("商品信息"));
    Label1 = label(this, "Label1", QStringLiteral("商品信息："), Edit1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    DBGrid1 = new QTableView(PageControl1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(&m_goodsFilter);
    setupGrid(DBGrid1, {.accessibleName = QStringLiteral("消费项目（清单）")});
    TreeView1 = new QTreeWidget(PageControl1);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setAccessibleName(QStringLiteral("消费项目（列表）"));
    TreeView1->setHeaderHidden(true);
    TreeView1->viewport()->installEventFilter(this);
    PageControl1->addTab(DBGrid1, QStringLiteral("消费项目（清单）"));
    PageControl1->addTab(TreeView1, QStringLiteral("消费项目（列表）"));

    Label2 = label(this, "Label2", QStringLiteral("房间号："));
    Label3 = label(this, "Label3", QString());
    Label3->setAccessibleName(QStringLiteral("房间号"));

    CurrencyEdit1 = new QLineEdit(this);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1->setAccessibleName(QStringLiteral("项目单价"));
    CurrencyEdit1->setAlignment(Qt::AlignRight);
    CurrencyEdit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*\\.?[0-9]{0,4}")), CurrencyEdit1));
    Label4 = label(this, "Label4", QStringLiteral("项目单价："), CurrencyEdit1);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setAccessibleName(QStringLiteral("消费数量"));
    Edit2->setAlignment(Qt::AlignRight);
    // Digits and the point only; a lone point is refused when the line is added.
    Edit2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), Edit2));
    Label5 = label(this, "Label5", QStringLiteral("消费数量："), Edit2);

    BitBtn1 = button(this, "BitBtn1", QStringLiteral("消费加单"));
    BitBtn3 = button(this, "BitBtn3", QStringLiteral("消费退单"));
    BitBtn4 = button(this, "BitBtn4", QStringLiteral("打印此次消费"));
    BitBtn5 = button(this, "BitBtn5", QStringLiteral("关闭确定"));

    Panel1 = new QGroupBox(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    DBGrid2 = new QTableView(Panel1);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    m_lines.setHiddenColumns({QStringLiteral("编号"), QStringLiteral("项目编码")});
    // Returns stand out in red.
    m_lines.setRowColour([](const RowSet &rows, int row) {
        return rows.quantity(row, QStringLiteral("数量")).isNegative() ? QColor(Qt::red) : QColor(Qt::black);
    });
    DBGrid2->setModel(&m_lines);
    setupGrid(DBGrid2, {.banded = true, .accessibleName = QStringLiteral("消费清单")});

    connect(Edit1, &QLineEdit::textChanged, this, &AddConsumptionWindow::Edit1Change);
    connect(DBGrid1, &QTableView::clicked, this, &AddConsumptionWindow::DBGrid1CellClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &AddConsumptionWindow::DBGrid1DblClick);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) { TreeView1DblClick(item); });
    connect(Edit2, &QLineEdit::editingFinished, this, &AddConsumptionWindow::Edit2Exit);
    connect(BitBtn1, &QPushButton::clicked, this, &AddConsumptionWindow::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &AddConsumptionWindow::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &AddConsumptionWindow::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &AddConsumptionWindow::BitBtn5Click);

    auto *search = new QHBoxLayout;
    search->addWidget(Label1);
    search->addWidget(Edit1, 1);
    auto *left = new QVBoxLayout;
    left->addLayout(search);
    left->addWidget(PageControl1, 1);

    auto *entry = new QGridLayout;
    entry->addWidget(Label2, 0, 0);
    entry->addWidget(Label3, 0, 1);
    entry->addWidget(Label4, 1, 0);
    entry->addWidget(CurrencyEdit1, 1, 1);
    entry->addWidget(Label5, 2, 0);
    entry->addWidget(Edit2, 2, 1);
    auto *right = new QVBoxLayout;
    right->addLayout(entry);
    right->addSpacing(12);
    for (QPushButton *b : {BitBtn1, BitBtn3, BitBtn4, BitBtn5})
        right->addWidget(b);
    right->addStretch(1);

    auto *top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right);
    auto *panel = new QVBoxLayout(Panel1);
    panel->addWidget(DBGrid2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 3);
    layout->addWidget(Panel1, 2);
    resize(760, 560);

    InputMethods::applyToFields(this, {QStringLiteral("Edit1")}, Session::inputMethod());
}

bool AddConsumptionWindow::prepare(const QString &bed)
{
    ConsumptionService service(DataModule::database());
    // Lines booked without a rental record would sit on no bill a checkout ever settles.
    const auto bill = service.openBill(bed);
    if (!bill)
        return false;

    m_goodsFilter.remove(SearchCriterion);
    m_goods.setRows(service.goods());
    setColumnWidths(DBGrid1, {60, 100, 50, 60});
    rebuildTree();
    service.clearNewConsumption();

    Edit1->clear();
    Edit2->setText(QStringLiteral("1"));
    CurrencyEdit1->setText(Money().toExactString());
    m_bed = bed;
    clearChosen();
    m_bill = *bill;
    openLines();

    Label3->setText(bed);
    Panel1->setTitle(QStringLiteral("出租编号：") + bed + QStringLiteral(" 消费清单"));
    PageControl1->setCurrentIndex(0);
    Edit1->setFocus();
    return true;
}

void AddConsumptionWindow::rebuildTree()
{
    TreeView1->clear();
    QIcon icon;
    icon.addPixmap(style()->standardPixmap(QStyle::SP_DirClosedIcon), QIcon::Normal);
    icon.addPixmap(style()->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Selected);
    for (const auto &category : ConsumptionService(DataModule::database()).goodsTree()) {
        auto *node = new QTreeWidgetItem(TreeView1, {category.name});
        node->setIcon(0, icon);
        for (const auto &leaf : category.items) {
            auto *item = new QTreeWidgetItem(node, {leaf.caption});
            item->setIcon(0, icon);
            item->setData(0, CodeRole, leaf.code);
            item->setData(0, NameRole, leaf.name);
            item->setData(0, PriceRole, leaf.price.toExactString());
        }
    }
}

void AddConsumptionWindow::openLines()
{
    m_lines.setRows(ConsumptionService(DataModule::database()).lines(m_bill, m_bed));
    setColumnWidths(DBGrid2, {60, 80, 50, 60, 50, 60, 120, 60});
}

void AddConsumptionWindow::clearChosen()
{
    m_code.clear();
    m_name.clear();
}

void AddConsumptionWindow::Edit1Change(const QString &text)
{
    m_goodsFilter.remove(SearchCriterion);
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return;
    m_goodsFilter.setContains(SearchCriterion, {QStringLiteral("项目编码"), QStringLiteral("项目名称")}, typed);
}

void AddConsumptionWindow::DBGrid1CellClick(const QModelIndex &index)
{
    clearChosen();
    const int row = m_goodsFilter.sourceRow(index.row());
    if (!index.isValid() || row < 0)
        return;
    const RowSet &goods = m_goods.rows();
    m_code = goods.text(row, QStringLiteral("项目编码"));
    m_name = goods.text(row, QStringLiteral("项目名称"));
    CurrencyEdit1->setText(goods.money(row, QStringLiteral("单价")).toExactString());
}

void AddConsumptionWindow::DBGrid1DblClick(const QModelIndex &index)
{
    DBGrid1CellClick(index);
    BitBtn1Click();
}

bool AddConsumptionWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A press anywhere in the tree picks again, so a press beside the leaves leaves nothing chosen.
    if (watched == TreeView1->viewport() && event->type() == QEvent::MouseButtonPress)
        TreeView1MouseDown(TreeView1->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint()));
    return QDialog::eventFilter(watched, event);
}

void AddConsumptionWindow::TreeView1MouseDown(QTreeWidgetItem *item)
{
    clearChosen();
    if (!item || item->childCount() > 0 || !item->text(0).contains(QStringLiteral("￥")))
        return;
    m_code = item->data(0, CodeRole).toString();
    m_name = item->data(0, NameRole).toString();
    CurrencyEdit1->setText(item->data(0, PriceRole).toString());
}

void AddConsumptionWindow::TreeView1DblClick(QTreeWidgetItem *item)
{
    if (!item || item->childCount() > 0 || !item->text(0).contains(QStringLiteral("￥")))
        return;
    TreeView1MouseDown(item);
    BitBtn1Click();
}

void AddConsumptionWindow::Edit2Exit()
{
    if (Edit2->text().trimmed().isEmpty())
        Edit2->setText(QStringLiteral("0"));
}

void AddConsumptionWindow::BitBtn1Click()
{
    if (!m_code.isEmpty())
        Edit2Exit();
    ConsumptionService service(DataModule::database());
    const auto refusal = service.add({m_bill, m_bed, m_code, m_name, CurrencyEdit1->text(), Edit2->text()});
    if (refusal) {
        RefusalBox::show(*refusal);
        return;
    }
    // The chosen item, price and quantity stay, so the same item can be added again at once.
    openLines();
}

void AddConsumptionWindow::BitBtn3Click()
{
    const int row = currentSourceRow(DBGrid2);
    if (row < 0)
        return;
    ConsumptionService service(DataModule::database());
    const auto start = service.startReturn(m_bill, m_bed, m_lines.rows().integer(row, QStringLiteral("编号")));
    if (start.refusal) {
        RefusalBox::show(*start.refusal);
        return;
    }
    if (!start.line)
        return;
    ConsumptionReturnWindow &dialog = form<ConsumptionReturnWindow>();
    connect(&dialog, &ConsumptionReturnWindow::returned, this, &AddConsumptionWindow::openLines, Qt::UniqueConnection);
    dialog.prepare(*start.line);
    showModal(dialog);
}

void AddConsumptionWindow::BitBtn4Click()
{
    const RowSet added = ConsumptionService(DataModule::database()).newConsumption();
    if (added.isEmpty()) {
        MessageService::exclamation(QStringLiteral("本次消费项目为空！"));
        return;
    }
    ConsumptionTicketReport::preview(m_bed, added, this);
}

void AddConsumptionWindow::BitBtn5Click()
{
    close();
}

void AddConsumptionWindow::done(int result)
{
    m_goodsFilter.remove(SearchCriterion);
    m_goods.setRows({});
    QDialog::done(result);
}

} // namespace bedrent
