/*
 * Shows the customers in arrears in a table that can be exported or printed. The constructor only
 * builds the widgets; the table has no rows until prepare() rebuilds the data and loads it into
 * m_rows. The view, the export and the report all draw on m_rows, so paper and file follow what
 * was last loaded.
 */
#include "cashier/windows/ArrearsWindow.h"

#include "cashier/ArrearsReport.h"
#include "cashier/ArrearsService.h"
#include "core/Clock.h"
#include "core/DataModule.h"
#include "ui/ExportAction.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/grid/GridSetup.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace bedrent {

ArrearsWindow::ArrearsWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TxfyjForm"));
    setWindowTitle(QStringLiteral("欠费顾客"));

    list = new QTableView(this);
    list->setObjectName(QStringLiteral("DBGrid1"));
    list->setModel(&m_rows);
    setupGrid(list, {.banded = true, .accessibleName = QStringLiteral("欠费顾客列表")});
    list->verticalHeader()->hide();
    auto *listLabel = new QLabel(QStringLiteral("欠费顾客列表"), this);
    listLabel->setBuddy(list);

    exportButton = makeButton(this, QStringLiteral("SpeedButton3"), QStringLiteral("导出"));
    printButton = makeButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("打印"));
    closeButton = makeButton(this, QStringLiteral("SpeedButton2"), QStringLiteral("退出"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in the
    // list would then click one of them.
    for (QPushButton *b : {exportButton, printButton, closeButton})
        b->setAutoDefault(false);
    connectGuarded(exportButton, &QPushButton::clicked, this, QStringLiteral("导出欠费顾客"), [this] { exportRows(); });
    connectGuarded(printButton, &QPushButton::clicked, this, QStringLiteral("打印欠费顾客"), [this] { print(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(exportButton);
    buttons->addWidget(printButton);
    buttons->addWidget(closeButton);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(listLabel);
    // The stretch factor gives the list the extra height when the window grows.
    layout->addWidget(list, 1);
    resize(760, 420);
}

void ArrearsWindow::prepare()
{
    ArrearsService s(DataModule::database());
    s.rebuild();
    m_rows.setRows(s.rows());
    // Set after the rows are loaded, when the model has the columns these six widths apply to.
    setColumnWidths(list, {120, 120, 120, 120, 120, 120});
}

void ArrearsWindow::exportRows()
{
    ExportAction::exportTable(this, ExportAction::tableOf(m_rows, list), QStringLiteral("欠费顾客"));
}

void ArrearsWindow::print()
{
    // The time passed is that of printing, while the rows date from the last prepare(); printing
    // does not refresh them.
    PrintPreviewWindow::showReport(ArrearsReport::build(m_rows.rows(), Clock::now()), this);
}

} // namespace bedrent
