#include "model/catalogue.h"

#include "model/piece_family.h"
#include "platform/checked.h"
#include "platform/text_conversion.h"
#include "platform/texts.h"

namespace tegvald
{

namespace
{

// The integer before the next "x", which is taken off the text together with it. Without an "x"
// there is no number before it: the conversion of the empty text fails.
int16_t TakeSize(std::string& text)
{
    const auto separator = text.find('x');
    if (separator == std::string::npos)
        return Range16(StrToInt(std::string()));
    const std::string number = text.substr(0, separator);
    text.erase(0, separator + 1);
    return Range16(StrToInt(number));
}

} // namespace

std::unique_ptr<TBlock> PieceFromText(const std::string& text)
{
    std::string rest = text;
    char kind = 'B';
    if (!rest.empty() && rest[0] >= 'A' && rest[0] <= 'Z') {
        kind = rest[0];
        rest.erase(0, 1);
    }
    const int16_t sizeX = TakeSize(rest);
    const int16_t sizeY = TakeSize(rest);
    const int16_t sizeZ = Range16(StrToInt(rest));
    return MakePieceOfKind(
        kind, int16_t { 0 }, int16_t { 0 }, int16_t { 0 }, sizeX, sizeY, sizeZ, clRed, true, false, false);
}

const std::array<TCataloguePage, 6>& CataloguePages()
{
    static const std::array<TCataloguePage, 6> pages { {
        { QT_TRANSLATE_NOOP("Form", "Standardbitar"), 45,
            { "  4x2x3", "  3x2x3", "  2x2x3", "  4x1x3", "  3x1x3", "  2x1x3", "  1x1x3", "  6x2x3", "  6x1x3",
                "  4x2x1", "  3x2x1", "  2x2x1", "  4x1x1", "  3x1x1", "  2x1x1", "  1x1x1" } },
        { QT_TRANSLATE_NOOP("Form", "Större bitar"), 65,
            { "  10x2x3", "  8x2x3", "  10x1x3", "  8x1x3", "  8x6x1", "  8x4x1", "  4x4x1", "  8x2x1", "  8x1x1",
                "  6x1x1" } },
        { QT_TRANSLATE_NOOP("Form", "Standard takbitar"), 45,
            { "T 4x2x3", "T 3x2x3", "T 2x2x3", "C 2x2x3", "T 1x2x3", "N 4x2x3", "N 3x2x3", "N 2x2x3", "N 1x2x3",
                "I 2x2x3", "E 1x2x3" } },
        { QT_TRANSLATE_NOOP("Form", "Diverse"), 50, { "R 1x1x3", "R 1x1x1", " 4x1x6", " 3x1x6", " 2x1x6", " 2x1x9" } },
        { QT_TRANSLATE_NOOP("Form", "Breda takbitar"), 50,
            { "T 4x3x3", "T 3x3x3", "C 3x3x3", "T 2x3x3", "T 1x3x3", "N 4x4x3", "N 3x4x3", "N 2x4x3", "N 1x4x3",
                "I 4x4x3", "E 2x4x3" } },
        { QT_TRANSLATE_NOOP("Form", "Fönster, dörrar"), 56,
            { "W 2x1x6", "W 3x1x6", "W 4x1x6", "D 2x1x9", "W 1x1x3", "W 1x1x6", "W 2x1x3", "O 3x1x9", "O 2x1x6",
                "O 4x2x12" } },
    } };
    return pages;
}

} // namespace tegvald
