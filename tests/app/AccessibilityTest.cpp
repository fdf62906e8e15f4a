/*
 * Checks what assistive technology is told by the application's windows, asking Qt's accessibility
 * interfaces the way a screen reader would. The central helper goes through one window's widgets
 * and menus and returns a list of faults as text, so a test can print them all at once instead of
 * stopping at the first. The window tests open each listed case in turn, run their checks and hide
 * it again, except for the main window, which stays up. Later tests look closer at the information
 * panel, the value label, the filter button, the pop-up menus and the window title. Accessibility
 * has to be switched on before anything is asked, which the fixture does in its set-up.
 */
#include "WindowWalk.h"

#include "app/BedrentApplication.h"
#include "app/MainCommands.h"
#include "app/board/ConsumptionArea.h"
#include "app/board/InfoPanel.h"
#include "ui/ValueLabel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleValueInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <iostream>

using namespace bedrent;

namespace {

// Names and captions both pass through this before they are compared, so a difference in caption
// layout alone is not reported. The tests below show "姓    名：" being heard as "姓名".
QString words(const QString &caption)
{
    return ValueLabel::captionWords(caption);
}

// The placeholder stands in for a null interface, so the comparison fails with readable text in
// the message instead of crashing on the null pointer.
QString heard(QWidget *w, QAccessible::Text t)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(t) : QStringLiteral("<no interface>");
}

QString describe(QWidget *w)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

// Parts Qt builds inside other widgets (a combo's line edit and list, a tab bar's scroll
// arrows, a line edit's clear button) are read through their owner.
bool qtPart(QWidget *w)
{
    // The parent may be null for a top-level widget. qobject_cast accepts null and gives null
    // back, but inherits() and objectName() do not, hence the test of p in the last line. The
    // combo's pop-up container is matched by its class name because that class is private to Qt.
    QWidget *p = w->parentWidget();
    return w->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<QHeaderView *>(w)
           || qobject_cast<QComboBox *>(p) || qobject_cast<QTabBar *>(p) || qobject_cast<QLineEdit *>(p)
           || qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QAbstractItemView *>(p)
           || (p && (p->inherits("QComboBoxPrivateContainer") || p->objectName().startsWith(QLatin1String("qt_"))));
}

bool inputField(QWidget *w)
{
    // A text edit counts as a field only while it can be edited; a read-only one just displays
    // text. It is decided first, and the return here keeps it out of the list of classes below.
    if (auto *t = qobject_cast<QTextEdit *>(w))
        return !t->isReadOnly();
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w)
           || qobject_cast<QPlainTextEdit *>(w);
}

// On Linux a combo box is named by its current text and tells its label through a relation.
bool labelledBy(QWidget *w, QLabel *caption)
{
    if (!qobject_cast<QComboBox *>(w))
        return false;
    // The relation is matched by the label object itself and not by its text, so another label
    // with the same words does not count.
    for (const auto &r : QAccessible::queryAccessibleInterface(w)->relations(QAccessible::Label))
        if (r.first->object() == caption)
            return true;
    return false;
}

QString shownText(QLabel *l)
{
    // A label's accessible name is plain text, so markup has to be removed before the two can be
    // compared. Text such as "<b>12</b>" becomes "12", unless the label is set to show its text
    // literally.
    return Qt::mightBeRichText(l->text()) && l->textFormat() != Qt::PlainText
               ? QTextDocumentFragment::fromHtml(l->text()).toPlainText()
               : l->text();
}

// What a screen reader cannot tell in `top`, one line a fault.
QStringList walk(QWidget *top)
{
    // The buddy links are collected first, because the main loop meets a field without knowing
    // which label points at it. If two labels share a buddy, the one found later replaces the
    // earlier.
    QStringList faults;
    QHash<QWidget *, QLabel *> captionOf;
    for (QLabel *l : top->findChildren<QLabel *>())
        if (l->buddy())
            captionOf.insert(l->buddy(), l);

    for (QWidget *w : top->findChildren<QWidget *>()) {
        // findChildren also returns widgets of dialogs and pop-ups owned by this window. They have
        // a window of their own and are left out here; menus get a separate loop below.
        if (w->window() != top || qtPart(w))
            continue;
        const QString name = heard(w, QAccessible::Name);
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            const QString caption = words(b->text());
            // A button with no caption, such as one showing only a picture, needs just some name.
            // With a caption, the name must consist of the same words, so a differing name is a
            // fault even if it is descriptive.
            if (caption.isEmpty() ? name.isEmpty() : words(name) != caption)
                faults << QStringLiteral("button %1 is heard as \"%2\", its caption is \"%3\"")
                              .arg(describe(w), name, b->text());
        } else if (inputField(w)) {
            // The two conditions form one chain, so a field gives at most one fault. A field whose
            // label disagrees is reported with both texts; the check for an empty name is reached
            // only when there is no label or the label agrees.
            if (QLabel *caption = captionOf.value(w); caption && words(name) != words(caption->text())
                                                      && !labelledBy(w, caption))
                faults << QStringLiteral("field %1 is heard as \"%2\", its label is \"%3\"")
                              .arg(describe(w), name, caption->text());
            else if (name.isEmpty())
                faults << QStringLiteral("field %1 has no name").arg(describe(w));
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            // A value: a caption's buddy, or a label named other than by what it shows.
            const bool value = captionOf.contains(l)
                               || (!l->accessibleName().isEmpty() && l->accessibleName() != shownText(l));
            // An empty value is skipped because there is nothing to hear yet. Labels that are
            // neither a buddy nor named differently from their text are plain captions and need no
            // check.
            if (!value || l->text().isEmpty())
                continue;
            // A label without a name of its own is heard by its text, so a name equal to the text
            // means the listener gets "￥30.00" with no hint of what it is. The next branch covers
            // the opposite case, a caption heard without the value, which may be given either as
            // value or as description.
            if (name.isEmpty() || name == l->text())
                faults << QStringLiteral("value %1 \"%2\" is heard without its caption").arg(describe(w), l->text());
            else if (heard(w, QAccessible::Value) != l->text() && heard(w, QAccessible::Description) != l->text())
                faults << QStringLiteral("value %1 is heard as \"%2\" only, never its value \"%3\"")
                              .arg(describe(w), name, l->text());
        }
    }

    // Qt 6.4 gives every pop-up the application as accessible parent, whoever owns it; what
    // can be asked is that the menu belongs to this window and tells its items.
    for (QMenu *m : top->findChildren<QMenu *>()) {
        // Menus that belong to Qt's own inner widgets are skipped on the same grounds as the
        // widgets above.
        if (qtPart(m) || (m->parentWidget() && qtPart(m->parentWidget())))
            continue;
        QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(m);
        if (!m->parentWidget() || m->parentWidget()->window() != top)
            faults << QStringLiteral("menu %1 belongs to no widget of its window").arg(describe(m));
        // Separators are counted on both sides, so child i of the interface corresponds to action
        // i of the menu. The loop below depends on that, and the continue keeps it from asking for
        // a child that does not exist.
        if (menu->role() != QAccessible::PopupMenu || menu->childCount() != m->actions().size()) {
            faults << QStringLiteral("menu %1 does not tell its items").arg(describe(m));
            continue;
        }
        for (int i = 0; i < m->actions().size(); ++i)
            if (QAction *a = m->actions().at(i); !a->isSeparator() && words(menu->child(i)->text(QAccessible::Name)) != words(a->text()))
                faults << QStringLiteral("menu %1 item \"%2\" is heard as \"%3\"")
                              .arg(describe(m), a->text(), menu->child(i)->text(QAccessible::Name));
    }
    return faults;
}

// Adds access to the information panel on top of the window-opening fixture, whose set-up has to
// run before accessibility is turned on.
class AccessibilityTest : public test::WindowWalk
{
protected:
    void SetUp() override
    {
        WindowWalk::SetUp();
        // Qt can leave accessibility off when no assistive tool asks for it. Turning it on by hand
        // keeps the results independent of the desktop the tests run on.
        QAccessible::setActive(true);
    }

    InfoPanel &panel() { return *window().infoPanel(); }
    QLabel *valueLabel(InfoPanel::Field f)
    {
        // Object names count from 1 while the enum counts from 0, so field 0 is the label named
        // "value1". A name that is not found gives null, which the callers do not expect.
        return panel().findChild<QLabel *>(QStringLiteral("value%1").arg(int(f) + 1));
    }
};

} // namespace

TEST_F(AccessibilityTest, EveryWindowTellsItsFieldsButtonsValuesAndMenus)
{
    for (const test::WindowCase &c : test::windowCases()) {
        SCOPED_TRACE(c.name);
        // Opening may involve the fixture's data, so the fixture itself is passed in. A null
        // window ends the whole test, since the assertion returns from the test body.
        QWidget *w = c.open(*this);
        ASSERT_NE(w, nullptr);
        w->show();
        // Pending show and layout events are handled first, so the walk and the picture see the
        // window as it appears on screen.
        QApplication::processEvents();
        const QStringList faults = walk(w);
        // With BEDRENT_TEST_OUTPUT set, every window is saved as a picture to look at.
        if (const QString out = qEnvironmentVariable("BEDRENT_TEST_OUTPUT"); !out.isEmpty()) {
            QDir().mkpath(out);
            w->grab().save(QStringLiteral("%1/%2.png").arg(out, QString::fromUtf8(c.name)));
        }
        // A case flagged as a known gap prints its faults without failing. Once it has none left,
        // the output says so, because the flag would otherwise go on hiding new faults.
        if (c.knownGap) {
            for (const QString &f : faults)
                std::cout << "[known gap] " << c.name << ": " << f.toStdString() << '\n';
            if (faults.isEmpty())
                std::cout << "[known gap] " << c.name << " reads in full now: clear its flag\n";
        } else {
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        }
        // Each window is hidden before the next is opened, but the main window is shared by the
        // cases and must remain visible.
        if (w != &main())
            w->hide();
    }
}

// A screen reader edits a date or a time through the field's accessible text and value, with no
// key and no focus change. Whatever it sets, every such field of every window shows a valid
// value: the one it had, unless what was set is a whole valid one, which it takes as if typed.
TEST_F(AccessibilityTest, EveryDateAndTimeFieldKeepsAValidValueWhateverAScreenReaderSets)
{
    // Hour 25, minute 61 and second 99 are all out of range, so no part of this text can be taken
    // as a time.
    const QString garbage = QStringLiteral("25:61:99");
    int fields = 0;
    for (const test::WindowCase &c : test::windowCases()) {
        QWidget *w = c.open(*this);
        ASSERT_NE(w, nullptr) << c.name;
        w->show();
        QApplication::processEvents();
        for (QDateTimeEdit *field : w->findChildren<QDateTimeEdit *>()) {
            SCOPED_TRACE(std::string(c.name) + " " + describe(field).toStdString());
            ++fields;
            QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(field);
            ASSERT_TRUE(reader && reader->textInterface() && reader->editableTextInterface() && reader->valueInterface());
            QAccessibleEditableTextInterface *edit = reader->editableTextInterface();
            const QString format = field->displayFormat();
            // Taken once before the attempts. Since each attempt must leave this value in place,
            // the next one starts from the same state.
            const QDateTime before = field->dateTime();
            const struct
            {
                // The lambdas capture by reference and ask for the character count when they run,
                // so they act on the text as it stands at that moment.
                const char *what;
                std::function<void()> set;
            } attempts[] = {
                {"its first two characters deleted", [&] { edit->deleteText(0, 2); }},
                {"its last character deleted", [&] { const int n = reader->textInterface()->characterCount(); edit->deleteText(n - 1, n); }},
                {"a letter for its first character", [&] { edit->replaceText(0, 1, QStringLiteral("x")); }},
                {"digits inserted", [&] { edit->insertText(0, QStringLiteral("99")); }},
                {"everything replaced by no time", [&] { edit->replaceText(0, reader->textInterface()->characterCount(), garbage); }},
                {"its value text set", [&] { reader->setText(QAccessible::Value, garbage); }},
                {"its value set", [&] { reader->valueInterface()->setCurrentValue(garbage); }},
            };
            for (const auto &a : attempts) {
                SCOPED_TRACE(a.what);
                a.set();
                // The stored value, the visible text and the text heard are checked separately,
                // because a field could keep its value and still display half-deleted text.
                EXPECT_EQ(field->dateTime(), before);
                EXPECT_EQ(field->text(), before.toString(format)) << "shows its value";
                EXPECT_EQ(reader->text(QAccessible::Value), before.toString(format)) << "and is heard with it";
            }
            // The sample is put through the field's own format, so one moment serves date, time
            // and combined fields. A field showing HH:mm:ss would be given 12:34:56.
            const QString other = QDateTime(QDate(2024, 6, 1), QTime(12, 34, 56)).toString(format);
            edit->replaceText(0, reader->textInterface()->characterCount(), other);
            EXPECT_EQ(field->text(), other);
            // Compared through the format and not as a whole QDateTime, as the parts the field
            // does not show need not match the sample.
            EXPECT_EQ(field->dateTime().toString(format), other) << "a whole valid value is taken";

            // Keys typed still pass through unfinished texts on the way to a whole one: the digits
            // of each part from the first, the field moving on as each part is full.
            const QString typed = QDateTime(QDate(2023, 7, 2), QTime(1, 2, 3)).toString(format);
            // The window is made active and the field focused so that the keys arrive as they
            // would from an operator. Selecting the section at index 0 makes the first digit land
            // in the first part.
            QApplication::setActiveWindow(w);
            field->setFocus(Qt::OtherFocusReason);
            field->setSelectedSection(field->sectionAt(0));
            // Separators are removed before typing, so 2023-07-02 is sent as 20230702 and the
            // field has to move from part to part by itself.
            QTest::keyClicks(field, QString(typed).remove(QRegularExpression(QStringLiteral("[^0-9]"))));
            EXPECT_EQ(field->text(), typed);
            EXPECT_EQ(field->dateTime().toString(format), typed);
        }
        if (w != &main())
            w->hide();
    }
    // Without a lower limit the test would pass even if the search found no fields at all.
    EXPECT_GE(fields, 30) << "the walk reaches the date and time fields";
}

TEST_F(AccessibilityTest, InformationPanelReadsEachCaptionWithItsCurrentValue)
{
    click(Rented);
    const struct
    {
        InfoPanel::Field field;
        const char *name;
        const char *value;
    } rented[] = {
        {InfoPanel::Customer, "顾客姓名", "王小明"}, {InfoPanel::Price, "出租单价", "￥30.00"},
        {InfoPanel::Start, "出租时间", "09:30:00"}, {InfoPanel::Deposit, "已交押金", "￥200.00"},
        {InfoPanel::Due, "应收金额", "￥60.00"},
    };
    for (const auto &r : rented) {
        SCOPED_TRACE(r.name);
        QLabel *l = valueLabel(r.field);
        EXPECT_EQ(heard(l, QAccessible::Name), r.name);
        EXPECT_EQ(heard(l, QAccessible::Value), r.value);
        EXPECT_EQ(heard(l, QAccessible::Description), r.value);
        EXPECT_EQ(l->toolTip(), r.value);
    }
    // The elapsed time is compared with the panel's own text, so this line checks that the two
    // agree and not how the duration is worked out.
    EXPECT_EQ(heard(valueLabel(InfoPanel::Elapsed), QAccessible::Value), panel().value(InfoPanel::Elapsed));

    // A free bed shows its price only: nothing of the last customer is heard or hovered.
    click(Free);
    // Goes through the whole enum, so a field added later is covered too. Names must survive while
    // the values are empty: a caption is still heard when there is nothing to tell.
    for (int f = 0; f < InfoPanel::FieldCount; ++f) {
        SCOPED_TRACE(f);
        QLabel *l = valueLabel(InfoPanel::Field(f));
        const QString shown = f == InfoPanel::Price ? QStringLiteral("￥45.00") : QString();
        EXPECT_EQ(l->text(), shown);
        EXPECT_EQ(l->toolTip(), shown);
        EXPECT_EQ(heard(l, QAccessible::Value), shown);
        EXPECT_EQ(heard(l, QAccessible::Name), words(InfoPanel::caption(InfoPanel::Field(f))));
    }

    // Clearing, as a rebuilt board does, empties the hover texts too.
    click(Rented);
    panel().clear();
    for (int f = 0; f < InfoPanel::FieldCount; ++f)
        EXPECT_EQ(valueLabel(InfoPanel::Field(f))->toolTip(), QString()) << f;
}

TEST(ValueLabelTest, NameFollowsTheCaptionAndAChangeIsAnnounced)
{
    QAccessible::setActive(true);
    // The box owns both labels as their parent and lives on the stack, so they are deleted with it
    // when the test ends.
    QWidget box;
    auto *caption = new QLabel(QStringLiteral("姓    名："), &box);
    auto *value = new ValueLabel(caption, &box);
    EXPECT_EQ(caption->buddy(), value);
    EXPECT_EQ(value->accessibleName(), "姓名");

    value->setValue(QStringLiteral("王小明"));
    EXPECT_EQ(heard(value, QAccessible::Name), "姓名");
    EXPECT_EQ(heard(value, QAccessible::Value), "王小明");
    // Set by QLabel's own route, the value is still what is heard.
    value->setText(QStringLiteral("李四"));
    EXPECT_EQ(heard(value, QAccessible::Value), "李四");
    // The name is not fixed at construction. A changed caption must reach the value label without
    // any call on the label itself.
    caption->setText(QStringLiteral("顾客："));
    EXPECT_EQ(heard(value, QAccessible::Name), "顾客");
    value->clearValue();
    EXPECT_EQ(heard(value, QAccessible::Value), QString());
    EXPECT_EQ(value->toolTip(), QString());
}

TEST_F(AccessibilityTest, FilterButtonIsHeardByTheFilterThatIsOn)
{
    QToolButton *button = window().consumption()->filterButton();
    EXPECT_EQ(heard(button, QAccessible::Name), "显示全部");
    // The menu is looked up as a child of the button, so this also relies on the ownership tested
    // below. Separators are passed over because they have no text to be heard.
    for (QAction *a : button->findChild<QMenu *>()->actions()) {
        if (a->isSeparator())
            continue;
        a->trigger();
        EXPECT_EQ(heard(button, QAccessible::Name), a->text());
    }
}

TEST_F(AccessibilityTest, PopUpMenusBelongToWhatOpensThemAndStillPopUp)
{
    MainCommands *commands = window().findChild<MainCommands *>();
    ASSERT_NE(commands, nullptr);
    const struct
    {
        QMenu *menu;
        QWidget *owner;
    } menus[] = {{commands->bedMenu(), window().board()}, {commands->filterMenu(), window().consumption()->filterButton()}};
    for (const auto &m : menus) {
        EXPECT_EQ(m.menu->parentWidget(), m.owner);
        // Moved under its owner, it must stay a pop-up rather than become a child widget.
        EXPECT_TRUE(m.menu->windowFlags().testFlag(Qt::Popup));
        // popup() returns at once, unlike exec(), which would wait here for a choice. The menu is
        // hidden again so that it does not keep the input from the next one.
        m.menu->popup(window().mapToGlobal(QPoint(50, 50)));
        QApplication::processEvents();
        EXPECT_TRUE(m.menu->isVisible());
        m.menu->hide();
    }
}

TEST_F(AccessibilityTest, MainWindowTitleReadsExactlyAsSet)
{
    const QString before = QCoreApplication::applicationName();
    // The display name falls back to the application name while it is unset, so equality shows
    // that no differing name would be added to titles. The application name is global and is put
    // back afterwards for the other tests.
    BedrentApplication::nameApplication();
    // Qt appends a display name, once one is set, to every title the desktop shows.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    QCoreApplication::setApplicationName(before);

    window().setOrganisation(QStringLiteral("岚舟医院"));
    const QString title = QStringLiteral("岚舟医院租床管理系统8.2版     公司名称：岚舟医院");
    EXPECT_EQ(window().windowTitle(), title);
    // A widget has no window handle until its native window exists. The handle's title is checked
    // as well as the widget's because it is the one handed to the platform.
    ASSERT_NE(window().windowHandle(), nullptr);
    EXPECT_EQ(window().windowHandle()->title(), title);
}
