#pragma once

#include <QString>
#include <QVector>
#include <functional>

class QWidget;

namespace bedrent {

// Every message box of the program goes through here, so that tests can answer and record them.
class MessageService
{
public:
    enum class Icon { Error, Exclamation, Question, Information };
    struct Shown
    {
        Icon icon;
        QString caption;
        QString text;
        QString detail; // the fault's own words, behind "显示详细信息"
    };
    static const QString DefaultCaption; // "提示信息"

    // Refusals of rights and missing required fields.
    static void error(const QString &text, const QString &caption = DefaultCaption);
    // Warnings, failed preconditions and confirmations of success.
    static void exclamation(const QString &text, const QString &caption = DefaultCaption);
    static void information(const QString &text, const QString &caption = DefaultCaption);
    // A fault the desk can act on, in plain words; the engine's own text only as detail.
    static void fault(const QString &text, const QString &detail);
    // OK/Cancel; true for OK.
    static bool question(const QString &text, const QString &caption = DefaultCaption);

    // Tests: record instead of showing; questions are answered from `answers` in turn (OK when
    // they run out). Uninstall by destroying the returned guard.
    class Script
    {
    public:
        explicit Script(QVector<bool> answers = {});
        ~Script();
        const QVector<Shown> &shown() const { return m_shown; }
        QString lastText() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
        void clear() { m_shown.clear(); }
        void answerNext(bool ok) { m_answers.append(ok); }

    private:
        friend class MessageService;
        QVector<Shown> m_shown;
        QVector<bool> m_answers;
        Script *m_previous;
    };

    // The window message boxes are centred on; defaults to the active window.
    static void setParentProvider(std::function<QWidget *()> provider);

private:
    static bool show(Icon icon, const QString &caption, const QString &text, const QString &detail = {});
};

} // namespace bedrent
