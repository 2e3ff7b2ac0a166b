#include "platform/texts.h"

#include <utility>

namespace tegvald
{

namespace
{

TTextLookup& Lookup()
{
    static TTextLookup lookup;
    return lookup;
}

} // namespace

void SetTextLookup(TTextLookup lookup)
{
    Lookup() = std::move(lookup);
}

std::string Translated(const char* context, const char* text)
{
    if (Lookup()) {
        std::string shown = Lookup()(context, text);
        if (!shown.empty())
            return shown;
    }
    return text;
}

std::string FilledIn(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t index = static_cast<std::size_t>(text[i + 1] - '1');
            if (index < values.size()) {
                filled += values.begin()[index];
                ++i;
                continue;
            }
        }
        filled += c;
    }
    return filled;
}

} // namespace tegvald
