/*
 * Drives the input method window through its widgets, found by object name, and checks what ends
 * up in the INI file. The fixture points BEDRENT_HOME at a fresh temporary folder for each test,
 * so a saved choice cannot leak from one test into the next. The tests feed in an untidy name
 * list, pick an entry, press one of the two buttons and then read the setting back both from the
 * file and through AppSettings.
 */
#include "app/InputMethodWindow.h"
#include "core/AppSettings.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bedrent;

namespace {

// The window over an injected list, with its own program folder for the INI file.
class TsrfFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes the framework skip the test body, so nothing is written to an
        // unusable folder.
        ASSERT_TRUE(home.isValid());
        oldHome = qgetenv("BEDRENT_HOME");
        qputenv("BEDRENT_HOME", home.path().toUtf8());
    }
    void TearDown() override
    {
        // A null array means the variable was not set before, while an empty one means it was set
        // to nothing; the two are restored differently.
        oldHome.isNull() ? qunsetenv("BEDRENT_HOME") : qputenv("BEDRENT_HOME", oldHome);
    }

    static QComboBox *combo(InputMethodWindow &f) { return f.findChild<QComboBox *>("ComboBox1"); }
    static QPushButton *button(InputMethodWindow &f, const char *name) { return f.findChild<QPushButton *>(name); }
    static QStringList items(QComboBox *c)
    {
        QStringList list;
        for (int i = 0; i < c->count(); ++i)
            list.append(c->itemText(i));
        return list;
    }
    // The value as another program reading the INI file would see it.
    QVariant iniInput() const
    {
        // The literal key pins the layout of the file. Reading only through AppSettings would not
        // notice if reader and writer both changed to another key.
        return QSettings(AppSettings::iniPath(), QSettings::IniFormat).value("wdcsms/Input");
    }

    QTemporaryDir home;
    QByteArray oldHome;
    // Holds a padded name, a blank and a repeat on purpose: these five entries must become four
    // items, counting the leading empty one.
    const QStringList names{"libpinyin", " rime ", "xkb:us::eng", "", "libpinyin"};
};

} // namespace

TEST_F(TsrfFormTest, CaptionTextsAndChoiceOnlyList)
{
    InputMethodWindow form(names);
    EXPECT_EQ(form.windowTitle(), "设置输入法");
    auto *label = form.findChild<QLabel *>("Label1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "输入法");
    EXPECT_EQ(label->buddy(), combo(form));
    EXPECT_EQ(form.findChild<QLabel *>("Label2")->text(), "注：软件重启后输入法设置生效！");
    EXPECT_EQ(button(form, "BitBtn1")->text(), "确定");
    EXPECT_EQ(button(form, "BitBtn2")->text(), "取消");

    ASSERT_NE(combo(form), nullptr);
    EXPECT_FALSE(combo(form)->isEditable());
    // An empty entry for none first, then each name once, trimmed.
    EXPECT_EQ(items(combo(form)), (QStringList{"", "libpinyin", "rime", "xkb:us::eng"}));
    EXPECT_EQ(combo(form)->currentIndex(), 0);

    for (QWidget *w : form.findChildren<QWidget *>()) {
        if (qobject_cast<QLabel *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QPushButton *>(w)) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        }
    }
}

TEST_F(TsrfFormTest, OkWritesTheChosenName)
{
    struct Case
    {
        int index;
        QString written;
    };
    // The empty choice comes last, when the file already holds "rime". A window that skipped
    // writing an empty name would leave "rime" behind and fail the third case.
    for (const Case &c : {Case{1, "libpinyin"}, Case{2, "rime"}, Case{0, ""}}) {
        InputMethodWindow form(names);
        form.show();
        // The choice is made after show(), because showing the window selects the saved name again
        // and would undo an earlier choice.
        combo(form)->setCurrentIndex(c.index);
        button(form, "BitBtn1")->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(iniInput().toString(), c.written) << c.index;
        EXPECT_EQ(AppSettings::inputMethod(), c.written);
    }
}

TEST_F(TsrfFormTest, CancelWritesNothing)
{
    {
        InputMethodWindow form(names);
        form.show();
        combo(form)->setCurrentIndex(1);
        button(form, "BitBtn2")->click();
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_FALSE(form.isVisible());
    }
    // Stronger than checking for an empty value: neither building, showing nor cancelling the
    // window may create the file.
    EXPECT_FALSE(QFile::exists(AppSettings::iniPath()));

    // The second half starts from a saved name, so that cancelling is also shown to keep an
    // existing value, not just to avoid creating one.
    AppSettings::setInputMethod("rime");
    InputMethodWindow form(names);
    form.show();
    combo(form)->setCurrentIndex(1);
    button(form, "BitBtn2")->click();
    EXPECT_EQ(iniInput().toString(), "rime");
}

TEST_F(TsrfFormTest, ShowingAgainSelectsTheSavedName)
{
    AppSettings::setInputMethod("rime");
    InputMethodWindow form(names);
    // Checked before the first show(), so the constructor itself must already select the saved
    // name.
    EXPECT_EQ(combo(form)->currentText(), "rime");

    // An abandoned choice is not shown the next time.
    form.show();
    combo(form)->setCurrentIndex(1);
    button(form, "BitBtn2")->click();
    form.show();
    EXPECT_EQ(combo(form)->currentText(), "rime");

    // A saved name no longer offered shows as none.
    AppSettings::setInputMethod("gone");
    // The window is still visible from the step above, and calling show() on a visible widget
    // brings no new show event, so it has to be hidden first.
    form.hide();
    form.show();
    EXPECT_EQ(combo(form)->currentIndex(), 0);
}
