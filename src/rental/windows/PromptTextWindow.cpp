#include "rental/windows/PromptTextWindow.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "rental/PromptTextService.h"
#include "ui/Forms.h"
#include "ui/InputMethods.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

namespace {
PromptTextService::Notice noticeOf(PromptTextWindow::Mode mode)
{
    return mode == PromptTextWindow::Mode::CheckInNotice ? PromptTextService::Notice::CheckIn
                                                  : PromptTextService::Notice::Checkout;
}
} // namespace

PromptTextWindow::PromptTextWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TtsnrForm"));
    setWindowTitle(QStringLiteral("提示内容"));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("提示内容"));
    auto *label = new QLabel(QStringLiteral("提示内容："), this);
    label->setBuddy(Memo1);

    BitBtn1 = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    BitBtn2 = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    // Enter in the box starts a new line of the notice, never a save.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &PromptTextWindow::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(Memo1);
    layout->addLayout(buttons);
    resize(460, 300);

    InputMethods::applyToFields(this, {QStringLiteral("Memo1")}, Session::inputMethod());
}

void PromptTextWindow::prepare(Mode mode)
{
    m_mode = mode;
    Memo1->setPlainText(mode == Mode::Neither ? QString()
                                              : PromptTextService(DataModule::database()).text(noticeOf(mode)));
    Memo1->setFocus();
}

void PromptTextWindow::BitBtn1Click()
{
    if (m_mode != Mode::Neither)
        PromptTextService(DataModule::database()).save(noticeOf(m_mode), Memo1->toPlainText());
    accept();
}

} // namespace bedrent
