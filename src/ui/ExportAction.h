#pragma once

#include "core/export/ExportTable.h"

#include <QAction>
#include <functional>

class QAbstractItemModel;
class QTableView;

namespace bedrent {

// The "导出" command of list windows: asks for a file (Excel workbook or CSV), writes the listed
// rows to it and tells the operator when that fails.
class ExportAction : public QAction
{
    Q_OBJECT
public:
    // The table is taken from `source` each time the action is triggered.
    ExportAction(std::function<exporting::Table()> source, const QString &baseName, QWidget *parent);
    // Exports what `view` shows: its visible columns in their shown order and its visible rows.
    ExportAction(QTableView *view, const QString &baseName);

    // Asks for the target: returns the path, empty when cancelled; `selectedFilter` tells
    // which of `filters` was chosen.
    using FileChooser = std::function<QString(QWidget *parent, const QString &suggestedPath,
                                              const QStringList &filters, QString *selectedFilter)>;
    // Tests answer the file question here; an empty chooser restores the dialog.
    static void setFileChooser(FileChooser chooser);
    // "Excel 工作簿 (*.xlsx)" and "CSV 文件 (*.csv)", in this order.
    static QStringList filters();

    // Asks for a file and writes `table`; true when written, false when cancelled or failed.
    static bool exportTable(QWidget *parent, const exporting::Table &table, const QString &baseName);
    // The model's rows and columns as display texts: those `view` shows, when given, else all
    // but a RowSetModel's hidden ones. Columns holding Money or Quantity values become numbers.
    static exporting::Table tableOf(const QAbstractItemModel &model, const QTableView *view = nullptr);

private:
    void run();

    std::function<exporting::Table()> m_source;
    QString m_baseName;
    QWidget *m_window;
};

} // namespace bedrent
