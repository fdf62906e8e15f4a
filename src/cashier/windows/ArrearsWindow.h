#pragma once

#include "core/grid/RowSetModel.h"

#include <QDialog>

class QPushButton;
class QTableView;

namespace bedrent {

// "欠费顾客": the open bills whose consumption has reached their deposits, with the amount to
// collect, to export or print.
// Legacy name TxfyjForm (its objectName).
class ArrearsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ArrearsWindow(QWidget *parent = nullptr);

    // Before showing: the work table rebuilt from the open rental records and listed.
    void prepare();

    QTableView *list;          // the six columns of 消费押金对照表
    QPushButton *exportButton; // "导出"
    QPushButton *printButton;  // "打印"
    QPushButton *closeButton;  // "退出"

    const RowSetModel &rows() const { return m_rows; }

public Q_SLOTS:
    // "导出": asks for a file and writes the listed rows.
    void exportRows();
    // "打印": the report of the listed rows in the print preview.
    void print();

private:
    RowSetModel m_rows;
};

} // namespace bedrent
