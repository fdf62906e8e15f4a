/*
 * Turns a list into a table of texts and writes it to a file the operator picks. A trigger calls
 * run, which asks the source for a fresh table and hands it to exportTable; the view constructor
 * supplies tableOf as that source. exportTable cleans the suggested name, asks through the chooser
 * or the dialog, settles the file ending and writes. The chooser and the last used folder are
 * shared by all export actions of the process.
 */
#include "ui/ExportAction.h"

#include "core/Money.h"
#include "core/Quantity.h"
#include "core/RowSet.h"
#include "core/export/ListExport.h"
#include "core/grid/RowSetModel.h"
#include "ui/MessageService.h"

#include <QAbstractItemModel>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTableView>

namespace bedrent {

namespace {
ExportAction::FileChooser g_chooser;

QString askWithDialog(QWidget *parent, const QString &suggested, const QStringList &filters, QString *selected)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("导出"), suggested,
                                        filters.join(QStringLiteral(";;")), selected);
}

QString &lastFolder()
{
    // Starts as the documents folder. The reference lets exportTable overwrite it, so the next
    // suggestion opens where the last file was chosen, until the program ends.
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder;
}
} // namespace

ExportAction::ExportAction(std::function<exporting::Table()> source, const QString &baseName, QWidget *parent)
    : QAction(QStringLiteral("导出"), parent), m_source(std::move(source)), m_baseName(baseName), m_window(parent)
{
    connect(this, &QAction::triggered, this, &ExportAction::run);
}

// The model is looked up at each trigger, so one set or replaced later is still exported, and none
// gives an empty table. The view is also the action's parent, so the action is deleted with it.
ExportAction::ExportAction(QTableView *view, const QString &baseName)
    : ExportAction([view] { return view->model() ? tableOf(*view->model(), view) : exporting::Table(); }, baseName, view)
{
}

void ExportAction::setFileChooser(FileChooser chooser)
{
    g_chooser = std::move(chooser);
}

QStringList ExportAction::filters()
{
    return {QStringLiteral("Excel 工作簿 (*.xlsx)"), QStringLiteral("CSV 文件 (*.csv)")};
}

void ExportAction::run()
{
    exportTable(m_window, m_source(), m_baseName);
}

bool ExportAction::exportTable(QWidget *parent, const exporting::Table &table, const QString &baseName)
{
    QString name = baseName.trimmed();
    // These characters are not allowed in Windows file names, and a slash would also be read as a
    // folder: "A/B:1" becomes "A_B_1".
    for (QChar bad : {u'/', u'\\', u':', u'*', u'?', u'"', u'<', u'>', u'|'})
        name.replace(bad, u'_');
    if (name.isEmpty())
        name = QStringLiteral("导出");
    const QString suggested = lastFolder() + u'/' + name + QStringLiteral(".xlsx");
    const QStringList choices = filters();
    QString selected = choices.first();
    QString path = g_chooser ? g_chooser(parent, suggested, choices, &selected)
                             : askWithDialog(parent, suggested, choices, &selected);
    if (path.isEmpty())
        return false;
    // A name typed without a known ending gets the one of the chosen file type.
    const QString suffix = QFileInfo(path).suffix().toLower();
    // With the CSV filter chosen, "beds" becomes "beds.csv" and "beds.v2" becomes "beds.v2.csv",
    // since "v2" is not a known ending. A typed ".csv" wins over a chosen Excel filter.
    if (suffix != QLatin1String("xlsx") && suffix != QLatin1String("csv"))
        path += selected.contains(QLatin1String("*.csv")) ? QStringLiteral(".csv") : QStringLiteral(".xlsx");
    // Remembered before writing, so a failed export also moves the next suggestion here.
    lastFolder() = QFileInfo(path).absolutePath();

    // The caller's table is const, so the name is set on a copy. It takes baseName as given,
    // without the replacements made for the file name.
    exporting::Table named = table;
    if (named.name().isEmpty())
        named.setName(baseName);
    QString error;
    if (!exporting::writeFile(named, path, &error)) {
        MessageService::error(error);
        return false;
    }
    return true;
}

exporting::Table ExportAction::tableOf(const QAbstractItemModel &model, const QTableView *view)
{
    QVector<int> columns;
    if (view) {
        const QHeaderView *header = view->horizontalHeader();
        // Walks the header by shown position and stores model column numbers, so columns the
        // operator dragged elsewhere are exported in the order seen.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (!view->isColumnHidden(logical))
                columns.append(logical);
        }
    } else {
        // Without a view, a query model still knows its key columns.
        const auto *rowSetModel = qobject_cast<const RowSetModel *>(&model);
        for (int c = 0; c < model.columnCount(); ++c)
            if (!rowSetModel || !rowSetModel->isColumnHidden(c))
                columns.append(c);
    }
    QVector<int> rows;
    for (int r = 0; r < model.rowCount(); ++r)
        if (!view || !view->isRowHidden(r))
            rows.append(r);

    exporting::Table table;
    for (int c : columns) {
        exporting::Table::Kind kind = exporting::Table::Kind::Text;
        // The first value that is not null decides the kind of the whole column. A column with
        // nothing but nulls, or no rows, stays Text.
        for (int r : rows) {
            const QVariant v = model.data(model.index(r, c), Qt::EditRole);
            if (v.isNull())
                continue;
            if (v.metaType() == QMetaType::fromType<Money>())
                kind = exporting::Table::Kind::Money;
            else if (v.metaType() == QMetaType::fromType<Quantity>())
                kind = exporting::Table::Kind::Quantity;
            break;
        }
        table.addColumn(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), kind);
    }
    // Cells follow the same column list as the headings above, which keeps both aligned.
    for (int r : rows) {
        QStringList cells;
        for (int c : columns)
            cells.append(values::display(model.data(model.index(r, c), Qt::DisplayRole)));
        table.addRow(cells);
    }
    return table;
}

} // namespace bedrent
