#pragma once

// 16-bit arithmetic with overflow checking and range-checked narrowing. Piece fields and canvas
// points are 16-bit; every sum, difference and product the program forms on them goes through
// these helpers so that a value out of range raises the run-time's error instead of wrapping.

#include "platform/run_error.h"

#include <cmath>
#include <cstdint>

namespace tegvald
{

inline int16_t Checked16(long value)
{
    if (value < INT16_MIN || value > INT16_MAX)
        throw RunError::IntegerOverflow();
    return static_cast<int16_t>(value);
}

inline int16_t Add16(int a, int b)
{
    return Checked16(static_cast<long>(a) + b);
}
inline int16_t Sub16(int a, int b)
{
    return Checked16(static_cast<long>(a) - b);
}
inline int16_t Mul16(int a, int b)
{
    return Checked16(static_cast<long>(a) * b);
}
inline int16_t Neg16(int a)
{
    return Checked16(-static_cast<long>(a));
}

// An assignment to a narrower type or an index outside its bounds.
inline long RangeChecked(long value, long low, long high)
{
    if (value < low || value > high)
        throw RunError::RangeCheck();
    return value;
}

inline int16_t Range16(long value)
{
    return static_cast<int16_t>(RangeChecked(value, INT16_MIN, INT16_MAX));
}

// Round to the nearest integer, exact halves to the even neighbour (the default rounding mode).
// rint rounds as nearbyint does and may raise the inexact flag, which nothing here reads; unlike
// nearbyint it needs no saving and restoring of the floating-point environment, so it is one
// instruction.
inline long double Round(long double value)
{
    return std::rint(value);
}

// Round, then assign to a 16-bit integer. The rounded value in range is a whole number of at most
// 16 bits, so it passes through double exactly; converting from double takes one SSE instruction,
// where converting a long double straight to an integer switches the x87 rounding mode to truncation
// and back around every store.
inline int16_t Round16(long double value)
{
    const long double rounded = Round(value);
    if (!(rounded >= INT16_MIN && rounded <= INT16_MAX))
        throw RunError::RangeCheck();
    return static_cast<int16_t>(static_cast<int>(static_cast<double>(rounded)));
}

inline long double Trunc(long double value)
{
    return std::trunc(value);
}

} // namespace tegvald
