/*
 * Edits one of two stored notices in a plain text box. prepare() chooses the notice and loads its
 * text, and save() writes the box back to the notice chosen then. Calling prepare() before each
 * showing is therefore required; until it has run, the mode is Neither and nothing is read or
 * stored.
 */
#include "rental/windows/PromptTextWindow.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TextLimits.h"
#include "rental/PromptTextService.h"
#include "ui/DialogButtons.h"
#include "ui/Forms.h"
#include "ui/InputMethods.h"
#include "ui/TextLimit.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

namespace {
// Neither would come out as the checkout notice here, so callers must rule it out first, as
// prepare() and save() both do.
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

    noticeEdit = new QPlainTextEdit(this);
    noticeEdit->setObjectName(QStringLiteral("Memo1"));
    noticeEdit->setAccessibleName(QStringLiteral("提示内容"));
    limitText(noticeEdit, textlimit::Notice);
    auto *label = new QLabel(QStringLiteral("提示内容："), this);
    label->setBuddy(noticeEdit);

    // Enter in the box starts a new line of the notice, never a save.
    const OkCancelButtons buttons = makeOkCancel(this, QStringLiteral("保存提示内容"), [this] { save(); },
                                                 {.okCaption = QStringLiteral("保存"), .autoDefault = false});
    saveButton = buttons.ok;
    cancelButton = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(noticeEdit);
    layout->addLayout(buttons.row());
    resize(460, 300);

    InputMethods::applyToFields(this, {QStringLiteral("Memo1")}, Session::inputMethod());
}

void PromptTextWindow::prepare(Mode mode)
{
    // Kept for save(), which has no other way to know which notice the text belongs to.
    m_mode = mode;
    noticeEdit->setPlainText(mode == Mode::Neither ? QString()
                                              : PromptTextService(DataModule::database()).text(noticeOf(mode)));
    noticeEdit->setFocus();
}

void PromptTextWindow::save()
{
    if (m_mode != Mode::Neither)
        PromptTextService(DataModule::database()).save(noticeOf(m_mode), noticeEdit->toPlainText());
    // Comes after the write, so an exception while storing leaves the window open with the text
    // still in it.
    accept();
}

} // namespace bedrent
