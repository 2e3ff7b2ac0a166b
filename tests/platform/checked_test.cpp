#include "platform/checked.h"
#include "support/run_error_text.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

TEST(CheckedArithmetic, ResultsAtTheEdgesOfSixteenBitsAreKept)
{
    EXPECT_EQ(Add16(32766, 1), 32767);
    EXPECT_EQ(Sub16(-32767, 1), -32768);
    EXPECT_EQ(Mul16(20, 1638), 32760);
    EXPECT_EQ(Mul16(20, -1638), -32760);
    EXPECT_EQ(Neg16(-32767), 32767);
}

TEST(CheckedArithmetic, ResultsBeyondSixteenBitsRaiseIntegerOverflow)
{
    struct Case {
        const char* Name;
        std::function<void()> Action;
    };
    const Case cases[] = {
        { "sum above", [] { Add16(32767, 1); } },
        { "sum below", [] { Add16(-32768, -1); } },
        { "difference below", [] { Sub16(-32768, 1); } },
        { "difference above", [] { Sub16(32767, -1); } },
        { "product of 20 and 1639", [] { Mul16(20, 1639); } },
        { "product of 20 and -1639", [] { Mul16(20, -1639); } },
        { "negated minimum", [] { Neg16(-32768); } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorTextOf(c.Action), "Integer overflow") << c.Name;
}

TEST(CheckedArithmetic, NarrowingOutsideTheTargetRaisesRangeCheckError)
{
    EXPECT_EQ(Range16(32767), 32767);
    EXPECT_EQ(Range16(-32768), -32768);
    EXPECT_EQ(ErrorTextOf([] { Range16(32768); }), "Range check error");
    EXPECT_EQ(ErrorTextOf([] { Range16(-32769); }), "Range check error");
    EXPECT_EQ(RangeChecked(3, 0, 3), 3);
    EXPECT_EQ(ErrorTextOf([] { RangeChecked(4, 0, 3); }), "Range check error");
    EXPECT_EQ(ErrorTextOf([] { RangeChecked(-1, 0, 3); }), "Range check error");
}

TEST(CheckedArithmetic, RoundSendsExactHalvesToTheEvenNeighbour)
{
    struct Case {
        long double Value;
        int16_t Expected;
    };
    const Case cases[] = {
        { 0.5L, 0 },
        { 1.5L, 2 },
        { 2.5L, 2 },
        { 3.5L, 4 },
        { -0.5L, 0 },
        { -1.5L, -2 },
        { -2.5L, -2 },
        { 237.5L, 238 },
        { 236.5L, 236 },
        { 2.4999L, 2 },
        { 2.5001L, 3 },
        { -3.6L, -4 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Round16(c.Value), c.Expected) << static_cast<double>(c.Value);
}

TEST(CheckedArithmetic, RoundingOutsideSixteenBitsRaisesRangeCheckError)
{
    EXPECT_EQ(Round16(32767.4L), 32767);
    // -32768.5 goes to the even -32768, which still fits.
    EXPECT_EQ(Round16(-32768.5L), -32768);
    EXPECT_EQ(ErrorTextOf([] { Round16(32767.5L); }), "Range check error");
    EXPECT_EQ(ErrorTextOf([] { Round16(-32768.6L); }), "Range check error");
}

TEST(CheckedArithmetic, TruncGoesTowardZero)
{
    EXPECT_EQ(Trunc(-20.0L / 3), -6);
    EXPECT_EQ(Trunc(40.0L / 3), 13);
    EXPECT_EQ(Trunc(3.99L), 3);
}

} // namespace
} // namespace tegvald
