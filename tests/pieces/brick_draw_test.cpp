#include "model/piece.h"
#include "pieces/drawing.h"
#include "platform/recording_canvas.h"
#include "platform/run_error.h"
#include "support/drawing_fixture.h"
#include "view/draw_context.h"

#include <array>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

using TPoints = std::vector<TCanvasPoint>;

// An oblique view in which every corner of a box lands on its own canvas point:
// canvas x = x + z / 2, canvas y = y - z.
TViewState ObliqueView(int16_t octant)
{
    TViewState view;
    view.ViewMatrices[0] = { 1, 0, 0.5, 0, -1, 1 };
    view.ViewScale = 1.0;
    view.ViewOctant = octant;
    return view;
}

TViewState RealView(int rotX, int rotZ, double originX = 0, double originY = 0)
{
    TViewState view;
    view.AngleX = DegreesToAngle(rotX);
    view.AngleZ = DegreesToAngle(rotZ);
    view.ViewScale = 1.0;
    view.ViewOriginX = originX;
    view.ViewOriginY = originY;
    ComputeViewMatrices(view);
    return view;
}

// Stud values that differ from each other, so that a value used in the wrong place shows.
constexpr TStudValues DistinctStuds { 6, 4, 3, 2, 1, -5, 0, 0 };

// A 2 × 1 brick at grid (1, 2, 3): Origin (20, 40, 20), Extent (40, 20, 20). Its corners in the
// oblique view, worked out from canvas x = x + z / 2 and canvas y = y - z.
const std::map<std::string, TCanvasPoint> ObliqueCorners {
    { "000", { 30, 20 } },
    { "001", { 40, 0 } },
    { "010", { 30, 40 } },
    { "011", { 40, 20 } },
    { "100", { 70, 20 } },
    { "101", { 80, 0 } },
    { "110", { 70, 40 } },
    { "111", { 80, 20 } },
};

TPoints CornerPoints(std::initializer_list<const char*> corners)
{
    TPoints points;
    for (const char* corner : corners)
        points.push_back(ObliqueCorners.at(corner));
    return points;
}

struct TOctantCase {
    int16_t Octant;
    TPoints Silhouette, EdgePath, VerticalEdge;
};

const TOctantCase OctantCases[] = {
    { 0, CornerPoints({ "000", "001", "101", "111", "110", "010" }), CornerPoints({ "001", "011", "111" }),
        CornerPoints({ "011", "010" }) },
    { 1, CornerPoints({ "000", "010", "011", "111", "101", "100" }), CornerPoints({ "101", "001", "011" }),
        CornerPoints({ "001", "000" }) },
    { 2, CornerPoints({ "000", "001", "011", "111", "110", "100" }), CornerPoints({ "001", "101", "111" }),
        CornerPoints({ "101", "100" }) },
    { 3, CornerPoints({ "010", "110", "100", "101", "001", "011" }), CornerPoints({ "011", "111", "101" }),
        CornerPoints({ "111", "110" }) },
    { 4, CornerPoints({ "000", "001", "011", "111", "110", "100" }), CornerPoints({ "000", "010", "110" }),
        CornerPoints({ "010", "011" }) },
    { 5, CornerPoints({ "010", "011", "001", "101", "100", "110" }), CornerPoints({ "100", "000", "010" }),
        CornerPoints({ "000", "001" }) },
    { 6, CornerPoints({ "000", "001", "101", "111", "110", "010" }), CornerPoints({ "000", "100", "110" }),
        CornerPoints({ "100", "101" }) },
    { 7, CornerPoints({ "011", "010", "000", "100", "101", "111" }), CornerPoints({ "010", "110", "100" }),
        CornerPoints({ "110", "111" }) },
};

void ExpectBoxCalls(const std::vector<TCanvasCall>& calls, const TPoints& silhouette, const TPoints& edgePath,
    const TPoints& verticalEdge, const std::string& name)
{
    ASSERT_EQ(calls.size(), 3u) << name;
    EXPECT_EQ(calls[0].Op, TCanvasOp::Polygon) << name;
    EXPECT_EQ(calls[0].Points, silhouette) << name;
    EXPECT_EQ(calls[1].Op, TCanvasOp::Polyline) << name;
    EXPECT_EQ(calls[1].Points, edgePath) << name;
    EXPECT_EQ(calls[2].Op, TCanvasOp::Polyline) << name;
    EXPECT_EQ(calls[2].Points, verticalEdge) << name;
}

TEST(BrickFaces, EachOctantDrawsItsSilhouetteAndTheEdgesOfItsNearCorner)
{
    for (const auto& c : OctantCases) {
        const std::string name = "octant " + std::to_string(c.Octant);
        TBlock brick(1, 2, 3, 2, 1, 3, clRed, true, false, false);
        TDrawing drawing(ObliqueView(c.Octant), DistinctStuds);
        brick.Draw(drawing.Context);
        ExpectBoxCalls(drawing.Canvas.Calls, c.Silhouette, c.EdgePath, c.VerticalEdge, name);
    }
}

TEST(BrickFaces, OctantOperationsDrawTheirOwnOctantWhateverTheView)
{
    using TOperation = void (TBlock::*)(TDrawContext&) const;
    const TOperation operations[] = { &TBlock::DrawOctant0, &TBlock::DrawOctant1, &TBlock::DrawOctant2,
        &TBlock::DrawOctant3, &TBlock::DrawOctant4, &TBlock::DrawOctant5, &TBlock::DrawOctant6, &TBlock::DrawOctant7 };
    for (const auto& c : OctantCases) {
        TBlock brick(1, 2, 3, 2, 1, 3, clRed, true, false, false);
        TDrawing drawing(ObliqueView(0), DistinctStuds);
        drawing.Canvas.Brush = { clLime, TBrushStyle::DiagCross };
        drawing.Canvas.Pen.Color = clGray;
        (brick.*operations[c.Octant])(drawing.Context);
        const std::string name = "DrawOctant" + std::to_string(c.Octant);
        ExpectBoxCalls(drawing.Canvas.Calls, c.Silhouette, c.EdgePath, c.VerticalEdge, name);
        // The faces are drawn with whatever brush and pen are in force.
        for (const auto& call : drawing.Canvas.Calls) {
            EXPECT_EQ(call.Brush.Color, clLime) << name;
            EXPECT_EQ(call.Brush.Style, TBrushStyle::DiagCross) << name;
            EXPECT_EQ(call.Pen.Color, clGray) << name;
        }
    }
}

TEST(BrickFaces, RealViewsFromAboveTheSideAndBelow)
{
    // The same 2 × 1 brick: X 20 … 60, Y 40 … 60, Z 20 … 40.
    struct Case {
        const char* Name;
        int RotX;
        TPoints Silhouette, EdgePath, VerticalEdge;
    };
    const Case cases[] = {
        // Octant 0, canvas (x, y): the top hides the bottom, so corners differing in Z coincide.
        { "from above", 0, { { 20, 40 }, { 20, 40 }, { 60, 40 }, { 60, 60 }, { 60, 60 }, { 20, 60 } },
            { { 20, 40 }, { 20, 60 }, { 60, 60 } }, { { 20, 60 }, { 20, 60 } } },
        // Octant 0, canvas (x, -1.2 z): Z 20 is 24 pixels up, Z 40 is 48.
        { "from the side", 90, { { 20, -24 }, { 20, -48 }, { 60, -48 }, { 60, -48 }, { 60, -24 }, { 20, -24 } },
            { { 20, -48 }, { 20, -48 }, { 60, -48 } }, { { 20, -48 }, { 20, -24 } } },
        // Octant 4, canvas (x, -y): seen from below, model Y grows up the canvas.
        { "from below", 180, { { 20, -40 }, { 20, -40 }, { 20, -60 }, { 60, -60 }, { 60, -60 }, { 60, -40 } },
            { { 20, -40 }, { 20, -60 }, { 60, -60 } }, { { 20, -60 }, { 20, -60 } } },
    };
    for (const auto& c : cases) {
        TBlock brick(1, 2, 3, 2, 1, 3, clRed, true, false, false);
        const TViewState view = RealView(c.RotX, 0);
        TDrawing drawing(view, ComputeStudValues(view));
        brick.Draw(drawing.Context);
        ExpectBoxCalls(drawing.Canvas.Calls, c.Silhouette, c.EdgePath, c.VerticalEdge, c.Name);
    }
}

TEST(BrickFaces, OctantOutsideTheRangeDrawsNoFaces)
{
    TBlock brick(1, 2, 3, 2, 1, 3, clRed, true, false, false);
    TDrawing drawing(ObliqueView(8), DistinctStuds);
    brick.Draw(drawing.Context);
    EXPECT_TRUE(drawing.Canvas.Calls.empty());
}

TEST(BrickFaces, CornerBeyondSixteenBitsRaisesIntegerOverflow)
{
    TBlock brick(1638, 0, 0, 2, 1, 3, clRed, true, false, false);
    TDrawing drawing(ObliqueView(0), DistinctStuds);
    try {
        brick.DrawOctant0(drawing.Context);
        FAIL() << "no error";
    } catch (const RunError& error) {
        EXPECT_STREQ(error.what(), "Integer overflow");
    }
    EXPECT_TRUE(drawing.Canvas.Calls.empty());
}

// The 20-point stud path as offsets from the stud's canvas centre, for DistinctStuds: radius 6 × 4,
// halves 3 and 2, the lid 1 right and 5 up.
TPoints StudPathAround(TCanvasPoint c)
{
    const auto at = [c](int dx, int dy) {
        return TCanvasPoint { static_cast<int16_t>(c.X + dx), static_cast<int16_t>(c.Y + dy) };
    };
    return { at(-6, 2), at(-6, -2), at(-3, -4), at(3, -4), at(6, -2), at(7, -7), at(6, -2), at(6, 2), at(3, 4),
        at(-3, 4), at(-6, 2), at(-5, -3), at(-5, -7), at(-2, -9), at(4, -9), at(7, -7), at(7, -3), at(4, -1),
        at(-2, -1), at(-5, -3) };
}

TEST(Studs, EveryStudSquareGetsAStudInColumnOrder)
{
    // A 2 × 4 brick at grid (1, 2, 3): stud centres at X 30, 50 and Y 50, 70, 90, 110 on its top at
    // Z 40, so on the canvas at (x + 20, y - 40).
    TBlock brick(1, 2, 3, 2, 4, 3, clRed, true, false, false);
    TDrawing drawing(ObliqueView(0), DistinctStuds);
    drawing.Canvas.Pen.Color = clGray;
    brick.DrawStuds(drawing.Context);

    const TCanvasPoint centres[]
        = { { 50, 10 }, { 50, 30 }, { 50, 50 }, { 50, 70 }, { 70, 10 }, { 70, 30 }, { 70, 50 }, { 70, 70 } };
    const auto& calls = drawing.Canvas.Calls;
    ASSERT_EQ(calls.size(), 8u);
    // The first stud written out in full: K1 … K5, up to K5', back to K5, K6 … K8, K1, up to K1',
    // then the whole lid.
    const TPoints first { { 44, 12 }, { 44, 8 }, { 47, 6 }, { 53, 6 }, { 56, 8 }, { 57, 3 }, { 56, 8 }, { 56, 12 },
        { 53, 14 }, { 47, 14 }, { 44, 12 }, { 45, 7 }, { 45, 3 }, { 48, 1 }, { 54, 1 }, { 57, 3 }, { 57, 7 }, { 54, 9 },
        { 48, 9 }, { 45, 7 } };
    EXPECT_EQ(calls[0].Points, first);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(calls[i].Op, TCanvasOp::Polyline) << "stud " << i;
        EXPECT_EQ(calls[i].Points, StudPathAround(centres[i])) << "stud " << i;
        EXPECT_EQ(calls[i].Pen.Color, clGray) << "stud " << i;
    }
}

// At the edge of 16 bits a stud either comes out whole, exactly as anywhere else, or fails with the
// overflow of the first sum that leaves 16 bits, before anything is drawn. DistinctStuds reach 6 to
// either side and 7 right of the centre, 4 up and down and 9 up.
TEST(Studs, AtTheEdgeOfSixteenBitsAStudIsWholeOrAnOverflow)
{
    struct TCase {
        const char* Name;
        int16_t X, Y;
        bool Overflows;
    };
    const TCase cases[] = {
        { "LidTouchesTheRightEdge", 32760, 0, false },
        { "LidOnePastTheRightEdge", 32761, 0, true },
        { "BaseTouchesTheLeftEdge", -32762, 0, false },
        { "BaseOnePastTheLeftEdge", -32763, 0, true },
        { "BaseTouchesTheBottomEdge", 0, 32763, false },
        { "BaseOnePastTheBottomEdge", 0, 32764, true },
        { "LidTouchesTheTopEdge", 0, -32759, false },
        { "LidOnePastTheTopEdge", 0, -32760, true },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDrawing drawing(ObliqueView(0), DistinctStuds);
        try {
            DrawStudAt(drawing.Context, Point3(c.X, c.Y, 0));
            EXPECT_FALSE(c.Overflows) << "no error";
        } catch (const RunError& error) {
            EXPECT_TRUE(c.Overflows) << error.what();
            EXPECT_STREQ(error.what(), "Integer overflow");
        }
        if (c.Overflows) {
            EXPECT_TRUE(drawing.Canvas.Calls.empty());
        } else {
            ASSERT_EQ(drawing.Canvas.Calls.size(), 1u);
            EXPECT_EQ(drawing.Canvas.Calls[0].Points, StudPathAround({ c.X, c.Y }));
        }
    }
}

TEST(Studs, StraightDownTheLidLiesOnTheBase)
{
    // A 1 × 1 brick at the grid origin, its stud centre (10, 10, 20) at canvas (110, 60): radius 5,
    // halves 2, no rise.
    TBlock brick(0, 0, 0, 1, 1, 3, clRed, true, false, false);
    const TViewState view = RealView(0, 0, 100, 50);
    TDrawing drawing(view, ComputeStudValues(view));
    brick.DrawStuds(drawing.Context);
    const TCanvasPoint k1 { 105, 62 }, k2 { 105, 58 }, k3 { 108, 55 }, k4 { 112, 55 }, k5 { 115, 58 }, k6 { 115, 62 },
        k7 { 112, 65 }, k8 { 108, 65 };
    ASSERT_EQ(drawing.Canvas.Calls.size(), 1u);
    EXPECT_EQ(drawing.Canvas.Calls[0].Points,
        (TPoints { k1, k2, k3, k4, k5, k5, k5, k6, k7, k8, k1, k1, k2, k3, k4, k5, k6, k7, k8, k1 }));
}

TEST(Studs, FromTheSideAStudIsAFlatRectangle)
{
    // The centre (10, 10, 20) lands 24 pixels above the origin's row; the octagon has no height and
    // the lid is 4 pixels up (3 × 1.2 = 3.6).
    TBlock brick(0, 0, 0, 1, 1, 3, clRed, true, false, false);
    const TViewState view = RealView(90, 0, 100, 50);
    TDrawing drawing(view, ComputeStudValues(view));
    brick.DrawStuds(drawing.Context);
    ASSERT_EQ(drawing.Canvas.Calls.size(), 1u);
    EXPECT_EQ(drawing.Canvas.Calls[0].Points,
        (TPoints { { 105, 26 }, { 105, 26 }, { 108, 26 }, { 112, 26 }, { 115, 26 }, { 115, 22 }, { 115, 26 },
            { 115, 26 }, { 112, 26 }, { 108, 26 }, { 105, 26 }, { 105, 22 }, { 105, 22 }, { 108, 22 }, { 112, 22 },
            { 115, 22 }, { 115, 22 }, { 112, 22 }, { 108, 22 }, { 105, 22 } }));
}

TEST(Studs, PieceWithoutLengthOrWidthHasNone)
{
    for (const auto& [sizeX, sizeY] : { std::pair { 0, 2 }, std::pair { 2, 0 } }) {
        TBlock piece(0, 0, 0, static_cast<int16_t>(sizeX), static_cast<int16_t>(sizeY), 3, clRed, true, false, false);
        TDrawing drawing(ObliqueView(0), DistinctStuds);
        piece.DrawStuds(drawing.Context);
        EXPECT_TRUE(drawing.Canvas.Calls.empty()) << sizeX << " x " << sizeY;
    }
}

TEST(Underside, RingsStandWhereFourStudSquaresMeet)
{
    // The same 2 × 4 brick: rings at (20, 20), (20, 40), (20, 60) from its origin (20, 40, 20), that is
    // at (40, 60 … 100, 20), on the canvas at (50, 40), (50, 60), (50, 80).
    TBlock brick(1, 2, 3, 2, 4, 3, clRed, true, false, false);
    TDrawing drawing(ObliqueView(4), DistinctStuds);
    brick.DrawUnderside(drawing.Context);
    const auto& calls = drawing.Canvas.Calls;
    ASSERT_EQ(calls.size(), 3u);
    const TPoints first { { 44, 42 }, { 44, 38 }, { 47, 36 }, { 53, 36 }, { 56, 38 }, { 56, 42 }, { 53, 44 },
        { 47, 44 }, { 44, 42 } };
    for (std::size_t i = 0; i < 3; ++i) {
        TPoints expected = first;
        for (auto& point : expected)
            point.Y = static_cast<int16_t>(point.Y + 20 * i);
        EXPECT_EQ(calls[i].Op, TCanvasOp::Polyline) << "ring " << i;
        EXPECT_EQ(calls[i].Points, expected) << "ring " << i;
    }
}

TEST(Underside, PieceOneStudLongOrWideHasNoRings)
{
    struct Case {
        int16_t SizeX, SizeY;
        std::size_t Rings;
    };
    const Case cases[] = { { 1, 4, 0 }, { 4, 1, 0 }, { 1, 1, 0 }, { 3, 2, 2 }, { 4, 4, 9 } };
    for (const auto& c : cases) {
        TBlock piece(0, 0, 0, c.SizeX, c.SizeY, 3, clRed, true, false, false);
        TDrawing drawing(ObliqueView(4), DistinctStuds);
        piece.DrawUnderside(drawing.Context);
        EXPECT_EQ(drawing.Canvas.Calls.size(), c.Rings) << c.SizeX << " x " << c.SizeY;
    }
}

TEST(BrickDraw, StudsFromAboveAndRingsFromBelowFollowTheFaces)
{
    struct Case {
        int16_t Octant;
        std::size_t PathPoints, Paths;
    };
    // A 2 × 4 brick: 8 studs from above, 3 rings from below.
    const Case cases[] = { { 0, 20, 8 }, { 3, 20, 8 }, { 4, 9, 3 }, { 7, 9, 3 } };
    for (const auto& c : cases) {
        TBlock brick(1, 2, 3, 2, 4, 3, clRed, true, false, false);
        TDrawing drawing(ObliqueView(c.Octant), DistinctStuds, { .ShowStuds = true });
        brick.Draw(drawing.Context);
        const auto& calls = drawing.Canvas.Calls;
        ASSERT_EQ(calls.size(), 3 + c.Paths) << "octant " << c.Octant;
        EXPECT_EQ(calls[0].Op, TCanvasOp::Polygon);
        for (std::size_t i = 3; i < calls.size(); ++i)
            EXPECT_EQ(calls[i].Points.size(), c.PathPoints) << "octant " << c.Octant;
    }
}

TEST(BrickDraw, OneByOnePieceHasOneStudAndNoRing)
{
    TBlock piece(0, 0, 0, 1, 1, 1, clRed, true, false, false);
    TDrawing fromAbove(ObliqueView(0), DistinctStuds, { .ShowStuds = true });
    piece.Draw(fromAbove.Context);
    EXPECT_EQ(fromAbove.Canvas.Calls.size(), 4u);
    TDrawing fromBelow(ObliqueView(5), DistinctStuds, { .ShowStuds = true });
    piece.Draw(fromBelow.Context);
    EXPECT_EQ(fromBelow.Canvas.Calls.size(), 3u);
}

} // namespace
} // namespace tegvald
