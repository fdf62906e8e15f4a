#pragma once

#include <QString>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QWidget;

namespace bedrent {

// Who logs in: the operator list (ComboBox1) and the masked password (Edit1), heard as "操作人员"
// and "用户密码", each under its label, the two in a form of their own.
struct LoginFields
{
    QComboBox *operatorCombo;
    QLineEdit *passwordEdit;
    QFormLayout *form;
};

// The labels read "操作人员" and "用户密码" followed by `captionEnd` (the shift login's "：").
LoginFields makeLoginFields(QWidget *parent, const QString &captionEnd = {});

} // namespace bedrent
