#include "ui/TextLimit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace bedrent {

namespace {

// Set on a field once it is watched, so that a second call only changes its limit.
const char *const Watched = "bedrentWholeCharacters";
const char *const Limit = "bedrentTextLimit";

// Once only per field, however often its limit changes.
bool firstCall(QWidget *edit)
{
    if (edit->property(Watched).toBool())
        return false;
    edit->setProperty(Watched, true);
    return true;
}

bool lone(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text.at(i - 1).isHighSurrogate();
    return false;
}

// Line breaks, tabs and the other control characters, which a line shows as nothing.
bool unshown(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Half characters are removed and control characters become blanks: as keys would do it, so
// that what listens to edits hears of it.
void keepStorable(QLineEdit *edit)
{
    const QString text = edit->text();
    if (text.isValidUtf16() && std::none_of(text.cbegin(), text.cend(), unshown))
        return;
    int cursor = edit->cursorPosition();
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (lone(text, i)) {
            edit->setSelection(int(i), 1);
            edit->del();
            if (i < cursor)
                --cursor;
        } else if (unshown(text.at(i))) {
            edit->setSelection(int(i), 1);
            edit->insert(QStringLiteral(" "));
        }
    }
    edit->setCursorPosition(cursor);
}

} // namespace

void limitText(QLineEdit *edit, int limit)
{
    edit->setMaxLength(limit);
    if (firstCall(edit))
        QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { keepStorable(edit); });
    keepStorable(edit);
}

void limitText(QPlainTextEdit *edit, int limit)
{
    edit->setProperty(Limit, limit);
    static const auto cut = [](QPlainTextEdit *e) {
        const int limit = e->property(Limit).toInt();
        QTextDocument *d = e->document();
        if (d->characterCount() - 1 <= limit)
            return;
        QTextCursor cursor(d);
        cursor.setPosition(d->characterAt(limit - 1).isHighSurrogate() ? limit - 1 : limit);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    };
    if (firstCall(edit))
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit] { cut(edit); });
    cut(edit);
}

} // namespace bedrent
