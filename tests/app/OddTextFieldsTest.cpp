#include "WindowWalk.h"

#include "common/OddTexts.h"
#include "core/TextLimits.h"
#include "core/grid/RowFilter.h"
#include "rental/RentalDetailsService.h"
#include "rental/windows/CheckInWindow.h"
#include "reports/windows/GuestInfoWindow.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <iostream>

using namespace bedrent;

namespace {

// A text field the operator can type into: a line edit (an editable combo box's own one too),
// a plain or rich text edit; not the line edit inside a date, time or number spin box.
struct TextField
{
    QWidget *widget;
    QString name;
    QString text() const
    {
        if (auto *l = qobject_cast<QLineEdit *>(widget))
            return l->text();
        if (auto *p = qobject_cast<QPlainTextEdit *>(widget))
            return p->toPlainText();
        return qobject_cast<QTextEdit *>(widget)->toPlainText();
    }
    // What it keeps at most; a text edit has no bound of Qt's own.
    int limit() const
    {
        if (auto *l = qobject_cast<QLineEdit *>(widget))
            return l->maxLength();
        return -1;
    }
};

QList<TextField> textFields(QWidget *top)
{
    QList<TextField> fields;
    for (QWidget *w : top->findChildren<QWidget *>()) {
        if (w->window() != top || !w->isVisibleTo(top) || !w->isEnabled())
            continue;
        QWidget *p = w->parentWidget();
        if (qobject_cast<QAbstractSpinBox *>(p))
            continue;
        const QString name = qobject_cast<QComboBox *>(p) ? p->objectName() : w->objectName();
        if (auto *l = qobject_cast<QLineEdit *>(w); l && !l->isReadOnly())
            fields.append({w, name});
        else if (auto *t = qobject_cast<QPlainTextEdit *>(w); t && !t->isReadOnly())
            fields.append({w, name});
        else if (auto *t = qobject_cast<QTextEdit *>(w); t && !t->isReadOnly())
            fields.append({w, name});
    }
    return fields;
}

// Pasted as the operator pastes: all of the field's text selected, then the clipboard's.
void paste(const TextField &f, const QString &text)
{
    QApplication::clipboard()->setText(text);
    f.widget->setFocus(Qt::OtherFocusReason);
    QTest::keySequence(f.widget, QKeySequence::SelectAll);
    QTest::keySequence(f.widget, QKeySequence::Paste);
}

// Fields kept without a limit of the desk's, as what they hold is stored nowhere as typed: a
// password is hashed whole, a folder is the system's, a search only narrows a list.
bool unbounded(const char *window, const TextField &f)
{
    if (auto *l = qobject_cast<QLineEdit *>(f.widget); l && l->echoMode() != QLineEdit::Normal)
        return true;
    static const QSet<QString> fields = {
        "backup Edit1",       "restore Edit1",  "main window Edit1",    "stock alarm Edit1",
        "current stock Edit1", "cost analysis Edit1", "document query Edit1", "rental statistics Edit1",
    };
    return fields.contains(QString::fromUtf8(window) + u' ' + f.name);
}

} // namespace

class OddTextFieldsTest : public test::WindowWalk
{
};

// Whatever odd text is pasted into any text field of any window, the field keeps a text it can
// store: whole characters only (never half of a surrogate pair), no more than its limit, and in a
// line no line break, tab or other control character, so that what is stored is what the operator
// sees.
TEST_F(OddTextFieldsTest, EveryTextFieldOfEveryWindowKeepsWholeCharactersWithinItsLimit)
{
    int tried = 0;
    const bool tell = qEnvironmentVariableIsSet("BEDRENT_ODD_TABLE");
    for (const test::WindowCase &c : test::windowCases()) {
        QWidget *w = c.open(*this);
        ASSERT_NE(w, nullptr) << c.name;
        w->show();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
        for (const TextField &f : textFields(w)) {
            const QString before = f.text();
            for (const test::OddText &odd : test::oddTexts()) {
                SCOPED_TRACE(std::string(c.name) + " " + f.name.toStdString() + ": " + odd.what);
                ++tried;
                paste(f, odd.text);
                const QString kept = f.text();
                if (tell)
                    std::cout << c.name << '\t' << f.name.toStdString() << '\t' << odd.what << '\t'
                              << test::oddOutcome(odd.text, kept).toStdString() << '\n';
                EXPECT_TRUE(kept.isValidUtf16()) << "half a character kept: " << test::oddOutcome(odd.text, kept).toStdString();
                if (f.limit() >= 0) {
                    EXPECT_LE(kept.size(), f.limit());
                    if (!unbounded(c.name, f)) {
                        EXPECT_LE(f.limit(), textlimit::Notice) << "the field has no limit of the desk's";
                        if (qobject_cast<QLineEdit *>(f.widget))
                            EXPECT_FALSE(std::any_of(kept.cbegin(), kept.cend(), [](QChar c) {
                                return c.category() == QChar::Other_Control;
                            })) << "a line keeps a control character it cannot show";
                    }
                }
            }
            paste(f, before);
        }
        if (w != &main())
            w->hide();
    }
    EXPECT_GE(tried, 500) << "the walk reaches the text fields";
}

// What the check-in window shows after each odd text is pasted into each of its text fields is
// what it stores, and what the details window reads back.
TEST_F(OddTextFieldsTest, CheckInStoresWhatItsFieldsShow)
{
    int n = 0;
    for (const test::OddText &odd : test::oddTexts()) {
        SCOPED_TRACE(odd.what);
        const QString bed = QStringLiteral("09%1").arg(++n, 2, 10, QChar(u'0'));
        addBed(bed, QStringLiteral("普通床"));
        CheckInWindow w;
        w.prepare(bed);
        w.show();
        QApplication::setActiveWindow(&w);
        for (QLineEdit *e : {w.customerEdit, w.phoneEdit, w.wardEdit, w.remarkEdit})
            paste({e, e->objectName()}, odd.text);
        w.printCheck->setChecked(false);
        w.saveButton->click();
        ASSERT_TRUE(messages.shown().isEmpty()) << messages.shown().first().text.toStdString();
        const auto record = RentalDetailsService(db()).record(bed);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->name, w.customerEdit->text().trimmed());
        EXPECT_EQ(record->phone, w.phoneEdit->text().trimmed());
        EXPECT_EQ(record->ward, w.wardEdit->text().trimmed());
        EXPECT_EQ(record->remark, w.remarkEdit->text().trimmed());
    }
}

// A guest's name searched for is found literally: with every odd text a guest's name, each text
// typed into the name search keeps just the guests whose names hold it, "%", "_" and quotes
// included, never as wildcards.
TEST_F(OddTextFieldsTest, TheGuestSearchFindsEachOddNameLiterally)
{
    QStringList names;
    int n = 0;
    for (const test::OddText &odd : test::oddTexts()) {
        const QString bed = QStringLiteral("09%1").arg(++n, 2, 10, QChar(u'0'));
        names << test::keptInLine(textlimit::Name, odd.text);
        addBed(bed, QStringLiteral("普通床"), QStringLiteral("已租"));
        addRental(bed, QStringLiteral("B09%1").arg(n), names.last(), now().addSecs(-60 * n));
    }
    GuestInfoWindow w;
    w.prepare();
    w.show();
    const auto found = [&] {
        QStringList out;
        for (int r = 0; r < w.renting.filter->rowCount(); ++r)
            out << w.renting.filter->visibleRows().text(r, QStringLiteral("顾客姓名"));
        out.sort();
        return out;
    };
    const auto holding = [&](const QString &text) {
        QStringList out = names.filter(text);
        out.sort();
        return out;
    };
    for (const QString &search : names + QStringList{"%", "_", "'", "\"", "\\", "%%", "_off"}) {
        SCOPED_TRACE(search.toStdString());
        paste({w.renting.nameEdit, w.renting.nameEdit->objectName()}, search);
        w.renting.queryButton->click();
        EXPECT_EQ(found(), holding(w.renting.nameEdit->text().trimmed()));
        EXPECT_FALSE(found().isEmpty()) << "the search finds its guest";
    }
}
