#pragma once

#include "core/Money.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace bedrent {

class AmountField;

// "顾客续/退押金": how the deposits of a bill stand against its consumption; books one top-up
// or refund on the selected bed per opening and prints its voucher, again as often as asked.
// Legacy name TyjbjForm (its objectName).
class DepositWindow : public QDialog
{
    Q_OBJECT
public:
    explicit DepositWindow(QWidget *parent = nullptr);

    // Fills the figures of `bed`'s bill and enables "保存"; false, with the window not to be
    // shown, when the bed has no rental record.
    bool prepare(const QString &bed);

    const QString &bed() const { return m_bed; }
    // The amount booked in this opening, for the voucher.
    Money booked() const { return m_booked; }

private:
    void save();
    void reprintVoucher();
    void closeWindow();
    void printVoucher();

    // Values beside the captions of the group "押金使用情况".
    QLabel *bedLabel = nullptr; // 出租编号
    QLabel *customerLabel = nullptr; // 姓名
    QLabel *priceLabel = nullptr; // 单价
    QLabel *depositsLabel = nullptr; // 押金总额
    QLabel *consumptionLabel = nullptr; // 消费总额
    QLabel *remainingLabel = nullptr; // 押金剩余
    QLabel *missingLabel = nullptr; // 应补押金
    QLabel *operatorLabel = nullptr; // 操作员
    AmountField *amountEdit = nullptr; // 补交押金
    QPushButton *saveButton = nullptr;
    QPushButton *printButton = nullptr;
    QPushButton *exitButton = nullptr;
    QString m_bed;
    QString m_bill; // the bill the figures are of
    Money m_booked;
};

} // namespace bedrent
