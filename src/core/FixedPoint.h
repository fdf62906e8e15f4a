#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace bedrent::fixedpoint {

// Parses a plain decimal ("-12.3456") into units of 10^-decimals; nullopt when malformed,
// when it has more decimals than allowed, or when it does not fit.
std::optional<std::int64_t> parse(QStringView text, int decimals);

// Formats units of 10^-decimals with exactly `shown` decimals (shown <= decimals, no rounding:
// callers round first) or, with shown < 0, with trailing zeros dropped.
QString format(std::int64_t units, int decimals, int shown);

} // namespace bedrent::fixedpoint
