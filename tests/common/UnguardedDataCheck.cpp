#include "common/UnguardedDataCheck.h"

#include "core/Database.h"
#include "ui/GuardedAction.h"

#include <QMetaMethod>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

// Qt's hook for watching signal delivery, as its own test library uses it (exported by QtCore,
// declared in its private headers).
struct QSignalSpyCallbackSet
{
    using BeginCallback = void (*)(QObject *caller, int signalOrMethodIndex, void **argv);
    using EndCallback = void (*)(QObject *caller, int signalOrMethodIndex);
    BeginCallback signal_begin_callback, slot_begin_callback;
    EndCallback signal_end_callback, slot_end_callback;
};
Q_CORE_EXPORT void qt_register_signal_spy_callbacks(QSignalSpyCallbackSet *callbackSet);

namespace bedrent::test {

namespace {

struct Emission
{
    QObject *sender;
    int index;
    int guards; // guarded actions running when the signal began
};

// Never destroyed: objects still emit signals while the program's statics go away.
std::vector<Emission> &emissions()
{
    thread_local auto *stack = new std::vector<Emission>;
    return *stack;
}
QSet<QString> g_reported;

bool isTestTimer(const QObject *sender)
{
    // QTimer::singleShot with a functor delivers through an internal object, not a QTimer.
    return qobject_cast<const QTimer *>(sender) || qstrcmp(sender->metaObject()->className(), "QSingleShotTimer") == 0;
}

void signalBegins(QObject *sender, int index, void **)
{
    emissions().push_back({sender, index, guardedDepth()});
}

void signalEnds(QObject *, int)
{
    if (!emissions().empty())
        emissions().pop_back();
}

// The callback counts signals only, over the whole class chain.
QString signalName(const Emission &e)
{
    const QMetaObject *meta = e.sender->metaObject();
    QByteArray signature("?");
    for (int m = 0, signal = 0; m < meta->methodCount(); ++m) {
        const QMetaMethod method = meta->method(m);
        if (method.methodType() != QMetaMethod::Signal)
            continue;
        if (signal++ == e.index) {
            signature = method.methodSignature();
            break;
        }
    }
    return QString::fromLatin1(meta->className()) + QStringLiteral("(") + e.sender->objectName() + QStringLiteral(")::")
        + QString::fromLatin1(signature);
}

void statementRuns()
{
    // Only the innermost delivery counts: a guard of whoever emitted it does not guard its slot.
    const std::vector<Emission> &stack = emissions();
    if (stack.empty() || guardedDepth() > stack.back().guards)
        return;
    for (const Emission &e : stack) {
        if (isTestTimer(e.sender))
            return;
    }
    const QString name = signalName(stack.back());
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString key = (test ? QString::fromLatin1(test->name()) : QString()) + name;
    if (g_reported.contains(key))
        return;
    g_reported.insert(key);
    ADD_FAILURE() << "a statement runs from the signal " << name.toStdString()
                  << " without a guarded action (connect it with connectGuarded or run its slot in runGuarded)";
}

QSignalSpyCallbackSet g_callbacks{signalBegins, nullptr, signalEnds, nullptr};

} // namespace

void installUnguardedDataCheck()
{
    qt_register_signal_spy_callbacks(&g_callbacks);
    Database::setStatementHook(statementRuns);
}

} // namespace bedrent::test
