#include "stock/windows/StockDocumentWindow.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TextLimits.h"
#include "stock/StockDocumentReport.h"
#include "stock/StockDocumentService.h"
#include "stock/StockDocumentWorkList.h"
#include "stock/windows/StockDocumentAddGoodsDialog.h"
#include "stock/windows/StockLineDialog.h"
#include "stock/windows/SupplierPicker.h"
#include "ui/AmountField.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/InputMethods.h"
#include "ui/MessageService.h"
#include "ui/Modal.h"
#include "ui/RefusalBox.h"
#include "ui/TextLimit.h"
#include "ui/ValueLabel.h"
#include "ui/grid/GridSetup.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace bedrent {

namespace {

using Table = StockDocumentWorkList::Table;

QLabel *captionFor(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

QComboBox *makeCombo(QWidget *parent, const char *name, const QString &accessibleName)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromUtf8(name));
    c->setAccessibleName(accessibleName);
    return c;
}

// Selects `text`, adding it first when the list no longer holds it (a warehouse renamed or an
// operator deleted since the document was saved).
void selectShown(QComboBox *box, const QString &text)
{
    int index = box->findText(text, Qt::MatchExactly);
    // An empty text is not added as an entry; when the list has no empty entry the index stays -1
    // and the box shows no selection.
    if (index < 0 && !text.isEmpty()) {
        box->addItem(text);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

// The document a choice of the loss-or-overflow box makes.
StockDocumentKind::Type lossOrOverflow(int index)
{
    return index == 1 ? StockDocumentKind::Type::Overflow : StockDocumentKind::Type::Loss;
}

// A saved remark keeps its warehouse suffix, which may take it past what the operator may type.
constexpr int SavedRemarkLength = 32767;

} // namespace

StockDocumentWindow::StockDocumentWindow(const Config &config, QWidget *parent)
    : QDialog(parent), m_config(config)
{
    setObjectName(QString::fromUtf8(config.legacyName));
    setWindowTitle(QString::fromUtf8(config.heading));
    // Built in tab order: the focus chain follows creation.
    buildHeading();
    buildHeadFields();
    buildLineButtons();
    buildLineGrid();
    buildTotals();
    buildFoot();
    connectActions();
    layOut();
    resize(760, 520);
    InputMethods::applyToFields(this, {QStringLiteral("Edit4")}, Session::inputMethod());
}

bool StockDocumentWindow::hasMoney() const
{
    return m_config.head == Head::Supplier;
}

bool StockDocumentWindow::isTransfer() const
{
    return m_config.head == Head::Transfer;
}

QString StockDocumentWindow::lineText(const char *verb, const char *what) const
{
    return QString::fromUtf8(verb) + QString::fromUtf8(m_config.lineWord) + QString::fromUtf8(what);
}

QString StockDocumentWindow::warehouseCaption() const
{
    return isTransfer() ? QStringLiteral("调入仓库：") : QStringLiteral("选择仓库：");
}

void StockDocumentWindow::buildHeading()
{
    m_heading = new QLabel(QString::fromUtf8(m_config.heading), this);
    m_heading->setObjectName(QStringLiteral("Label1"));
    QFont big = m_heading->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    m_heading->setFont(big);
    m_numberCaption = new QLabel(QStringLiteral("货单编号："), this);
    m_numberValue = new ValueLabel(m_numberCaption, this);
    m_numberValue->setObjectName(QStringLiteral("Label2"));
}

void StockDocumentWindow::buildHeadFields()
{
    if (hasMoney()) {
        m_supplierEdit = makeLineEdit(this, QStringLiteral("Edit1"), QStringLiteral("供货单位"));
        m_supplierEdit->setReadOnly(true);
        m_supplierEdit->installEventFilter(this);
        m_supplierButton = new QToolButton(this);
        m_supplierButton->setObjectName(QStringLiteral("SpeedButton1"));
        m_supplierButton->setText(QStringLiteral("…"));
        m_supplierButton->setToolTip(QStringLiteral("查询选择供货商"));
        m_supplierButton->setAccessibleName(QStringLiteral("查询选择供货商"));
    } else if (m_config.head == Head::DocumentType) {
        m_typeCombo = makeCombo(this, "ComboBox3", QStringLiteral("单据类型"));
        m_typeCombo->addItems({QStringLiteral("报损"), QStringLiteral("报溢")});
        m_heading->setText(QStringLiteral("商品报损"));
    } else {
        m_sendingCombo = makeCombo(this, "ComboBox3", QStringLiteral("调出仓库"));
    }
    m_warehouseCombo = makeCombo(this, "ComboBox1", warehouseCaption().chopped(1));
    m_dateEdit = makeDateEdit(this, QStringLiteral("DateTimePicker1"), QStringLiteral("填单日期"));
}

void StockDocumentWindow::buildLineButtons()
{
    m_addButton = makeButton(this, QStringLiteral("BitBtn1"), lineText("添加", "商品"), false);
    m_changeButton = makeButton(this, QStringLiteral("BitBtn2"), lineText("修改", "商品"), false);
    m_removeButton = makeButton(this, QStringLiteral("BitBtn3"), lineText("删除", "商品"), false);
    m_printButton = makeButton(this, QStringLiteral("BitBtn4"), lineText("打印", "单据"), false);
}

void StockDocumentWindow::buildLineGrid()
{
    m_lines = new QTableView(this);
    m_lines->setObjectName(QStringLiteral("DBGrid1"));
    m_lineRows.setHiddenColumns({StockDocumentWorkList::KeyColumn, QStringLiteral("当前时间")});
    m_lines->setModel(&m_lineRows);
    const QString listCaption = lineText("", "商品清单");
    setupGrid(m_lines, {.accessibleName = listCaption});
    m_lines->verticalHeader()->hide();
    m_linesLabel = captionFor(this, listCaption, m_lines);
}

void StockDocumentWindow::buildTotals()
{
    if (!hasMoney())
        return;
    m_payableCaption = new QLabel(QString::fromUtf8(m_config.totalCaption), this);
    m_payableValue = new ValueLabel(m_payableCaption, this);
    m_payableValue->setObjectName(QStringLiteral("Edit2"));
    m_payableValue->setStyleSheet(QStringLiteral("background-color: rgb(0, 255, 0); padding: 2px;"));
    m_paidEdit = new AmountField(this, StockDocumentService::PaidRule);
    m_paidEdit->setObjectName(QStringLiteral("Edit3"));
    m_paidEdit->setAccessibleName(QString::fromUtf8(m_config.paidCaption).chopped(1));
}

void StockDocumentWindow::buildFoot()
{
    m_employeeCombo = makeCombo(this, "ComboBox2", QStringLiteral("经手员工"));
    m_remarkEdit = makeLineEdit(this, QStringLiteral("Edit4"), QStringLiteral("货单备注"));
    limitText(m_remarkEdit, textlimit::Remark);
    m_saveButton = makeButton(this, QStringLiteral("BitBtn5"), QStringLiteral("保存"), false);
    m_closeButton = makeButton(this, QStringLiteral("BitBtn6"), QStringLiteral("关闭"), false);
}

void StockDocumentWindow::connectActions()
{
    if (hasMoney()) {
        m_picker = new SupplierPicker(m_supplierEdit, this);
        connect(m_picker, &SupplierPicker::chosen, this, [this](const QString &name) { m_supplierEdit->setText(name); });
        connect(m_supplierButton, &QToolButton::clicked, m_picker, &SupplierPicker::open);
    }
    if (m_typeCombo)
        connectGuarded(m_typeCombo, &QComboBox::currentIndexChanged, this, QStringLiteral("选择单据类型"),
                       [this] { chooseType(m_typeCombo->currentIndex()); });

    const QString changeText = m_changeButton->text();
    connectGuarded(m_addButton, &QPushButton::clicked, this, m_addButton->text(), [this] { addLines(); });
    connectGuarded(m_changeButton, &QPushButton::clicked, this, changeText, [this] { changeLine(); });
    connectGuarded(m_lines, &QTableView::doubleClicked, this, changeText, [this] { changeLine(); });
    connectGuarded(m_removeButton, &QPushButton::clicked, this, m_removeButton->text(), [this] { removeLine(); });
    connectGuarded(m_printButton, &QPushButton::clicked, this, m_printButton->text(), [this] { print(); });
    connectGuarded(m_saveButton, &QPushButton::clicked, this, QString::fromUtf8(m_config.saveAction), [this] { save(); });
    connectGuarded(m_dateEdit, &QDateEdit::dateChanged, this, QStringLiteral("显示货单编号"), [this] { showNumber(); });
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void StockDocumentWindow::layOut()
{
    const bool money = hasMoney();
    const bool transfer = isTransfer();
    auto *top = new QHBoxLayout;
    top->addWidget(m_heading);
    top->addStretch(1);
    top->addWidget(m_numberCaption);
    top->addWidget(m_numberValue);
    auto *head = new QGridLayout;
    if (money) {
        head->addWidget(captionFor(this, QStringLiteral("供货单位："), m_supplierEdit), 0, 0);
        auto *supplier = new QHBoxLayout;
        supplier->setSpacing(0);
        supplier->addWidget(m_supplierEdit, 1);
        supplier->addWidget(m_supplierButton);
        head->addLayout(supplier, 0, 1);
    } else if (m_typeCombo) {
        head->addWidget(captionFor(this, QStringLiteral("单据类型："), m_typeCombo), 0, 0);
        head->addWidget(m_typeCombo, 0, 1);
    }
    head->addWidget(captionFor(this, warehouseCaption(), m_warehouseCombo), 0, transfer ? 0 : 2);
    head->addWidget(m_warehouseCombo, 0, transfer ? 1 : 3);
    if (transfer) {
        head->addWidget(captionFor(this, QStringLiteral("调出仓库："), m_sendingCombo), 0, 2);
        head->addWidget(m_sendingCombo, 0, 3);
    }
    head->addWidget(captionFor(this, QStringLiteral("填单日期："), m_dateEdit), 0, 4);
    head->addWidget(m_dateEdit, 0, 5);
    head->setColumnStretch(1, 2);
    head->setColumnStretch(3, 1);
    auto *lineButtons = new QHBoxLayout;
    for (QPushButton *b : {m_addButton, m_changeButton, m_removeButton, m_printButton})
        lineButtons->addWidget(b);
    lineButtons->addStretch(1);
    auto *bottom = new QGridLayout;
    if (money) {
        bottom->addWidget(m_payableCaption, 0, 0);
        bottom->addWidget(m_payableValue, 0, 1);
        bottom->addWidget(captionFor(this, QString::fromUtf8(m_config.paidCaption), m_paidEdit), 0, 2);
        bottom->addWidget(m_paidEdit, 0, 3);
    }
    bottom->addWidget(captionFor(this, QStringLiteral("经手员工："), m_employeeCombo), 0, 4);
    bottom->addWidget(m_employeeCombo, 0, 5);
    bottom->addWidget(captionFor(this, QStringLiteral("货单备注："), m_remarkEdit), 1, 0);
    bottom->addWidget(m_remarkEdit, 1, 1, 1, 3);
    bottom->addWidget(m_saveButton, 1, 4);
    bottom->addWidget(m_closeButton, 1, 5);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(head);
    layout->addLayout(lineButtons);
    layout->addWidget(m_linesLabel);
    layout->addWidget(m_lines, 1);
    layout->addLayout(bottom);
}

// Resets what an earlier use of the window left behind, whether an entry or a view. The order
// matters: lines are emptied before the type is chosen, and type and date are set before the
// number is worked out from them.
void StockDocumentWindow::prepare()
{
    Database &db = DataModule::database();
    StockDocumentService service(db);
    setEditable(true);
    // The work lines go first so that choosing the type again is not refused for last time's.
    StockDocumentWorkList(db).clear(Table::Document);
    // chooseType() looks at the row count of m_lineRows and not at the work list, so clearing the
    // table without reloading would still lock the type.
    reloadLines();
    const QStringList warehouses = service.warehouses();
    m_warehouseCombo->clear();
    m_warehouseCombo->addItems(warehouses);
    // A transfer starts with no receiving warehouse selected, so the operator has to pick one; the
    // sending box below gets the first entry. The other documents start on the first warehouse.
    // The -1 must be set explicitly because QComboBox selects the first item added to an empty
    // list.
    m_warehouseCombo->setCurrentIndex(!m_sendingCombo && m_warehouseCombo->count() > 0 ? 0 : -1);
    if (m_sendingCombo) {
        m_sendingCombo->clear();
        m_sendingCombo->addItems(warehouses);
        m_sendingCombo->setCurrentIndex(m_sendingCombo->count() > 0 ? 0 : -1);
    }
    if (m_typeCombo) {
        m_typeCombo->setCurrentIndex(0);
        // Called directly because setCurrentIndex(0) emits nothing when the box is already at 0.
        // If it did emit, the second call merely sets the same index and heading again.
        chooseType(0);
    }
    m_employeeCombo->clear();
    m_employeeCombo->addItems(service.operators());
    // When the current operator is not in the list, findText() gives -1 and no employee is
    // preselected.
    m_employeeCombo->setCurrentIndex(m_employeeCombo->findText(Session::currentOperator(), Qt::MatchExactly));
    if (m_supplierEdit)
        m_supplierEdit->setText(QStringLiteral("普通供货商"));
    m_remarkEdit->clear();
    {
        // The signal is blocked so that the number is not worked out twice; showNumber() below
        // runs even when the date was already today's.
        const QSignalBlocker quiet(m_dateEdit);
        m_dateEdit->setDate(Clock::today());
    }
    showNumber();
    // Later additions, changes and deletions are added to m_payable, so it has to start from zero
    // for a new document.
    showPayable(Money());
    if (m_picker)
        m_picker->hide();
    m_addButton->setFocus();
}

// Fills the window from a saved document. The lines pass through the same work table as an entry,
// so the grid is fed by reloadLines() in both cases. The saved values are put in directly, without
// the defaults and the provisional number that prepare() uses.
void StockDocumentWindow::prepareView(const StockDocumentQueryService::SavedDocument &d)
{
    Database &db = DataModule::database();
    StockDocumentService service(db);
    // Comes before the texts are filled in, because it also raises the length limit of the remark;
    // QLineEdit cuts a longer text to the limit in force when it is set.
    setEditable(false);
    StockDocumentWorkList(db).loadSaved(d.number);
    reloadLines();
    const QStringList warehouses = service.warehouses();
    m_warehouseCombo->clear();
    m_warehouseCombo->addItems(warehouses);
    selectShown(m_warehouseCombo, d.warehouses.warehouse);
    if (m_sendingCombo) {
        m_sendingCombo->clear();
        m_sendingCombo->addItems(warehouses);
        selectShown(m_sendingCombo, d.warehouses.sending);
    }
    if (m_typeCombo) {
        const QSignalBlocker quiet(m_typeCombo);
        // Set here and not through chooseType(): the saved lines are already in m_lineRows, so a
        // type different from the last one would be refused as locked.
        m_typeIndex = d.type == Type::Overflow ? 1 : 0;
        m_typeCombo->setCurrentIndex(m_typeIndex);
        m_heading->setText(m_typeIndex == 1 ? QStringLiteral("商品报溢") : QStringLiteral("商品报损"));
    }
    m_employeeCombo->clear();
    m_employeeCombo->addItems(service.operators());
    selectShown(m_employeeCombo, d.employee);
    if (m_supplierEdit)
        m_supplierEdit->setText(d.counterparty);
    m_remarkEdit->setText(d.remark);
    {
        const QSignalBlocker quiet(m_dateEdit);
        m_dateEdit->setDate(d.date);
    }
    m_numberValue->setValue(d.number);
    if (m_payableValue) {
        // A purchase shows what is owed and paid to the supplier; another document with money
        // shows what is to be received and what has come in.
        const bool purchase = d.type == Type::Purchase;
        showPayable(purchase ? d.payable : d.receivable);
        // Must follow showPayable(), which fills the paid field with the full amount. With 500
        // payable and 200 paid, the field would otherwise show 500.
        m_paidEdit->setMoney(purchase ? d.paid : d.received);
    }
    if (m_picker)
        m_picker->hide();
    m_closeButton->setFocus();
}

void StockDocumentWindow::setEditable(bool editable)
{
    m_viewing = !editable;
    for (QPushButton *b : {m_addButton, m_changeButton, m_removeButton, m_printButton, m_saveButton})
        b->setEnabled(editable);
    for (QWidget *w : std::initializer_list<QWidget *>{m_supplierButton, m_typeCombo, m_sendingCombo, m_warehouseCombo,
                                                       m_employeeCombo, m_dateEdit})
        if (w)
            w->setEnabled(editable);
    m_remarkEdit->setReadOnly(!editable);
    limitText(m_remarkEdit, editable ? textlimit::Remark : SavedRemarkLength);
    if (m_paidEdit)
        m_paidEdit->setReadOnly(!editable);
}

bool StockDocumentWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The supplier field stays enabled while viewing, so the flag has to be tested here. The event
    // is then passed on, and the click still has its usual effect on the field.
    if (m_supplierEdit && watched == m_supplierEdit && !m_viewing && event->type() == QEvent::MouseButtonPress)
        m_picker->open();
    return QDialog::eventFilter(watched, event);
}

StockDocumentWindow::Type StockDocumentWindow::type() const
{
    if (m_typeCombo)
        return lossOrOverflow(m_typeCombo->currentIndex());
    return m_config.type;
}

void StockDocumentWindow::chooseType(int index)
{
    const auto allowed =
        StockDocumentService(DataModule::database()).checkTypeChange(lossOrOverflow(m_typeIndex), lossOrOverflow(index));
    if (!allowed.ok()) {
        const QSignalBlocker quiet(m_typeCombo);
        m_typeCombo->setCurrentIndex(m_typeIndex);
        RefusalBox::show(allowed.refusal());
        return;
    }
    m_typeIndex = index;
    m_heading->setText(index == 1 ? QStringLiteral("商品报溢") : QStringLiteral("商品报损"));
}

// The number is provisional and depends on type and date, so it is worked out again when the date
// changes. save() does not pass it on to the service.
void StockDocumentWindow::showNumber()
{
    m_numberValue->setValue(StockDocumentService(DataModule::database()).provisionalNumber(type(), m_dateEdit->date()));
}

// Sets the total and the paid field together, so an amount the operator typed for a partial
// payment is replaced whenever the lines change. For documents without money it returns at once
// and m_payable stays zero, which lets the line methods call it without asking.
void StockDocumentWindow::showPayable(Money payable)
{
    if (!m_payableValue)
        return;
    m_payable = payable;
    m_payableValue->setValue(payable.toString());
    // The operator lowers the paid amount afterwards for a partial payment.
    m_paidEdit->setMoney(payable);
}

// To be called after a write to the Document table; until then the grid and the row counts tested
// in this class show the old state.
void StockDocumentWindow::reloadLines()
{
    m_lineRows.setRows(StockDocumentWorkList(DataModule::database()).lines(Table::Document));
    setColumnWidths(m_lines, {100, 140, 80, 80, 80, 80});
}

void StockDocumentWindow::addLines()
{
    StockDocumentAddGoodsDialog &dialog = form<StockDocumentAddGoodsDialog>();
    const Type t = type();
    const QString action = t == Type::Purchase ? QStringLiteral("采购") : StockDocumentKind::typeText(t);
    const QString caption = t == Type::Transfer ? QStringLiteral("库存调拨清单")
                                                : QStringLiteral("商品") + action + QStringLiteral("清单");
    dialog.prepare(t, action, caption);
    showModal(dialog, [this](int result) {
        if (result != QDialog::Accepted)
            return;
        runGuarded(m_addButton->text(), [this] {
            const Money added = form<StockDocumentAddGoodsDialog>().copiedTotal();
            reloadLines();
            showPayable(m_payable + added);
        });
    });
}

void StockDocumentWindow::changeLine()
{
    if (m_viewing || m_lineRows.rowCount() == 0)
        return;
    const int row = qMax(0, currentSourceRow(m_lines));
    const StockDocumentWorkList::Line line = StockDocumentWorkList::lineAt(m_lineRows.rows(), row);
    StockLineDialog &dialog = form<StockLineDialog>();
    dialog.prepareChange(m_config.changeMode, type(), line.key, line.name, line.price, line.quantity);
    showModal(dialog, [this, row](int result) {
        if (result != QDialog::Accepted)
            return;
        runGuarded(m_changeButton->text(), [this, row] {
            reloadLines();
            m_lines->setCurrentIndex(m_lineRows.index(row, 1));
            showPayable(m_payable + form<StockLineDialog>().amountChange());
        });
    });
}

void StockDocumentWindow::removeLine()
{
    if (m_lineRows.rowCount() == 0)
        return;
    const int row = qMax(0, currentSourceRow(m_lines));
    StockDocumentWorkList work(DataModule::database());
    const qint64 key = StockDocumentWorkList::lineAt(m_lineRows.rows(), row).key;
    if (const auto within = work.checkRemoval(type(), Table::Document, key); !within.ok()) {
        RefusalBox::show(within.refusal());
        return;
    }
    if (!MessageService::question(QStringLiteral("确定删除本记录吗？"), QStringLiteral("删除")))
        return;
    const Money removed = work.removeLine(Table::Document, key);
    reloadLines();
    showPayable(m_payable - removed);
}

// Takes the lines fresh from the work list and the head from the widgets, so an entry can be
// printed before it is saved; it then carries the provisional number.
void StockDocumentWindow::print()
{
    PrintPreviewWindow::showReport(StockDocumentReport::build(type(), m_dateEdit->date(), m_numberValue->value(),
                                                              StockDocumentWorkList(DataModule::database()).lines(Table::Document),
                                                              Session::currentOperator(), Clock::now()),
                                   this);
}

void StockDocumentWindow::save()
{
    StockDocumentService service(DataModule::database());
    const StockDocumentService::Entry entry{type(),
                                            m_dateEdit->date(),
                                            m_supplierEdit ? m_supplierEdit->text() : QString(),
                                            m_warehouseCombo->currentText(),
                                            m_sendingCombo ? m_sendingCombo->currentText() : QString(),
                                            m_employeeCombo->currentText(),
                                            m_remarkEdit->text(),
                                            m_paidEdit ? m_paidEdit->text() : QString()};
    using Field = StockDocumentService::Field;
    const auto show = [this](const StockDocumentService::Refusal &refusal) {
        RefusalBox::show(refusal, {{Field::Warehouse, m_warehouseCombo},
                                   {Field::SendingWarehouse, m_sendingCombo},
                                   {Field::Paid, m_paidEdit}});
    };
    if (auto refusal = service.check(entry); !refusal.ok()) {
        show(refusal.refusal());
        return;
    }
    if (!MessageService::question(StockDocumentKind::saveQuestion(entry.type)))
        return;
    const auto saved = service.save(entry);
    if (!saved) {
        show(saved.refusal());
        return;
    }
    if (m_picker)
        m_picker->hide();
    accept();
}

} // namespace bedrent
