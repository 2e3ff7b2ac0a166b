#pragma once

// What the families of pieces share when they draw.

#include "model/point3.h"
#include "view/draw_context.h"

#include <array>
#include <cstddef>

namespace tegvald
{

class TBlock;

// One stud around the projection of its centre on a top face: the outline of a short cylinder.
void DrawStudAt(TDrawContext& context, TPoint3 centre);

// The piece colour as the brush; hollow in the wireframe (and for base plates seen from below when
// asked), cross-hatched for glass; a grey pen for black pieces, whose edges would not show. Bricks
// are hatched when transparent too, the other families only when made of glass.
void ChooseBrushAndPen(const TBlock& piece, TDrawContext& context, bool hatchTransparent);

// The brush and pen every piece leaves for the next one.
void RestoreBrushAndPen(TDrawContext& context);

// A face of a piece given in its own frame: projected with its turn as the quarter-turn index,
// then filled and outlined.
template <std::size_t N> void DrawTurnedFace(TDrawContext& context, const std::array<TPoint3, N>& corners, int rotation)
{
    std::array<TCanvasPoint, N> points;
    ProjectPoints(context.View, corners, points, rotation);
    context.Canvas.Polygon(points);
}

} // namespace tegvald
