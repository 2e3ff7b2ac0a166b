#include "model/piece_family.h"
#include "platform/run_error.h"
#include "support/roof_shape_model.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

using namespace roof_model;

TCanvasPoint Offset(TCanvasPoint c, int dx, int dy)
{
    return { static_cast<int16_t>(c.X + dx), static_cast<int16_t>(c.Y + dy) };
}

TViewState RealView(int rotX, int rotZ, double scale = 1.0)
{
    TViewState view;
    view.AngleX = DegreesToAngle(rotX);
    view.AngleZ = DegreesToAngle(rotZ);
    view.ViewScale = scale;
    view.ViewOriginX = 100;
    view.ViewOriginY = 50;
    ComputeViewMatrices(view);
    return view;
}

// A round brick at grid (1, 2, 3) in the oblique view (canvas x + z, y - 2z): the centre of its
// bottom (30, 50, 20) lands on C = (50, 10); its full height lifts by (20, -40).
TEST(RoundDraw, FromAboveAndFromBelowAtEveryTurn)
{
    struct Case {
        const char* Name;
        int16_t Octant;
        double AngleX;
        TPoints Band, Face;
    };
    const Case cases[] = {
        // Tilt 1.0: |cos| 0.5403, so Ry = 5 and Dy = Trunc(3.836) = 3; R 10, D 7. Lifted is (70, -30).
        { "from above", 0, 1.0,
            { { 80, -30 }, { 60, 10 }, { 57, 13 }, { 50, 15 }, { 43, 13 }, { 40, 10 }, { 60, -30 }, { 63, -27 },
                { 70, -25 }, { 77, -27 } },
            { { 60, -30 }, { 63, -27 }, { 70, -25 }, { 77, -27 }, { 80, -30 }, { 77, -33 }, { 70, -35 },
                { 63, -33 } } },
        // Tilt 2.0: |cos| 0.4161, so Ry = 4 and Dy = Trunc(2.955) = 2. The band runs along the
        // near half of the bottom and the far half of the top; then the bottom.
        { "from below", 4, 2.0,
            { { 80, -30 }, { 60, 10 }, { 57, 12 }, { 50, 14 }, { 43, 12 }, { 40, 10 }, { 60, -30 }, { 63, -32 },
                { 70, -34 }, { 77, -32 } },
            { { 40, 10 }, { 43, 8 }, { 50, 6 }, { 57, 8 }, { 60, 10 }, { 57, 12 }, { 50, 14 }, { 43, 12 } } },
    };
    for (const auto& c : cases) {
        for (int turns = 0; turns < 4; ++turns) {
            const std::string name = std::string(c.Name) + ", turned " + std::to_string(turns);
            TRoundBlock round(1, 2, 3, 1, 1, 3, clRed, false, false, false);
            for (int i = 0; i < turns; ++i)
                round.Rotate();
            // Turning changes nothing.
            EXPECT_EQ(round.Rotation, 0) << name;
            EXPECT_EQ(round.Origin(), Point3(20, 40, 20)) << name;
            EXPECT_EQ(round.Extent(), Point3(20, 20, 20)) << name;
            TDrawing drawing(ObliqueView(c.Octant, c.AngleX), ObliqueStuds);
            round.Draw(drawing.Context);
            EXPECT_EQ(drawing.Canvas.Calls.size(), 2u) << name;
            EXPECT_EQ(PolygonsOf(drawing), (std::vector<TPoints> { c.Band, c.Face })) << name;
            EXPECT_EQ(round.Origin(), Point3(20, 40, 20)) << name;
        }
    }
}

TEST(RoundDraw, MadeAnySizeItIsOneStudAcross)
{
    TRoundBlock round(1, 2, 3, 4, 3, 1, clRed, true, false, false);
    EXPECT_EQ(round.SizeX(), 1);
    EXPECT_EQ(round.SizeY(), 1);
    EXPECT_EQ(round.Extent(), Point3(20, 20, 6));
}

TEST(RoundDraw, StraightDownTheTopIsRegularAndCoversTheBottom)
{
    // Straight down at scale 1 with the origin at (100, 50): canvas (x + 100, y + 50), heights
    // invisible. The bottom's centre (30, 50, 20) is at C = (130, 100); R = Ry = 10, D = Dy = 7.
    TRoundBlock round(1, 2, 3, 1, 1, 3, clRed, true, false, false);
    const TViewState view = RealView(0, 0);
    const TStudValues studs = ComputeStudValues(view);
    ASSERT_EQ(studs.BrickRiseX, 0);
    ASSERT_EQ(studs.BrickRiseY, 0);
    TDrawing drawing(view, studs, { .ShowStuds = true });
    round.Draw(drawing.Context);

    const TCanvasPoint c { 130, 100 };
    const TPoints octagon { Offset(c, -10, 0), Offset(c, -7, 7), Offset(c, 0, 10), Offset(c, 7, 7), Offset(c, 10, 0),
        Offset(c, 7, -7), Offset(c, 0, -10), Offset(c, -7, -7) };
    // The band has no height: its lifted corners lie on the bottom's.
    const TPoints band { Offset(c, 10, 0), Offset(c, 10, 0), Offset(c, 7, 7), Offset(c, 0, 10), Offset(c, -7, 7),
        Offset(c, -10, 0), Offset(c, -10, 0), Offset(c, -7, 7), Offset(c, 0, 10), Offset(c, 7, 7) };
    EXPECT_EQ(PolygonsOf(drawing), (std::vector<TPoints> { band, octagon }));

    // One stud on the centre of the top: radius 5, halves 2, no rise.
    const TCanvasPoint k1 { 125, 102 }, k2 { 125, 98 }, k3 { 128, 95 }, k4 { 132, 95 }, k5 { 135, 98 }, k6 { 135, 102 },
        k7 { 132, 105 }, k8 { 128, 105 };
    EXPECT_EQ(PolylinesOf(drawing),
        (std::vector<TPoints> { { k1, k2, k3, k4, k5, k5, k5, k6, k7, k8, k1, k1, k2, k3, k4, k5, k6, k7, k8, k1 } }));
}

TEST(RoundDraw, FromTheSideTheBandIsARectangle)
{
    // RotX 90: |cos| is about 6e-17, so Ry = Dy = 0; a brick's rise is 24 pixels up (1.2 × 20).
    // The bottom's centre (30, 50, 20) is at C = (130, 50 - 24) = (130, 26).
    TRoundBlock round(1, 2, 3, 1, 1, 3, clRed, false, false, false);
    const TViewState view = RealView(90, 0);
    const TStudValues studs = ComputeStudValues(view);
    ASSERT_EQ(studs.BrickRiseX, 0);
    ASSERT_EQ(studs.BrickRiseY, -24);
    TDrawing drawing(view, studs);
    round.Draw(drawing.Context);
    // 2R = 20 wide, Hy = 24 tall.
    const TPoints band { { 140, 2 }, { 140, 26 }, { 137, 26 }, { 130, 26 }, { 123, 26 }, { 120, 26 }, { 120, 2 },
        { 123, 2 }, { 130, 2 }, { 137, 2 } };
    const TPoints top { { 120, 2 }, { 123, 2 }, { 130, 2 }, { 137, 2 }, { 140, 2 }, { 137, 2 }, { 130, 2 },
        { 123, 2 } };
    EXPECT_EQ(PolygonsOf(drawing), (std::vector<TPoints> { band, top }));
}

TEST(RoundDraw, HeightLiftIsAThirdOfTheBrickRisePerPlate)
{
    // In the oblique view a brick rises by (20, -40); C = (50, 10), R = 10. The division truncates
    // towards zero: -40 / 3 is -13, not -14.
    struct Case {
        int16_t SizeZ;
        int Hx, Hy;
    };
    const Case cases[] = {
        { 1, 6, -13 }, // a round plate: a third of the rise
        { 2, 13, -26 }, { 3, 20, -40 }, // a round brick: the whole rise
    };
    for (const auto& c : cases) {
        TRoundBlock round(1, 2, 3, 1, 1, c.SizeZ, clRed, false, false, false);
        TDrawing drawing(ObliqueView(0), ObliqueStuds);
        round.Draw(drawing.Context);
        const auto polygons = PolygonsOf(drawing);
        ASSERT_EQ(polygons.size(), 2u) << "height " << c.SizeZ;
        const TCanvasPoint c0 { 50, 10 };
        // Up the right-hand edge first; the top starts at its lifted left-hand corner.
        EXPECT_EQ(polygons[0][0], Offset(c0, 10 + c.Hx, c.Hy)) << "height " << c.SizeZ;
        EXPECT_EQ(polygons[0][1], Offset(c0, 10, 0)) << "height " << c.SizeZ;
        EXPECT_EQ(polygons[0][6], Offset(c0, -10 + c.Hx, c.Hy)) << "height " << c.SizeZ;
        EXPECT_EQ(polygons[1][0], Offset(c0, -10 + c.Hx, c.Hy)) << "height " << c.SizeZ;
        EXPECT_EQ(polygons[1][4], Offset(c0, 10 + c.Hx, c.Hy)) << "height " << c.SizeZ;
    }
}

TEST(RoundDraw, RadiiAreTruncatedNotRounded)
{
    // Straight down at scale 1.25: R = Trunc(12.5) = 12 and D = Trunc(8.875) = 8, where rounding
    // would give 13 (half up) and 9. The bottom's centre (10, 10, 0) of a piece at the grid origin
    // lands on (Round(112.5), Round(62.5)) = (112, 62), halves going to the even neighbour.
    TRoundBlock round(0, 0, 0, 1, 1, 3, clRed, false, false, false);
    const TViewState view = RealView(0, 0, 1.25);
    TDrawing drawing(view, ComputeStudValues(view));
    round.Draw(drawing.Context);
    const auto polygons = PolygonsOf(drawing);
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[1],
        (TPoints {
            { 100, 62 }, { 104, 70 }, { 112, 74 }, { 120, 70 }, { 124, 62 }, { 120, 54 }, { 112, 50 }, { 104, 54 } }));
}

TEST(RoundDraw, OneStudFromAboveNothingExtraFromBelow)
{
    struct Case {
        bool HasStuds, ShowStuds;
        int16_t Octant;
        std::size_t Studs;
    };
    const Case cases[] = {
        { true, true, 0, 1 },
        { true, true, 3, 1 },
        { true, false, 0, 0 },
        { false, true, 0, 0 },
        { true, true, 4, 0 },
        { true, true, 7, 0 },
    };
    for (const auto& c : cases) {
        const std::string name = "piece flag " + std::to_string(c.HasStuds) + ", button " + std::to_string(c.ShowStuds)
            + ", octant " + std::to_string(c.Octant);
        TRoundBlock round(1, 2, 3, 1, 1, 3, clRed, c.HasStuds, false, false);
        // No cover test.
        round.CoverAbove = 1;
        round.CoverBelow = 1;
        TDrawing drawing(ObliqueView(c.Octant), ObliqueStuds, { .ShowStuds = c.ShowStuds });
        round.Draw(drawing.Context);
        EXPECT_EQ(PolygonsOf(drawing).size(), 2u) << name;
        const auto lines = PolylinesOf(drawing);
        ASSERT_EQ(lines.size(), c.Studs) << name;
        // On the middle of the top: (30, 50, 40), the lifted C.
        if (c.Studs == 1) {
            EXPECT_EQ(lines[0], StudPathAround({ 70, -30 })) << name;
            EXPECT_EQ(drawing.Canvas.Calls.back().Op, TCanvasOp::Polyline) << name;
        }
    }
}

TEST(RoundDraw, OverflowEndsTheDrawingWithoutRestoringTheBrush)
{
    // At grid X 1638 the bottom's centre would be at 32760 + 10.
    TRoundBlock round(1638, 0, 0, 1, 1, 3, clAqua, true, false, false);
    TDrawing drawing(ObliqueView(0), ObliqueStuds);
    try {
        round.Draw(drawing.Context);
        FAIL() << "no error";
    } catch (const RunError& error) {
        EXPECT_STREQ(error.what(), "Integer overflow");
    }
    EXPECT_TRUE(drawing.Canvas.Calls.empty());
    EXPECT_EQ(drawing.Canvas.Brush.Color, clAqua);
    EXPECT_EQ(drawing.Canvas.Brush.Style, TBrushStyle::DiagCross);
}

} // namespace
} // namespace tegvald
