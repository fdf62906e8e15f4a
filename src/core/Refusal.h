#pragma once

#include <QString>
#include <utility>
#include <variant>

namespace bedrent {

// The icon a refusal is shown with: missing or malformed entries are errors, failed rules
// exclamations.
enum class RefusalIcon { Error, Exclamation };

// The field of refusals that concern no input of their window.
enum class NoField { None };

// Why a rule refused an action: what the desk is told, with which icon, and which input of the
// window gets the focus. Each service names its inputs in its own Field enum; the first value
// is the default.
template <class Field = NoField>
struct Refusal
{
    using Icon = RefusalIcon;
    Icon icon;
    QString message;
    Field field{};
};

// What a service action gives back: its result, or the refusal that stopped it before anything was
// written. Faults (database errors, overflow) are thrown, never carried here.
template <class T, class Field = NoField>
class Outcome
{
public:
    Outcome(T value) : m_value(std::move(value)) {}
    Outcome(Refusal<Field> refusal) : m_value(std::move(refusal)) {}

    bool ok() const { return m_value.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T &value() const { return std::get<0>(m_value); }
    T &value() { return std::get<0>(m_value); }
    const T &operator*() const { return value(); }
    const T *operator->() const { return &value(); }
    const Refusal<Field> &refusal() const { return std::get<1>(m_value); }

private:
    std::variant<T, Refusal<Field>> m_value;
};

// What an action that gives nothing back returns: done, or the refusal that stopped it before
// anything was written. Read as the other outcomes are: true when done.
template <class Field>
class Outcome<void, Field>
{
public:
    Outcome() = default;
    Outcome(Refusal<Field> refusal) : m_refusal(std::move(refusal)), m_refused(true) {}

    bool ok() const { return !m_refused; }
    explicit operator bool() const { return ok(); }
    const Refusal<Field> &refusal() const { return m_refusal; }

private:
    Refusal<Field> m_refusal{};
    bool m_refused = false;
};

// Shorthands for the two icons.
template <class Field>
Refusal<Field> errorRefusal(const QString &message, Field field = Field{})
{
    return {RefusalIcon::Error, message, field};
}

template <class Field>
Refusal<Field> exclamationRefusal(const QString &message, Field field = Field{})
{
    return {RefusalIcon::Exclamation, message, field};
}

} // namespace bedrent
