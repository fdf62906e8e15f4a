#pragma once

#include "nursing/windows/SaleDialog.h"

class QDateEdit;

namespace bedrent {

class AmountField;

// The entry of a maternity-matron or lactation sale ("月嫂业务", "催乳业务"): one service on one
// day at one price, its commission the kind's rate when it is added.
// Legacy name TcrywsForm (its objectName).
class ServiceSaleDialog : public SaleDialog
{
    Q_OBJECT
public:
    explicit ServiceSaleDialog(QWidget *parent = nullptr);

    // Add mode for `kind` ("月嫂" or "催乳"): every field empty, the date `today`.
    void prepareAdd(const QString &kind, const QDate &today);
    // Modify mode: the sale's values; its commission stays as recorded.
    void prepareModify(const NursingSalesService::Sale &sale);

    QDateEdit *dateEdit;     // "日期："
    AmountField *amountEdit; // "金额："

private:
    void save() override;
    void setKind(const QString &kind);
};

} // namespace bedrent
