#pragma once

#include "ui/CodeNameDialog.h"

namespace bedrent {

// "房间类型设置": adds a rental type, or shows one read-only (a type's name is what beds and
// the board refer to, so it is never changed here).
// Legacy name TfjlxszForm (its objectName).
class RentalTypeDialog : public CodeNameDialog
{
    Q_OBJECT
public:
    explicit RentalTypeDialog(QWidget *parent = nullptr);

    // "修改类型": the type's code and name, both read-only.
    void prepareShow(const QString &code, const QString &name);

private:
    // A type is added or shown, never renamed.
    using CodeNameDialog::prepareChange;
    void confirm() override;
};

} // namespace bedrent
