/*
 * Finds the machine's input methods and switches to a field's own one when it gets focus. apply
 * stores the name as a property on the field and installs one shared event filter; on focus the
 * filter reads the property and calls the replacement switcher, if set, or switchTo. The names are
 * looked up on first need and kept in file-level lists, which switchTo also uses to decide which
 * framework's command to start.
 */
#include "ui/InputMethods.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextEdit>
#include <QTextStream>

namespace bedrent {

const char *const InputMethods::Property = "inputMethod";

namespace {

constexpr int LookupTimeoutMs = 2000;

bool g_looked = false;
QStringList g_ibus;
QStringList g_fcitx5;
QStringList g_all;
InputMethods::Switcher g_switcher;

// Output lines of a program run without a shell; empty when it is missing, fails or is slow.
QStringList runLines(const QString &program, const QStringList &arguments)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return {};
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // One deadline covers both starting and finishing: if starting takes 500 ms, about 1500 ms
    // remain for the run.
    QDeadlineTimer deadline(LookupTimeoutMs);
    process.start(path, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(int(deadline.remainingTime())))
        return {};
    // At least 1 ms, so a program that used up the time while starting still gets one brief wait.
    if (!process.waitForFinished(int(qMax<qint64>(deadline.remainingTime(), 1)))) {
        process.kill();
        // Gives the killed process a moment to end before the QProcess object is destroyed.
        process.waitForFinished(200);
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    QStringList lines;
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    for (const QString &line : out.split(u'\n')) {
        const QString name = line.trimmed();
        if (!name.isEmpty())
            lines.append(name);
    }
    return lines;
}

// fcitx5 has no cheap command that lists its input methods; its profile names the ones the
// user configured, in sections [Groups/<n>/Items/<m>] with a key Name.
QStringList fcitx5Methods()
{
    if (QStandardPaths::findExecutable(QStringLiteral("fcitx5")).isEmpty())
        return {};
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QFile profile(QDir(config).filePath(QStringLiteral("fcitx5/profile")));
    if (!profile.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    static const QRegularExpression item(QStringLiteral("^\\[Groups/\\d+/Items/\\d+\\]$"));
    QStringList names;
    bool inItem = false;
    QTextStream in(&profile);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Every section header resets the state, so a Name under [Groups/0] is passed over while
        // one under [Groups/0/Items/1] is taken.
        if (line.startsWith(u'[')) {
            inItem = item.match(line).hasMatch();
        } else if (inItem && line.startsWith(QStringLiteral("Name="))) {
            const QString name = line.mid(5).trimmed();
            if (!name.isEmpty())
                names.append(name);
        }
    }
    return names;
}

// The input-method module chosen through the environment, e.g. "ibus" or "fcitx".
QStringList environmentModules()
{
    QStringList names;
    const QString module = qEnvironmentVariable("QT_IM_MODULE").trimmed();
    if (!module.isEmpty())
        names.append(module);
    const QString modifiers = qEnvironmentVariable("XMODIFIERS");
    const qsizetype at = modifiers.indexOf(QStringLiteral("@im="));
    if (at >= 0) {
        // The value ends at the next "@" or at the end of the text: "@im=fcitx" gives "fcitx".
        const QString name = modifiers.mid(at + 4).section(u'@', 0, 0).trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

void lookUp()
{
    if (g_looked)
        return;
    // Set before the search, so a lookup that finds nothing is not repeated and its wait is paid
    // once.
    g_looked = true;
#ifdef Q_OS_LINUX
    g_ibus = runLines(QStringLiteral("ibus"), {QStringLiteral("list-engine"), QStringLiteral("--name-only")});
    g_fcitx5 = fcitx5Methods();
#endif
    // Keeps the first occurrence of a name, so ibus engines come first, then fcitx5 methods, then
    // environment modules not already listed.
    for (const QStringList &part : {g_ibus, g_fcitx5, environmentModules()})
        for (const QString &name : part)
            if (!g_all.contains(name))
                g_all.append(name);
}

bool isTextField(QWidget *widget)
{
    return qobject_cast<QLineEdit *>(widget) || qobject_cast<QTextEdit *>(widget)
           || qobject_cast<QPlainTextEdit *>(widget);
}

} // namespace

QStringList InputMethods::available()
{
    lookUp();
    return g_all;
}

InputMethods *InputMethods::filter()
{
    // Shared by every field and never deleted, so no field can outlive it.
    static InputMethods *const instance = new InputMethods;
    return instance;
}

void InputMethods::apply(QWidget *field, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (!field || trimmed.isEmpty() || !isTextField(field))
        return;
    // Applying again replaces the stored name. Qt does not install the same filter twice on an
    // object, so one focus still makes one switch request.
    field->setProperty(Property, trimmed);
    field->setAttribute(Qt::WA_InputMethodEnabled, true);
    field->installEventFilter(filter());
}

void InputMethods::applyToFields(QWidget *window, const QStringList &objectNames, const QString &name)
{
    if (!window || name.trimmed().isEmpty())
        return;
    for (const QString &objectName : objectNames)
        if (QWidget *field = window->findChild<QWidget *>(objectName))
            apply(field, name);
}

// ibus is tried first when both frameworks list the name. A name known only from the environment
// is in neither list, so nothing is started. The first call may wait for the lookup.
void InputMethods::switchTo(const QString &name)
{
    lookUp();
    // Only names the framework itself reported reach its command line.
    if (g_ibus.contains(name))
        QProcess::startDetached(QStringLiteral("ibus"), {QStringLiteral("engine"), name});
    else if (g_fcitx5.contains(name))
        QProcess::startDetached(QStringLiteral("fcitx5-remote"), {QStringLiteral("-s"), name});
}

InputMethods::Switcher InputMethods::setSwitcher(Switcher switcher)
{
    Switcher previous = std::move(g_switcher);
    g_switcher = std::move(switcher);
    return previous;
}

bool InputMethods::eventFilter(QObject *watched, QEvent *event)
{
    // The name is read at each focus, so a changed property takes effect next time. The event is
    // passed on, and the field handles its focus as usual.
    if (event->type() == QEvent::FocusIn) {
        const QString name = watched->property(Property).toString();
        if (!name.isEmpty()) {
            if (g_switcher)
                g_switcher(name);
            else
                switchTo(name);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace bedrent
