#pragma once

#include "admin/OperatorAdminService.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace bedrent {

// "操作人员": entry of a new operator, opened from the operator administration.
// Legacy name TgzrysingleForm (its objectName).
class OperatorDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OperatorDialog(QWidget *parent = nullptr);

    // Empties the three fields; `pending` are the grant changes of the calling window, written
    // together with the new operator.
    void prepare(const QVector<PermissionChange> &pending = {});

    QLineEdit *nameEdit;          // "操作人员："
    QLineEdit *passwordEdit;      // "操作密码："
    QLineEdit *confirmationEdit;  // "确认密码："
    QPushButton *saveButton;      // "确定"
    QPushButton *cancelButton;    // "取消"

public Q_SLOTS:
    // "确定": checks the entry, then adds the operator and closes.
    void save();

private:
    QVector<PermissionChange> m_pending;
};

} // namespace bedrent
