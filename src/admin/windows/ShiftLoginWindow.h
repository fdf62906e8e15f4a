#pragma once

#include "admin/ShiftHandoverService.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace bedrent {

// "换班登录": the incoming cashier picks his name and types his password; a good login records
// the handover of the figures it was given.
// Legacy name TreloginForm (its objectName).
class ShiftLoginWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ShiftLoginWindow(QWidget *parent = nullptr);

    // Before showing: the handover to record (the figures shown and the two amounts as typed),
    // every operator with the first selected, an empty password.
    void prepare(const ShiftHandoverService::Figures &figures, const QString &handedUp, const QString &handedDown);

    // The handover recorded by the last good login.
    const std::optional<ShiftHandoverService::Handover> &handover() const { return m_handover; }
    // True when the last login was refused because the shift's figures had changed meanwhile.
    bool figuresChanged() const { return m_figuresChanged; }

    QComboBox *operatorCombo;  // "操作人员："
    QLineEdit *passwordEdit;   // "用户密码："
    QPushButton *loginButton;  // "登录"
    QPushButton *cancelButton; // "取消"

public Q_SLOTS:
    // "登录": checks the incoming cashier and records the handover; accepted when it is done.
    void login();

private:
    void logIn();

    ShiftHandoverService::Figures m_figures;
    QString m_handedUp;
    QString m_handedDown;
    std::optional<ShiftHandoverService::Handover> m_handover;
    bool m_figuresChanged = false;
};

} // namespace bedrent
