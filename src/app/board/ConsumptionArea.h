#pragma once

#include "core/grid/RowSetModel.h"

#include <QWidget>

class QLabel;
class QTableView;
class QToolButton;

namespace bedrent {

// Below the board: the green header strip (the selected bed's heading, the filter button
// "显示全部" and "欠费顾客") and the consumption grid of the selected bed.
class ConsumptionArea : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Height = 146;

    explicit ConsumptionArea(QWidget *parent = nullptr);

    // Shows `lines` under the heading `header`; column widths are set again after every query.
    void showLines(const QString &header, const RowSet &lines);

    QString header() const;
    // The area keeps its 146 pixels; the board above takes what the window gains.
    QSize sizeHint() const override;
    QToolButton *filterButton() const { return m_filter; }
    QToolButton *arrearsButton() const { return m_arrears; }
    QTableView *grid() const { return m_grid; }
    const RowSetModel &lines() const { return m_rows; }

private:
    QLabel *m_header;
    QToolButton *m_filter;
    QToolButton *m_arrears;
    QTableView *m_grid;
    RowSetModel m_rows;
};

} // namespace bedrent
