#pragma once

#include "admin/windows/CodeNameDialog.h"

namespace bedrent {

// "房间楼层设置": adds a hospital floor or renames one (its code stays).
// Legacy name TfjlcszForm (its objectName).
class FloorDialog : public CodeNameDialog
{
    Q_OBJECT
public:
    explicit FloorDialog(QWidget *parent = nullptr);

    // "添加楼层": both fields empty, the code editable.
    void prepareAdd();
    // "修改楼层": the code read-only, the name editable.
    void prepareChange(const QString &code, const QString &name);

protected:
    Outcome<void, RentalSettingsService::Field> write(bool &wrote) override;
};

} // namespace bedrent
