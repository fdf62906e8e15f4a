#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace bedrent {

// Asks twice for the initial password of "超级用户" when a new data file is created.
class NewDataFileDialog : public QDialog
{
    Q_OBJECT
public:
    NewDataFileDialog();
    QString password() const;

    QLineEdit *passwordEdit;
    QLineEdit *repeatEdit;
    QPushButton *okButton; // "确定"
    QPushButton *cancelButton; // "取消"

private:
    void confirm();
};

} // namespace bedrent
