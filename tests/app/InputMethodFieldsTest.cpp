#include "admin/TfjlcszForm.h"
#include "admin/TfjlxszForm.h"
#include "admin/TgzrysingleForm.h"
#include "admin/TuserinfoForm.h"
#include "common/TestData.h"
#include "core/Session.h"
#include "rental/ThostinfoForm.h"
#include "rental/TkfdjForm.h"
#include "rental/TtsnrForm.h"
#include "rental/TttkdForm.h"
#include "rental/TzjxfForm.h"
#include "stock/TsplbszForm.h"
#include "stock/TspszForm.h"
#include "ui/InputMethods.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace bedrent;

namespace {

struct Window
{
    const char *name;
    std::function<QWidget *()> make;
    QStringList fields;
};

QStringList fieldsWithMethod(QWidget &w, const QString &name)
{
    QStringList found;
    for (QWidget *child : w.findChildren<QWidget *>())
        if (child->property(InputMethods::Property).toString() == name)
            found << child->objectName();
    found.sort();
    return found;
}

} // namespace

// The input method named at start-up goes to the Chinese text fields of each window, and only those.
TEST(InputMethodFields, TheNameReadAtStartUpReachesTheListedFields)
{
    test::TestDataFile file{true};
    Session::setInputMethod("pinyin");
    const QStringList edits36{"Edit3", "Edit4", "Edit5", "Edit6"};
    const Window windows[] = {
        {"TkfdjForm", [] { return new TkfdjForm; }, edits36},
        {"TttkdForm", [] { return new TttkdForm; }, edits36},
        {"ThostinfoForm", [] { return new ThostinfoForm; }, edits36},
        {"TzjxfForm", [] { return new TzjxfForm; }, {"Edit1"}},
        {"TtsnrForm", [] { return new TtsnrForm; }, {"Memo1"}},
        {"TuserinfoForm", [] { return new TuserinfoForm; }, {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"}},
        {"TgzrysingleForm", [] { return new TgzrysingleForm; }, {"Edit1"}},
        {"TfjlcszForm", [] { return new TfjlcszForm; }, {"Edit1", "Edit2"}},
        {"TfjlxszForm", [] { return new TfjlxszForm; }, {"Edit1", "Edit2"}},
        {"TsplbszForm", [] { return new TsplbszForm; }, {"Edit1", "Edit2"}},
        {"TspszForm", [] { return new TspszForm; }, {"Edit1", "Edit2", "Edit3"}},
    };
    for (const Window &w : windows) {
        std::unique_ptr<QWidget> window(w.make());
        EXPECT_EQ(fieldsWithMethod(*window, "pinyin"), w.fields) << w.name;
    }
    Session::setInputMethod({});
    std::unique_ptr<QWidget> plain(new TkfdjForm);
    EXPECT_TRUE(fieldsWithMethod(*plain, "pinyin").isEmpty()) << "an empty name leaves the fields alone";
    EXPECT_FALSE(plain->findChild<QWidget *>("Edit3")->property(InputMethods::Property).isValid());
}
