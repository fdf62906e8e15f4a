#pragma once

#include "ui/CodeNameDialog.h"

namespace bedrent {

// "房间楼层设置": adds a hospital floor ("添加楼层") or renames one, its code staying ("修改楼层").
// Legacy name TfjlcszForm (its objectName).
class FloorDialog : public CodeNameDialog
{
    Q_OBJECT
public:
    explicit FloorDialog(QWidget *parent = nullptr);

private:
    void confirm() override;
};

} // namespace bedrent
