#include "pieces/box_outline.h"

#include "platform/checked.h"

namespace tegvald
{

TPoint3 BoxCorner(TPoint3 low, TPoint3 extent, TCornerDigits digits)
{
    return { digits.X ? Add16(low.X, extent.X) : low.X, digits.Y ? Add16(low.Y, extent.Y) : low.Y,
        digits.Z ? Add16(low.Z, extent.Z) : low.Z };
}

std::array<TCanvasPoint, 6> ProjectOutline(const TViewState& view, int octant, TPoint3 low, TPoint3 extent)
{
    const auto& digits = SilhouetteCorners[static_cast<std::size_t>(RangeChecked(octant, 0, 7))];
    std::array<TPoint3, 6> corners;
    for (std::size_t i = 0; i < corners.size(); ++i)
        corners[i] = BoxCorner(low, extent, digits[i]);
    std::array<TCanvasPoint, 6> outline;
    ProjectPoints(view, corners, outline, 0);
    return outline;
}

} // namespace tegvald
