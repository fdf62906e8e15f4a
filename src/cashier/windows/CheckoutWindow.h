#pragma once

#include "cashier/CheckoutBill.h"
#include "cashier/CheckoutService.h"
#include "ui/ValueLabel.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;

namespace bedrent {

class AmountField;
class RowSetModel;

// "收银结帐": takes the payment of a whole bill and settles it, in normal mode for the bed
// selected on the board or in hung-bill mode for a bill hung on account.
// Legacy name TsyjzForm (its objectName).
class CheckoutWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CheckoutWindow(QWidget *parent = nullptr);

    // Normal mode for the bill of `bed`; false, with no window to show, when it has no rental.
    bool prepare(const QString &bed);
    // Hung-bill mode for the hung bill `number`; false when it is no longer hung.
    bool prepareHung(const QString &number);

    const CheckoutBill &bill() const { return m_bill; }
    CheckoutBill::Special special() const;
    // The signed discount handed over by the signed-discount window.
    void applySignedDiscount(const QString &signer, Money discount);

    ValueLabel *nameLabel, *numberLabel, *bedLabel, *consumptionLabel, *receivableLabel, *depositLabel,
        *discountLabel, *changeLabel;
    QLabel *listCaption;
    AmountField *toCollectField, *paysField;
    QLineEdit *remarkEdit;
    QCheckBox *hangCheck, *freeCheck, *cancelCheck, *printCheck;
    QPushButton *settleButton, *combinedButton, *printListButton, *cancelButton;
    QToolButton *signedButton; // "优惠"
    QLabel *noticeLink;        // "退租提示"
    QTableView *linesView;
    QMenu *linesMenu;          // "打折"
    QFrame *discountPanel;
    AmountField *ratioEdit;
    QPushButton *ratioOkButton, *ratioCancelButton;

Q_SIGNALS:
    // A bill was settled or its hung record updated; the hung-bill list reads again.
    void settled();

public Q_SLOTS:
    void settle();
    void openCombined();
    void printList();
    void openSignedDiscount();
    void editNotice();
    void showDiscountPanel();
    void applyLineDiscount();

private:
    void specialClicked(QCheckBox *box);
    void showFigures();
    void showLines();
    void updateChange();
    void finish(const CheckoutService::Settled &done);
    void printReceipt();
    int selectedLine() const;

    CheckoutBill m_bill;
    RowSetModel *m_model = nullptr;
};

} // namespace bedrent
