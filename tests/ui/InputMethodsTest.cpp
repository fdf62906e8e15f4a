/*
 * Checks how an input method name is attached to text fields and requested when such a field gains
 * focus. The fixture builds a window of editors and a label, and swaps in a switcher that only
 * records the names it receives. Its tests apply names, then read back the widget property and,
 * after synthetic focus events, the recorded list. A last test, outside the fixture, examines the
 * list of available names.
 */
#include "ui/InputMethods.h"

#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace bedrent;

namespace {

// A window with fields named the way the windows name theirs, and a recorder of the switch
// requests the fields make on focus.
class InputMethodsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *box = new QWidget(&window); // fields need not be direct children
        auto *layout = new QVBoxLayout(box);
        for (const char *name : {"Edit1", "Edit2", "Edit3"}) {
            auto *edit = new QLineEdit(box);
            edit->setObjectName(name);
            layout->addWidget(edit);
        }
        memo = new QTextEdit(box);
        memo->setObjectName("Memo1");
        plain = new QPlainTextEdit(&window);
        plain->setObjectName("Memo2");
        label = new QLabel(&window);
        label->setObjectName("Label1");
        // The lambda captures this fixture, so the switcher it replaces is kept for TearDown to
        // put back before the fixture dies.
        previous = InputMethods::setSwitcher([this](const QString &name) { switched.append(name); });
    }
    void TearDown() override { InputMethods::setSwitcher(previous); }

    QLineEdit *edit(const char *name) { return window.findChild<QLineEdit *>(name); }
    void focus(QWidget *w)
    {
        // Sent directly, so the window need not be shown or active, and the recorded list is up to
        // date when the call returns.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &in);
    }
    // An invalid QVariant means the property was never set, which is how the tests recognise an
    // untouched widget.
    static QVariant property(QWidget *w) { return w->property(InputMethods::Property); }

    QWidget window;
    QTextEdit *memo = nullptr;
    QPlainTextEdit *plain = nullptr;
    QLabel *label = nullptr;
    QStringList switched;
    InputMethods::Switcher previous;
};

} // namespace

TEST_F(InputMethodsTest, ApplySetsTheNameAndSwitchesOnFocus)
{
    InputMethods::apply(edit("Edit1"), " pinyin ");
    EXPECT_EQ(property(edit("Edit1")).toString(), "pinyin");
    EXPECT_TRUE(edit("Edit1")->testAttribute(Qt::WA_InputMethodEnabled));

    focus(edit("Edit1"));
    // Edit2 was given no name, so its focus must add nothing to the list.
    focus(edit("Edit2"));
    EXPECT_EQ(switched, QStringList{"pinyin"});

    // Applying again replaces the name without a second filter.
    InputMethods::apply(edit("Edit1"), "rime");
    // One focus adds one entry; a second filter would leave "pinyin", "rime", "rime".
    focus(edit("Edit1"));
    EXPECT_EQ(switched, (QStringList{"pinyin", "rime"}));
}

TEST_F(InputMethodsTest, EmptyNameOrOtherWidgetIsLeftUntouched)
{
    for (const QString &name : {QString(), QStringLiteral("   ")}) {
        InputMethods::apply(edit("Edit1"), name);
        EXPECT_FALSE(property(edit("Edit1")).isValid());
    }
    InputMethods::apply(label, "pinyin");
    EXPECT_FALSE(property(label).isValid());
    InputMethods::apply(nullptr, "pinyin");
    focus(edit("Edit1"));
    EXPECT_TRUE(switched.isEmpty());
}

TEST_F(InputMethodsTest, ApplyToFieldsTakesTheNamedTextFieldsOnly)
{
    // Edit9 does not exist and Label1 is no text field, so both are skipped. Memo1 sits inside the
    // box and Memo2 directly in the window, so both depths are covered.
    InputMethods::applyToFields(&window, {"Edit1", "Edit3", "Memo1", "Memo2", "Edit9", "Label1"}, "pinyin");
    for (const char *name : {"Edit1", "Edit3", "Memo1", "Memo2"})
        EXPECT_EQ(property(window.findChild<QWidget *>(name)).toString(), "pinyin") << name;
    EXPECT_FALSE(property(edit("Edit2")).isValid());
    EXPECT_FALSE(property(label).isValid());

    focus(memo);
    focus(plain);
    EXPECT_EQ(switched, (QStringList{"pinyin", "pinyin"}));
}

TEST_F(InputMethodsTest, ApplyToFieldsWithEmptyNameOrNoWindowDoesNothing)
{
    InputMethods::applyToFields(&window, {"Edit1", "Memo1"}, "");
    InputMethods::applyToFields(nullptr, {"Edit1"}, "pinyin");
    EXPECT_FALSE(property(edit("Edit1")).isValid());
    EXPECT_FALSE(property(memo).isValid());
}

TEST(InputMethodsAvailable, IsQuickAndHoldsDistinctNames)
{
    QElapsedTimer timer;
    timer.start();
    const QStringList names = InputMethods::available();
    EXPECT_LT(timer.elapsed(), 3000);
    // The set drops duplicates, so equal sizes prove the names distinct; an empty list passes too.
    EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size());
    for (const QString &name : names)
        EXPECT_FALSE(name.trimmed().isEmpty());
    // Looked up once: a second call does not run the framework again.
    EXPECT_EQ(InputMethods::available(), names);
}
