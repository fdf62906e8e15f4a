#pragma once

#include "core/grid/RowSetModel.h"

#include <QFrame>

class QPushButton;
class QTableView;

namespace bedrent {

// The supplier picker: a panel over a stock document window with the suppliers (`供货商`) by
// their code; "确定" or a double click hands the chosen supplier's name on. It opens under
// `anchor` (the supplier field), across the window, tall enough for eight suppliers.
class SupplierPicker : public QFrame
{
    Q_OBJECT
public:
    static constexpr int RowsInSight = 8;

    SupplierPicker(QWidget *anchor, QWidget *window);

    // Lists the suppliers and shows the panel; nothing while it is shown already.
    void open();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    // The supplier chosen with "确定"; the panel has hidden itself.
    void chosen(const QString &name);

private:
    void choose();
    void place();

    QWidget *m_anchor = nullptr;
    QTableView *m_list = nullptr;
    RowSetModel m_rows;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

} // namespace bedrent
