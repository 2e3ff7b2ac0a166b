#pragma once

#include "platform/color.h"

#include <array>
#include <string>
#include <string_view>

namespace tegvald
{

// One of the fourteen colour cells: its colour, the name a builder gives it, and the code of the
// same colour in the LDraw colour table, opaque and see-through.
struct TColourCell {
    TColor Color;
    std::string_view Name;
    int LDrawCode;
    int LDrawTransparentCode;
};

// The colour cells in the order of their numbers.
const std::array<TColourCell, 14>& ColourCells();

// What a colour cell's tip calls its colour: "Röd", "Glas – genomskinlig".
std::string ColourCellHint(int cell);

// The number (0 … 13) of the cell a colour is read as: its own cell, or for a colour of no cell
// the cell nearest to it in red, green and blue. System colours are read as the silver cell.
int ColourCellOf(TColor color);

// The name of a piece's colour in a parts list: "Röd", "Genomskinlig röd"; glass stays "Glas".
std::string ColourNameOf(TColor color, bool transparent);

// The LDraw colour code of a piece's colour.
int LDrawColourCodeOf(TColor color, bool transparent);

} // namespace tegvald
