/*
 * Sets a session input method, builds eleven windows in turn and compares the object names of the
 * child widgets marked with that method against an expected list. The mark is a dynamic property,
 * so no window has to be shown. The session value is shared by the whole process: it is set before
 * the first window is built and emptied again before the last part, which checks a window built
 * without a method.
 */
#include "admin/windows/FloorDialog.h"
#include "admin/windows/RentalTypeDialog.h"
#include "admin/windows/OperatorDialog.h"
#include "admin/windows/CompanyInfoWindow.h"
#include "common/TestData.h"
#include "core/Session.h"
#include "rental/windows/RentalDetailsWindow.h"
#include "rental/windows/CheckInWindow.h"
#include "rental/windows/PromptTextWindow.h"
#include "rental/windows/GroupCheckInWindow.h"
#include "rental/windows/AddConsumptionWindow.h"
#include "stock/windows/GoodsCategoryDialog.h"
#include "stock/windows/GoodsItemDialog.h"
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
    // Must be written in sorted order, because the names found are sorted before the two lists are
    // compared.
    QStringList fields;
};

// Walks all descendants, not just direct children, so fields inside group boxes or panels are
// found too.
QStringList fieldsWithMethod(QWidget &w, const QString &name)
{
    QStringList found;
    for (QWidget *child : w.findChildren<QWidget *>())
        if (child->property(InputMethods::Property).toString() == name)
            found << child->objectName();
    // The child order follows the way a window was assembled; sorting keeps the comparison
    // independent of layout changes.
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
        {"TkfdjForm", [] { return new CheckInWindow; }, edits36},
        {"TttkdForm", [] { return new GroupCheckInWindow; }, edits36},
        {"ThostinfoForm", [] { return new RentalDetailsWindow; }, edits36},
        {"TzjxfForm", [] { return new AddConsumptionWindow; }, {"Edit1"}},
        {"TtsnrForm", [] { return new PromptTextWindow; }, {"Memo1"}},
        {"TuserinfoForm", [] { return new CompanyInfoWindow; }, {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"}},
        {"TgzrysingleForm", [] { return new OperatorDialog; }, {"Edit1"}},
        {"TfjlcszForm", [] { return new FloorDialog; }, {"Edit1", "Edit2"}},
        {"TfjlxszForm", [] { return new RentalTypeDialog; }, {"Edit1", "Edit2"}},
        {"TsplbszForm", [] { return new GoodsCategoryDialog; }, {"Edit1", "Edit2"}},
        {"TspszForm", [] { return new GoodsItemDialog; }, {"Edit1", "Edit2", "Edit3"}},
    };
    for (const Window &w : windows) {
        std::unique_ptr<QWidget> window(w.make());
        // List equality fails both ways: on a listed field left without the method and on an
        // unlisted field that received it.
        EXPECT_EQ(fieldsWithMethod(*window, "pinyin"), w.fields) << w.name;
    }
    Session::setInputMethod({});
    std::unique_ptr<QWidget> plain(new CheckInWindow);
    EXPECT_TRUE(fieldsWithMethod(*plain, "pinyin").isEmpty()) << "an empty name leaves the fields alone";
    // An unset property and one holding an empty string both read as empty text, so only isValid
    // shows that the field was never touched.
    EXPECT_FALSE(plain->findChild<QWidget *>("Edit3")->property(InputMethods::Property).isValid());
}
