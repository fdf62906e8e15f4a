/*
 * Every message and question passes through show, which either displays a modal box or, while a
 * Script exists, records the message and answers without one. The result matters for questions;
 * the other kinds return true.
 */
#include "ui/MessageService.h"

#include <QApplication>
#include <QMessageBox>

namespace bedrent {

const QString MessageService::DefaultCaption = QStringLiteral("提示信息");

namespace {
MessageService::Script *g_script = nullptr;
std::function<QWidget *()> g_parent;
} // namespace

// The script active until now is remembered and restored by the destructor, so scripts can be
// nested. They must end in reverse order of creation.
MessageService::Script::Script(QVector<bool> answers)
    : m_answers(std::move(answers)), m_previous(g_script)
{
    g_script = this;
}

MessageService::Script::~Script()
{
    g_script = m_previous;
}

void MessageService::setParentProvider(std::function<QWidget *()> provider)
{
    g_parent = std::move(provider);
}

bool MessageService::show(Icon icon, const QString &caption, const QString &text, const QString &detail)
{
    if (g_script) {
        g_script->m_shown.append({icon, caption, text, detail});
        if (icon != Icon::Question)
            return true;
        // Answers are used up from the front, and true stands in once they run out: with the
        // single answer false, the first question gets false and the second true.
        if (g_script->m_answers.isEmpty())
            return true;
        return g_script->m_answers.takeFirst();
    }
    // A set provider decides alone: if it returns null, the box has no parent and the active
    // window is not tried.
    QWidget *parent = g_parent ? g_parent() : QApplication::activeWindow();
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(text);
    if (!detail.isEmpty())
        box.setDetailedText(detail);
    switch (icon) {
    case Icon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case Icon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        // Cancel is the other button, so dismissing the box with Escape counts as a no.
        return box.exec() == QMessageBox::Ok;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return true;
}

void MessageService::error(const QString &text, const QString &caption) { show(Icon::Error, caption, text); }
void MessageService::exclamation(const QString &text, const QString &caption) { show(Icon::Exclamation, caption, text); }
void MessageService::information(const QString &text, const QString &caption) { show(Icon::Information, caption, text); }
void MessageService::fault(const QString &text, const QString &detail) { show(Icon::Error, DefaultCaption, text, detail); }
bool MessageService::question(const QString &text, const QString &caption) { return show(Icon::Question, caption, text); }

} // namespace bedrent
