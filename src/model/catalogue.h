#pragma once

#include "model/piece.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tegvald
{

// An item text of the palette, "T 4x2x3": an optional class letter, then length x width x height
// in studs, studs and plates. A new red piece at the grid origin, with studs.
std::unique_ptr<TBlock> PieceFromText(const std::string& text);

struct TCataloguePage {
    std::string_view Hint;
    int ItemHeight;
    std::vector<std::string_view> Items;
};

// The six palette pages, item texts exactly as shown (leading blanks included).
const std::array<TCataloguePage, 6>& CataloguePages();

} // namespace tegvald
