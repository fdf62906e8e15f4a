#pragma once

#include "ui/HubWindow.h"

namespace bedrent {

// "商品管理": the hub of every goods window. Each button first checks the permission named by
// its caption, then opens its window; the supplier and warehouse windows are its own, the others
// are given by the main window (they live in subsystems that build on this one).
// Legacy name TspglForm (its objectName).
class GoodsHubWindow : public HubWindow
{
    Q_OBJECT
public:
    explicit GoodsHubWindow(QWidget *parent = nullptr);

    // The eleven captions, in button order.
    static const QStringList Captions;
};

} // namespace bedrent
