#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace bedrent {

class AmountField;
struct TypedRule;

// The customer's side of "开单", the same for one bed and for a group: the fields named like
// their controls and created in tab order, the bed and its type read-only.
struct CheckInFields
{
    QLineEdit *bed;        // "出租编号："
    QLineEdit *type;       // "类    别："
    QLineEdit *customer;   // "顾客姓名："
    QLineEdit *phone;      // "联系电话："
    QComboBox *floor;      // "住院楼层："
    QLineEdit *ward;       // "病    房："
    AmountField *price;    // "出租价格："
    AmountField *deposit;  // "押金总额："
    QLineEdit *remark;     // "备    注："

    // Each field with the caption of its label, in tab order.
    std::array<std::pair<QString, QWidget *>, 9> captioned() const;
};

// Creates the fields on `parent`; the money fields read amounts by `amountRule`.
CheckInFields makeCheckInFields(QWidget *parent, const TypedRule &amountRule);

// Refills the floors with the first one chosen.
void fillFloors(QComboBox *combo, const QStringList &floors);

// "出租提示": opens the notice editor on the check-in notice.
void editCheckInNotice();

// "打印出租单据" (CheckBox1), ticked.
QCheckBox *makePrintVoucherCheck(QWidget *parent);
// The link "出租提示" (Label11) that opens editCheckInNotice().
QLabel *makeNoticeLink(QWidget *parent);

} // namespace bedrent
