/*
 * Builds the goods menu from one list of captions: the first eight become two columns of buttons,
 * the rest a flat row in a group box. Openers are attached by caption text, here for the supplier
 * and warehouse windows.
 */
#include "stock/windows/GoodsHubWindow.h"

#include "stock/windows/SupplierListWindow.h"
#include "stock/windows/WarehouseListWindow.h"
#include "ui/Modal.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

// The order matters: the constructor splits the list at index 8, so a caption inserted before that
// moves another one into the lower group.
const QStringList GoodsHubWindow::Captions{
    QStringLiteral("采购进货"), QStringLiteral("采购退货"), QStringLiteral("库存调拨"),   QStringLiteral("报损报溢"),
    QStringLiteral("单据查询"), QStringLiteral("库存查询"), QStringLiteral("成本分析"),   QStringLiteral("库存报警"),
    QStringLiteral("商品设置"), QStringLiteral("供货商信息"), QStringLiteral("仓库设置"),
};

GoodsHubWindow::GoodsHubWindow(QWidget *parent)
    : HubWindow(parent)
{
    setObjectName(QStringLiteral("TspglForm"));
    setWindowTitle(QStringLiteral("商品管理"));

    // The stock documents and figures in two columns of four; the master data in a group below.
    auto *masterBox = new QGroupBox(this);
    masterBox->setObjectName(QStringLiteral("GroupBox1"));
    QGridLayout *documents = addButtonColumns(Captions.mid(0, 8), QSize(120, 40));
    auto *master = new QHBoxLayout(masterBox);
    for (int i = 8; i < Captions.size(); ++i) {
        // The names restart at 1 in this group: index 8 gives SpeedButton1 and index 10 gives
        // SpeedButton3.
        QPushButton *b = addButton(masterBox, QStringLiteral("SpeedButton%1").arg(i - 7), Captions[i]);
        b->setFlat(true);
        master->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(documents);
    layout->addWidget(masterBox);

    setOpener(QStringLiteral("供货商信息"), [] { openPrepared<SupplierListWindow>(); });
    setOpener(QStringLiteral("仓库设置"), [] { openPrepared<WarehouseListWindow>(); });
}

} // namespace bedrent
