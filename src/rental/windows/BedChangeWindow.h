#pragma once

#include "ui/AmountField.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace bedrent {

// "客人更换": moves the customer of the selected rented bed to a free bed at a new daily price.
// Legacy name TkrhfForm (its objectName).
class BedChangeWindow : public QDialog
{
    Q_OBJECT
public:
    explicit BedChangeWindow(QWidget *parent = nullptr);

    // Before showing: the bed and the customer the board's panel shows, no new bed, price 0.
    // False, with nothing said, when the bed has no open rental to move.
    bool prepare(const QString &bed);

    QLineEdit *oldBedEdit;     // "原编号：" (read-only)
    QLineEdit *customerEdit;   // "顾  客：" (read-only)
    QLineEdit *newBedEdit;     // "调整为：" the new bed
    AmountField *priceEdit;    // "单  价：" the new daily price
    QPushButton *changeButton; // "换号"
    QPushButton *cancelButton; // "取消"

public Q_SLOTS:
    // "换号": checks the new bed and price, moves the rental, turns both icons and closes.
    void changeBed();

private:
    std::optional<QString> m_bill; // the bill of the rental the window was opened for
};

} // namespace bedrent
