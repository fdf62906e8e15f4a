#pragma once

#include "nursing/NursingSalesService.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace bedrent {

class AmountField;
class ValueLabel;

// The entry of a maternity-matron or lactation sale ("月嫂业务", "催乳业务"): one service on one
// day at one price, its commission the kind's rate when it is added.
// Legacy name TcrywsForm (its objectName).
class ServiceSaleDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ServiceSaleDialog(QWidget *parent = nullptr);

    // Add mode for `kind` ("月嫂" or "催乳"): every field empty, the date `today`.
    void prepareAdd(const QString &kind, const QDate &today);
    // Modify mode: the sale's values; its commission stays as recorded.
    void prepareModify(const NursingSalesService::Sale &sale);
    bool isAdding() const { return m_adding; }
    // The sale written by the last "确定" (or being modified).
    qint64 savedId() const { return m_id; }

    ValueLabel *kindLabel;     // "业务名称："
    QDateEdit *dateEdit;       // "日期："
    QLineEdit *customerEdit;   // "客户姓名："
    QLineEdit *phoneEdit;      // "联系电话："
    AmountField *amountEdit;   // "金额："
    QLineEdit *staffEdit;      // "服务人员："
    QLineEdit *noteEdit;       // "备注信息："
    QPushButton *okButton;     // "确定"
    QPushButton *cancelButton; // "取消"

private:
    void save();
    void setKind(const QString &kind);

    bool m_adding = true;
    qint64 m_id = 0;
};

} // namespace bedrent
