#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace bedrent {

// "公司信息设置": the using organisation's name and contact data; a saved name shows at once in
// the main window's caption and status bar.
// Legacy name TuserinfoForm (its objectName).
class CompanyInfoWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CompanyInfoWindow(QWidget *parent = nullptr);

    // Before showing: fills the five fields from the data file.
    void prepare();

    QLineEdit *Edit1;      // "公司名称："
    QLineEdit *Edit2;      // "联系电话："
    QLineEdit *Edit3;      // "电子邮箱："
    QLineEdit *Edit4;      // "公司网址："
    QLineEdit *Edit5;      // "公司地址："
    QPushButton *BitBtn1;  // "确定"
    QPushButton *BitBtn2;  // "取消"

public Q_SLOTS:
    // "确定": saves and closes.
    void BitBtn1Click();
};

} // namespace bedrent
