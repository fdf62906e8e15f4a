/*
 * Builds the input fields and small controls that check-in windows have in common, leaving layout
 * and saving to the window that calls it. makeCheckInFields() creates the controls and returns
 * plain pointers to them, and captioned() pairs those pointers with label texts so the caller can
 * lay them out in a loop. The widgets belong to the parent passed in; CheckInFields itself owns
 * nothing and can be dropped once its pointers are copied.
 */
#include "rental/windows/CheckInFields.h"

#include "core/TextLimits.h"
#include "rental/windows/PromptTextWindow.h"
#include "ui/AmountField.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/TextLimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace bedrent {

// Qt's default tab order follows creation order, so moving a line here changes how the keyboard
// walks through the form. The object names do not run in that order: price and deposit are Edit7
// and Edit8, yet come before the remark, Edit6.
CheckInFields makeCheckInFields(QWidget *parent, const TypedRule &amountRule)
{
    CheckInFields f{};
    f.bed = makeLineEdit(parent, QStringLiteral("Edit1"), QStringLiteral("出租编号"));
    f.bed->setReadOnly(true);
    f.type = makeLineEdit(parent, QStringLiteral("Edit2"), QStringLiteral("类别"));
    f.type->setReadOnly(true);
    f.customer = makeLineEdit(parent, QStringLiteral("Edit3"), QStringLiteral("顾客姓名"));
    f.phone = makeLineEdit(parent, QStringLiteral("Edit4"), QStringLiteral("联系电话"));
    f.floor = new QComboBox(parent);
    f.floor->setObjectName(QStringLiteral("ComboBox1"));
    f.floor->setAccessibleName(QStringLiteral("住院楼层"));
    f.floor->setEditable(false);
    f.ward = makeLineEdit(parent, QStringLiteral("Edit5"), QStringLiteral("病房"));
    f.price = makeAmountField(parent, QStringLiteral("Edit7"), QStringLiteral("出租价格"), amountRule);
    f.deposit = makeAmountField(parent, QStringLiteral("Edit8"), QStringLiteral("押金总额"), amountRule);
    f.remark = makeLineEdit(parent, QStringLiteral("Edit6"), QStringLiteral("备注"));
    limitText(f.customer, textlimit::Name);
    limitText(f.phone, textlimit::Name);
    limitText(f.ward, textlimit::Name);
    limitText(f.remark, textlimit::Remark);
    // A long floor name must not widen the window.
    f.floor->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Under this policy the width hint comes from a length of 8 characters plus an icon, not from
    // the longest entry.
    f.floor->setMinimumContentsLength(8);
    return f;
}

// Must list the fields in the order they are created above, as callers derive grid positions from
// it. The fixed size of 9 has to change along with the struct.
std::array<std::pair<QString, QWidget *>, 9> CheckInFields::captioned() const
{
    return {{
        {QStringLiteral("出租编号："), bed},      {QStringLiteral("类    别："), type},
        {QStringLiteral("顾客姓名："), customer}, {QStringLiteral("联系电话："), phone},
        {QStringLiteral("住院楼层："), floor},    {QStringLiteral("病    房："), ward},
        {QStringLiteral("出租价格："), price},    {QStringLiteral("押金总额："), deposit},
        {QStringLiteral("备    注："), remark},
    }};
}

void fillFloors(QComboBox *combo, const QStringList &floors)
{
    // Windows are prepared again for each bed, so without this the floors would pile up with every
    // opening.
    combo->clear();
    combo->addItems(floors);
    // With no floors the index is -1, nothing is selected and currentText() gives an empty string.
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

void editCheckInNotice()
{
    PromptTextWindow &editor = form<PromptTextWindow>();
    editor.prepare(PromptTextWindow::Mode::CheckInNotice);
    editor.open();
}

QCheckBox *makePrintVoucherCheck(QWidget *parent)
{
    auto *check = new QCheckBox(QStringLiteral("打印出租单据"), parent);
    check->setObjectName(QStringLiteral("CheckBox1"));
    check->setAccessibleName(QStringLiteral("打印出租单据"));
    check->setChecked(true);
    return check;
}

QLabel *makeNoticeLink(QWidget *parent)
{
    // The target "notice" is never read: the handler ignores the link it receives, but the anchor
    // is needed for linkActivated to fire.
    auto *link = new QLabel(QStringLiteral("<a href=\"notice\">出租提示</a>"), parent);
    link->setObjectName(QStringLiteral("Label11"));
    link->setAccessibleName(QStringLiteral("出租提示"));
    // Both flags are set so the link can be reached and opened from the keyboard as well as
    // clicked.
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connectGuarded(link, &QLabel::linkActivated, parent, QStringLiteral("修改出租提示"), [] { editCheckInNotice(); });
    return link;
}

} // namespace bedrent
