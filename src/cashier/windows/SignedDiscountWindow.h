#pragma once

#include "cashier/SignedDiscountService.h"
#include "ui/ValueLabel.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace bedrent {

class AmountField;

// "签单优惠": a discount on the cashier window's amount to collect, confirmed by the signer's
// password; once accepted the cashier window takes the signer and the discount.
// Legacy name TjdyhForm (its objectName).
class SignedDiscountWindow : public QDialog
{
    Q_OBJECT
public:
    explicit SignedDiscountWindow(QWidget *parent = nullptr);

    // Before showing: the operators with the logged-in one chosen, `base` as the amount.
    void prepare(Money base);
    SignedDiscountService::Mode mode() const;
    // What was granted once the window was accepted.
    const QString &signer() const { return m_signer; }
    Money discount() const { return m_discount; }

    QComboBox *signerCombo;
    QLineEdit *passwordEdit;
    ValueLabel *baseLabel, *finalLabel, *discountLabel;
    QLabel *valueCaption, *hint;
    QRadioButton *byAmount, *byRatio, *byFinal;
    AmountField *valueField;
    QPushButton *okButton, *cancelButton;

public Q_SLOTS:
    void confirm();

private:
    void modeChosen();
    void recompute();

    Money m_base;
    QString m_signer;
    Money m_discount;
};

} // namespace bedrent
