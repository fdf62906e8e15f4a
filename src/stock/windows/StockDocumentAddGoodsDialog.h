#pragma once

#include "core/Money.h"
#include "core/grid/RowSetModel.h"
#include "stock/StockDocumentKind.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace bedrent {

class AmountField;
class ValueLabel;

// "增加商品": picks stock items, collects their lines in `临时新增货单` through the line dialog
// and, on "保存", copies them to the document's lines. Shared by every stock document.
// Legacy name TcgjhzjspForm (its objectName).
class StockDocumentAddGoodsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit StockDocumentAddGoodsDialog(QWidget *parent = nullptr);

    // Empties the collected lines for a document of `type` and lists every stock item; `action`
    // captions the button that opens the line dialog ("采购"), `listCaption` the collected lines
    // ("商品采购清单").
    void prepare(StockDocumentKind::Type type, const QString &action, const QString &listCaption);
    // After "保存": the total of the lines copied to the document.
    Money copiedTotal() const { return m_copiedTotal; }

private:
    void search();
    void showItem(int row);
    void collect();
    void removeCollected();
    void save();
    void reloadCollected();

    QLineEdit *m_searchEdit = nullptr;
    ValueLabel *m_itemName = nullptr;
    AmountField *m_priceEdit = nullptr;
    AmountField *m_quantityEdit = nullptr;
    QPushButton *m_actionButton = nullptr;
    QTableView *m_items = nullptr;
    RowSetModel m_itemRows;
    QGroupBox *m_collectedBox = nullptr;
    QLabel *m_collectedLabel = nullptr;
    QTableView *m_collected = nullptr;
    RowSetModel m_collectedRows;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_removeButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    Money m_copiedTotal;
    StockDocumentKind::Type m_type = StockDocumentKind::Type::Purchase;
};

} // namespace bedrent
