#pragma once

#include "cashier/CheckoutLine.h"

#include <QDateTime>
#include <QString>
#include <QVector>

namespace bedrent {

// The bill in the cashier window: its figures, its lines and who signed a discount. The window's
// labels are derived from it, so they always add up.
struct CheckoutBill
{
    enum class Mode { Normal, HungBill };
    // The special settlements of the three check boxes.
    enum class Special { None, Hang, Free, Cancel };

    static const QString SeveralBeds; // "多个编号"

    Mode mode = Mode::Normal;
    QString number;        // the ZD number shown; the hung bill's own number in hung-bill mode
    QString rentalBill;    // the KD number (normal mode)
    QString bed;           // the selected bed; `结帐单`.`出租编号`
    int bedCount = 0;
    QDateTime start;       // 出租时间 of the selected bed
    QDateTime hungAt;      // 退租时间 of a hung bill: when it was hung
    QString customer;
    Money consumption;     // 消费金额: gross
    Money deposit;         // 已收押金
    Money lineDiscount;    // what the line discounts took off
    Money signedDiscount;  // 签单/抹零
    QString signer;        // 签单人; empty until a signed discount
    QVector<CheckoutLine> lines;
    // The list's caption: set when the bill is opened and by each line discount; a signed
    // discount is no line and leaves it.
    QString caption;

    Money discount() const { return lineDiscount + signedDiscount; }
    Money receivable() const { return consumption - discount(); }
    // Receivable − deposit; negative when money goes back to the customer.
    Money toCollect() const { return receivable() - deposit; }
    // "结帐编号：": the bed, or "多个编号" for a bill of several beds.
    QString bedLabel() const { return bedCount > 1 ? SeveralBeds : bed; }
    // Every line's bed, in line order, joined by "、".
    QString bedList() const;
    // The list's caption as last set.
    QString listCaption() const { return caption; }
    // "<bed label> 消费清单  合计：<receivable>": the caption of an open bill and of any bill
    // once a line was discounted.
    QString receivableCaption() const;
    // "<bed>  消费清单  合计：<consumption>": the caption a hung bill opens with.
    QString hungCaption() const;
    // True once a signed discount is on the bill: one per bill.
    bool hasSignedDiscount() const { return !signer.isEmpty() && signer != QStringLiteral("*"); }
};

} // namespace bedrent
