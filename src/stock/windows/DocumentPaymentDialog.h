#pragma once

#include "stock/DocumentPaymentService.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace bedrent {

class AmountField;
class ValueLabel;

// "应付应收": records a later payment to the supplier of a saved document ("应付帐款"), or a
// receipt from it ("应收账款"), showing what the document still owes that way.
// Legacy name TyfysForm (its objectName).
class DocumentPaymentDialog : public QDialog
{
    Q_OBJECT
public:
    using Direction = DocumentPaymentService::Direction;

    explicit DocumentPaymentDialog(QWidget *parent = nullptr);

    // Before each opening: the document's number, its outstanding amount, the amount 0.
    void prepare(const QString &number, Direction direction, Money outstanding);
    Direction direction() const { return m_direction; }

    ValueLabel *numberLabel;      // "货单编号："
    ValueLabel *outstandingLabel; // "应付帐款：" or "应收帐款："
    AmountField *amountEdit;      // "本次付款：" or "本次收款："
    QPushButton *okButton;        // "确定"
    QPushButton *cancelButton;    // "取消"

private:
    void confirm();

    QLabel *m_amountCaption = nullptr;
    QString m_number;
    Direction m_direction = Direction::Payment;
};

} // namespace bedrent
