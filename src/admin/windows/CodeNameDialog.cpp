#include "admin/windows/CodeNameDialog.h"

#include "core/Session.h"
#include "ui/Forms.h"
#include "ui/InputMethods.h"
#include "ui/RefusalBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

CodeNameDialog::CodeNameDialog(const QString &objectName, const QString &caption, const QString &nameCaption,
                               QWidget *parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);

    auto field = [this](QLabel *&label, QLineEdit *&edit, const char *labelName, const char *editName,
                        const QString &text) {
        label = new QLabel(text, this);
        label->setObjectName(QLatin1String(labelName));
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(editName));
        edit->setAccessibleName(text.chopped(1));
        edit->setMinimumWidth(180);
        label->setBuddy(edit);
    };
    field(Label1, Edit1, "Label1", "Edit1", QStringLiteral("编号："));
    field(Label2, Edit2, "Label2", "Edit2", nameCaption);

    BitBtn1 = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    connect(BitBtn1, &QPushButton::clicked, this, &CodeNameDialog::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto *fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0, Qt::AlignRight);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(Label2, 1, 0, Qt::AlignRight);
    fields->addWidget(Edit2, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    enterMovesToNextField(this);
    InputMethods::applyToFields(this, {QStringLiteral("Edit1"), QStringLiteral("Edit2")}, Session::inputMethod());
}

void CodeNameDialog::fill(Mode mode, const QString &code, const QString &name, bool nameEditable)
{
    m_mode = mode;
    Edit1->setText(code);
    Edit2->setText(name);
    Edit1->setReadOnly(mode == Mode::Changing);
    Edit2->setReadOnly(!nameEditable);
    if (mode == Mode::Adding)
        Edit1->setFocus();
    else if (nameEditable)
        Edit2->setFocus();
    else
        BitBtn1->setFocus();
}

void CodeNameDialog::BitBtn1Click()
{
    bool wrote = true;
    if (const auto refused = write(wrote)) {
        RefusalBox::show(*refused);
        if (refused->field == RentalSettingsService::Field::Code)
            Edit1->setFocus();
        else if (refused->field == RentalSettingsService::Field::Name)
            Edit2->setFocus();
        return;
    }
    if (wrote)
        Q_EMIT saved();
    accept();
}

} // namespace bedrent
