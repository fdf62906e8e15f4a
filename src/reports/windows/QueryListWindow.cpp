/*
 * Gives single-list query dialogs their export, refresh and bill printing by forwarding to the
 * inherited QueryList, and releases the list when the dialog ends.
 */
#include "reports/windows/QueryListWindow.h"

namespace bedrent {

QueryListWindow::QueryListWindow(QWidget *parent, const QString &exportName)
    : QDialog(parent)
    , m_exportName(exportName)
{
}

void QueryListWindow::exportRows()
{
    exportList(this, m_exportName);
}

void QueryListWindow::refresh()
{
    refreshList();
}

void QueryListWindow::printLines()
{
    printBillLines(this);
}

void QueryListWindow::done(int result)
{
    releaseList();
    QDialog::done(result);
}

} // namespace bedrent
