#pragma once

#include "core/Refusal.h"
#include "rental/RentalDetailsService.h"
#include "ui/AmountField.h"

#include <QDateTime>
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace bedrent {

// "顾客出租资料": corrects the customer details of the selected bed's bill and reprints its
// deposit voucher.
// Legacy name ThostinfoForm (its objectName).
class RentalDetailsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit RentalDetailsWindow(QWidget *parent = nullptr);

    // Before showing: the bed's rental record, its floor selected when the list has it. False,
    // with nothing said, when the bed has no open rental.
    bool prepare(const QString &bed);
    const QString &bill() const { return m_bill; }
    // The voucher as "打印" prints it: what the window shows, saved or not; refused when a shown
    // amount does not read as one.
    Outcome<DepositVoucherData, RentalDetailsService::Field> voucher() const;

    QLabel *headingLabel;      // "以下是" + bed + "的顾客" + name + "的出租资料："
    QLineEdit *startEdit;      // "出租时间：" (read-only)
    QLineEdit *bedEdit;        // "出租编号：" (read-only)
    QLineEdit *typeEdit;       // "类    别：" (read-only)
    AmountField *priceEdit;    // "出租单价：" (read-only)
    AmountField *depositEdit;  // "押金总额：" (read-only)
    QLineEdit *customerEdit;   // "顾客姓名："
    QLineEdit *phoneEdit;      // "联系电话："
    QComboBox *floorCombo;     // "住院楼层："
    QLineEdit *wardEdit;       // "病    房："
    QLineEdit *remarkEdit;     // "备    注："
    QPushButton *okButton;     // "确定"
    QPushButton *printButton;  // "打印"
    QPushButton *cancelButton; // "取消"

public Q_SLOTS:
    // "确定": every record of the bill takes the details shown; closes.
    void save();
    // "打印": the deposit voucher of what is shown, without saving.
    void printVoucher();
    void cancel();

private:
    QString m_bill;
    QDateTime m_start;
};

} // namespace bedrent
