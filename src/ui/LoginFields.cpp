#include "ui/LoginFields.h"

#include "ui/Forms.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace bedrent {

LoginFields makeLoginFields(QWidget *parent, const QString &captionEnd)
{
    const QString name = QStringLiteral("操作人员");
    const QString password = QStringLiteral("用户密码");
    LoginFields f{new QComboBox(parent), nullptr, new QFormLayout};
    f.operatorCombo->setObjectName(QStringLiteral("ComboBox1"));
    f.operatorCombo->setEditable(false);
    f.operatorCombo->setAccessibleName(name);
    f.passwordEdit = makeLineEdit(parent, QStringLiteral("Edit1"), password);
    maskAsPassword(f.passwordEdit);
    f.form->addRow(makeBuddyLabel(parent, name + captionEnd, f.operatorCombo), f.operatorCombo);
    f.form->addRow(makeBuddyLabel(parent, password + captionEnd, f.passwordEdit), f.passwordEdit);
    return f;
}

} // namespace bedrent
