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
    void Edit1Change(const QString &text);
    void DBGrid1CellClick(const QModelIndex &index);
    void DBGrid1DblClick(const QModelIndex &index);
    void TreeView1MouseDown(QTreeWidgetItem *item);
    void TreeView1DblClick(QTreeWidgetItem *item);
    void Edit2Exit();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    bool eventFilter(QObject *watched, QEvent *event) override;

    void rebuildTree();
    void openLines();
    void clearChosen();

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *CurrencyEdit1 = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QPushButton *BitBtn4 = nullptr;
    QPushButton *BitBtn5 = nullptr;
    QGroupBox *Panel1 = nullptr;
    QTableView *DBGrid2 = nullptr;

    RowSetModel m_goods;
    RowFilter m_goodsFilter{&m_goods};
    RowSetModel m_lines;
    QString m_bill;
    QString m_bed;
    QString m_code;
    QString m_name;
};

} // namespace bedrent
