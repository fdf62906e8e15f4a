#pragma once

#include "core/grid/RowFilter.h"
#include "core/grid/RowSetModel.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;

namespace bedrent {

// The tab "商品设置" of the settings window: the goods categories and the goods items with
// their category filter, and the buttons that add, change and delete them.
class GoodsSettingsPage : public QWidget
{
    Q_OBJECT
public:
    explicit GoodsSettingsPage(QWidget *parent = nullptr);

    // What the settings window does on every opening: refills the category filter with
    // "所有类别" and every category, selects "所有类别", and opens both lists.
    void reload();

private:
    void BitBtn11Click();
    void BitBtn12Click();
    void BitBtn13Click();
    void BitBtn17Click();
    void BitBtn18Click();
    void BitBtn19Click();
    void ComboBox2Change();

    // Queries a list again, keeping the row of `code` current (the first row otherwise).
    void openCategories(const QString &code = {});
    void openItems(const QString &code = {});
    static void showModal(QWidget *dialog);

    QGroupBox *GroupBox4 = nullptr;
    QTableView *DBGrid4 = nullptr;
    QPushButton *BitBtn11 = nullptr;
    QPushButton *BitBtn12 = nullptr;
    QPushButton *BitBtn13 = nullptr;
    QGroupBox *GroupBox5 = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QTableView *DBGrid5 = nullptr;
    QPushButton *BitBtn17 = nullptr;
    QPushButton *BitBtn18 = nullptr;
    QPushButton *BitBtn19 = nullptr;

    RowSetModel m_categories;
    RowSetModel m_items;
    RowFilter m_itemFilter{&m_items};
};

} // namespace bedrent
