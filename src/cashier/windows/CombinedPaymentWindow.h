#pragma once

#include "cashier/CheckoutBill.h"
#include "cashier/CheckoutService.h"
#include "ui/ValueLabel.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace bedrent {

class AmountField;

// "联合结帐方式": settles the cashier window's bill paid exactly in cash, by card or both, in
// either mode of that window; on success both windows close.
// Legacy name TlhjzForm (its objectName).
class CombinedPaymentWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CombinedPaymentWindow(QWidget *parent = nullptr);

    // Before showing: both boxes unticked, amounts 0 and disabled, the settlement of `bill`.
    void prepare(const CheckoutBill &bill);
    // The settlement written once the window was accepted.
    const CheckoutService::Settled &settlement() const { return m_done; }

    ValueLabel *settlementLabel;
    QCheckBox *cashCheck, *cardCheck;
    AmountField *cashField, *cardField;
    QLineEdit *cardNumberEdit, *remarkEdit;
    QPushButton *okButton, *cancelButton;

public Q_SLOTS:
    void confirm();

private:
    CheckoutService::CombinedEntry entry() const;
    Money typedOrZero(const AmountField *field) const;

    CheckoutBill m_bill;
    CheckoutService::Settled m_done;
};

} // namespace bedrent
