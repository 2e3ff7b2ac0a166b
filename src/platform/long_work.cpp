#include "platform/long_work.h"

namespace tegvald
{

namespace
{

// Thousands apart, as Swedish writes them: 1 000 000.
std::string GroupedNumber(uint64_t number)
{
    std::string digits = std::to_string(number);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), " ");
    return digits;
}

} // namespace

std::string WorkProgressText(const std::string& doing, uint64_t done, uint64_t total)
{
    constexpr const char* of = " av ";
    constexpr const char* pieces = " bitar";
    return doing + " " + GroupedNumber(done) + of + GroupedNumber(total) + pieces;
}

} // namespace tegvald
