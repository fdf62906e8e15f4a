#include "stock/windows/PurchaseInWindow.h"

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

constexpr auto Kind = StockDocumentKind::Type::Purchase;
using Table = StockDocumentWorkList::Table;

QLabel *captionFor(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace

PurchaseInWindow::PurchaseInWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TcgjhForm"));
    setWindowTitle(QStringLiteral("采购进货"));

    auto *heading = new QLabel(QStringLiteral("采购进货"), this);
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    heading->setFont(big);
    auto *numberCaption = new QLabel(QStringLiteral("货单编号："), this);
    m_numberValue = new ValueLabel(numberCaption, this);
    m_numberValue->setObjectName(QStringLiteral("Label2"));

    m_supplierEdit = makeLineEdit(this, QStringLiteral("Edit1"), QStringLiteral("供货单位"));
    m_supplierEdit->setReadOnly(true);
    m_supplierEdit->installEventFilter(this);
    m_supplierButton = new QToolButton(this);
    m_supplierButton->setObjectName(QStringLiteral("SpeedButton1"));
    m_supplierButton->setText(QStringLiteral("…"));
    m_supplierButton->setToolTip(QStringLiteral("查询选择供货商"));
    m_supplierButton->setAccessibleName(QStringLiteral("查询选择供货商"));
    m_warehouseCombo = new QComboBox(this);
    m_warehouseCombo->setObjectName(QStringLiteral("ComboBox1"));
    m_warehouseCombo->setAccessibleName(QStringLiteral("选择仓库"));
    m_dateEdit = new QDateEdit(this);
    m_dateEdit->setObjectName(QStringLiteral("DateTimePicker1"));
    m_dateEdit->setAccessibleName(QStringLiteral("填单日期"));
    m_dateEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_dateEdit->setCalendarPopup(true);

    m_addButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("添加采购商品"), false);
    m_changeButton = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("修改采购商品"), false);
    m_removeButton = makeButton(this, QStringLiteral("BitBtn3"), QStringLiteral("删除采购商品"), false);
    m_printButton = makeButton(this, QStringLiteral("BitBtn4"), QStringLiteral("打印采购单据"), false);

    m_lines = new QTableView(this);
    m_lines->setObjectName(QStringLiteral("DBGrid1"));
    m_lineRows.setHiddenColumns({StockDocumentWorkList::KeyColumn, QStringLiteral("当前时间")});
    m_lines->setModel(&m_lineRows);
    setupGrid(m_lines, {.accessibleName = QStringLiteral("采购商品清单")});
    m_lines->verticalHeader()->hide();
    auto *linesLabel = captionFor(this, QStringLiteral("采购商品清单"), m_lines);

    auto *payableCaption = new QLabel(QStringLiteral("应付帐款："), this);
    m_payableValue = new ValueLabel(payableCaption, this);
    m_payableValue->setObjectName(QStringLiteral("Edit2"));
    m_payableValue->setStyleSheet(QStringLiteral("background-color: rgb(0, 255, 0); padding: 2px;"));
    m_paidEdit = new AmountField(this, StockDocumentService::PaidRule);
    m_paidEdit->setObjectName(QStringLiteral("Edit3"));
    m_paidEdit->setAccessibleName(QStringLiteral("实付帐款"));
    m_employeeCombo = new QComboBox(this);
    m_employeeCombo->setObjectName(QStringLiteral("ComboBox2"));
    m_employeeCombo->setAccessibleName(QStringLiteral("经手员工"));
    m_remarkEdit = makeLineEdit(this, QStringLiteral("Edit4"), QStringLiteral("货单备注"));
    m_remarkEdit->setMaxLength(textlimit::Remark);
    m_saveButton = makeButton(this, QStringLiteral("BitBtn5"), QStringLiteral("保存"), false);
    m_closeButton = makeButton(this, QStringLiteral("BitBtn6"), QStringLiteral("关闭"), false);

    m_picker = new SupplierPicker(this);
    connect(m_picker, &SupplierPicker::chosen, this, [this](const QString &name) { m_supplierEdit->setText(name); });
    connect(m_supplierButton, &QToolButton::clicked, m_picker, &SupplierPicker::open);

    connectGuarded(m_addButton, &QPushButton::clicked, this, QStringLiteral("添加采购商品"), [this] { addLines(); });
    connectGuarded(m_changeButton, &QPushButton::clicked, this, QStringLiteral("修改采购商品"), [this] { changeLine(); });
    connectGuarded(m_lines, &QTableView::doubleClicked, this, QStringLiteral("修改采购商品"), [this] { changeLine(); });
    connectGuarded(m_removeButton, &QPushButton::clicked, this, QStringLiteral("删除采购商品"), [this] { removeLine(); });
    connectGuarded(m_printButton, &QPushButton::clicked, this, QStringLiteral("打印采购单据"), [this] { print(); });
    connectGuarded(m_saveButton, &QPushButton::clicked, this, QStringLiteral("保存进货单"), [this] { save(); });
    connectGuarded(m_dateEdit, &QDateEdit::dateChanged, this, QStringLiteral("显示货单编号"), [this] { showNumber(); });
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(heading);
    top->addStretch(1);
    top->addWidget(numberCaption);
    top->addWidget(m_numberValue);
    auto *head = new QGridLayout;
    head->addWidget(captionFor(this, QStringLiteral("供货单位："), m_supplierEdit), 0, 0);
    auto *supplier = new QHBoxLayout;
    supplier->setSpacing(0);
    supplier->addWidget(m_supplierEdit, 1);
    supplier->addWidget(m_supplierButton);
    head->addLayout(supplier, 0, 1);
    head->addWidget(captionFor(this, QStringLiteral("选择仓库："), m_warehouseCombo), 0, 2);
    head->addWidget(m_warehouseCombo, 0, 3);
    head->addWidget(captionFor(this, QStringLiteral("填单日期："), m_dateEdit), 0, 4);
    head->addWidget(m_dateEdit, 0, 5);
    head->setColumnStretch(1, 2);
    head->setColumnStretch(3, 1);
    auto *lineButtons = new QHBoxLayout;
    for (QPushButton *b : {m_addButton, m_changeButton, m_removeButton, m_printButton})
        lineButtons->addWidget(b);
    lineButtons->addStretch(1);
    auto *bottom = new QGridLayout;
    bottom->addWidget(payableCaption, 0, 0);
    bottom->addWidget(m_payableValue, 0, 1);
    bottom->addWidget(captionFor(this, QStringLiteral("实付帐款："), m_paidEdit), 0, 2);
    bottom->addWidget(m_paidEdit, 0, 3);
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
    layout->addWidget(linesLabel);
    layout->addWidget(m_lines, 1);
    layout->addLayout(bottom);
    resize(760, 520);
    InputMethods::applyToFields(this, {QStringLiteral("Edit4")}, Session::inputMethod());
}

void PurchaseInWindow::prepare()
{
    Database &db = DataModule::database();
    StockDocumentService service(db);
    m_warehouseCombo->clear();
    m_warehouseCombo->addItems(service.warehouses());
    m_warehouseCombo->setCurrentIndex(m_warehouseCombo->count() > 0 ? 0 : -1);
    m_employeeCombo->clear();
    m_employeeCombo->addItems(service.operators());
    m_employeeCombo->setCurrentIndex(m_employeeCombo->findText(Session::currentOperator(), Qt::MatchExactly));
    m_supplierEdit->setText(QStringLiteral("普通供货商"));
    m_remarkEdit->clear();
    {
        const QSignalBlocker quiet(m_dateEdit);
        m_dateEdit->setDate(Clock::today());
    }
    showNumber();
    StockDocumentWorkList(db).clear(Table::Document);
    reloadLines();
    showPayable(Money());
    m_picker->hide();
    m_addButton->setFocus();
}

bool PurchaseInWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_supplierEdit && event->type() == QEvent::MouseButtonPress)
        m_picker->open();
    return QDialog::eventFilter(watched, event);
}

void PurchaseInWindow::showNumber()
{
    m_numberValue->setValue(StockDocumentService(DataModule::database()).provisionalNumber(Kind, m_dateEdit->date()));
}

void PurchaseInWindow::showPayable(Money payable)
{
    m_payable = payable;
    m_payableValue->setValue(payable.toString());
    // The operator lowers the paid amount afterwards for a partial payment.
    m_paidEdit->setMoney(payable);
}

void PurchaseInWindow::reloadLines()
{
    m_lineRows.setRows(StockDocumentWorkList(DataModule::database()).lines(Table::Document));
    setColumnWidths(m_lines, {100, 140, 80, 80, 80, 80});
}

void PurchaseInWindow::addLines()
{
    StockDocumentAddGoodsDialog &dialog = form<StockDocumentAddGoodsDialog>();
    dialog.prepare(QStringLiteral("采购"), QStringLiteral("商品采购清单"));
    showModal(dialog, [this](int result) {
        if (result != QDialog::Accepted)
            return;
        runGuarded(QStringLiteral("添加采购商品"), [this] {
            const Money added = form<StockDocumentAddGoodsDialog>().copiedTotal();
            reloadLines();
            showPayable(m_payable + added);
        });
    });
}

void PurchaseInWindow::changeLine()
{
    if (m_lineRows.rowCount() == 0)
        return;
    const int row = qMax(0, currentSourceRow(m_lines));
    StockLineDialog &dialog = form<StockLineDialog>();
    dialog.prepareChange(StockLineDialog::Mode::ChangePurchase,
                         values::toInteger(m_lineRows.value(row, StockDocumentWorkList::KeyColumn)),
                         values::toText(m_lineRows.value(row, QStringLiteral("项目名称"))),
                         values::toMoney(m_lineRows.value(row, QStringLiteral("单价"))),
                         values::toQuantity(m_lineRows.value(row, QStringLiteral("数量"))));
    showModal(dialog, [this, row](int result) {
        if (result != QDialog::Accepted)
            return;
        runGuarded(QStringLiteral("修改采购商品"), [this, row] {
            reloadLines();
            m_lines->setCurrentIndex(m_lineRows.index(row, 1));
            showPayable(m_payable + form<StockLineDialog>().amountChange());
        });
    });
}

void PurchaseInWindow::removeLine()
{
    if (m_lineRows.rowCount() == 0)
        return;
    const int row = qMax(0, currentSourceRow(m_lines));
    if (!MessageService::question(QStringLiteral("确定删除本记录吗？"), QStringLiteral("删除")))
        return;
    const Money removed = StockDocumentWorkList(DataModule::database())
                              .removeLine(Table::Document,
                                          values::toInteger(m_lineRows.value(row, StockDocumentWorkList::KeyColumn)));
    reloadLines();
    showPayable(m_payable - removed);
}

void PurchaseInWindow::print()
{
    PrintPreviewWindow::showReport(StockDocumentReport::build(Kind, m_dateEdit->date(), m_numberValue->value(),
                                                              StockDocumentWorkList(DataModule::database()).lines(Table::Document),
                                                              Session::currentOperator(), Clock::now()),
                                   this);
}

void PurchaseInWindow::save()
{
    StockDocumentService service(DataModule::database());
    const StockDocumentService::Entry entry{Kind,
                                            m_dateEdit->date(),
                                            m_supplierEdit->text(),
                                            m_warehouseCombo->currentText(),
                                            {},
                                            m_employeeCombo->currentText(),
                                            m_remarkEdit->text(),
                                            m_paidEdit->text()};
    using Field = StockDocumentService::Field;
    if (auto refusal = service.check(entry)) {
        RefusalBox::show(*refusal, {{Field::Warehouse, m_warehouseCombo}, {Field::Paid, m_paidEdit}});
        return;
    }
    if (!MessageService::question(StockDocumentKind::saveQuestion(Kind)))
        return;
    const auto saved = service.save(entry);
    if (!saved) {
        RefusalBox::show(saved.refusal(), {{Field::Warehouse, m_warehouseCombo}, {Field::Paid, m_paidEdit}});
        return;
    }
    m_picker->hide();
    accept();
}

} // namespace bedrent
