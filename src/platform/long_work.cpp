#include "platform/long_work.h"

#include "platform/texts.h"

namespace tegvald
{

namespace
{

// What is being done, then how far it has come: "Läser in 340 000 av 1 000 000 bitar".
constexpr const char* ProgressLine = QT_TRANSLATE_NOOP("LongWork", "%1 %2 av %3 bitar");

// Thousands apart, as Swedish writes them: 1 000 000.
std::string GroupedNumber(uint64_t number)
{
    const std::string digits = std::to_string(number);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ' ';
        grouped += digits[i];
    }
    return grouped;
}

} // namespace

std::string WorkProgressText(const std::string& doing, uint64_t done, uint64_t total)
{
    return FilledIn(Translated("LongWork", ProgressLine),
        { Translated("LongWork", doing.c_str()), GroupedNumber(done), GroupedNumber(total) });
}

} // namespace tegvald
