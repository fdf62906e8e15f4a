#pragma once

#include "ui/preview/PrintPreviewWindow.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <QVector>

namespace bedrent::test {

// The child widget of `w` with the object name `name`; a missing one fails the test.
template <class T>
T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// A double click as the mouse makes it: a click, then the second press.
inline void doubleClick(QWidget *viewport, const QPoint &at)
{
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}

// The print previews on screen.
inline QVector<PrintPreviewWindow *> previews()
{
    QVector<PrintPreviewWindow *> open;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<PrintPreviewWindow *>(w); p && p->isVisible())
            open << p;
    return open;
}

// Closes the previews on screen and lets the closing happen.
inline void closePreviews()
{
    for (PrintPreviewWindow *p : previews())
        p->close();
    QApplication::processEvents();
}

// Replaces the whole text of `field` as a screen reader or another assistive tool does: through
// the field's accessible text interface, with no key and no focus event.
inline void setTextAsAssistiveTool(QWidget *field, const QString &text)
{
    QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(field);
    ASSERT_TRUE(heard && heard->textInterface() && heard->editableTextInterface()) << "no editable text heard";
    heard->editableTextInterface()->replaceText(0, heard->textInterface()->characterCount(), text);
}

} // namespace bedrent::test
