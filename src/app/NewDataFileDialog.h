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

    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QPushButton *BitBtn1; // "确定"
    QPushButton *BitBtn2; // "取消"

private:
    void BitBtn1Click();
};

} // namespace bedrent
