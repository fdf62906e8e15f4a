#include "app/InputMethodWindow.h"

#include "core/AppSettings.h"
#include "ui/Forms.h"
#include "ui/InputMethods.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

InputMethodWindow::InputMethodWindow(QWidget *parent)
    : InputMethodWindow(InputMethods::available(), parent)
{
}

InputMethodWindow::InputMethodWindow(const QStringList &names, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TsrfForm"));
    setWindowTitle(QStringLiteral("设置输入法"));

    Label1 = new QLabel(QStringLiteral("输入法"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAccessibleName(QStringLiteral("输入法"));

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setAccessibleName(QStringLiteral("输入法"));
    ComboBox1->setEditable(false);
    ComboBox1->setMinimumContentsLength(24);
    // The empty entry means no input method.
    ComboBox1->addItem(QString());
    for (const QString &name : names) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty() && ComboBox1->findText(trimmed, Qt::MatchExactly) < 0)
            ComboBox1->addItem(trimmed);
    }
    Label1->setBuddy(ComboBox1);

    Label2 = new QLabel(QStringLiteral("注：软件重启后输入法设置生效！"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAccessibleName(QStringLiteral("注：软件重启后输入法设置生效！"));

    BitBtn1 = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn1->setDefault(true);
    BitBtn2 = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    connect(BitBtn1, &QPushButton::clicked, this, &InputMethodWindow::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &InputMethodWindow::BitBtn2Click);

    auto *choice = new QHBoxLayout;
    choice->addWidget(Label1);
    choice->addWidget(ComboBox1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(Label2);
    layout->addLayout(buttons);

    selectSaved();
}

void InputMethodWindow::showEvent(QShowEvent *event)
{
    // The window is reused: an abandoned choice must not show up the next time.
    selectSaved();
    QDialog::showEvent(event);
}

void InputMethodWindow::selectSaved()
{
    const int saved = ComboBox1->findText(AppSettings::inputMethod(), Qt::MatchExactly);
    ComboBox1->setCurrentIndex(saved < 0 ? 0 : saved);
}

void InputMethodWindow::BitBtn1Click()
{
    AppSettings::setInputMethod(ComboBox1->currentText().trimmed());
    accept();
}

void InputMethodWindow::BitBtn2Click()
{
    reject();
}

} // namespace bedrent
