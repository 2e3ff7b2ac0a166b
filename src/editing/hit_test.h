#pragma once

#include "platform/canvas.h"

#include <span>

namespace tegvald
{

// Even-odd rule: a point is inside when a ray from it crosses the outline an odd number of times.
// Points on the outline may count either way.
bool PointInPolygon(std::span<const TCanvasPoint> polygon, int x, int y);

} // namespace tegvald
