#pragma once

#include <cstdint>
#include <stdexcept>

namespace bedrent {

// An amount or quantity left the range the program computes in exactly; a fault, never a rule.
class ArithmeticOverflow : public std::overflow_error
{
public:
    ArithmeticOverflow() : std::overflow_error("amount out of range") {}
};

namespace checked {

// Each throws ArithmeticOverflow instead of wrapping.
constexpr std::int64_t add(std::int64_t a, std::int64_t b)
{
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r))
        throw ArithmeticOverflow();
    return r;
}

constexpr std::int64_t sub(std::int64_t a, std::int64_t b)
{
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        throw ArithmeticOverflow();
    return r;
}

constexpr std::int64_t mul(std::int64_t a, std::int64_t b)
{
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        throw ArithmeticOverflow();
    return r;
}

constexpr std::int64_t narrow(__int128 v)
{
    if (v > INT64_MAX || v < INT64_MIN)
        throw ArithmeticOverflow();
    return static_cast<std::int64_t>(v);
}

} // namespace checked
} // namespace bedrent
