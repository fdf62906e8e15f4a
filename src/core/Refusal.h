#pragma once

#include <QString>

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

} // namespace bedrent
