#pragma once

#include "model/point3.h"
#include "platform/canvas.h"
#include "view/projection.h"

#include <array>

namespace tegvald
{

// A box corner as three digits for X, Y and Z: 0 is the low side on that axis, 1 the low side plus
// the extent.
struct TCornerDigits {
    bool X, Y, Z;
};

constexpr TCornerDigits Corner(int digits)
{
    return { digits / 100 == 1, digits / 10 % 10 == 1, digits % 10 == 1 };
}

// The silhouette of a box seen from each view octant: all corners but the nearest and the farthest.
constexpr std::array<std::array<TCornerDigits, 6>, 8> SilhouetteCorners { {
    { Corner(0), Corner(1), Corner(101), Corner(111), Corner(110), Corner(10) },
    { Corner(0), Corner(10), Corner(11), Corner(111), Corner(101), Corner(100) },
    { Corner(0), Corner(1), Corner(11), Corner(111), Corner(110), Corner(100) },
    { Corner(10), Corner(110), Corner(100), Corner(101), Corner(1), Corner(11) },
    { Corner(0), Corner(1), Corner(11), Corner(111), Corner(110), Corner(100) },
    { Corner(10), Corner(11), Corner(1), Corner(101), Corner(100), Corner(110) },
    { Corner(0), Corner(1), Corner(101), Corner(111), Corner(110), Corner(10) },
    { Corner(11), Corner(10), Corner(0), Corner(100), Corner(101), Corner(111) },
} };

// The corner of the box from low to low + extent named by the digits; the sums are 16-bit checked.
TPoint3 BoxCorner(TPoint3 low, TPoint3 extent, TCornerDigits digits);

// The projected silhouette of a box seen from a view octant, with quarter-turn index 0.
std::array<TCanvasPoint, 6> ProjectOutline(const TViewState& view, int octant, TPoint3 low, TPoint3 extent);

} // namespace tegvald
