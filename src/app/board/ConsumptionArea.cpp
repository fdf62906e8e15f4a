/*
 * Builds the strip with heading and buttons above a grid, and fills both through showLines(). The
 * grid reads from the row model held as a member, so replacing that model's rows is enough to
 * change what is listed. The buttons are only created here: nothing is connected to them, and
 * callers reach them through the accessors.
 */
#include "app/board/ConsumptionArea.h"

#include "ui/Look.h"
#include "ui/grid/GridSetup.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace bedrent {

ConsumptionArea::ConsumptionArea(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel2"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Panel3"));
    look::makeHeaderStrip(strip);
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(8, 3, 6, 3);
    stripLayout->setSpacing(6);
    m_header = new QLabel(strip);
    m_header->setObjectName(QStringLiteral("Label9"));
    m_header->setTextFormat(Qt::PlainText);
    // The heading takes the spare width, which keeps both buttons at the right edge.
    stripLayout->addWidget(m_header, 1);
    m_filter = new QToolButton(strip);
    m_filter->setObjectName(QStringLiteral("SpeedButton1"));
    m_filter->setText(QStringLiteral("显示全部"));
    // No fixed accessible name: the caption says which filter is on.
    m_filter->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_arrears = new QToolButton(strip);
    m_arrears->setObjectName(QStringLiteral("SpeedButton2"));
    m_arrears->setText(QStringLiteral("欠费顾客"));
    m_arrears->setToolButtonStyle(Qt::ToolButtonTextOnly);
    stripLayout->addWidget(m_filter);
    stripLayout->addWidget(m_arrears);
    layout->addWidget(strip);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(&m_rows);
    setupGrid(m_grid, {.banded = true, .accessibleName = QStringLiteral("消费清单")});
    // Without this the last column would grow to the edge and ignore the width showLines() gives
    // it.
    m_grid->horizontalHeader()->setStretchLastSection(false);
    layout->addWidget(m_grid, 1);
}

void ConsumptionArea::showLines(const QString &header, const RowSet &lines)
{
    m_header->setText(header);
    m_rows.setRows(lines);
    // Set after the rows, one width per column from the left.
    setColumnWidths(m_grid, {150, 100, 100, 100, 100, 130, 100});
}

QSize ConsumptionArea::sizeHint() const
{
    // The height is fixed whatever the number of lines; longer lists scroll inside the grid.
    return {QWidget::sizeHint().width(), Height};
}

QString ConsumptionArea::header() const
{
    return m_header->text();
}

} // namespace bedrent
