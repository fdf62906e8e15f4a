#pragma once

#include "core/grid/RowFilter.h"
#include "core/grid/RowSetModel.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace bedrent {

class FloorDialog;
class RentalTypeDialog;
class BedDialog;
class BedBatchDialog;

// "系统设置": the rental types, hospital floors and beds on the tab "出租设置", the goods
// categories and items on the tab "商品设置" (the goods subsystem's page, handed in).
// Legacy name TxtszForm (its objectName).
class SettingsWindow : public QDialog
{
    Q_OBJECT
public:
    enum Tab { RentalTab = 0, GoodsTab = 1 };

    explicit SettingsWindow(QWidget *parent = nullptr);

    // The page of the tab "商品设置" and what refills it on every opening.
    struct Page
    {
        QWidget *widget;
        std::function<void()> reload;
    };
    // Makes the tab "商品设置" from the page `make` gives, unless it is there already: the page is
    // the goods subsystem's, which the main commands hand in, as this window knows no goods.
    void setGoodsPage(const std::function<Page()> &make);

    // Fills the filter box and selects `tab`: the tool bar opens the window on "出租设置", the
    // goods hub on "商品设置". The lists of a tab are opened when it is first shown after the
    // opening: the one selected at once, the other when the operator turns to it.
    void prepare(int tab = RentalTab);

    // Each dialog is made the first time it is asked for: most openings of the window use none.
    RentalTypeDialog &typeDialog();
    FloorDialog &floorDialog();
    BedDialog &bedDialog();
    BedBatchDialog &batchDialog();

    // Closing closes the lists and clears the filters; the next opening fills them again.
    void done(int result) override;

private:
    void addType();      // 添加类型
    void showType();     // 修改类型
    void deleteType();   // 删除类型
    void addBed();       // 单个添加
    void addBedBatch();  // 批量添加
    void changeBed();    // 修改编号
    void deleteBed();    // 删除编号
    void addFloor();     // 添加楼层
    void renameFloor();  // 修改楼层
    void deleteFloor();  // 删除楼层
    void filterBedsByType(int index);

    void reloadTypes();
    void reloadFloors();
    void reloadBeds();
    void fillTab(int tab);
    QWidget *buildRentalTab();

    QTabWidget *tabs = nullptr;
    QWidget *rentalTab = nullptr;
    Page goodsPage{nullptr, {}};
    QGroupBox *typeGroup = nullptr;
    QGroupBox *floorGroup = nullptr;
    QGroupBox *bedGroup = nullptr;
    QTableView *typeGrid = nullptr;
    QTableView *floorGrid = nullptr;
    QTableView *bedGrid = nullptr;
    QLabel *typeFilterLabel = nullptr;
    QComboBox *typeFilterCombo = nullptr;
    QPushButton *addTypeButton = nullptr;
    QPushButton *showTypeButton = nullptr;
    QPushButton *deleteTypeButton = nullptr;
    QPushButton *addBedButton = nullptr;
    QPushButton *addBedBatchButton = nullptr;
    QPushButton *changeBedButton = nullptr;
    QPushButton *deleteBedButton = nullptr;
    QPushButton *addFloorButton = nullptr;
    QPushButton *renameFloorButton = nullptr;
    QPushButton *deleteFloorButton = nullptr;

    RowSetModel m_types;
    RowSetModel m_floors;
    RowSetModel m_beds;
    RowFilter m_bedFilter{&m_beds};
    // Tabs not yet filled since the opening.
    bool m_unfilled[2] = {false, false};

    RentalTypeDialog *m_typeDialog = nullptr;
    FloorDialog *m_floorDialog = nullptr;
    BedDialog *m_bedDialog = nullptr;
    BedBatchDialog *m_batchDialog = nullptr;
};

} // namespace bedrent
