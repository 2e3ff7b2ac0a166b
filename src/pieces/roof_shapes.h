#pragma once

// Parts of roof faces that several roof families share.

#include "model/piece_family.h"

#include <array>

namespace tegvald
{

// Every roof piece stands on a vertical eave strip this high; its slopes start on top of it.
constexpr int16_t EaveHeight = 5;

// The eave strip along a long side at local y, and along an end at local x.
std::array<TPoint3, 4> EaveStripAtY(const TLocalBox& box, int16_t y);
std::array<TPoint3, 4> EaveStripAtX(const TLocalBox& box, int16_t x);

// Which way the roof is seen from, in whole degrees of the turn bar plus the piece's own turns,
// not reduced to one turn: it orders faces whose overlap depends on the side they are seen from.
int TurnSeen(const TRoof& piece, const TDrawContext& context);

} // namespace tegvald
