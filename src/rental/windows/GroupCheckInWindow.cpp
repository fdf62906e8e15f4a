#include "rental/windows/GroupCheckInWindow.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "rental/GroupCheckInService.h"
#include "rental/DepositVoucherReport.h"
#include "rental/windows/PromptTextWindow.h"
#include "ui/Desk.h"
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
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <limits>

namespace bedrent {

namespace {

constexpr int BedRole = Qt::UserRole;
constexpr int PriceRole = Qt::UserRole + 1;

GroupCheckInService service() { return GroupCheckInService(DataModule::database()); }

// An amount as typed: at most two decimals, a sign allowed; nothing typed is 0.
Money amountOf(const QLineEdit *edit)
{
    return Money::parse(edit->text().trimmed()).value_or(Money());
}

QLineEdit *lineEdit(QWidget *owner, const QString &name, const QString &accessible)
{
    auto *edit = new QLineEdit(owner);
    edit->setObjectName(name);
    edit->setAccessibleName(accessible);
    return edit;
}

void makeAmountField(QLineEdit *edit)
{
    edit->setAlignment(Qt::AlignRight);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,9}(\\.\\d{0,2})?")), edit));
}

QPushButton *button(QWidget *owner, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, owner);
    b->setObjectName(name);
    b->setAccessibleName(caption);
    b->setAutoDefault(false);
    return b;
}

} // namespace

GroupCheckInWindow::GroupCheckInWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TttkdForm"));
    setWindowTitle(QStringLiteral("开单"));

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setAccessibleName(QStringLiteral("出租编号"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    auto *treeLabel = new QLabel(QStringLiteral("出租编号"), this);
    treeLabel->setBuddy(TreeView1);
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { TreeView1MouseDown(item); });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { TreeView1DblClick(item); });

    Edit9 = lineEdit(this, QStringLiteral("Edit9"), QStringLiteral("出租价格"));
    makeAmountField(Edit9);
    auto *priceLabel = new QLabel(QStringLiteral("出租价格"), this);
    priceLabel->setBuddy(Edit9);
    SpeedButton2 = button(this, QStringLiteral("SpeedButton2"), QStringLiteral("添加"));
    SpeedButton3 = button(this, QStringLiteral("SpeedButton3"), QStringLiteral("移除"));
    connect(SpeedButton2, &QPushButton::clicked, this, &GroupCheckInWindow::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &GroupCheckInWindow::SpeedButton3Click);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(&m_rows);
    setupGrid(DBGrid1, {.banded = true, .accessibleName = QStringLiteral("已租编号")});
    DBGrid1->verticalHeader()->hide();
    auto *listLabel = new QLabel(QStringLiteral("已租编号"), this);
    listLabel->setBuddy(DBGrid1);
    connect(DBGrid1, &QTableView::clicked, this, &GroupCheckInWindow::DBGrid1CellClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, &GroupCheckInWindow::DBGrid1DblClick);

    Edit1 = lineEdit(this, QStringLiteral("Edit1"), QStringLiteral("出租编号"));
    Edit1->setReadOnly(true);
    Edit2 = lineEdit(this, QStringLiteral("Edit2"), QStringLiteral("类别"));
    Edit2->setReadOnly(true);
    Edit3 = lineEdit(this, QStringLiteral("Edit3"), QStringLiteral("顾客姓名"));
    Edit4 = lineEdit(this, QStringLiteral("Edit4"), QStringLiteral("联系电话"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleName(QStringLiteral("住院楼层"));
    ComboBox1->setEditable(false);
    Edit5 = lineEdit(this, QStringLiteral("Edit5"), QStringLiteral("病房"));
    // The group's price follows the list: each bed carries its own price.
    Edit7 = lineEdit(this, QStringLiteral("Edit7"), QStringLiteral("出租价格"));
    Edit7->setReadOnly(true);
    Edit7->setAlignment(Qt::AlignRight);
    Edit8 = lineEdit(this, QStringLiteral("Edit8"), QStringLiteral("押金总额"));
    makeAmountField(Edit8);
    Edit6 = lineEdit(this, QStringLiteral("Edit6"), QStringLiteral("备注"));

    auto *fields = new QGridLayout;
    const std::pair<QString, QWidget *> rows[] = {
        {QStringLiteral("出租编号："), Edit1}, {QStringLiteral("类    别："), Edit2},
        {QStringLiteral("顾客姓名："), Edit3}, {QStringLiteral("联系电话："), Edit4},
        {QStringLiteral("住院楼层："), ComboBox1}, {QStringLiteral("病    房："), Edit5},
        {QStringLiteral("出租价格："), Edit7}, {QStringLiteral("押金总额："), Edit8},
        {QStringLiteral("备    注："), Edit6},
    };
    int line = 0;
    for (const auto &[caption, field] : rows) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        fields->addWidget(label, line, 0, Qt::AlignRight);
        fields->addWidget(field, line, 1);
        ++line;
    }
    fields->setColumnMinimumWidth(1, 180);

    CheckBox1 = new QCheckBox(QStringLiteral("打印出租单据"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setAccessibleName(QStringLiteral("打印出租单据"));
    CheckBox1->setChecked(true);
    Label11 = new QLabel(QStringLiteral("<a href=\"#\">出租提示</a>"), this);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setAccessibleName(QStringLiteral("出租提示"));
    Label11->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(Label11, &QLabel::linkActivated, this, &GroupCheckInWindow::Label11Click);
    BitBtn1 = button(this, QStringLiteral("BitBtn1"), QStringLiteral("登记"));
    BitBtn4 = button(this, QStringLiteral("BitBtn4"), QStringLiteral("取消"));
    connect(BitBtn1, &QPushButton::clicked, this, &GroupCheckInWindow::BitBtn1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &GroupCheckInWindow::BitBtn4Click);

    auto *treeColumn = new QVBoxLayout;
    treeColumn->addWidget(treeLabel);
    treeColumn->addWidget(TreeView1, 1);
    auto *picker = new QHBoxLayout;
    picker->addWidget(priceLabel);
    picker->addWidget(Edit9);
    picker->addWidget(SpeedButton2);
    picker->addWidget(SpeedButton3);
    treeColumn->addLayout(picker);

    auto *listColumn = new QVBoxLayout;
    listColumn->addWidget(listLabel);
    listColumn->addWidget(DBGrid1, 1);

    auto *top = new QHBoxLayout;
    top->addLayout(treeColumn, 1);
    top->addLayout(listColumn, 1);
    top->addLayout(fields);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(CheckBox1);
    bottom->addWidget(Label11);
    bottom->addStretch();
    bottom->addWidget(BitBtn1);
    bottom->addWidget(BitBtn4);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    resize(820, 420);

    enterMovesToNextField(this);
    InputMethods::applyToFields(this, {QStringLiteral("Edit3"), QStringLiteral("Edit4"), QStringLiteral("Edit5"),
                                       QStringLiteral("Edit6")},
                                Session::inputMethod());
}

void GroupCheckInWindow::prepare()
{
    GroupCheckInService s = service();
    ComboBox1->clear();
    ComboBox1->addItems(s.floors());
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    for (QLineEdit *edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6})
        edit->clear();
    for (QLineEdit *edit : {Edit7, Edit8, Edit9})
        edit->setText(Money().toString());
    rebuildTree();
    s.clearWorkList();
    reloadList(-1);
    m_pickedBed.clear();
    m_pickedType.clear();
    Edit3->setFocus();
}

void GroupCheckInWindow::rebuildTree()
{
    TreeView1->clear();
    for (const GroupCheckInService::TypeNode &node : service().freeBedTree()) {
        auto *top = new QTreeWidgetItem(TreeView1, {node.type});
        for (const GroupCheckInService::FreeBed &bed : node.beds) {
            auto *leaf = new QTreeWidgetItem(top, {GroupCheckInService::leafCaption(bed)});
            leaf->setData(0, BedRole, bed.bed);
            leaf->setData(0, PriceRole, QVariant::fromValue(bed.price));
        }
    }
    TreeView1->expandAll();
}

QTreeWidgetItem *GroupCheckInWindow::leafOf(const QString &bed) const
{
    for (int t = 0; t < TreeView1->topLevelItemCount(); ++t) {
        QTreeWidgetItem *top = TreeView1->topLevelItem(t);
        for (int b = 0; b < top->childCount(); ++b) {
            if (top->child(b)->data(0, BedRole).toString() == bed)
                return top->child(b);
        }
    }
    return nullptr;
}

void GroupCheckInWindow::reloadList(int current)
{
    m_rows.setRows(service().workList());
    setColumnWidths(DBGrid1, {80, 70, 70});
    Money total;
    for (int r = 0; r < m_rows.rowCount(); ++r)
        total += m_rows.rows().money(r, QStringLiteral("单价"));
    Edit7->setText(total.toString());
    current = qMin(current, m_rows.rowCount() - 1);
    if (current >= 0)
        DBGrid1->setCurrentIndex(m_rows.index(current, 0));
}

void GroupCheckInWindow::setMainBed(int row)
{
    Edit1->setText(m_rows.rows().text(row, QStringLiteral("出租编号")));
    Edit2->setText(m_rows.rows().text(row, QStringLiteral("出租类别")));
}

void GroupCheckInWindow::TreeView1MouseDown(QTreeWidgetItem *item)
{
    // A type node, or a click beside the nodes, picks nothing and keeps what was picked.
    if (!item || item->childCount() > 0)
        return;
    m_pickedBed.clear();
    m_pickedType.clear();
    if (!item->parent())
        return;
    m_pickedType = item->parent()->text(0);
    m_pickedBed = item->data(0, BedRole).toString();
    Edit9->setText(item->data(0, PriceRole).value<Money>().toString());
}

void GroupCheckInWindow::TreeView1DblClick(QTreeWidgetItem *item)
{
    if (!item || !item->parent())
        return;
    TreeView1MouseDown(item);
    SpeedButton2Click();
}

void GroupCheckInWindow::SpeedButton2Click()
{
    if (m_pickedBed.isEmpty() || m_pickedType.isEmpty())
        return;
    if (auto refusal = service().add(m_pickedType, m_pickedBed, amountOf(Edit9))) {
        RefusalBox::show(*refusal);
        if (refusal->field == GroupCheckInService::Field::Price)
            Edit9->setFocus();
        return;
    }
    reloadList(std::numeric_limits<int>::max());
    if (Edit1->text().isEmpty()) {
        Edit1->setText(m_pickedBed);
        Edit2->setText(m_pickedType);
    }
}

void GroupCheckInWindow::SpeedButton3Click()
{
    const int row = currentSourceRow(DBGrid1);
    if (row < 0)
        return;
    const QString bed = m_rows.rows().text(row, QStringLiteral("出租编号"));
    service().remove(bed);
    // The row after the removed one becomes current, or the new last row.
    reloadList(row);
    if (bed == Edit1->text()) {
        Edit1->clear();
        Edit2->clear();
        const int current = currentSourceRow(DBGrid1);
        if (current >= 0)
            setMainBed(current);
    }
}

void GroupCheckInWindow::DBGrid1CellClick(const QModelIndex &index)
{
    if (index.isValid())
        setMainBed(index.row());
}

void GroupCheckInWindow::DBGrid1DblClick(const QModelIndex &)
{
    SpeedButton3Click();
}

void GroupCheckInWindow::BitBtn1Click()
{
    GroupCheckInService s = service();
    const GroupCheckInService::Customer customer{Edit3->text(), Edit4->text(), ComboBox1->currentText(),
                                                 Edit5->text(),  Edit6->text(), amountOf(Edit8)};
    const GroupCheckInService::CheckIn done = s.checkIn(Edit1->text(), customer);
    if (done.refusal) {
        RefusalBox::show(*done.refusal);
        if (done.refusal->field == GroupCheckInService::Field::Name)
            Edit3->setFocus();
        // The bed let meanwhile leaves the tree; the operator takes it off the list.
        if (done.refusal->field == GroupCheckInService::Field::Bed)
            rebuildTree();
        return;
    }
    for (const QString &bed : done.beds)
        Desk::setBedIcon(bed, QStringLiteral("团体"));
    if (CheckBox1->isChecked())
        DepositVoucherReport::preview(s.voucher(done, customer, amountOf(Edit7)), parentWidget());
    accept();
}

void GroupCheckInWindow::BitBtn4Click()
{
    reject();
}

void GroupCheckInWindow::Label11Click()
{
    PromptTextWindow &editor = form<PromptTextWindow>();
    editor.prepare(PromptTextWindow::Mode::CheckInNotice);
    editor.open();
}

} // namespace bedrent
