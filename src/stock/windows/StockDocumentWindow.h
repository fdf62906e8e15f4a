#pragma once

#include "core/Money.h"
#include "core/grid/RowSetModel.h"
#include "stock/StockDocumentKind.h"
#include "stock/StockDocumentQueryService.h"
#include "stock/windows/StockLineDialog.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace bedrent {

class AmountField;
class SupplierPicker;
class ValueLabel;

// The window every stock document is entered in: its number, head fields, the lines of
// `临时货单` with their add, change, delete and print buttons, and saving. The documents differ
// in their head (a supplier with money, a document type, or two warehouses) and their texts.
class StockDocumentWindow : public QDialog
{
    Q_OBJECT
public:
    using Type = StockDocumentKind::Type;
    enum class Head { Supplier, DocumentType, Transfer };

    struct Config
    {
        Type type;
        Head head;
        const char *legacyName;
        const char *heading;
        const char *lineWord;       // "采购" in "添加采购商品", "打印采购单据"
        const char *totalCaption;   // documents with money only
        const char *paidCaption;
        const char *saveAction;     // the guarded action's name
        StockLineDialog::Mode changeMode;
    };

    // Before each opening: lists refilled, date today, money 0, the provisional number shown,
    // the work lines emptied.
    void prepare();
    // Shows a saved document of this window's kind read-only: its head, warehouses, money and
    // number as saved, its lines copied into `临时货单`. Only "关闭" works until prepare().
    void prepareView(const StockDocumentQueryService::SavedDocument &document);
    bool isViewing() const { return m_viewing; }

protected:
    StockDocumentWindow(const Config &config, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The parts of the window, built in this order.
    void buildHeading();
    void buildHeadFields();
    void buildLineButtons();
    void buildLineGrid();
    void buildTotals();
    void buildFoot();
    void connectActions();
    void layOut();
    bool hasMoney() const;
    bool isTransfer() const;
    // "添加" + "采购" + "商品": the texts that name the document's lines.
    QString lineText(const char *verb, const char *what) const;
    QString warehouseCaption() const;

    Type type() const;
    void chooseType(int index);
    void addLines();
    void changeLine();
    void removeLine();
    void print();
    void save();
    void reloadLines();
    void showPayable(Money payable);
    void showNumber();
    void setEditable(bool editable);

    const Config m_config;
    QLabel *m_heading = nullptr;
    QLabel *m_numberCaption = nullptr;
    ValueLabel *m_numberValue = nullptr;
    QLineEdit *m_supplierEdit = nullptr;
    QToolButton *m_supplierButton = nullptr;
    QComboBox *m_typeCombo = nullptr;
    QComboBox *m_sendingCombo = nullptr;
    QComboBox *m_warehouseCombo = nullptr;
    QDateEdit *m_dateEdit = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_changeButton = nullptr;
    QPushButton *m_removeButton = nullptr;
    QPushButton *m_printButton = nullptr;
    QTableView *m_lines = nullptr;
    QLabel *m_linesLabel = nullptr;
    RowSetModel m_lineRows;
    QLabel *m_payableCaption = nullptr;
    ValueLabel *m_payableValue = nullptr;
    AmountField *m_paidEdit = nullptr;
    QComboBox *m_employeeCombo = nullptr;
    QLineEdit *m_remarkEdit = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    SupplierPicker *m_picker = nullptr;
    Money m_payable;
    int m_typeIndex = 0;
    bool m_viewing = false;
};

} // namespace bedrent
