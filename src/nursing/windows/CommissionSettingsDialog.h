#pragma once

#include <QDialog>

class QPushButton;

namespace bedrent {

class AmountField;

// "提成设置": the commission of a nursing attendant per day and of a maternity matron and a
// lactation service per service, changed by the super user.
// Legacy name TtcszForm (its objectName).
class CommissionSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CommissionSettingsDialog(QWidget *parent = nullptr);

    // Before showing: the stored rates.
    void prepare();

    AmountField *attendantEdit; // "护工提成：" "/天"
    AmountField *matronEdit;    // "月嫂提成：" "/次"
    AmountField *lactationEdit; // "催乳提成：" "/次"
    QPushButton *okButton;      // "确定"
    QPushButton *cancelButton;  // "取消"

private:
    void save();
};

} // namespace bedrent
