#pragma once

#include "admin/windows/CodeNameDialog.h"

namespace bedrent {

// "房间类型设置": adds a rental type, or shows one read-only (a type's name is what beds and
// the board refer to, so it is never changed here).
// Legacy name TfjlxszForm (its objectName).
class RentalTypeDialog : public CodeNameDialog
{
    Q_OBJECT
public:
    explicit RentalTypeDialog(QWidget *parent = nullptr);

    // "添加类型": both fields empty and editable.
    void prepareAdd();
    // "修改类型": the type's code and name, both read-only.
    void prepareShow(const QString &code, const QString &name);

protected:
    Outcome<void, RentalSettingsService::Field> write(bool &wrote) override;
};

} // namespace bedrent
