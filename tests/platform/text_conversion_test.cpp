#include "platform/run_error.h"
#include "platform/text_conversion.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

TEST(StrToInt, ReadsDecimalIntegersWithLeadingBlanksAndASign)
{
    struct Case {
        const char* Text;
        int32_t Value;
    };
    const Case cases[] = {
        { "0", 0 },
        { "42", 42 },
        { "  4", 4 },
        { "007", 7 },
        { "-7", -7 },
        { "+7", 7 },
        { " -32768", -32768 },
        { "2147483647", INT32_MAX },
        { "-2147483648", INT32_MIN },
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToInt(c.Text), c.Value) << '"' << c.Text << '"';
}

TEST(StrToInt, RejectsAnythingElseNamingTheWholeText)
{
    for (const char* text : { "", " ", "-", "x", "4y2", "1 2", "4 ", "12a", "2147483648", "-2147483649" }) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        try {
            StrToInt(text);
            ADD_FAILURE() << "no error";
        } catch (const RunError& error) {
            EXPECT_EQ(std::string(error.what()), std::string("'") + text + "' is not a valid integer value");
        }
    }
}

TEST(TrimLeadingSpaces, RemovesOnlyLeadingBlanks)
{
    struct Case {
        const char* Text;
        const char* Trimmed;
    };
    const Case cases[] = {
        { "  4x2x3", "4x2x3" },
        { " 2x1x9", "2x1x9" },
        { "T 4x2x3", "T 4x2x3" },
        { "4x2 ", "4x2 " },
        { "", "" },
        { "   ", "" },
        // Only the blank, code 32, counts.
        { "\t4x2x3", "\t4x2x3" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimLeadingSpaces(c.Text), c.Trimmed) << '"' << c.Text << '"';
}

} // namespace
} // namespace tegvald
