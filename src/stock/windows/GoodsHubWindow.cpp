#include "stock/windows/GoodsHubWindow.h"

#include "stock/windows/SupplierListWindow.h"
#include "stock/windows/WarehouseListWindow.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/Modal.h"
#include "ui/PermissionCheck.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

const QStringList GoodsHubWindow::Captions{
    QStringLiteral("采购进货"), QStringLiteral("采购退货"), QStringLiteral("库存调拨"),   QStringLiteral("报损报溢"),
    QStringLiteral("单据查询"), QStringLiteral("库存查询"), QStringLiteral("成本分析"),   QStringLiteral("库存报警"),
    QStringLiteral("商品设置"), QStringLiteral("供货商信息"), QStringLiteral("仓库设置"),
};

GoodsHubWindow::GoodsHubWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TspglForm"));
    setWindowTitle(QStringLiteral("商品管理"));

    // The stock documents and figures in two columns of four; the master data in a group below.
    auto *documents = new QGridLayout;
    auto *masterBox = new QGroupBox(this);
    masterBox->setObjectName(QStringLiteral("GroupBox1"));
    auto *master = new QHBoxLayout(masterBox);
    for (int i = 0; i < Captions.size(); ++i) {
        const QString &caption = Captions[i];
        QPushButton *b = i < 8 ? makeButton(this, QStringLiteral("BitBtn%1").arg(i + 1), caption, false)
                               : makeButton(masterBox, QStringLiteral("SpeedButton%1").arg(i - 7), caption, false);
        if (i < 8) {
            b->setMinimumSize(120, 40);
            documents->addWidget(b, i % 4, i / 4 == 0 ? 0 : 2);
        } else {
            b->setFlat(true);
            master->addWidget(b);
        }
        m_buttons.insert(caption, b);
        connectGuarded(b, &QPushButton::clicked, this, caption, [this, caption] { run(caption); });
    }
    documents->setColumnMinimumWidth(1, 40);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(documents);
    layout->addWidget(masterBox);

    setOpener(QStringLiteral("供货商信息"), [] {
        SupplierListWindow &w = form<SupplierListWindow>();
        w.prepare();
        showModal(w);
    });
    setOpener(QStringLiteral("仓库设置"), [] {
        WarehouseListWindow &w = form<WarehouseListWindow>();
        w.prepare();
        showModal(w);
    });
}

void GoodsHubWindow::setOpener(const QString &caption, Opener open)
{
    m_openers.insert(caption, std::move(open));
}

bool GoodsHubWindow::run(const QString &caption)
{
    if (!checkPermission(caption))
        return false;
    if (const Opener open = m_openers.value(caption))
        open();
    return true;
}

} // namespace bedrent
