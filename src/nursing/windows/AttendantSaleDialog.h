#pragma once

#include "nursing/NursingSalesService.h"

#include <QDialog>

class QDateEdit;
class QFormLayout;
class QLineEdit;
class QPushButton;

namespace bedrent {

class AmountField;
class ValueLabel;

// The entry of a nursing-attendant sale ("护工业务"): added open-ended with its start date and
// price per day; modified with its end date, days and total, the commission worked out anew.
// Legacy name ThlywsForm (its objectName).
class AttendantSaleDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AttendantSaleDialog(QWidget *parent = nullptr);

    // Add mode: every field empty, start (and end) `today`, end date, days and total hidden.
    void prepareAdd(const QDate &today);
    // Modify mode: the sale's values; an open sale shows the days and total up to `today`.
    void prepareModify(const NursingSalesService::Sale &sale, const QDate &today);
    bool isAdding() const { return m_adding; }
    // The sale written by the last "确定" (or being modified).
    qint64 savedId() const { return m_id; }

    ValueLabel *kindLabel;     // "业务名称："
    QDateEdit *startEdit;      // "起始日期："
    QDateEdit *endEdit;        // "终止日期："
    QLineEdit *customerEdit;   // "客户姓名："
    QLineEdit *phoneEdit;      // "联系电话："
    AmountField *priceEdit;    // "单价："
    AmountField *daysEdit;     // "天数："
    AmountField *totalEdit;    // "总金额："
    QLineEdit *staffEdit;      // "服务人员："
    QLineEdit *noteEdit;       // "备注信息："
    QPushButton *okButton;     // "确定"
    QPushButton *cancelButton; // "取消"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void save();
    // What leaving a field does in modify mode.
    void leftDate(QDateEdit *date);
    void leftAmount();
    // Days from the two dates and the total from them.
    void recomputeFromDates();
    // The total from the price and the days, when both read as numbers.
    void recomputeTotal();
    void fillEmptyDays();
    void setModifyRowsVisible(bool visible);

    QFormLayout *m_fields = nullptr;
    bool m_adding = true;
    qint64 m_id = 0;
    // A date refusal waiting to be told, and the focus being put back after one.
    bool m_dateRefusalPending = false;
    bool m_refocusing = false;
};

} // namespace bedrent
