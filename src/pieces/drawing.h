#pragma once

// What the families of pieces share when they draw.

#include "model/point3.h"

namespace tegvald {

class TBlock;
struct TDrawContext;

// One stud around the projection of its centre on a top face: the outline of a short cylinder.
void DrawStudAt(TDrawContext& context, TPoint3 centre);

// The piece colour as the brush; hollow in the wireframe (and for base plates seen from below when
// asked), cross-hatched for glass; a grey pen for black pieces, whose edges would not show. Bricks
// are hatched when transparent too, the other families only when made of glass.
void ChooseBrushAndPen(const TBlock& piece, TDrawContext& context, bool hatchTransparent);

// The brush and pen every piece leaves for the next one.
void RestoreBrushAndPen(TDrawContext& context);

} // namespace tegvald
