#pragma once

#include "rental/DepositVoucherReport.h"
#include "ui/AmountField.h"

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

    QLineEdit *bedEdit;        // "出租编号：" (read-only)
    QLineEdit *typeEdit;       // "类    别：" (read-only)
    QLineEdit *customerEdit;   // "顾客姓名："
    QLineEdit *phoneEdit;      // "联系电话："
    QComboBox *floorCombo;     // "住院楼层："
    QLineEdit *wardEdit;       // "病    房："
    AmountField *priceEdit;    // "出租价格："
    AmountField *depositEdit;  // "押金总额："
    QLineEdit *remarkEdit;     // "备    注："
    QCheckBox *printCheck;     // "打印出租单据"
    QLabel *noticeLink;        // "出租提示", opens the check-in notice
    QPushButton *saveButton;   // "登记"
    QPushButton *cancelButton; // "取消"

public Q_SLOTS:
    // "登记": checks, saves, prints when ticked, sets the icon and closes. A fault throws; the
    // button runs it guarded.
    void save();
    // "出租提示": opens the notice editor on the check-in notice.
    void editNotice();
};

} // namespace bedrent
