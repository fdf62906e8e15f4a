#pragma once

#include "ui/MessageService.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <array>
#include <gtest/gtest.h>

namespace bedrent::test {

// One refusal of an entry dialog of three line edits: what is typed, what the desk is told,
// where the focus lands and what the three fields hold afterwards.
struct EntryRefusalCase
{
    std::array<const char *, 3> typed;
    MessageService::Icon icon;
    const char *message;
    const char *focus;
    QStringList afterwards;
};

// Types the case into `fields` and presses `save`: one message in the default caption, the
// focus and the fields as the case says, and the dialog still open for another try.
inline void expectEntryRefused(QWidget &dialog, const std::array<QLineEdit *, 3> &fields, QPushButton *save,
                               const MessageService::Script &messages, const EntryRefusalCase &c)
{
    for (int i = 0; i < 3; ++i)
        fields[i]->setText(QString::fromUtf8(c.typed[i]));
    save->click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].icon, c.icon);
    EXPECT_EQ(messages.shown()[0].caption, "提示信息");
    EXPECT_EQ(messages.shown()[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(dialog.focusWidget()->objectName(), c.focus);
    EXPECT_EQ((QStringList{fields[0]->text(), fields[1]->text(), fields[2]->text()}), c.afterwards);
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays for another try";
}

} // namespace bedrent::test
