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

    QLineEdit *nameEdit;        // "公司名称："
    QLineEdit *phoneEdit;       // "联系电话："
    QLineEdit *emailEdit;       // "电子邮箱："
    QLineEdit *websiteEdit;     // "公司网址："
    QLineEdit *addressEdit;     // "公司地址："
    QPushButton *saveButton;    // "确定"
    QPushButton *cancelButton;  // "取消"

public Q_SLOTS:
    // "确定": saves and closes.
    void save();
};

} // namespace bedrent
