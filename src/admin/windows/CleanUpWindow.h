#pragma once

#include "admin/windows/MaintenanceForms.h"

namespace bedrent {

// "数据清理": empties the tables of business transactions so that a new period starts from zero;
// the settings stay. Its start button is "开始清理".
// Legacy name TsjqlForm (its objectName).
class CleanUpWindow : public MaintenanceStartWindow
{
    Q_OBJECT
public:
    explicit CleanUpWindow(QWidget *parent = nullptr);

public Q_SLOTS:
    // "开始清理": backs the data up, clears them under the progress note, frees every bed on the
    // board and closes.
    void start() override;
};

} // namespace bedrent
