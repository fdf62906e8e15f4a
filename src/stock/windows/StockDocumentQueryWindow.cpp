/*
 * Shows stock documents on one tab and the goods lines of such documents on the other, each with a
 * second list that follows the current row. On the first tab the partner list holds the lines of
 * the selected document; on the second it holds the header of the document that the selected line
 * belongs to. Queries fetch rows by period from the database, then narrow them in memory by type
 * and text. Grid rows are therefore rows of a filter and are translated with sourceRow() before
 * the fetched rows are read. Opening, paying and receiving all start from the number of the
 * current document, and an accepted payment runs the query again with that document selected.
 */
#include "stock/windows/StockDocumentQueryWindow.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "stock/StockDocumentQueryReports.h"
#include "stock/StockDocumentQueryService.h"
#include "stock/windows/DocumentPaymentDialog.h"
#include "stock/windows/LossOverflowWindow.h"
#include "stock/windows/PurchaseInWindow.h"
#include "stock/windows/PurchaseReturnWindow.h"
#include "stock/windows/StockTransferWindow.h"
#include "ui/ExportAction.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/InputMethods.h"
#include "ui/Modal.h"
#include "ui/RefusalBox.h"
#include "ui/grid/GridSetup.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace bedrent {

namespace {

using Service = StockDocumentQueryService;

// Shared by the document list and the single header on the goods tab, which show the same kind of
// row. A change of the header columns needs a matching change here.
const QVector<int> HeaderWidths{70, 95, 45, 100, 60, 60, 60, 60, 60, 60, 120, 200};

// A grid in a group box captioned like it.
struct GroupedGrid
{
    const char *group;
    QTableView *grid;
    int stretch;
};

QGroupBox *groupOf(QWidget *parent, const GroupedGrid &g)
{
    // The caption comes from the grid's accessible name, so the grid must have been given one
    // before it is grouped.
    const QString caption = g.grid->accessibleName();
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(g.group));
    auto *layout = new QVBoxLayout(box);
    // The grid was created as a child of the tab and now moves into the box, which owns it from
    // here on.
    g.grid->setParent(box);
    layout->addWidget(g.grid);
    return box;
}

// Both tabs' layout: four labelled criteria in a row, the buttons under them, then the two grids.
void layOutTab(QWidget *tab, std::initializer_list<std::pair<QString, QWidget *>> criteria,
               std::initializer_list<QPushButton *> buttons, const GroupedGrid &upper, const GroupedGrid &lower)
{
    auto *fields = new QGridLayout;
    // Each criterion takes two columns, one for the label and one for the field. The third one,
    // for example, gets its label in column 4 and its field in column 5.
    int column = 0;
    for (const auto &[caption, field] : criteria) {
        auto *label = new QLabel(caption, tab);
        label->setBuddy(field);
        fields->addWidget(label, 0, column++);
        fields->addWidget(field, 0, column++);
    }
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(fields);
    layout->addLayout(buttonRow(buttons, Qt::AlignLeft));
    layout->addWidget(groupOf(tab, upper), upper.stretch);
    layout->addWidget(groupOf(tab, lower), lower.stretch);
}

// The first choice stands for all types: the queries set no type condition for index 0 and use the
// text of any later choice as the value to match.
QComboBox *makeTypeBox(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(Service::TypeChoices);
    return box;
}

// Selects the first choice of a type box without running its query.
void selectAll(QComboBox *box)
{
    // prepare() runs both queries itself once all the criteria are reset. Without the block, a
    // changed index would already start one here with some fields still holding old values.
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(0);
}

// Makes `row` of the grid current without the follow-up of a click; false when there is no row.
bool makeCurrent(QTableView *grid, int row)
{
    if (row < 0 || row >= grid->model()->rowCount())
        return false;
    // Callers load the partner list themselves right after this. If currentRowChanged got through,
    // the same query would run twice.
    const QSignalBlocker quiet(grid->selectionModel());
    grid->setCurrentIndex(grid->model()->index(row, 0));
    return true;
}

} // namespace

StockDocumentQueryWindow::StockDocumentQueryWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TdjcxForm"));
    setWindowTitle(QStringLiteral("单据查询"));

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    auto *documentsTab = new QWidget;
    documentsTab->setObjectName(QStringLiteral("TabSheet1"));
    auto *goodsTab = new QWidget;
    goodsTab->setObjectName(QStringLiteral("TabSheet2"));
    tabs->addTab(documentsTab, QStringLiteral("单据查询（进退货、调拨、报损、报溢）"));
    tabs->addTab(goodsTab, QStringLiteral("商品查询"));

    // Documents by date.
    firstDateEdit = makeDateEdit(documentsTab, QStringLiteral("DateTimePicker1"));
    lastDateEdit = makeDateEdit(documentsTab, QStringLiteral("DateTimePicker2"));
    typeBox = makeTypeBox(documentsTab, "ComboBox1");
    numberEdit = makeLineEdit(documentsTab, QStringLiteral("Edit1"), QStringLiteral("单号"));
    queryButton = makeButton(documentsTab, QStringLiteral("BitBtn1"), QStringLiteral("查询"));
    detailButton = makeButton(documentsTab, QStringLiteral("BitBtn2"), QStringLiteral("明细"));
    payButton = makeButton(documentsTab, QStringLiteral("BitBtn3"), QStringLiteral("付款"));
    receiveButton = makeButton(documentsTab, QStringLiteral("BitBtn4"), QStringLiteral("收款"));
    exportButton = makeButton(documentsTab, QStringLiteral("BitBtn5"), QStringLiteral("导出"));
    printButton = makeButton(documentsTab, QStringLiteral("BitBtn6"), QStringLiteral("打印"));
    // The rule sits on the source model, and its row number refers to the fetched rows, not to the
    // filtered list.
    m_headers.setRowColour([](const RowSet &rows, int row) {
        return Service::unsettled(rows, row) ? QColor(Qt::red) : QColor(Qt::black);
    });
    // The grid gets the filter as its model, while the rows and their colours stay in m_headers
    // behind it.
    headerList = makeGrid(documentsTab, QStringLiteral("DBGrid1"), &m_headerFilter, {.accessibleName = QStringLiteral("单据明细")});
    m_headerLines.setHiddenColumns({QStringLiteral("时间")});
    headerLineList = makeGrid(documentsTab, QStringLiteral("DBGrid2"), &m_headerLines, {.accessibleName = QStringLiteral("货单明细")});

    layOutTab(documentsTab,
              {{QStringLiteral("起始日期："), firstDateEdit},
               {QStringLiteral("终止日期："), lastDateEdit},
               {QStringLiteral("类型："), typeBox},
               {QStringLiteral("单号："), numberEdit}},
              {queryButton, detailButton, payButton, receiveButton, exportButton, printButton},
              {"GroupBox1", headerList, 3}, {"GroupBox2", headerLineList, 2});

    // Goods movements by time.
    startEdit = makeMomentEdit(goodsTab, QStringLiteral("DateTimePicker3"));
    endEdit = makeMomentEdit(goodsTab, QStringLiteral("DateTimePicker4"));
    lineTypeBox = makeTypeBox(goodsTab, "ComboBox2");
    itemNameEdit = makeLineEdit(goodsTab, QStringLiteral("Edit2"), QStringLiteral("项目名称"));
    lineQueryButton = makeButton(goodsTab, QStringLiteral("BitBtn7"), QStringLiteral("查询"));
    lineExportButton = makeButton(goodsTab, QStringLiteral("BitBtn8"), QStringLiteral("导出"));
    linePrintButton = makeButton(goodsTab, QStringLiteral("BitBtn9"), QStringLiteral("打印"));
    m_lines.setHiddenColumns({QStringLiteral("单位名称")});
    lineList = makeGrid(goodsTab, QStringLiteral("DBGrid3"), &m_lineFilter, {.accessibleName = QStringLiteral("商品信息")});
    lineHeaderList = makeGrid(goodsTab, QStringLiteral("DBGrid4"), &m_lineHeader, {.accessibleName = QStringLiteral("货单信息")});

    layOutTab(goodsTab,
              {{QStringLiteral("起始时间："), startEdit},
               {QStringLiteral("终止时间："), endEdit},
               {QStringLiteral("项目类型："), lineTypeBox},
               {QStringLiteral("项目名称："), itemNameEdit}},
              {lineQueryButton, lineExportButton, linePrintButton}, {"GroupBox3", lineList, 3},
              {"GroupBox4", lineHeaderList, 1});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    resize(1000, 620);

    connectGuarded(queryButton, &QPushButton::clicked, this, QStringLiteral("查询单据"), [this] { queryDocuments(); });
    // A new type queries at once; changed dates or a changed number wait for the query button.
    connectGuarded(typeBox, &QComboBox::currentIndexChanged, this, QStringLiteral("查询单据"), [this] { queryDocuments(); });
    connectGuarded(detailButton, &QPushButton::clicked, this, QStringLiteral("单据明细"), [this] { showDocument(); });
    connectGuarded(payButton, &QPushButton::clicked, this, QStringLiteral("付款"), [this] { pay(); });
    connectGuarded(receiveButton, &QPushButton::clicked, this, QStringLiteral("收款"), [this] { receive(); });
    connectGuarded(exportButton, &QPushButton::clicked, this, QStringLiteral("导出单据"), [this] { exportDocuments(); });
    connectGuarded(printButton, &QPushButton::clicked, this, QStringLiteral("打印单据"), [this] { printDocuments(); });
    connectGuarded(lineQueryButton, &QPushButton::clicked, this, QStringLiteral("查询商品"), [this] { queryLines(); });
    connectGuarded(lineTypeBox, &QComboBox::currentIndexChanged, this, QStringLiteral("查询商品"), [this] { queryLines(); });
    connectGuarded(lineExportButton, &QPushButton::clicked, this, QStringLiteral("导出商品"), [this] { exportLines(); });
    connectGuarded(linePrintButton, &QPushButton::clicked, this, QStringLiteral("打印商品"), [this] { printLines(); });
    // Each list's partner follows its current row, whether clicked or reached with the keys.
    connect(headerList->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &index) {
        // The current row can also change to none, and that is ignored here. When a query finds
        // nothing, it empties the partner list itself.
        if (index.isValid())
            runGuarded(QStringLiteral("显示货单明细"), [this, row = index.row()] { showHeaderLines(row); });
    });
    // A view gets its selection model along with its model, so this connection has to be made
    // after the grid has been given its filter.
    connect(lineList->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &index) {
        if (index.isValid())
            runGuarded(QStringLiteral("显示货单信息"), [this, row = index.row()] { showLineHeader(row); });
    });

    InputMethods::applyToFields(this, {QStringLiteral("Edit1"), QStringLiteral("Edit2")}, Session::inputMethod());
}

// Resets the criteria of both tabs first and only then queries, once for each tab, so no query
// sees a mixture of old and new values. The first tab is shown at the end, whichever was open last
// time.
void StockDocumentQueryWindow::prepare()
{
    const QDate today = Clock::today();
    firstDateEdit->setDate(today);
    lastDateEdit->setDate(today);
    startEdit->setDateTime(QDateTime(today, QTime(0, 0)));
    endEdit->setDateTime(QDateTime(today, QTime(23, 59, 59)));
    numberEdit->clear();
    itemNameEdit->clear();
    selectAll(typeBox);
    selectAll(lineTypeBox);
    queryDocuments();
    queryLines();
    tabs->setCurrentIndex(0);
}

void StockDocumentQueryWindow::queryDocuments()
{
    // An empty number means that no particular document is looked for, so the first row becomes
    // current.
    queryDocumentsAt(QString());
}

// Fetches the documents of the period, applies the type and number conditions and then makes the
// document `number` current. If it is not among the listed rows, the first row is taken.
void StockDocumentQueryWindow::queryDocumentsAt(const QString &number)
{
    m_headers.setRows(Service(DataModule::database()).headers({firstDateEdit->date(), lastDateEdit->date()}));
    // Without a chosen type the condition has to be removed explicitly, as the filter keeps its
    // conditions from one query to the next.
    if (typeBox->currentIndex() > 0)
        m_headerFilter.setEquals(QStringLiteral("type"), QStringLiteral("类型"), typeBox->currentText());
    else
        m_headerFilter.remove(QStringLiteral("type"));
    m_headerFilter.setContains(QStringLiteral("number"), {QStringLiteral("单号")}, numberEdit->text().trimmed());
    setColumnWidths(headerList, HeaderWidths);
    // Row 0 is the fallback. If the filter lists source rows 1, 4 and 6 and the number stands in
    // source row 4, the loop ends with row 1. It does not stop at a match, so the last one would
    // win if a number occurred twice.
    int row = 0;
    for (int r = 0; !number.isEmpty() && r < m_headerFilter.rowCount(); ++r)
        if (Service::numberAt(m_headers.rows(), m_headerFilter.sourceRow(r)) == number)
            row = r;
    // An empty list has no row 0; makeCurrent() then returns false, and -1 clears the lines below.
    showHeaderLines(makeCurrent(headerList, row) ? row : -1);
}

// Loads the lines of the document in the given row of the filtered list. A negative row, or one
// without a source row, empties the lower list without a query.
void StockDocumentQueryWindow::showHeaderLines(int row)
{
    const int source = row < 0 ? -1 : m_headerFilter.sourceRow(row);
    m_headerLines.setRows(source < 0 ? RowSet()
                                     : Service(DataModule::database())
                                           .headerLines(Service::numberAt(m_headers.rows(), source)));
    setColumnWidths(headerLineList, {110, 100, 150, 80, 80, 80, 100});
}

// Returns an empty string when no row is current, which the callers take as nothing to do.
QString StockDocumentQueryWindow::currentNumber() const
{
    const int source = currentSourceRow(headerList);
    return source < 0 ? QString() : Service::numberAt(m_headers.rows(), source);
}

// Picks the window that displays a document of the given type; loss and overflow share one. A new
// type needs its own case, because showDocument() uses the returned pointer without testing it.
StockDocumentWindow *StockDocumentQueryWindow::documentWindow(StockDocumentKind::Type type)
{
    using Type = StockDocumentKind::Type;
    switch (type) {
    case Type::Purchase: return &form<PurchaseInWindow>();
    case Type::PurchaseReturn: return &form<PurchaseReturnWindow>();
    case Type::Transfer: return &form<StockTransferWindow>();
    case Type::Loss:
    case Type::Overflow: return &form<LossOverflowWindow>();
    }
    return nullptr;
}

void StockDocumentQueryWindow::showDocument()
{
    const QString number = currentNumber();
    if (number.isEmpty())
        return;
    // The document is read from the database by its number and not put together from the listed
    // row. If it is no longer found, nothing opens.
    const auto document = Service(DataModule::database()).document(number);
    if (!document)
        return;
    StockDocumentWindow *window = documentWindow(document->type);
    // The window is one shared object per class, so it has to be loaded with this document before
    // each showing.
    window->prepareView(*document);
    showModal(*window);
}

void StockDocumentQueryWindow::pay()
{
    record(DocumentPaymentService::Direction::Payment);
}

void StockDocumentQueryWindow::receive()
{
    record(DocumentPaymentService::Direction::Receipt);
}

// Common path of paying and receiving, which differ only in the direction. It asks what is still
// outstanding, passes that amount to the payment dialog and refreshes the list after acceptance.
void StockDocumentQueryWindow::record(DocumentPaymentService::Direction direction)
{
    const QString number = currentNumber();
    if (number.isEmpty())
        return;
    const auto due = DocumentPaymentService(DataModule::database()).outstanding(number, direction);
    // The result holds either an amount or a refusal. A refusal is shown and no dialog opens, so
    // the amount is read only when there is one.
    if (!due) {
        RefusalBox::show(due.refusal());
        return;
    }
    DocumentPaymentDialog &dialog = form<DocumentPaymentDialog>();
    dialog.prepare(number, direction, *due);
    // The number is captured by value because the follow-up needs it after this method's local
    // variables may be gone. The new query then returns to the same document, provided the
    // criteria still list it.
    showModal(dialog, [this, number](int result) {
        if (result == QDialog::Accepted)
            runGuarded(QStringLiteral("查询单据"), [this, number] { queryDocumentsAt(number); });
    });
}

void StockDocumentQueryWindow::exportDocuments()
{
    // The table is built from the filter and the grid, not from m_headers, so rows hidden by type
    // or number are left out.
    ExportAction::exportTable(this, ExportAction::tableOf(m_headerFilter, headerList), QStringLiteral("单据信息"));
}

void StockDocumentQueryWindow::printDocuments()
{
    // The report also takes just the rows that pass the filter, along with the two dates and the
    // time of printing.
    PrintPreviewWindow::showReport(StockDocumentQueryReports::documents(m_headerFilter.visibleRows(), firstDateEdit->date(),
                                                                        lastDateEdit->date(), Clock::now()),
                                   this);
}

// Counterpart of queryDocuments() for goods lines. The period is given in moments here and not in
// whole days, and the text condition applies to the item name.
void StockDocumentQueryWindow::queryLines()
{
    m_lines.setRows(Service(DataModule::database()).lines(startEdit->dateTime(), endEdit->dateTime()));
    if (lineTypeBox->currentIndex() > 0)
        m_lineFilter.setEquals(QStringLiteral("type"), QStringLiteral("单据类型"), lineTypeBox->currentText());
    else
        m_lineFilter.remove(QStringLiteral("type"));
    m_lineFilter.setContains(QStringLiteral("name"), {QStringLiteral("项目名称")}, itemNameEdit->text().trimmed());
    setColumnWidths(lineList, {95, 60, 80, 100, 60, 60, 60, 70, 120});
    // The first line becomes current and its document header is shown. Without any line, -1 clears
    // the header list.
    showLineHeader(makeCurrent(lineList, 0) ? 0 : -1);
}

// Goes the opposite way to showHeaderLines(): from the line in the filtered row to the number of
// its document, and from there to that document's header. A row below zero leaves the header list
// empty.
void StockDocumentQueryWindow::showLineHeader(int row)
{
    const int source = row < 0 ? -1 : m_lineFilter.sourceRow(row);
    m_lineHeader.setRows(source < 0 ? RowSet()
                                    : Service(DataModule::database())
                                          .header(Service::lineDocumentAt(m_lines.rows(), source)));
    setColumnWidths(lineHeaderList, HeaderWidths);
}

void StockDocumentQueryWindow::exportLines()
{
    ExportAction::exportTable(this, ExportAction::tableOf(m_lineFilter, lineList), QStringLiteral("商品明细"));
}

void StockDocumentQueryWindow::printLines()
{
    // Just the day parts of the two moments go into the report, so 08:00 to 12:00 on one day is
    // passed as that day twice.
    PrintPreviewWindow::showReport(StockDocumentQueryReports::lines(m_lineFilter.visibleRows(), startEdit->date(),
                                                                    endEdit->date(), Clock::now()),
                                   this);
}

} // namespace bedrent
