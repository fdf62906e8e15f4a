#pragma once

#include "admin/windows/MaintenanceForms.h"

namespace bedrent {

// "数据压缩": rewrites the data file compactly in its place. Its start button is "开始压缩".
// Legacy name TsjysForm (its objectName).
class CompactWindow : public MaintenanceStartWindow
{
    Q_OBJECT
public:
    explicit CompactWindow(QWidget *parent = nullptr);

public Q_SLOTS:
    // "开始压缩": compacts under the progress note; closes once the compacted file is open.
    void start() override;
};

} // namespace bedrent
