// Bricks, plates and base plates: a box drawn as one filled silhouette and three inner edges that
// meet at the corner nearest to the viewer, with studs on top or tube rings below.

#include "model/piece.h"
#include "pieces/box_outline.h"
#include "pieces/drawing.h"
#include "platform/checked.h"
#include "view/draw_context.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace tegvald
{

namespace
{

// The inner edges of a box seen from each view octant; the silhouette is the box outline's.
struct TInnerEdges {
    std::array<TCornerDigits, 3> EdgePath; // along the top (or, from below, the bottom) face
    std::array<TCornerDigits, 2> VerticalEdge; // from the near corner down (or up)
};

constexpr std::array<TInnerEdges, 8> OctantEdges { {
    { { Corner(1), Corner(11), Corner(111) }, { Corner(11), Corner(10) } },
    { { Corner(101), Corner(1), Corner(11) }, { Corner(1), Corner(0) } },
    { { Corner(1), Corner(101), Corner(111) }, { Corner(101), Corner(100) } },
    { { Corner(11), Corner(111), Corner(101) }, { Corner(111), Corner(110) } },
    { { Corner(0), Corner(10), Corner(110) }, { Corner(10), Corner(11) } },
    { { Corner(100), Corner(0), Corner(10) }, { Corner(0), Corner(1) } },
    { { Corner(0), Corner(100), Corner(110) }, { Corner(100), Corner(101) } },
    { { Corner(10), Corner(110), Corner(100) }, { Corner(110), Corner(111) } },
} };

constexpr bool SameCorner(TCornerDigits a, TCornerDigits b)
{
    return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
}

// Every inner edge ends at silhouette corners but for the corner nearest to the viewer, which the
// edge path reaches first of the two edges. So each box corner is projected once: the silhouette's
// six, then the near one. Position 6 stands for the near corner.
struct TEdgeCorners {
    TCornerDigits Near;
    std::array<std::size_t, 3> EdgePath;
    std::array<std::size_t, 2> VerticalEdge;
};

constexpr std::size_t NearCorner = 6;

constexpr std::size_t OutlinePosition(int octant, TCornerDigits corner)
{
    const auto& outline = SilhouetteCorners[static_cast<std::size_t>(octant)];
    for (std::size_t i = 0; i < outline.size(); ++i) {
        if (SameCorner(outline[i], corner))
            return i;
    }
    return NearCorner;
}

constexpr std::array<TEdgeCorners, 8> MakeEdgeCorners()
{
    std::array<TEdgeCorners, 8> table {};
    for (int octant = 0; octant < 8; ++octant) {
        const auto& edges = OctantEdges[static_cast<std::size_t>(octant)];
        auto& corners = table[static_cast<std::size_t>(octant)];
        for (std::size_t i = 0; i < 3; ++i) {
            corners.EdgePath[i] = OutlinePosition(octant, edges.EdgePath[i]);
            if (corners.EdgePath[i] == NearCorner)
                corners.Near = edges.EdgePath[i];
        }
        for (std::size_t i = 0; i < 2; ++i)
            corners.VerticalEdge[i] = OutlinePosition(octant, edges.VerticalEdge[i]);
    }
    return table;
}

constexpr std::array<TEdgeCorners, 8> OctantEdgeCorners = MakeEdgeCorners();

// The tables promise what the drawing relies on: one corner off the silhouette, met on the edge path
// before the vertical edge needs it.
constexpr bool EdgesMeetOneCornerOffTheSilhouette()
{
    for (int octant = 0; octant < 8; ++octant) {
        const auto& edges = OctantEdges[static_cast<std::size_t>(octant)];
        const auto& corners = OctantEdgeCorners[static_cast<std::size_t>(octant)];
        int near = 0;
        for (std::size_t i = 0; i < 3; ++i)
            near += corners.EdgePath[i] == NearCorner ? 1 : 0;
        if (near != 1)
            return false;
        for (std::size_t i = 0; i < 2; ++i) {
            if (corners.VerticalEdge[i] == NearCorner && !SameCorner(edges.VerticalEdge[i], corners.Near))
                return false;
        }
    }
    return true;
}
static_assert(EdgesMeetOneCornerOffTheSilhouette());

void DrawBoxForOctant(const TBlock& piece, TDrawContext& context, int octant)
{
    const auto& table = OctantEdgeCorners[static_cast<std::size_t>(octant)];
    const auto outline = ProjectOutline(context.View, octant, piece.Origin(), piece.Extent());
    context.Canvas.Polygon(outline);
    // The outline's corner sums passed their checks, so the near corner's can only repeat them.
    std::array<TCanvasPoint, 7> corners;
    std::copy(outline.begin(), outline.end(), corners.begin());
    corners[NearCorner] = context.Project(BoxCorner(piece.Origin(), piece.Extent(), table.Near));
    const std::array<TCanvasPoint, 3> edgePath { corners[table.EdgePath[0]], corners[table.EdgePath[1]],
        corners[table.EdgePath[2]] };
    context.Canvas.Polyline(edgePath);
    const std::array<TCanvasPoint, 2> verticalEdge { corners[table.VerticalEdge[0]], corners[table.VerticalEdge[1]] };
    context.Canvas.Polyline(verticalEdge);
}

// The stud octagon's eight corners around a canvas point, in drawing order (y grows downward).
std::array<TCanvasPoint, 8> StudOctagon(TCanvasPoint centre, const TStudValues& s)
{
    const auto at = [centre](int dx, int dy) { return TCanvasPoint { Add16(centre.X, dx), Add16(centre.Y, dy) }; };
    return { at(-s.StudRadiusX, s.StudHalfY), at(-s.StudRadiusX, -s.StudHalfY), at(-s.StudHalfX, -s.StudRadiusY),
        at(s.StudHalfX, -s.StudRadiusY), at(s.StudRadiusX, -s.StudHalfY), at(s.StudRadiusX, s.StudHalfY),
        at(s.StudHalfX, s.StudRadiusY), at(-s.StudHalfX, s.StudRadiusY) };
}

} // namespace

void TBlock::DrawOctant0(TDrawContext& context) const
{
    DrawBoxForOctant(*this, context, 0);
}
void TBlock::DrawOctant1(TDrawContext& context) const
{
    DrawBoxForOctant(*this, context, 1);
}
void TBlock::DrawOctant2(TDrawContext& context) const
{
    DrawBoxForOctant(*this, context, 2);
}
void TBlock::DrawOctant3(TDrawContext& context) const
{
    DrawBoxForOctant(*this, context, 3);
}
void TBlock::DrawOctant4(TDrawContext& context) const
{
    DrawBoxForOctant(*this, context, 4);
}
void TBlock::DrawOctant5(TDrawContext& context) const
{
    DrawBoxForOctant(*this, context, 5);
}
void TBlock::DrawOctant6(TDrawContext& context) const
{
    DrawBoxForOctant(*this, context, 6);
}
void TBlock::DrawOctant7(TDrawContext& context) const
{
    DrawBoxForOctant(*this, context, 7);
}

void TBlock::DrawOctantFaces(TDrawContext& context, int octant) const
{
    using TOctantOperation = void (TBlock::*)(TDrawContext&) const;
    static constexpr std::array<TOctantOperation, 8> operations { &TBlock::DrawOctant0, &TBlock::DrawOctant1,
        &TBlock::DrawOctant2, &TBlock::DrawOctant3, &TBlock::DrawOctant4, &TBlock::DrawOctant5, &TBlock::DrawOctant6,
        &TBlock::DrawOctant7 };
    if (octant >= 0 && octant < 8)
        (this->*operations[octant])(context);
}

void ChooseBrushAndPen(const TBlock& piece, TDrawContext& context, bool hatchTransparent)
{
    auto& canvas = context.Canvas;
    canvas.Brush.Color = piece.Color;
    if ((piece.IsBase && context.Options.WireBase && context.View.ViewOctant > 3) || context.Options.WireFrame)
        canvas.Brush.Style = TBrushStyle::Clear;
    else if (piece.Color == clAqua || (hatchTransparent && piece.Transparent))
        canvas.Brush.Style = TBrushStyle::DiagCross;
    if (piece.Color == clBlack)
        canvas.Pen.Color = clGray;
}

void RestoreBrushAndPen(TDrawContext& context)
{
    auto& canvas = context.Canvas;
    canvas.Brush.Color = clSilver;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Pen.Color = clBlack;
}

void TBlock::Draw(TDrawContext& context) const
{
    if (Extent().X == 0)
        return;
    const int octant = context.View.ViewOctant;
    ChooseBrushAndPen(*this, context, true);
    DrawOctantFaces(context, octant);

    if (HasStuds && context.Options.ShowStuds) {
        // Studs on a top that is fully covered, or tubes under a fully supported bottom, would be
        // painted over anyway; the whole top is drawn when any of it is free.
        const int area = Mul16(SizeX(), SizeY());
        if (octant < 4) {
            if (area > CoverAbove)
                DrawStuds(context);
        } else if (area > CoverBelow) {
            DrawUnderside(context);
        }
    }
    RestoreBrushAndPen(context);
}

// The upper half of the base, up the side at K5 and back, the lower half of the base, up the side at
// K1, then the whole lid. Hidden parts of the base are drawn too.
void DrawStudAt(TDrawContext& context, TPoint3 centre)
{
    const auto& s = context.Studs;
    const TCanvasPoint middle = context.Project(centre);
    std::array<TCanvasPoint, 8> base;
    std::array<TCanvasPoint, 8> lid;
    // Every corner of base and lid lies within the octagon's reach plus the rise of the centre; where
    // that stays in 16 bits no checked sum could fail, and the plain sums give the same points.
    const auto reach
        = [](int radius, int half, int rise) { return std::max(std::abs(radius), std::abs(half)) + std::abs(rise); };
    const int reachX = reach(s.StudRadiusX, s.StudHalfX, s.StudRiseX);
    const int reachY = reach(s.StudRadiusY, s.StudHalfY, s.StudRiseY);
    if (middle.X - reachX >= INT16_MIN && middle.X + reachX <= INT16_MAX && middle.Y - reachY >= INT16_MIN
        && middle.Y + reachY <= INT16_MAX) {
        const auto at = [middle](int dx, int dy) {
            return TCanvasPoint { static_cast<int16_t>(middle.X + dx), static_cast<int16_t>(middle.Y + dy) };
        };
        base = { at(-s.StudRadiusX, s.StudHalfY), at(-s.StudRadiusX, -s.StudHalfY), at(-s.StudHalfX, -s.StudRadiusY),
            at(s.StudHalfX, -s.StudRadiusY), at(s.StudRadiusX, -s.StudHalfY), at(s.StudRadiusX, s.StudHalfY),
            at(s.StudHalfX, s.StudRadiusY), at(-s.StudHalfX, s.StudRadiusY) };
        for (std::size_t k = 0; k < 8; ++k)
            lid[k] = { static_cast<int16_t>(base[k].X + s.StudRiseX), static_cast<int16_t>(base[k].Y + s.StudRiseY) };
    } else {
        base = StudOctagon(middle, s);
        for (std::size_t k = 0; k < 8; ++k)
            lid[k] = { Add16(base[k].X, s.StudRiseX), Add16(base[k].Y, s.StudRiseY) };
    }
    const std::array<TCanvasPoint, 20> path { base[0], base[1], base[2], base[3], base[4], lid[4], base[4], base[5],
        base[6], base[7], base[0], lid[0], lid[1], lid[2], lid[3], lid[4], lid[5], lid[6], lid[7], lid[0] };
    context.Canvas.Polyline(path);
}

void TBlock::DrawStuds(TDrawContext& context) const
{
    const int16_t top = Add16(Origin().Z, Extent().Z);
    for (int i = 1; i <= SizeX(); ++i) {
        for (int j = 1; j <= SizeY(); ++j)
            DrawStudAt(context,
                { Add16(Add16(Origin().X, 10), Mul16(StudPitch, i - 1)),
                    Add16(Add16(Origin().Y, 10), Mul16(StudPitch, j - 1)), top });
    }
}

// A tube stands where four stud squares meet, so a piece one stud long or wide has none.
void TBlock::DrawUnderside(TDrawContext& context) const
{
    for (int i = 1; i <= SizeX() - 1; ++i) {
        for (int j = 1; j <= SizeY() - 1; ++j) {
            const TPoint3 centre { Add16(Origin().X, Mul16(StudPitch, i)), Add16(Origin().Y, Mul16(StudPitch, j)),
                Origin().Z };
            const auto ring = StudOctagon(context.Project(centre), context.Studs);
            const std::array<TCanvasPoint, 9> path { ring[0], ring[1], ring[2], ring[3], ring[4], ring[5], ring[6],
                ring[7], ring[0] };
            context.Canvas.Polyline(path);
        }
    }
}

} // namespace tegvald
