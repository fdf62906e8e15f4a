#pragma once

#include "rental/ConsumptionService.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace bedrent {

class AmountField;

// "退单窗口": takes back part of a consumption line, opened from "消费退单" of the
// add-consumption window; it finishes accepted when a return was booked.
// Legacy name TgktcForm (its objectName).
class ConsumptionReturnWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ConsumptionReturnWindow(QWidget *parent = nullptr);

    // Sets the line to return from: quantity "1", the returnable quantity shown.
    void prepare(const ConsumptionService::ReturnLine &line);
    const ConsumptionService::ReturnLine &line() const { return m_line; }

private:
    void giveBack();

    QLabel *quantityLabel = nullptr;
    AmountField *quantityEdit = nullptr;
    QLabel *returnableLabel = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
    ConsumptionService::ReturnLine m_line;
};

} // namespace bedrent
