#pragma once

#include "model/point3.h"
#include "platform/canvas.h"

#include <array>
#include <cstdint>
#include <span>

namespace tegvald
{

// Extended-precision constants of the angle arithmetic.
constexpr long double PiL = 3.14159265358979323846264338327950288L;
constexpr long double DegToRadL = 0.017453292519943295L;

// Projects drawing units onto the canvas for one quarter turn about the vertical axis.
struct TViewMatrix {
    double M11 = 0, M12 = 0, M13 = 0;
    double M21 = 0, M22 = 0, M23 = 0;

    friend bool operator==(const TViewMatrix&, const TViewMatrix&) = default;
};

// Everything a projection reads. Matrix i draws a local point (x, y, z) where matrix 0 would draw
// (x, y, z), (y, -x, z), (-x, -y, z), (-y, x, z) for i = 0 … 3, so a piece turned by i quarter
// turns can be drawn in its own unturned frame.
struct TViewState {
    double AngleX = 0; // tilt: 0 looks straight down, above pi/2 from below
    double AngleY = 0;
    double AngleZ = 0; // turn about the vertical axis
    std::array<TViewMatrix, 4> ViewMatrices {};
    int16_t ViewOctant = 0; // quarter of the turn, plus 4 when seen from below
    double ViewScale = 1.0; // canvas pixels per drawing unit
    double ViewOriginX = 0;
    double ViewOriginY = 0; // projected heights are subtracted from it

    friend bool operator==(const TViewState&, const TViewState&) = default;
};

// Angles from whole-degree scroll-bar positions.
double DegreesToAngle(int degrees);

// A tilt within 0.1 of a quarter turn looks from the side: the mouse then places on an upright
// plane, and the palette gives no piece.
bool IsSideView(const TViewState& view);

void ComputeViewMatrices(TViewState& view);

// Round-half-to-even of the projected point; a coordinate outside 16 bits or a matrix index outside
// 0 … 3 raises the range error.
TCanvasPoint ProjectPoint(const TViewState& view, TPoint3 point, int index);

// The same projection worked out wholly in extended precision. ProjectPoint works in double and
// comes here only where double cannot tell which integer the extended value rounds to.
TCanvasPoint ProjectPointExtended(const TViewState& view, TPoint3 point, int index);

// Element by element; an output too short raises the range error at the first point that does
// not fit, after the earlier ones were stored.
void ProjectPoints(const TViewState& view, std::span<const TPoint3> points, std::span<TCanvasPoint> out, int index);

// The drawing area's centre, less the pan.
void UpdateViewOrigin(TViewState& view, int clientWidth, int clientHeight, int offsetX, int offsetY);

} // namespace tegvald
