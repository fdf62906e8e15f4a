#pragma once

#include "ui/HubWindow.h"

namespace bedrent {

// "营业查询": the hub of the business queries. Each button first checks the permission named by
// its caption, then opens its window prepared with today's criteria; "挂帐单查询" opens the
// cashier's hung bills, set by the main commands.
// Legacy name TyycxForm (its objectName).
class BusinessQueriesWindow : public HubWindow
{
    Q_OBJECT
public:
    explicit BusinessQueriesWindow(QWidget *parent = nullptr);

    // The eight captions, in button order.
    static const QStringList Captions;
};

} // namespace bedrent
