#pragma once

#include "common/TypedCases.h"
#include "core/Money.h"
#include "core/TypedNumber.h"
#include "ui/MessageService.h"

#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace bedrent::test {

// A value that the reader takes and a rule of the action refuses, with what the desk is told.
struct RuleRefusal
{
    const char *value; // as read, e.g. "0.00"
    MessageService::Icon icon;
    QString message;
};

// One amount or quantity field of a window, as every text of the shared table is tried in it.
struct TypedField
{
    std::string name{};
    TypedRule rule{};
    bool currency = true; // takes a leading "￥"; quantities do not
    // What a text the reader refuses for `problem` is told, the limit aside.
    std::function<QString(const QString &typed, TypedProblem problem)> message{};
    QString limitMessage = TypedNumber::AmountLimitMessage;
    std::vector<RuleRefusal> refusedByRule{};
    QStringList toldWhenTaken{};                         // the boxes a taken text shows
    QVector<bool> answers{};                             // to the questions those boxes ask
    bool writes = true;                                  // a taken text writes to the data file
    std::function<void()> reset{};                       // the data and the window before each text
    std::function<QWidget *()> field{};                  // the field typed in
    std::function<void(const QString &)> attempt{};      // types the text and acts
    std::function<Money()> stored{};                     // what a taken text became, quantities at the same scale
    std::function<QStringList()> written{};              // the rows the action may write
    std::function<void(bool taken)> after = [](bool) {}; // the window's own checks after each text
};

// The message of a field that tells every problem alike.
inline std::function<QString(const QString &, TypedProblem)> sameFor(QString message)
{
    return [message](const QString &, TypedProblem) { return message; };
}

// Tries every text of the shared table (or of `cases`) in `f`: a text the reader or a rule refuses is told in
// one box, with the field's message, the focus on the field when the reader refused it, and
// nothing written; a taken text tells only what the field lists and becomes what was read.
inline void expectEveryTypedText(const TypedField &f, std::span<const TypedCase> cases = TypedCases)
{
    using Icon = MessageService::Icon;
    for (const TypedCase &c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        SCOPED_TRACE(f.name + " “" + c.typed + "”");
        f.reset();
        const QStringList before = f.written();
        MessageService::Script script(f.answers);
        f.attempt(typed);
        const Typed<Money> read = tableReading(c, f.rule, f.currency);
        const RuleRefusal *rule = nullptr;
        for (const RuleRefusal &r : f.refusedByRule) {
            if (read.ok() && read.value == *Money::parse(QString::fromUtf8(r.value)))
                rule = &r;
        }
        if (!read.ok() || rule) {
            ASSERT_EQ(script.shown().size(), 1) << script.lastText().toStdString();
            const auto &shown = script.shown()[0];
            if (rule) {
                EXPECT_EQ(shown.icon, rule->icon);
                EXPECT_EQ(shown.text, rule->message);
            } else {
                EXPECT_EQ(shown.icon, Icon::Error);
                EXPECT_EQ(shown.text,
                          read.problem == TypedProblem::TooLarge ? f.limitMessage : f.message(typed, read.problem));
                EXPECT_EQ(f.field()->window()->focusWidget(), f.field());
            }
            EXPECT_EQ(f.written(), before) << "nothing written";
            f.after(false);
            continue;
        }
        QStringList told;
        for (const auto &shown : script.shown())
            told << shown.text;
        EXPECT_EQ(told, f.toldWhenTaken);
        if (f.writes) {
            EXPECT_NE(f.written(), before);
        } else {
            EXPECT_EQ(f.written(), before) << "nothing written";
        }
        EXPECT_EQ(f.stored(), read.value);
        f.after(true);
    }
}

} // namespace bedrent::test
