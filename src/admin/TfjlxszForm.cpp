#include "admin/TfjlxszForm.h"

#include "admin/RentalSettingsService.h"
#include "core/DataModule.h"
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

TfjlxszForm::TfjlxszForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TfjlxszForm"));
    setWindowTitle(QStringLiteral("房间类型设置"));

    auto field = [this](QLabel *&label, QLineEdit *&edit, const char *labelName, const char *editName,
                        const QString &caption) {
        label = new QLabel(caption, this);
        label->setObjectName(QLatin1String(labelName));
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(editName));
        edit->setAccessibleName(caption.chopped(1));
        edit->setMinimumWidth(180);
        label->setBuddy(edit);
    };
    field(Label1, Edit1, "Label1", "Edit1", QStringLiteral("编号："));
    field(Label2, Edit2, "Label2", "Edit2", QStringLiteral("类别："));

    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAccessibleName(QStringLiteral("确定"));
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAccessibleName(QStringLiteral("取消"));
    connect(BitBtn1, &QPushButton::clicked, this, &TfjlxszForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfjlxszForm::BitBtn2Click);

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

void TfjlxszForm::prepareAdd()
{
    m_mode = Mode::Adding;
    Edit1->clear();
    Edit2->clear();
    Edit1->setReadOnly(false);
    Edit2->setReadOnly(false);
    Edit1->setFocus();
}

void TfjlxszForm::prepareShow(const QString &code, const QString &name)
{
    m_mode = Mode::Changing;
    Edit1->setText(code);
    Edit2->setText(name);
    Edit1->setReadOnly(true);
    Edit2->setReadOnly(true);
    BitBtn1->setFocus();
}

void TfjlxszForm::BitBtn1Click()
{
    if (m_mode == Mode::Changing) {
        // Both fields are read-only: confirming the shown row has nothing to write.
        accept();
        return;
    }
    RentalSettingsService service(DataModule::mainADOC());
    if (const auto refused = service.addType(Edit1->text(), Edit2->text())) {
        RefusalBox::show(*refused);
        if (refused->field == RentalSettingsService::Field::Code)
            Edit1->setFocus();
        else if (refused->field == RentalSettingsService::Field::Name)
            Edit2->setFocus();
        return;
    }
    Q_EMIT saved();
    accept();
}

void TfjlxszForm::BitBtn2Click()
{
    reject();
}

} // namespace bedrent
