#include "io/printing.h"

#include <cstdint>

namespace tegvald
{

namespace
{

constexpr int ScreenPixelsPerInch = 96;

// value × numerator ÷ denominator, halves away from zero.
int MulDivRounded(int value, int numerator, int denominator)
{
    const int64_t product = static_cast<int64_t>(value) * numerator;
    const int64_t half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

} // namespace

TPrintSize PrintTargetSize(int width, int height, int dotsPerInchX, int dotsPerInchY)
{
    return { MulDivRounded(width, dotsPerInchX, ScreenPixelsPerInch),
        MulDivRounded(height, dotsPerInchY, ScreenPixelsPerInch) };
}

} // namespace tegvald
