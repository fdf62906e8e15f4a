#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace bedrent {

// Asks twice for the initial password of "超级用户" when a new data file is created, and whether
// it starts empty or with the sample desk.
class NewDataFileDialog : public QDialog
{
    Q_OBJECT
public:
    NewDataFileDialog();
    QString password() const;
    bool withSample() const;

    QLineEdit *passwordEdit;
    QLineEdit *repeatEdit;
    QRadioButton *emptyChoice;  // "空数据文件"
    QRadioButton *sampleChoice; // "示例数据"
    QPushButton *okButton; // "确定"
    QPushButton *cancelButton; // "取消"

private:
    void confirm();
};

} // namespace bedrent
