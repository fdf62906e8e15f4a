#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QWidget;

namespace bedrent {

// The input methods of this machine and the per-field choice of one: a field given an input
// method asks the input-method framework to switch to it whenever the field gets focus.
class InputMethods : public QObject
{
    Q_OBJECT
public:
    // The dynamic property holding a field's input-method name.
    static const char *const Property; // "inputMethod"

    // Names of the input methods offered here: ibus engines, fcitx5 input methods, and the
    // module named by QT_IM_MODULE or XMODIFIERS. Looked up once per process; never blocks
    // for more than two seconds.
    static QStringList available();

    // Gives a QLineEdit, QTextEdit or QPlainTextEdit the input method `name`; an empty name,
    // or any other kind of widget, leaves the field untouched.
    static void apply(QWidget *field, const QString &name);
    // apply() for the named child fields of `window`; names not found are skipped.
    static void applyToFields(QWidget *window, const QStringList &objectNames, const QString &name);

    // Asks the framework to switch to `name`, only when it is one of its own input methods.
    static void switchTo(const QString &name);

    // Tests: observe switch requests instead of running them. An empty function restores
    // switchTo(); the previous one is returned.
    using Switcher = std::function<void(const QString &)>;
    static Switcher setSwitcher(Switcher switcher);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    InputMethods() = default;
    static InputMethods *filter();
};

} // namespace bedrent
