#pragma once

#include "nursing/windows/SaleDialog.h"

class QDateEdit;

namespace bedrent {

class AmountField;

// The entry of a nursing-attendant sale ("护工业务"): added open-ended with its start date and
// price per day; modified with its end date, days and total, the commission worked out anew.
// Legacy name ThlywsForm (its objectName).
class AttendantSaleDialog : public SaleDialog
{
    Q_OBJECT
public:
    explicit AttendantSaleDialog(QWidget *parent = nullptr);

    // Add mode: every field empty, start (and end) `today`, end date, days and total hidden.
    void prepareAdd(const QDate &today);
    // Modify mode: the sale's values; an open sale shows the days and total up to `today`.
    void prepareModify(const NursingSalesService::Sale &sale, const QDate &today);

    QDateEdit *startEdit;      // "起始日期："
    QDateEdit *endEdit;        // "终止日期："
    AmountField *priceEdit;    // "单价："
    AmountField *daysEdit;     // "天数："
    AmountField *totalEdit;    // "总金额："

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void save() override;
    // What leaving a field does in modify mode.
    void leftDate(QDateEdit *date);
    void leftAmount();
    // Days from the two dates and the total from them.
    void recomputeFromDates();
    // The total from the price and the days, when both read as numbers.
    void recomputeTotal();
    void fillEmptyDays();
    void setModifyRowsVisible(bool visible);

    // A date refusal waiting to be told, and the focus being put back after one.
    bool m_dateRefusalPending = false;
    bool m_refocusing = false;
};

} // namespace bedrent
