/*
 * Provides GoogleMock matchers for whether an Outcome was done or refused, and with what message.
 * An IsRefused overload passes its message argument through text(), which makes one matcher type
 * of literals, QStrings and matchers alike, and stores it in a RefusedMatcher beside an optional
 * icon and a field. TextContains and TextStartsWith build a TextMatcher that can serve as that
 * message. MakePolymorphicMatcher lets one matcher take Outcomes of different value types, since
 * their MatchAndExplain is a template.
 */
#pragma once

#include "common/Printers.h"
#include "core/Refusal.h"

#include <QString>
#include <gmock/gmock.h>
#include <optional>
#include <ostream>
#include <type_traits>

namespace bedrent::test {

namespace refusal_detail {

inline const char *iconName(RefusalIcon icon) { return icon == RefusalIcon::Error ? "Error" : "Exclamation"; }

inline ::testing::Matcher<const QString &> text(const char *message) { return ::testing::Eq(QString::fromUtf8(message)); }
inline ::testing::Matcher<const QString &> text(const QString &message) { return ::testing::Eq(message); }
// Any matcher of a QString: `_`, TextContains(...), ...
template <class M>
    requires(!std::is_convertible_v<const M &, QString>)
::testing::Matcher<const QString &> text(const M &matcher)
{
    // MatcherCast gives matchers without a fixed type, such as `_`, the one type that
    // RefusedMatcher stores.
    return ::testing::MatcherCast<const QString &>(matcher);
}

// The field of a matcher told none: any field matches.
struct AnyField
{};

template <class F>
class RefusedMatcher
{
public:
    RefusedMatcher(std::optional<RefusalIcon> icon, ::testing::Matcher<const QString &> message, F field)
        : m_icon(icon), m_message(std::move(message)), m_field(field)
    {}

    template <class T, class Field>
    bool MatchAndExplain(const Outcome<T, Field> &outcome, ::testing::MatchResultListener *) const
    {
        // A done outcome fails here, before its refusal is asked for.
        if (outcome.ok())
            return false;
        const Refusal<Field> &r = outcome.refusal();
        bool fieldMatches = true;
        // The comparison is compiled only when a field was given, as AnyField has nothing to
        // compare. An enum of another service then stops the build instead of matching by its
        // number.
        if constexpr (!std::is_same_v<F, AnyField>) {
            static_assert(std::is_same_v<F, Field>, "the field is of another service");
            fieldMatches = m_field == r.field;
        }
        // An absent icon sets no condition. With Error expected and Exclamation found, the result
        // is false whatever the message says.
        return (!m_icon || *m_icon == r.icon) && m_message.Matches(r.message) && fieldMatches;
    }

    // Icon and field are written as PrintTo writes them, the field as its number, so the expected
    // and actual halves of a failure can be compared by eye.
    void DescribeTo(std::ostream *os) const
    {
        *os << "is refused";
        if (m_icon)
            *os << " with icon " << iconName(*m_icon);
        *os << ", message ";
        m_message.DescribeTo(os);
        if constexpr (!std::is_same_v<F, AnyField>)
            *os << ", field " << static_cast<int>(m_field);
    }

    void DescribeNegationTo(std::ostream *os) const
    {
        *os << "is not ";
        DescribeTo(os);
    }

private:
    std::optional<RefusalIcon> m_icon;
    ::testing::Matcher<const QString &> m_message;
    F m_field;
};

class DoneMatcher
{
public:
    template <class T, class Field>
    bool MatchAndExplain(const Outcome<T, Field> &outcome, ::testing::MatchResultListener *) const
    {
        return outcome.ok();
    }
    void DescribeTo(std::ostream *os) const { *os << "is done"; }
    void DescribeNegationTo(std::ostream *os) const { *os << "is refused"; }
};

class TextMatcher
{
public:
    enum class How { Contains, StartsWith };
    TextMatcher(How how, QString part) : m_how(how), m_part(std::move(part)) {}

    bool MatchAndExplain(const QString &text, ::testing::MatchResultListener *) const
    {
        // Both comparisons are case-sensitive, as is Qt's default.
        return m_how == How::Contains ? text.contains(m_part) : text.startsWith(m_part);
    }
    void DescribeTo(std::ostream *os) const
    {
        *os << (m_how == How::Contains ? "contains " : "starts with ") << ::testing::PrintToString(m_part);
    }
    void DescribeNegationTo(std::ostream *os) const
    {
        *os << "not ";
        DescribeTo(os);
    }

private:
    How m_how;
    QString m_part;
};

} // namespace refusal_detail

// That an Outcome was refused: its message (a text, or a matcher of one such as TextContains or
// `_`), and where given its icon and field. A failure prints all three (Printers.h).
template <class M>
auto IsRefused(const M &message)
{
    using namespace refusal_detail;
    // No icon, and an AnyField made from the empty braces, leave the message as the only
    // condition.
    return ::testing::MakePolymorphicMatcher(RefusedMatcher<AnyField>(std::nullopt, text(message), {}));
}

template <class M>
auto IsRefused(RefusalIcon icon, const M &message)
{
    using namespace refusal_detail;
    return ::testing::MakePolymorphicMatcher(RefusedMatcher<AnyField>(icon, text(message), {}));
}

// The enum requirement keeps this overload out of calls such as IsRefused(icon, "text"), whose
// second argument is the message.
template <class M, class Field>
    requires std::is_enum_v<Field>
auto IsRefused(const M &message, Field field)
{
    using namespace refusal_detail;
    return ::testing::MakePolymorphicMatcher(RefusedMatcher<Field>(std::nullopt, text(message), field));
}

template <class M, class Field>
    requires std::is_enum_v<Field>
auto IsRefused(RefusalIcon icon, const M &message, Field field)
{
    using namespace refusal_detail;
    return ::testing::MakePolymorphicMatcher(RefusedMatcher<Field>(icon, text(message), field));
}

// That an Outcome was done; a failure prints the refusal.
inline auto IsDone() { return ::testing::MakePolymorphicMatcher(refusal_detail::DoneMatcher()); }

// Matchers of a refusal's message where the whole text is not fixed.
inline auto TextContains(const QString &part)
{
    using refusal_detail::TextMatcher;
    return ::testing::MakePolymorphicMatcher(TextMatcher(TextMatcher::How::Contains, part));
}

inline auto TextStartsWith(const QString &part)
{
    using refusal_detail::TextMatcher;
    return ::testing::MakePolymorphicMatcher(TextMatcher(TextMatcher::How::StartsWith, part));
}

} // namespace bedrent::test
