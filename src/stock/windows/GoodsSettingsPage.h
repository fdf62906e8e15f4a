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

class GoodsCategoryDialog;
class GoodsItemDialog;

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
    void addCategory();
    void changeCategory();
    void deleteCategory();
    void addGoods();
    void changeGoods();
    void deleteGoods();
    void filterByCategory();

    // Queries a list again, keeping the row of `code` current (the first row otherwise).
    void openCategories(const QString &code = {});
    void openItems(const QString &code = {});
    // Shows the program's one dialog modally; once confirmed, its row is current in the list.
    void showCategoryDialog(GoodsCategoryDialog &dialog);
    void showItemDialog(GoodsItemDialog &dialog);

    QGroupBox *m_categoryBox = nullptr;
    QTableView *m_categoryGrid = nullptr;
    QPushButton *m_addCategoryButton = nullptr;
    QPushButton *m_changeCategoryButton = nullptr;
    QPushButton *m_deleteCategoryButton = nullptr;
    QGroupBox *m_goodsBox = nullptr;
    QLabel *m_filterLabel = nullptr;
    QComboBox *m_categoryFilter = nullptr;
    QTableView *m_goodsGrid = nullptr;
    QPushButton *m_addGoodsButton = nullptr;
    QPushButton *m_changeGoodsButton = nullptr;
    QPushButton *m_deleteGoodsButton = nullptr;

    RowSetModel m_categories;
    RowSetModel m_items;
    RowFilter m_itemFilter{&m_items};
};

} // namespace bedrent
