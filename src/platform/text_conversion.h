#pragma once

#include <cstdint>
#include <string>

namespace tegvald
{

// The run-time's text-to-integer conversion: blanks before the number, an optional sign, decimal
// digits or '$' and hexadecimal digits, and nothing after. Anything else, or a value beyond 32
// bits, raises "'<text>' is not a valid integer value".
int32_t StrToInt(const std::string& text);

// The text without its leading blanks (only code 32).
std::string TrimLeadingSpaces(const std::string& text);

} // namespace tegvald
