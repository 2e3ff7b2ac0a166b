#pragma once

// A realistic spread-out construction for the benchmarks: a town of houses on one large base plate.

#include "bench_scene.h"

#include <vector>

namespace tegvald::bench
{

// `pieceCount` pieces in all: a base plate and rows of terraced houses of two to four storeys
// with brick walls, windows, a door and a sloped roof with a ridge, laid from a fixed seed. Every
// piece is a palette piece, turned with the right button's turn and given the height the editor's
// safe mode gives it; the houses are built course by course, placed one by one as the editor
// places them and then sorted once for octant 0. The last house may stop short of its roof so
// that the count is exact. The plate's studs are off: a town-sized plate has more stud squares
// than its top can count. Made once per count and kept.
const std::vector<TPieceRecord>& TownInOrderForOctant0(int pieceCount);

} // namespace tegvald::bench
