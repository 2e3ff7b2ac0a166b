#include "io/colour_cells.h"

#include "platform/texts.h"

#include <cstddef>
#include <limits>

namespace tegvald
{

namespace
{

constexpr int GlassCell = 13;
constexpr int SilverCell = 2;

} // namespace

// Names as builders say them; the LDraw codes are those of the colours a builder would pick for
// the cell by name, not by nearest RGB value (which would give odd choices such as dark brown for
// black).
const std::array<TColourCell, 14>& ColourCells()
{
    static const std::array<TColourCell, 14> cells { {
        { clRed, QT_TRANSLATE_NOOP("Colours", "Röd"), 4, 36 },
        { clWhite, QT_TRANSLATE_NOOP("Colours", "Vit"), 15, 47 },
        { clSilver, QT_TRANSLATE_NOOP("Colours", "Ljusgrå"), 71, 47 },
        { clGray, QT_TRANSLATE_NOOP("Colours", "Mörkgrå"), 72, 40 },
        { clBlack, QT_TRANSLATE_NOOP("Colours", "Svart"), 0, 40 },
        { clYellow, QT_TRANSLATE_NOOP("Colours", "Gul"), 14, 46 },
        { clOlive, QT_TRANSLATE_NOOP("Colours", "Olivgrön"), 330, 54 },
        { 0x00A00000, QT_TRANSLATE_NOOP("Colours", "Blå"), 1, 33 },
        { 0x000080FF, QT_TRANSLATE_NOOP("Colours", "Orange"), 25, 57 },
        { 0x00404080, QT_TRANSLATE_NOOP("Colours", "Mörkröd"), 320, 36 },
        { clGreen, QT_TRANSLATE_NOOP("Colours", "Grön"), 2, 34 },
        { clLime, QT_TRANSLATE_NOOP("Colours", "Limegrön"), 10, 35 },
        { 0x00808040, QT_TRANSLATE_NOOP("Colours", "Mörkturkos"), 3, 43 },
        { clAqua, QT_TRANSLATE_NOOP("Colours", "Glas"), 43, 43 },
    } };
    return cells;
}

std::string ColourCellHint(int cell)
{
    const std::string name = Translated("Colours", ColourCells().at(static_cast<std::size_t>(cell)).Name);
    // Glass is the one colour a piece is seen through.
    if (cell == GlassCell)
        return FilledIn(Translated("Colours", "%1 – genomskinlig"), { name });
    return name;
}

int ColourCellOf(TColor color)
{
    if (IsSystemColor(color))
        return SilverCell;
    const auto& cells = ColourCells();
    int nearest = 0;
    long best = std::numeric_limits<long>::max();
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        const long red = RedOf(color) - RedOf(cells[i].Color);
        const long green = GreenOf(color) - GreenOf(cells[i].Color);
        const long blue = BlueOf(color) - BlueOf(cells[i].Color);
        const long distance = red * red + green * green + blue * blue;
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

std::string ColourNameOf(TColor color, bool transparent)
{
    const int cell = ColourCellOf(color);
    std::string name = Translated("Colours", ColourCells()[cell].Name);
    if (!transparent || cell == GlassCell)
        return name;
    // Every cell name starts with a plain letter, so lowering the first byte is enough.
    if (name[0] >= 'A' && name[0] <= 'Z')
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
    return FilledIn(Translated("Colours", "Genomskinlig %1"), { name });
}

int LDrawColourCodeOf(TColor color, bool transparent)
{
    const TColourCell& cell = ColourCells()[ColourCellOf(color)];
    return transparent ? cell.LDrawTransparentCode : cell.LDrawCode;
}

} // namespace tegvald
