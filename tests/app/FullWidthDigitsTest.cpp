/*
 * Checks that digits typed in full-width form stay on screen as typed yet are stored as ordinary
 * ones, the decimal point included. Each entry of the case table carries a function that seeds its
 * data, opens one dialog or window, types, accepts and reads the result back with SQL. The
 * parameterised test hands the fixture to that function, compares the returned text with the
 * expected one, and then requires that no message was shown.
 */
#include "BoardFixture.h"

#include "admin/windows/BedBatchDialog.h"
#include "cashier/windows/CheckoutWindow.h"
#include "common/FakeDesk.h"
#include "common/WindowHelpers.h"
#include "nursing/NursingSalesService.h"
#include "nursing/windows/AttendantSaleDialog.h"
#include "ui/AmountField.h"

#include <QAction>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

using namespace bedrent;
using namespace bedrent::test;

namespace {

// Declared ahead because Case names the fixture in its function pointer, while the fixture's base
// needs Case complete.
class FullWidthDigits;

// A number field that is no money field, typed as a Chinese input method types digits: `run`
// types `typed` into it key by key, saves as the desk does and gives back what was stored.
struct Case
{
    const char *name;
    const char *typed;
    const char *saved;
    // A plain function pointer, so the lambdas in Cases can't capture; all they need comes through
    // `t`.
    QString (*run)(FullWidthDigits &t, const QString &typed);
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

// The using-declarations make inherited members public, since the lambdas in Cases are not members
// and reach the fixture from outside.
class FullWidthDigits : public BoardFixture, public ::testing::WithParamInterface<Case>
{
public:
    // Types `text` into the emptied `field` one character at a time, each committed as an input
    // method commits it; the field keeps all of it.
    static void type(QLineEdit *field, const QString &text)
    {
        field->clear();
        field->setFocus();
        for (QChar ch : text) {
            QInputMethodEvent commit;
            commit.setCommitString(QString(ch));
            QApplication::sendEvent(field, &commit);
        }
        // A field that refused or converted a character while typing fails here, before saving
        // muddles the cause.
        EXPECT_EQ(field->text(), text) << field->objectName().toStdString();
    }
    QString stored(const char *sql) { return values::display(db().scalar(QString::fromUtf8(sql))); }
    using BoardFixture::addRental;
    using BoardFixture::addType;
    using BoardFixture::db;
    using BoardFixture::now;

    FakeDesk desk;
};

const Case Cases[] = {
    {"BedBatchBounds", "１２", "12",
     [](FullWidthDigits &t, const QString &typed) {
         t.addType(QStringLiteral("普通床"));
         BedBatchDialog d;
         d.prepare({QStringLiteral("普通床")});
         d.show();
         t.type(child<QLineEdit>(d, "Edit1"), typed);
         t.type(child<QLineEdit>(d, "Edit2"), typed);
         child<QComboBox>(d, "ComboBox1")->setCurrentIndex(0);
         child<QPushButton>(d, "BitBtn1")->click();
         EXPECT_FALSE(d.isVisible());
         // group_concat joins all rows with commas, so a plain 12 also proves that equal bounds
         // made exactly one bed.
         return t.stored("select group_concat([出租编号]) from [房间]");
     }},
    {"AttendantDays", "２．５", "2.5",
     [](FullWidthDigits &t, const QString &typed) {
         NursingSalesService service(t.db());
         const qint64 id = *service.addAttendant({QDate(2024, 5, 18), {}, "王芳", "138", "40", {}, "李护工", ""});
         AttendantSaleDialog d;
         d.prepareModify(*service.sale(id), t.now().date());
         d.show();
         t.type(d.daysEdit, typed);
         d.okButton->click();
         EXPECT_FALSE(d.isVisible());
         return t.stored("select [天数/次数] from [护理业务]");
     }},
    {"LineDiscountRatio", "０．５", "0.5",
     [](FullWidthDigits &t, const QString &typed) {
         t.addType(QStringLiteral("普通床"));
         t.addRental(QStringLiteral("A01"), QStringLiteral("KD202405200001"), QStringLiteral("王芳"), t.now().addDays(-1));
         CheckoutWindow w;
         EXPECT_TRUE(w.prepare(QStringLiteral("A01")));
         w.show();
         w.linesView->selectRow(0);
         w.linesMenu->actions().first()->trigger();
         t.type(w.ratioEdit, typed);
         w.ratioOkButton->click();
         // isHidden looks at the panel's own state; isVisible would also be false if just the
         // window were closed.
         EXPECT_TRUE(w.discountPanel->isHidden());
         return t.stored("select [打折比例] from [临时结帐单]");
     }},
};

TEST_P(FullWidthDigits, AreTypedAndSavedAsTheirDigits)
{
    const Case &c = GetParam();
    EXPECT_EQ(c.run(*this, QString::fromUtf8(c.typed)), QString::fromUtf8(c.saved));
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.lastText().toStdString();
}

// The names become test name suffixes, so they must be unique and hold just letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(NumberFields, FullWidthDigits, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

} // namespace
