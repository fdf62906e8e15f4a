#pragma once

#include "rental/DepositVoucherReport.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bedrent {

struct CheckInResult;

// "开单": checks a walk-in customer in on one free bed, prints the deposit voucher on request
// and turns the bed's icon to rented.
// Legacy name TkfdjForm (its objectName).
class CheckInWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CheckInWindow(QWidget *parent = nullptr);

    // Before showing, for the free bed `bed`: floors reloaded with the first selected, the bed's
    // number, type and preset rent, deposit 0, every other field empty; the print choice stays.
    void prepare(const QString &bed);

    // The deposit voucher of a saved check-in, printed now with the stored check-in notice.
    static DepositVoucherData voucherData(const CheckInResult &checkIn);

    QLineEdit *Edit1;      // "出租编号：" (read-only)
    QLineEdit *Edit2;      // "类    别：" (read-only)
    QLineEdit *Edit3;      // "顾客姓名："
    QLineEdit *Edit4;      // "联系电话："
    QComboBox *ComboBox1;  // "住院楼层："
    QLineEdit *Edit5;      // "病    房："
    QLineEdit *Edit7;      // "出租价格："
    QLineEdit *Edit8;      // "押金总额："
    QLineEdit *Edit6;      // "备    注："
    QCheckBox *CheckBox1;  // "打印出租单据"
    QLabel *Label11;       // "出租提示", opens the check-in notice
    QPushButton *BitBtn1;  // "登记"
    QPushButton *BitBtn4;  // "取消"

public Q_SLOTS:
    // "登记": checks, saves, prints when ticked, sets the icon and closes.
    void BitBtn1Click();
    // "出租提示": opens the notice editor on the check-in notice.
    void Label11Click();
};

} // namespace bedrent
