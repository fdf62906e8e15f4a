/*
 * Lays a supplier list over its parent window and reports the chosen name through a signal. open()
 * reloads the rows, positions the panel under the anchor and shows it; choose() hides it and emits
 * chosen(), while cancelling only hides it. The panel sets its own geometry, so it also watches
 * the parent window and places itself again when that is resized.
 */
#include "stock/windows/SupplierPicker.h"

#include "core/DataModule.h"
#include "stock/StockDocumentService.h"
#include "stock/SupplierService.h"
#include "ui/DialogButtons.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/grid/GridSetup.h"

#include <QHBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace bedrent {

SupplierPicker::SupplierPicker(QWidget *anchor, QWidget *window)
    : QFrame(window), m_anchor(anchor)
{
    setObjectName(QStringLiteral("Panel1"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setAccessibleName(QStringLiteral("选择供货商"));

    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("DBGrid2"));
    m_list->setModel(&m_rows);
    setupGrid(m_list, {.banded = true, .accessibleName = QStringLiteral("供货商列表")});
    m_list->verticalHeader()->hide();
    // A child widget has no size of its own until given one: the list asks for its eight rows
    // and the header, with room for a scroll bar under them.
    m_list->setMinimumHeight(m_list->horizontalHeader()->sizeHint().height()
                             + RowsInSight * m_list->verticalHeader()->defaultSectionSize()
                             + m_list->horizontalScrollBar()->sizeHint().height() + 2 * m_list->frameWidth());
    auto *listLabel = new QLabel(QStringLiteral("供货商列表"), this);
    listLabel->setBuddy(m_list);
    const OkCancelButtons buttons = makeOkCancelButtons(
        this, {.okName = QStringLiteral("BitBtn7"), .cancelName = QStringLiteral("BitBtn8"), .autoDefault = false});
    m_okButton = buttons.ok;
    m_cancelButton = buttons.cancel;
    connect(m_okButton, &QPushButton::clicked, this, &SupplierPicker::choose);
    connect(m_list, &QTableView::doubleClicked, this, &SupplierPicker::choose);
    connect(m_cancelButton, &QPushButton::clicked, this, &QWidget::hide);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(listLabel);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons.row());
    window->installEventFilter(this);
    // Hidden explicitly, because a child widget would otherwise appear together with its window.
    hide();
}

// A hidden panel can ignore resizing, since open() places it anew. The event is only observed and
// passed on to the base class.
bool SupplierPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QFrame::eventFilter(watched, event);
}

// The panel starts 2 pixels below the anchor and keeps 8 pixels from the window's left, right and
// bottom edges. In a window of 800 by 600 with the anchor ending at y = 100, top is 102, the width
// 784 and the height at most 600 - 8 - 102 = 490, even if the size hint asks for more.
void SupplierPicker::place()
{
    QWidget *window = parentWidget();
    constexpr int Margin = 8;
    const int top = m_anchor->mapTo(window, QPoint(0, m_anchor->height())).y() + 2;
    const int height = qMin(qMax(sizeHint().height(), minimumSizeHint().height()), window->height() - Margin - top);
    setGeometry(Margin, top, window->width() - 2 * Margin, height);
}

// Opening again while visible would reload the rows and lose the selection, so that call does
// nothing.
void SupplierPicker::open()
{
    if (isVisible())
        return;
    runGuarded(QStringLiteral("查询选择供货商"), [this] {
        m_rows.setRows(StockDocumentService(DataModule::database()).suppliers());
        setColumnWidths(m_list, {60, 160, 80, 100, 160, 100});
        if (m_rows.rowCount() > 0)
            m_list->setCurrentIndex(m_rows.index(0, 0));
        // Placed before it is shown, so it does not appear at its old position first; raise() then
        // puts it above the window's other widgets.
        place();
        show();
        raise();
        m_list->setFocus();
    });
}

void SupplierPicker::choose()
{
    const int row = currentSourceRow(m_list);
    if (m_rows.rowCount() == 0 || row < 0)
        return;
    // The name is taken first and the panel hidden before the signal, so receivers find it already
    // closed.
    const QString name = SupplierService::supplierAt(m_rows.rows(), row).name;
    hide();
    Q_EMIT chosen(name);
}

} // namespace bedrent
