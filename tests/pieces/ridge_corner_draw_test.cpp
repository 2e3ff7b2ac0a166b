#include "model/piece_family.h"
#include "support/roof_shape_model.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

using namespace roof_model;

TViewState StraightDown()
{
    TViewState view;
    view.ViewScale = 1.0;
    ComputeViewMatrices(view);
    return view;
}

std::vector<TPoints> PolygonsOfSize(const TDrawing& drawing, std::size_t corners)
{
    std::vector<TPoints> polygons;
    for (const auto& polygon : PolygonsOf(drawing)) {
        if (polygon.size() == corners)
            polygons.push_back(polygon);
    }
    return polygons;
}

TEST(RidgeDraw, FourByTwoFromOctantZero)
{
    // An "N 4x2x3" at grid (1, 2, 3): box X 20 … 100, Y 40 … 80, Z 20 … 40; the ridge at y 60 and
    // z 40, the eaves at z 25. Canvas (x + z, y - 2z).
    TRoofTop ridge(1, 2, 3, 4, 2, 3, clRed, true, false, false);
    TDrawing drawing(ObliqueView(0), ObliqueStuds, { .ShowStuds = true });
    ridge.Draw(drawing.Context);

    // (20, 40, 25) (100, 40, 25) (100, 60, 40) (20, 60, 40).
    const TPoints backSlope { { 45, -10 }, { 125, -10 }, { 140, -20 }, { 60, -20 } };
    // (20, 80, 25) (100, 80, 25) (100, 60, 40) (20, 60, 40).
    const TPoints frontSlope { { 45, 30 }, { 125, 30 }, { 140, -20 }, { 60, -20 } };
    // At x 20, as (y, z): (40, 20) (80, 20) (80, 25) (60, 40) (40, 25).
    const TPoints gable { { 40, 0 }, { 40, 40 }, { 45, 30 }, { 60, -20 }, { 45, -10 } };
    // At y 80 from z 20 to 25.
    const TPoints frontEave { { 40, 40 }, { 120, 40 }, { 125, 30 }, { 45, 30 } };

    // No studs, whatever the flags.
    EXPECT_EQ(drawing.Canvas.Calls.size(), 5u);
    EXPECT_EQ(PolygonsOf(drawing), (std::vector<TPoints> { backSlope, frontSlope, gable, frontSlope, frontEave }));
}

TEST(RidgeDraw, RidgeEndsGableContinuesTheRidge)
{
    // The end stands at the ridge's own low-X side, with the same turn; its gable (seen from the
    // side the ridge hides) is the ridge's end face.
    struct Case {
        int Turns;
        TPlacedRoof Ridge, End;
        int16_t RidgeOctant, EndOctant;
    };
    const Case cases[] = {
        // Ridge X 40 … 80, end X 20 … 40; the ridge's low-X side from octant 0, the end's high-X from 2.
        { 0, { 'N', 2, 0, 0, 2, 2, 3, 0 }, { 'E', 1, 0, 0, 1, 2, 3, 0 }, 0, 2 },
        // Turned once: ridge Y 0 … 20, end Y 20 … 40; the ridge's high-Y side from octant 0, the
        // end's low-Y side from octant 1.
        { 1, { 'N', 0, 0, 0, 1, 2, 3, 1 }, { 'E', 0, 1, 0, 1, 2, 3, 1 }, 0, 1 },
    };
    for (const auto& c : cases) {
        auto ridge = c.Ridge.Make();
        auto end = c.End.Make();
        TDrawing ridgeDrawing(ObliqueView(c.RidgeOctant), ObliqueStuds);
        ridge->Draw(ridgeDrawing.Context);
        TDrawing endDrawing(ObliqueView(c.EndOctant), ObliqueStuds);
        end->Draw(endDrawing.Context);
        // From these sides each draws one five-cornered face: its gable.
        const auto ridgeGables = PolygonsOfSize(ridgeDrawing, 5);
        const auto endGables = PolygonsOfSize(endDrawing, 5);
        ASSERT_EQ(ridgeGables.size(), 1u) << "turned " << c.Turns;
        ASSERT_EQ(endGables.size(), 1u) << "turned " << c.Turns;
        EXPECT_EQ(endGables[0], ridgeGables[0]) << "turned " << c.Turns;
    }
}

TEST(RidgeDraw, RidgeEndTopOrderFollowsTheTurnBarAndItsOwnTurn)
{
    enum TOrder { FrontHipBack, BackHipFront };
    struct Case {
        int Turns;
        int TurnPosition;
        TOrder Order;
    };
    const Case cases[] = {
        { 0, 200, FrontHipBack }, { 0, 219, FrontHipBack }, { 0, 220, BackHipFront }, { 0, 230, BackHipFront },
        { 0, 270, BackHipFront }, { 0, 271, FrontHipBack }, { 0, 309, FrontHipBack }, { 0, 310, BackHipFront },
        { 0, 360, BackHipFront }, { 1, 129, FrontHipBack }, // 219
        { 1, 130, BackHipFront }, // 220
        { 2, 40, BackHipFront }, // 220
        { 2, 100, FrontHipBack }, // 280
        { 3, 100, BackHipFront }, // 370, not taken modulo 360
        { 3, 0, BackHipFront }, // 270
        { 3, 10, FrontHipBack }, // 280
    };
    for (const auto& c : cases) {
        const TPlacedRoof placed { 'E', 1, 2, 3, 1, 2, 3, c.Turns };
        const TRoofShape shape = ShapeOf(placed);
        const auto front = placed.OnScreen({ shape.EndTriangleFrom(placed.D()) })[0];
        const auto back = placed.OnScreen({ shape.EndTriangleFrom(0) })[0];
        const auto hip = placed.OnScreen({ shape.Hip() })[0];
        const auto expected = c.Order == FrontHipBack ? std::vector<TPoints> { front, hip, back }
                                                      : std::vector<TPoints> { back, hip, front };
        const std::string name = "turned " + std::to_string(c.Turns) + ", turn bar " + std::to_string(c.TurnPosition);

        // Straight down only the three triangles are drawn.
        auto end = placed.Make();
        TDrawing straightDown(ObliqueView(0, 0.0), ObliqueStuds, { .ShowStuds = true, .TurnPosition = c.TurnPosition });
        end->Draw(straightDown.Context);
        EXPECT_EQ(PolygonsOf(straightDown), expected) << name;
        EXPECT_EQ(straightDown.Canvas.Calls.size(), 3u) << name;

        // Whatever octant is in force: the order reads the bar, not the view.
        for (const int16_t octant : { 1, 3 }) {
            TDrawing tilted(ObliqueView(octant), ObliqueStuds, { .TurnPosition = c.TurnPosition });
            end->Draw(tilted.Context);
            const auto polygons = PolygonsOf(tilted);
            ASSERT_GE(polygons.size(), 3u) << name;
            EXPECT_EQ(std::vector<TPoints>(polygons.begin(), polygons.begin() + 3), expected)
                << name << ", octant " << octant;
        }
    }
}

TEST(CornerDraw, SlopeOrderFollowsTheTurnBarAndItsOwnTurn)
{
    struct Case {
        int Turns;
        int TurnPosition;
        bool FrontFirst;
    };
    const Case cases[] = {
        { 0, 200, true }, { 0, 219, true }, { 0, 220, false }, { 0, 300, false }, { 1, 129, true }, // 219
        { 1, 130, false }, // 220
        { 2, 39, true }, // 219
        { 2, 40, false }, // 220
        { 3, 0, false }, // 270
        { 3, 300, false }, // 570
    };
    for (const auto& c : cases) {
        const TPlacedRoof placed { 'C', 1, 2, 3, 2, 2, 3, c.Turns };
        const TRoofShape shape = ShapeOf(placed);
        const auto front = placed.OnScreen({ shape.CornerFrontSlope() })[0];
        const auto left = placed.OnScreen({ shape.CornerLeftSlope() })[0];
        const auto square = placed.OnScreen({ shape.TopSquare() })[0];
        const auto expected = c.FrontFirst ? std::vector<TPoints> { front, left, square }
                                           : std::vector<TPoints> { left, front, square };
        const std::string name = "turned " + std::to_string(c.Turns) + ", turn bar " + std::to_string(c.TurnPosition);

        auto corner = placed.Make();
        TDrawing drawing(ObliqueView(2), ObliqueStuds, { .TurnPosition = c.TurnPosition });
        corner->Draw(drawing.Context);
        const auto polygons = PolygonsOf(drawing);
        ASSERT_GE(polygons.size(), 3u) << name;
        EXPECT_EQ(std::vector<TPoints>(polygons.begin(), polygons.begin() + 3), expected) << name;
    }
}

TEST(CornerDraw, OneStudOnTheTopSquareForEachTurn)
{
    // At grid (1, 2, 3) the top is at z 40: a stud centre (x, y, 40) lands on (x + 40, y - 80).
    struct Case {
        int Size;
        int Turns;
        TCanvasPoint Centre;
    };
    const Case cases[] = {
        // "C 2x2x3": (Origin.X + 30, Origin.Y + 10), (+10, +10), (+10, +30), (+30, +30).
        { 2, 0, { 90, -30 } },
        { 2, 1, { 70, -30 } },
        { 2, 2, { 70, -10 } },
        { 2, 3, { 90, -10 } },
        // "C 3x3x3": the square two studs further out on the far axes.
        { 3, 0, { 110, -30 } },
        { 3, 1, { 70, -30 } },
        { 3, 2, { 70, 10 } },
        { 3, 3, { 110, 10 } },
    };
    for (const auto& c : cases) {
        const std::string name = "size " + std::to_string(c.Size) + ", turned " + std::to_string(c.Turns);
        const TPlacedRoof placed { 'C', 1, 2, 3, c.Size, c.Size, 3, c.Turns };
        auto corner = placed.Make();
        corner->CoverAbove = static_cast<int16_t>(c.Size * c.Size);
        TDrawing drawing(ObliqueView(1), ObliqueStuds, { .ShowStuds = true });
        corner->Draw(drawing.Context);

        const auto& calls = drawing.Canvas.Calls;
        // Two slopes and the square, then the stud, before the other sides.
        ASSERT_GE(calls.size(), 4u) << name;
        EXPECT_EQ(PolylinesOf(drawing), std::vector<TPoints> { StudPathAround(c.Centre) }) << name;
        EXPECT_EQ(calls[3].Op, TCanvasOp::Polyline) << name;
        // The stud stands in the middle of the square drawn just before it.
        const auto& square = calls[2].Points;
        ASSERT_EQ(square.size(), 4u) << name;
        EXPECT_EQ((square[0].X + square[1].X + square[2].X + square[3].X) / 4, c.Centre.X) << name;
        EXPECT_EQ((square[0].Y + square[1].Y + square[2].Y + square[3].Y) / 4, c.Centre.Y) << name;
    }
}

TEST(CornerDraw, RidgeCornerStraightDownFourPolygonsMeetAtTheCentre)
{
    // An "I 2x2x3" at grid (1, 2, 3) seen straight down at scale 1: canvas (x, y). Box X 20 … 60,
    // Y 40 … 80, centre (40, 60); the valley's inner corner at (60, 40).
    TRoofTopCorner corner(1, 2, 3, 2, 2, 3, clRed, true, false, false);
    const TViewState view = StraightDown();
    const TStudValues studs = ComputeStudValues(view);
    TDrawing drawing(view, studs, { .ShowStuds = true });
    corner.Draw(drawing.Context);

    const std::vector<TPoints> expected {
        // The valley's halves over the stud square at high X and low Y.
        { { 60, 40 }, { 40, 60 }, { 60, 60 } },
        { { 60, 40 }, { 40, 60 }, { 40, 40 } },
        // Front slope, then left slope.
        { { 20, 80 }, { 60, 80 }, { 60, 60 }, { 40, 60 } },
        { { 20, 40 }, { 20, 80 }, { 40, 60 }, { 40, 40 } },
    };
    EXPECT_EQ(PolygonsOf(drawing), expected);
    // No stud, whatever the flags.
    EXPECT_EQ(drawing.Canvas.Calls.size(), 4u);
}

TEST(CornerDraw, CornerStraightDownSlopesSquareAndStud)
{
    // A "C 2x2x3" at grid (1, 2, 3) straight down: the hip line from (20, 80) to (40, 60), the square
    // from (40, 40) to (60, 60), the stud at (50, 50).
    TRoofCorner corner(1, 2, 3, 2, 2, 3, clRed, true, false, false);
    const TViewState view = StraightDown();
    const TStudValues studs = ComputeStudValues(view);
    TDrawing drawing(view, studs, { .ShowStuds = true });
    corner.Draw(drawing.Context);
    const std::vector<TPoints> expected {
        { { 20, 80 }, { 60, 80 }, { 60, 60 }, { 40, 60 } },
        { { 20, 40 }, { 20, 80 }, { 40, 60 }, { 40, 40 } },
        { { 40, 40 }, { 40, 60 }, { 60, 60 }, { 60, 40 } },
    };
    EXPECT_EQ(PolygonsOf(drawing), expected);
    // Radius 5, halves 2, no rise.
    const TCanvasPoint k1 { 45, 52 }, k2 { 45, 48 }, k3 { 48, 45 }, k4 { 52, 45 }, k5 { 55, 48 }, k6 { 55, 52 },
        k7 { 52, 55 }, k8 { 48, 55 };
    EXPECT_EQ(PolylinesOf(drawing),
        (std::vector<TPoints> { { k1, k2, k3, k4, k5, k5, k5, k6, k7, k8, k1, k1, k2, k3, k4, k5, k6, k7, k8, k1 } }));
}

TEST(RoofStuds, EachClassFromAboveAndBelowIgnoringCovers)
{
    struct Case {
        char Kind;
        int SizeX, SizeY;
        std::size_t Studs, Rings;
    };
    const Case cases[] = {
        { 'T', 4, 2, 4, 3 },
        { 'T', 1, 3, 1, 0 },
        { 'N', 4, 2, 0, 3 },
        { 'N', 1, 4, 0, 0 },
        { 'E', 2, 4, 0, 3 },
        { 'C', 2, 2, 1, 1 },
        { 'C', 3, 3, 1, 4 },
        { 'I', 4, 4, 0, 9 },
    };
    for (const auto& c : cases) {
        for (int turns = 0; turns < 4; ++turns) {
            const TPlacedRoof placed { c.Kind, 1, 2, 3, c.SizeX, c.SizeY, 3, turns };
            auto piece = placed.Make();
            piece->CoverAbove = static_cast<int16_t>(c.SizeX * c.SizeY);
            piece->CoverBelow = static_cast<int16_t>(c.SizeX * c.SizeY);
            for (int16_t octant = 0; octant < 8; ++octant) {
                TDrawing drawing(ObliqueView(octant), ObliqueStuds, { .ShowStuds = true });
                piece->Draw(drawing.Context);
                const auto lines = PolylinesOf(drawing);
                EXPECT_EQ(lines.size(), octant < 4 ? c.Studs : c.Rings) << placed.Name() << ", octant " << octant;
                for (const auto& line : lines)
                    EXPECT_EQ(line.size(), octant < 4 ? 20u : 9u) << placed.Name() << ", octant " << octant;
            }
        }
    }
}

} // namespace
} // namespace tegvald
