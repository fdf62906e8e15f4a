#pragma once

#include "core/grid/RowFilter.h"
#include "core/grid/RowSetModel.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTabWidget;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace bedrent {

class AmountField;

// "增加消费": charges goods and services to the open bill of one rented bed and takes back
// lines charged in error; the lines booked since it opened print as the new-consumption ticket.
// Legacy name TzjxfForm (its objectName).
class AddConsumptionWindow : public QDialog
{
    Q_OBJECT
public:
    // Tree items keep the item they charge in these roles.
    static constexpr int CodeRole = Qt::UserRole;
    static constexpr int NameRole = Qt::UserRole + 1;
    static constexpr int PriceRole = Qt::UserRole + 2;

    explicit AddConsumptionWindow(QWidget *parent = nullptr);

    // Opens the window's lists for `bed`, empties 新增消费 and resets the entry fields; false,
    // with nothing done, when the bed has no open rental record (the window is then not shown).
    bool prepare(const QString &bed);

    const QString &bill() const { return m_bill; }
    const QString &bed() const { return m_bed; }
    // The item the next line charges; empty until one is picked.
    const QString &chosenCode() const { return m_code; }
    const QString &chosenName() const { return m_name; }
    const RowSetModel &goodsModel() const { return m_goods; }
    const RowFilter &goodsFilter() const { return m_goodsFilter; }
    const RowSetModel &linesModel() const { return m_lines; }

public Q_SLOTS:
    void done(int result) override;

private:
    void filterGoods(const QString &text);
    void chooseGoodsRow(const QModelIndex &index);
    void addGoodsRow(const QModelIndex &index);
    void chooseTreeItem(QTreeWidgetItem *item);
    void addTreeItem(QTreeWidgetItem *item);
    void fillEmptyQuantity();
    void addLine();
    void returnSelected();
    void printNewConsumption();
    void closeWindow();
    bool eventFilter(QObject *watched, QEvent *event) override;

    void rebuildTree();
    void openLines();
    void clearChosen();

    QLabel *searchLabel = nullptr;
    QLineEdit *searchEdit = nullptr;
    QTabWidget *goodsTabs = nullptr;
    QTableView *goodsGrid = nullptr;
    QTreeWidget *goodsTree = nullptr;
    QLabel *bedCaption = nullptr;
    QLabel *bedLabel = nullptr;
    QLabel *priceLabel = nullptr;
    AmountField *priceEdit = nullptr;
    QLabel *quantityLabel = nullptr;
    AmountField *quantityEdit = nullptr;
    QPushButton *addButton = nullptr;
    QPushButton *returnButton = nullptr;
    QPushButton *printButton = nullptr;
    QPushButton *closeButton = nullptr;
    QGroupBox *linesBox = nullptr;
    QTableView *linesGrid = nullptr;

    RowSetModel m_goods;
    RowFilter m_goodsFilter{&m_goods};
    RowSetModel m_lines;
    QString m_bill;
    QString m_bed;
    QString m_code;
    QString m_name;
};

} // namespace bedrent
