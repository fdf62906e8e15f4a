#pragma once

#include "reports/windows/QueryList.h"

#include <QDialog>

namespace bedrent {

// A query window of one list: the listed rows exported under the window's own name and let go
// on closing; the bill lists also offer "刷新" and "列清单" (made public where they have them).
class QueryListWindow : public QDialog, protected QueryList
{
    Q_OBJECT
public:
    using QueryList::list;

    // "导出": asks for a file and writes the listed rows.
    void exportRows();

protected:
    QueryListWindow(QWidget *parent, const QString &exportName);

    // "刷新": every row last read, no filter.
    void refresh();
    // "列清单": the printed lines of the current bill; nothing without one.
    void printLines();
    // Closing lets the filters and the rows go.
    void done(int result) override;

private:
    QString m_exportName;
};

} // namespace bedrent
