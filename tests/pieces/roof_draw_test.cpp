#include "model/block_list.h"
#include "model/piece_family.h"
#include "pieces/window_faces.h"
#include "platform/run_error.h"
#include "support/form_fixture.h"
#include "support/roof_shape_model.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

using namespace roof_model;

enum class TSide {
    Top,
    Bottom,
    LowX,
    HighX,
    LowY,
    HighY,
};

// The sides of the world box that face the viewer of a real view in the octant, in the order they
// are drawn: from above the top, then the side across X, then the side across Y; from below the
// side across Y, the side across X, then the bottom. Which side across X and which across Y come
// from the view's own projection, not from a list of sides per octant.
std::vector<TSide> SidesSeenFrom(int16_t octant)
{
    const bool fromBelow = octant >= 4;
    const TViewState view = window_faces::RealView(fromBelow ? 120 : 60, 45 + 90 * (octant % 4));
    EXPECT_EQ(view.ViewOctant, octant);
    // The direction towards the viewer is the one both canvas directions are square to: the
    // cross product of the matrix rows, turned so that a view from above looks onto the top.
    const TViewMatrix& m = view.ViewMatrices[0];
    double towardsX = m.M12 * m.M23 - m.M13 * m.M22;
    double towardsY = m.M13 * m.M21 - m.M11 * m.M23;
    const double towardsZ = m.M11 * m.M22 - m.M12 * m.M21;
    if ((towardsZ > 0) == fromBelow) {
        towardsX = -towardsX;
        towardsY = -towardsY;
    }
    const TSide acrossX = towardsX > 0 ? TSide::HighX : TSide::LowX;
    const TSide acrossY = towardsY > 0 ? TSide::HighY : TSide::LowY;
    if (fromBelow)
        return { acrossY, acrossX, TSide::Bottom };
    return { TSide::Top, acrossX, acrossY };
}

// What one side of the world box shows of the turned piece.
TShapeFaces SideOf(const TPlacedRoof& piece, TSide side, int turnPosition)
{
    const TRoofShape shape = ShapeOf(piece);
    const int turn = piece.Turns % 4;
    using TFaceOf = TShapeFaces (TRoofShape::*)() const;
    constexpr TFaceOf front = &TRoofShape::Front, back = &TRoofShape::Back, left = &TRoofShape::Left,
                      right = &TRoofShape::Right;
    constexpr std::array<TFaceOf, 4> highY { front, left, back, right };
    constexpr std::array<TFaceOf, 4> lowX { left, back, right, front };
    constexpr std::array<TFaceOf, 4> highX { right, front, left, back };
    constexpr std::array<TFaceOf, 4> lowY { back, right, front, left };
    switch (side) {
    case TSide::Top:
        return shape.Top(90 * turn + turnPosition);
    case TSide::Bottom:
        return shape.Bottom();
    case TSide::HighY:
        return (shape.*highY[turn])();
    case TSide::LowX:
        return (shape.*lowX[turn])();
    case TSide::HighX:
        return (shape.*highX[turn])();
    case TSide::LowY:
        return (shape.*lowY[turn])();
    }
    return {};
}

std::vector<TPoints> ExpectedPolygons(const TPlacedRoof& piece, int16_t octant, int turnPosition = 0)
{
    std::vector<TPoints> polygons;
    for (const TSide side : SidesSeenFrom(octant)) {
        for (auto& polygon : piece.OnScreen(SideOf(piece, side, turnPosition)))
            polygons.push_back(polygon);
    }
    return polygons;
}

// Every class of the family, longer than deep where its shape allows, so that a length and a
// depth taken for each other show; at two places, one with negative coordinates.
std::vector<TPlacedRoof> EveryRoofAtEveryTurn()
{
    const TPlacedRoof kinds[] = {
        { 'T', 1, 2, 3, 3, 2, 3, 0 },
        { 'N', 1, 2, 3, 3, 2, 3, 0 },
        { 'E', 1, 2, 3, 1, 2, 3, 0 },
        { 'C', 1, 2, 3, 3, 2, 3, 0 },
        { 'I', 1, 2, 3, 4, 2, 3, 0 },
        { 'T', -4, -1, 0, 4, 3, 3, 0 },
        { 'N', -4, -1, 0, 2, 4, 3, 0 },
        { 'E', -4, -1, 0, 2, 4, 3, 0 },
        { 'C', -4, -1, 0, 3, 3, 3, 0 },
        { 'I', -4, -1, 0, 4, 4, 3, 0 },
    };
    std::vector<TPlacedRoof> pieces;
    for (const auto& kind : kinds) {
        for (int turns = 0; turns < 4; ++turns) {
            TPlacedRoof piece = kind;
            piece.Turns = turns;
            pieces.push_back(piece);
        }
    }
    return pieces;
}

TEST(RoofFaces, EveryClassAtEveryTurnFromEveryOctant)
{
    for (const auto& placed : EveryRoofAtEveryTurn()) {
        for (int16_t octant = 0; octant < 8; ++octant) {
            const std::string name = placed.Name() + ", octant " + std::to_string(octant);
            auto piece = placed.Make();
            const TPoint3 origin = piece->Origin();
            const TPoint3 extent = piece->Extent();
            TDrawing drawing(ObliqueView(octant), ObliqueStuds);
            piece->Draw(drawing.Context);
            // Only faces: no stud flag.
            EXPECT_EQ(PolygonsOf(drawing).size(), drawing.Canvas.Calls.size()) << name;
            EXPECT_EQ(PolygonsOf(drawing), ExpectedPolygons(placed, octant)) << name;
            // Drawing in the piece's own frame leaves its world box alone.
            EXPECT_EQ(piece->Origin(), origin) << name;
            EXPECT_EQ(piece->Extent(), extent) << name;
            EXPECT_EQ(piece->GetOrigin(), origin) << name;
        }
    }
}

TEST(RoofFaces, StraightDownOnlyTheTopIsDrawnWhateverTheOctant)
{
    for (const auto& placed : EveryRoofAtEveryTurn()) {
        for (const int16_t octant : { 0, 2, 5, 7 }) {
            const std::string name = placed.Name() + ", octant " + std::to_string(octant);
            auto piece = placed.Make();
            TDrawing straightDown(ObliqueView(octant, 0.0), ObliqueStuds);
            piece->Draw(straightDown.Context);
            EXPECT_EQ(PolygonsOf(straightDown), placed.OnScreen(SideOf(placed, TSide::Top, 0))) << name;
            EXPECT_EQ(straightDown.Canvas.Calls.size(), PolygonsOf(straightDown).size()) << name;

            // Only exactly 0 counts as straight down.
            TDrawing tilted(ObliqueView(octant, 1e-9), ObliqueStuds);
            piece->Draw(tilted.Context);
            EXPECT_EQ(PolygonsOf(tilted), ExpectedPolygons(placed, octant)) << name;
        }
    }
}

// The same drawings written out: a "T 4x2x3" at grid (1, 2, 3), its box X 20 … 100, Y 40 … 80,
// Z 20 … 40, the eave strip up to Z 25; canvas (x + z, y - 2z).
TEST(RoofFaces, FourByTwoFromOctantZeroTopThenLowEndThenHighSide)
{
    TRoof roof(1, 2, 3, 4, 2, 3, clRed, true, false, false);
    TDrawing drawing(ObliqueView(0), ObliqueStuds, { .ShowStuds = true });
    roof.Draw(drawing.Context);

    // Slope from (y 60, z 40) down to (y 80, z 25): (20, 80, 25) (100, 80, 25) (100, 60, 40) (20, 60, 40).
    const TPoints slope { { 45, 30 }, { 125, 30 }, { 140, -20 }, { 60, -20 } };
    // Strip at z 40 from y 40 to 60: (20, 40) (20, 60) (100, 60) (100, 40).
    const TPoints strip { { 60, -40 }, { 60, -20 }, { 140, -20 }, { 140, -40 } };
    // Low-X end at x 20: (40, 20) (80, 20) (80, 25) (60, 40) (40, 40) as (y, z).
    const TPoints end { { 40, 0 }, { 40, 40 }, { 45, 30 }, { 60, -20 }, { 60, -40 } };
    // Eave strip at y 80 from z 20 to 25.
    const TPoints eave { { 40, 40 }, { 120, 40 }, { 125, 30 }, { 45, 30 } };

    const auto& calls = drawing.Canvas.Calls;
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[0].Points, slope);
    EXPECT_EQ(calls[1].Points, strip);
    // Four studs in a row at y 50 (Origin.Y + 10), x 30, 50, 70, 90, on the top at z 40.
    const TCanvasPoint studs[] = { { 70, -30 }, { 90, -30 }, { 110, -30 }, { 130, -30 } };
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(calls[2 + i].Op, TCanvasOp::Polyline) << "stud " << i;
        EXPECT_EQ(calls[2 + i].Points, StudPathAround(studs[i])) << "stud " << i;
    }
    EXPECT_EQ(calls[6].Points, end);
    EXPECT_EQ(calls[7].Points, slope);
    EXPECT_EQ(calls[8].Points, eave);
    for (const std::size_t polygon : { 0, 1, 6, 7, 8 })
        EXPECT_EQ(calls[polygon].Op, TCanvasOp::Polygon) << "call " << polygon;
}

TEST(RoofFaces, FourByTwoTurnedOnceFallsTowardsHighX)
{
    // Turned once the box is X 20 … 60, Y 40 … 120: the strip along the low-X edge (x 20 … 40),
    // the slope falling to the eave at x 60.
    TRoof roof(1, 2, 3, 4, 2, 3, clRed, true, false, false);
    roof.Rotate();
    ASSERT_EQ(roof.SizeX(), 2);
    ASSERT_EQ(roof.SizeY(), 4);
    TDrawing drawing(ObliqueView(0), ObliqueStuds, { .ShowStuds = true });
    roof.Draw(drawing.Context);

    const auto& calls = drawing.Canvas.Calls;
    ASSERT_EQ(calls.size(), 8u);
    // Slope: (60, 120, 25) (60, 40, 25) (40, 40, 40) (40, 120, 40).
    EXPECT_EQ(calls[0].Points, (TPoints { { 85, 70 }, { 85, -10 }, { 80, -40 }, { 80, 40 } }));
    // Strip: (20, 120, 40) (40, 120, 40) (40, 40, 40) (20, 40, 40).
    EXPECT_EQ(calls[1].Points, (TPoints { { 60, 40 }, { 80, 40 }, { 80, -40 }, { 60, -40 } }));
    // Studs in one column at x 30 (Origin.X + 10), y 50, 70, 90, 110.
    const TCanvasPoint studs[] = { { 70, -30 }, { 70, -10 }, { 70, 10 }, { 70, 30 } };
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(calls[2 + i].Points, StudPathAround(studs[i])) << "stud " << i;
    // The low-X side is the full-height back wall at x 20: (20, 120, 20) (20, 40, 20) (20, 40, 40) (20, 120, 40).
    EXPECT_EQ(calls[6].Points, (TPoints { { 40, 80 }, { 40, 0 }, { 60, -40 }, { 60, 40 } }));
    // The high-Y side is the end at y 120: (20, 20) (60, 20) (60, 25) (40, 40) (20, 40) as (x, z).
    EXPECT_EQ(calls[7].Points, (TPoints { { 40, 80 }, { 80, 80 }, { 85, 70 }, { 80, 40 }, { 60, 40 } }));
}

TEST(RoofFaces, OneStudDeepTheSlopeStandsUpright)
{
    // A 2 × 1 roof at grid (1, 2, 3): the slope runs from (y 60, z 25) to (y 60, z 40), a vertical
    // face over the eave strip, still drawn.
    TRoof roof(1, 2, 3, 2, 1, 3, clRed, false, false, false);
    TDrawing drawing(ObliqueView(0), ObliqueStuds);
    roof.Draw(drawing.Context);
    const TPoints upright { { 45, 10 }, { 85, 10 }, { 100, -20 }, { 60, -20 } };
    const auto polygons = PolygonsOf(drawing);
    ASSERT_EQ(polygons.size(), 5u);
    EXPECT_EQ(polygons[0], upright);
    EXPECT_EQ(polygons[1], (TPoints { { 60, -40 }, { 60, -20 }, { 100, -20 }, { 100, -40 } }));
    EXPECT_EQ(polygons[2], (TPoints { { 40, 0 }, { 40, 20 }, { 45, 10 }, { 60, -20 }, { 60, -40 } }));
    EXPECT_EQ(polygons[3], upright);
    EXPECT_EQ(polygons[4], (TPoints { { 40, 20 }, { 80, 20 }, { 85, 10 }, { 45, 10 } }));
}

TEST(RoofStuds, OneRowAlongTheStripForEachTurn)
{
    // A "T 4x2x3" at grid (1, 2, 3); the studs stand on its top at z 40, canvas (x + 40, y - 80).
    struct Case {
        int Turns;
        std::vector<TCanvasPoint> Centres;
    };
    const Case cases[] = {
        // The strip along low Y: y 50, x 30 … 90.
        { 0, { { 70, -30 }, { 90, -30 }, { 110, -30 }, { 130, -30 } } },
        // Along low X: x 30, y 50 … 110.
        { 1, { { 70, -30 }, { 70, -10 }, { 70, 10 }, { 70, 30 } } },
        // Along high Y: y 70, x 30 … 90.
        { 2, { { 70, -10 }, { 90, -10 }, { 110, -10 }, { 130, -10 } } },
        // Along high X: x 50, y 50 … 110.
        { 3, { { 90, -30 }, { 90, -10 }, { 90, 10 }, { 90, 30 } } },
    };
    for (const auto& c : cases) {
        TRoof roof(1, 2, 3, 4, 2, 3, clRed, true, false, false);
        for (int i = 0; i < c.Turns; ++i)
            roof.Rotate();
        // Covers are not consulted: a fully covered strip still shows its studs.
        roof.CoverAbove = 8;
        for (const int16_t octant : { 0, 3 }) {
            TDrawing drawing(ObliqueView(octant), ObliqueStuds, { .ShowStuds = true });
            roof.Draw(drawing.Context);
            const auto& calls = drawing.Canvas.Calls;
            // The top's slope and strip, then the studs, before the other two sides.
            ASSERT_GE(calls.size(), 6u) << "turned " << c.Turns;
            EXPECT_EQ(calls[0].Op, TCanvasOp::Polygon);
            EXPECT_EQ(calls[1].Op, TCanvasOp::Polygon);
            std::vector<TPoints> expected;
            for (const auto centre : c.Centres)
                expected.push_back(StudPathAround(centre));
            EXPECT_EQ(PolylinesOf(drawing), expected) << "turned " << c.Turns << ", octant " << octant;
            for (std::size_t i = 2; i < 6; ++i)
                EXPECT_EQ(calls[i].Op, TCanvasOp::Polyline) << "turned " << c.Turns << ", call " << i;
        }
    }
}

TEST(RoofStuds, NeedBothThePieceFlagAndTheButton)
{
    struct Case {
        bool HasStuds, ShowStuds, Drawn;
    };
    const Case cases[]
        = { { true, true, true }, { false, true, false }, { true, false, false }, { false, false, false } };
    for (const auto& c : cases) {
        for (const int16_t octant : { 0, 4 }) {
            TRoof roof(1, 2, 3, 4, 2, 3, clRed, c.HasStuds, false, false);
            TDrawing drawing(ObliqueView(octant), ObliqueStuds, { .ShowStuds = c.ShowStuds });
            roof.Draw(drawing.Context);
            // Four studs from above, three rings from below.
            const std::size_t paths = !c.Drawn ? 0 : octant == 0 ? 4 : 3;
            EXPECT_EQ(PolylinesOf(drawing).size(), paths)
                << "piece flag " << c.HasStuds << ", button " << c.ShowStuds << ", octant " << octant;
        }
    }
}

TEST(RoofStuds, RingsFromBelowStandUnderTheWorldBox)
{
    struct Case {
        int Turns;
        std::vector<TCanvasPoint> Centres;
    };
    // A "T 4x2x3" at grid (1, 2, 3); the rings on its bottom at z 20, canvas (x + 20, y - 40).
    const Case cases[] = {
        // Origin + (20, 20), (40, 20), (60, 20).
        { 0, { { 60, 20 }, { 80, 20 }, { 100, 20 } } },
        // Turned, 2 × 4: Origin + (20, 20), (20, 40), (20, 60).
        { 1, { { 60, 20 }, { 60, 40 }, { 60, 60 } } },
        { 2, { { 60, 20 }, { 80, 20 }, { 100, 20 } } },
        { 3, { { 60, 20 }, { 60, 40 }, { 60, 60 } } },
    };
    for (const auto& c : cases) {
        TRoof roof(1, 2, 3, 4, 2, 3, clRed, true, false, false);
        for (int i = 0; i < c.Turns; ++i)
            roof.Rotate();
        // A roof standing on other pieces still shows its rings.
        roof.CoverBelow = 8;
        TDrawing drawing(ObliqueView(5), ObliqueStuds, { .ShowStuds = true });
        roof.Draw(drawing.Context);
        const auto& calls = drawing.Canvas.Calls;
        // The bottom rectangle is the last polygon, then the rings.
        ASSERT_GE(calls.size(), 4u);
        const TPlacedRoof placed { 'T', 1, 2, 3, 4, 2, 3, c.Turns };
        EXPECT_EQ(calls[calls.size() - 4].Points, placed.OnScreen(ShapeOf(placed).Bottom())[0]) << "turned " << c.Turns;
        std::vector<TPoints> expected;
        for (const auto centre : c.Centres)
            expected.push_back(RingAround(centre));
        EXPECT_EQ(PolylinesOf(drawing), expected) << "turned " << c.Turns;
        for (std::size_t i = calls.size() - 3; i < calls.size(); ++i)
            EXPECT_EQ(calls[i].Op, TCanvasOp::Polyline) << "turned " << c.Turns;
    }
}

TEST(RoofFaces, CornerBeyondSixteenBitsRaisesIntegerOverflow)
{
    // At grid X 1636 the box starts at 32720 and a 4-long roof would end at 32800.
    for (int turns = 0; turns < 4; ++turns) {
        TRoof roof(1636, 0, 0, 4, 4, 3, clRed, true, false, false);
        for (int i = 0; i < turns; ++i)
            roof.Rotate();
        TDrawing drawing(ObliqueView(0), ObliqueStuds);
        try {
            roof.Draw(drawing.Context);
            FAIL() << "no error, turned " << turns;
        } catch (const RunError& error) {
            EXPECT_STREQ(error.what(), "Integer overflow") << "turned " << turns;
        }
        EXPECT_TRUE(drawing.Canvas.Calls.empty()) << "turned " << turns;
    }
}

struct TLookCase {
    const char* Name;
    TColor Color;
    bool Transparent;
    bool IsBase;
    TDisplayOptions Options;
    int16_t Octant;
    TBrushStyle Style;
    TColor Pen;
};

const TLookCase LookCases[] = {
    { "plain red", clRed, false, false, {}, 0, TBrushStyle::Solid, clBlack },
    { "glass is hatched", clAqua, false, false, {}, 0, TBrushStyle::DiagCross, clBlack },
    { "glass from below", clAqua, false, false, {}, 6, TBrushStyle::DiagCross, clBlack },
    { "transparent red stays solid", clRed, true, false, {}, 0, TBrushStyle::Solid, clBlack },
    { "transparent from below", clBlue, true, false, {}, 4, TBrushStyle::Solid, clBlack },
    { "black gets a grey pen", clBlack, false, false, {}, 0, TBrushStyle::Solid, clGray },
    { "transparent black", clBlack, true, false, {}, 7, TBrushStyle::Solid, clGray },
    { "wireframe", clRed, false, false, { .WireFrame = true }, 0, TBrushStyle::Clear, clBlack },
    { "wireframe glass", clAqua, true, false, { .WireFrame = true }, 5, TBrushStyle::Clear, clBlack },
    { "wire base, base from below", clRed, false, true, { .WireBase = true }, 4, TBrushStyle::Clear, clBlack },
    { "wire base, base from above", clRed, false, true, { .WireBase = true }, 3, TBrushStyle::Solid, clBlack },
    { "wire base, no base", clRed, false, false, { .WireBase = true }, 4, TBrushStyle::Solid, clBlack },
};

TEST(RoofBrushes, EveryClassOfTheFamilyByColourTransparencyAndWireModes)
{
    const char kinds[] = { 'T', 'N', 'E', 'C', 'I', 'R' };
    for (const auto& c : LookCases) {
        for (const char kind : kinds) {
            const std::string name = std::string(1, kind) + ": " + c.Name;
            auto piece = MakePieceOfKind(kind, 1, 2, 3, 2, 2, 3, c.Color, true, c.IsBase, c.Transparent);
            piece->Color = c.Color;
            TDisplayOptions options = c.Options;
            options.ShowStuds = true;
            TDrawing drawing(ObliqueView(c.Octant), ObliqueStuds, options);
            piece->Draw(drawing.Context);
            ASSERT_GE(drawing.Canvas.Calls.size(), 2u) << name;
            for (const auto& call : drawing.Canvas.Calls) {
                EXPECT_EQ(call.Brush.Color, c.Color) << name;
                EXPECT_EQ(call.Brush.Style, c.Style) << name;
                EXPECT_EQ(call.Pen.Color, c.Pen) << name;
            }
            EXPECT_EQ(drawing.Canvas.Brush.Color, clSilver) << name;
            EXPECT_EQ(drawing.Canvas.Brush.Style, TBrushStyle::Solid) << name;
            EXPECT_EQ(drawing.Canvas.Pen.Color, clBlack) << name;
        }
    }
}

TEST(RoofBrushes, ATransparentBrickIsHatchedATransparentRoofIsNot)
{
    TBlock brick(1, 2, 3, 2, 2, 3, clRed, true, false, true);
    TRoof roof(1, 2, 3, 2, 2, 3, clRed, true, false, true);
    TDrawing drawing(ObliqueView(0), ObliqueStuds);
    brick.Draw(drawing.Context);
    const std::size_t brickCalls = drawing.Canvas.Calls.size();
    roof.Draw(drawing.Context);
    ASSERT_GT(brickCalls, 0u);
    ASSERT_GT(drawing.Canvas.Calls.size(), brickCalls);
    EXPECT_EQ(drawing.Canvas.Calls[0].Brush.Style, TBrushStyle::DiagCross);
    EXPECT_EQ(drawing.Canvas.Calls[brickCalls].Brush.Style, TBrushStyle::Solid);
}

TEST(RoofBrushes, ThePieceAfterABlackRoofHasABlackPenAgain)
{
    TRoof black(1, 2, 3, 2, 2, 3, clBlack, true, false, false);
    TRoofTop red(4, 2, 3, 2, 2, 3, clRed, true, false, false);
    TDrawing drawing(ObliqueView(0), ObliqueStuds, { .ShowStuds = true });
    black.Draw(drawing.Context);
    const std::size_t blackCalls = drawing.Canvas.Calls.size();
    red.Draw(drawing.Context);
    ASSERT_GT(drawing.Canvas.Calls.size(), blackCalls);
    for (std::size_t i = 0; i < drawing.Canvas.Calls.size(); ++i)
        EXPECT_EQ(drawing.Canvas.Calls[i].Pen.Color, i < blackCalls ? clGray : clBlack) << "call " << i;
}

// A form holding a turned roof: whichever way it is seen from, it is drawn over its world box and
// the mouse finds it there.
struct RoofTurnedForm : FormFixture {
    RoofTurnedForm() { Form.Document().Blocks.Clear(); }

    void ViewFrom(int rotX, int rotZ)
    {
        Form.RotX.SetPosition(rotX);
        Form.RotZ.SetPosition(rotZ);
    }

    // The centre of the world box's bottom or top face, on the canvas.
    TCanvasPoint FaceCentre(const TBlock& piece, bool top) const
    {
        const TPoint3 centre { static_cast<int16_t>(piece.Origin().X + piece.Extent().X / 2),
            static_cast<int16_t>(piece.Origin().Y + piece.Extent().Y / 2),
            static_cast<int16_t>(piece.Origin().Z + (top ? piece.Extent().Z : 0)) };
        return ProjectPoint(Form.Scene().View(), centre, 0);
    }
};

TEST_F(RoofTurnedForm, StaysWhereItIsDrawnAfterPaintsFromAboveAndBelow)
{
    // A "T 4x2x3" at grid (2, 3, 0) turned once and once more: box X 40 … 80, Y 60 … 140 (odd
    // turns), or X 40 … 120, Y 60 … 100 (even).
    for (const int turns : { 1, 3 }) {
        Form.Document().Blocks.Clear();
        auto roof = std::make_unique<TRoof>(2, 3, 0, 4, 2, 3, clRed, true, false, false);
        for (int i = 0; i < turns; ++i)
            roof->Rotate();
        const TBlock* piece = AddPiece(std::move(roof));
        const TPoint3 world { 40, 60, 0 };

        for (const auto& [rotX, rotZ] : { std::pair { 150, 30 }, std::pair { 60, 30 }, std::pair { 135, 200 } }) {
            const std::string name = "turned " + std::to_string(turns) + ", RotX " + std::to_string(rotX) + ", RotZ "
                + std::to_string(rotZ);
            ViewFrom(rotX, rotZ);
            ForgetDrawing();
            Form.Scene().RedrawPicture();
            const bool fromBelow = Form.Scene().View().ViewOctant > 3;
            ASSERT_EQ(fromBelow, rotX > 90) << name;
            EXPECT_EQ(piece->Origin(), world) << name;
            EXPECT_EQ(piece->GetOrigin(), world) << name;

            // From below the bottom rectangle, the last polygon drawn, lies on the world box's bottom.
            const auto& calls = Scene().Calls;
            ASSERT_FALSE(calls.empty()) << name;
            if (fromBelow) {
                const TPoint3 corners[] = { { 40, 60, 0 }, { 40, static_cast<int16_t>(60 + piece->Extent().Y), 0 },
                    { static_cast<int16_t>(40 + piece->Extent().X), static_cast<int16_t>(60 + piece->Extent().Y), 0 },
                    { static_cast<int16_t>(40 + piece->Extent().X), 60, 0 } };
                TPoints bottom;
                for (const auto& corner : corners)
                    bottom.push_back(ProjectPoint(Form.Scene().View(), corner, 0));
                const TCanvasCall* last = nullptr;
                for (const auto& call : calls) {
                    if (call.Op == TCanvasOp::Polygon)
                        last = &call;
                }
                ASSERT_NE(last, nullptr) << name;
                // Its corners in the piece's own order, which starts at another corner for each turn.
                ASSERT_EQ(last->Points.size(), 4u) << name;
                EXPECT_TRUE(std::is_permutation(last->Points.begin(), last->Points.end(), bottom.begin())) << name;
            }

            // Hit at the middle of the face it is seen by.
            const TCanvasPoint inside = FaceCentre(*piece, !fromBelow);
            EXPECT_EQ(Form.ShownBlocks().IndexOfPieceAt(Form.Scene().View(), inside.X, inside.Y), 0) << name;
            EXPECT_TRUE(piece->HitTest(Form.Scene().View(), inside.X, inside.Y)) << name;
            // Not where the box would stand with its Y negated.
            TBlock mirrored(2, static_cast<int16_t>(-3 - piece->SizeY()), 0, piece->SizeX(), piece->SizeY(), 3, clRed,
                true, false, false);
            const TCanvasPoint outside = FaceCentre(mirrored, !fromBelow);
            EXPECT_EQ(Form.ShownBlocks().IndexOfPieceAt(Form.Scene().View(), outside.X, outside.Y), -1) << name;
        }
    }
}

TEST_F(RoofTurnedForm, TheTurnBarOrdersTheRidgeEndsTop)
{
    // An "E 1x2x3" at the grid origin, unturned: box X 0 … 20, Y 0 … 40, the apex at (20, 20, 20).
    AddPiece(std::make_unique<TRoofTopEnd>(0, 0, 0, 1, 2, 3, clRed, true, false, false));
    const auto onCanvas = [this](std::initializer_list<TPoint3> corners) {
        TPoints points;
        for (const auto& corner : corners)
            points.push_back(ProjectPoint(Form.Scene().View(), corner, 0));
        return points;
    };
    struct Case {
        int RotZ;
        bool FrontFirst;
    };
    for (const auto& c : { Case { 200, true }, Case { 230, false } }) {
        ViewFrom(0, c.RotZ);
        ForgetDrawing();
        Form.Scene().RedrawPicture();
        const TPoints front = onCanvas({ { 0, 40, 5 }, { 20, 40, 5 }, { 20, 20, 20 } });
        const TPoints hip = onCanvas({ { 0, 0, 5 }, { 0, 40, 5 }, { 20, 20, 20 } });
        const TPoints back = onCanvas({ { 0, 0, 5 }, { 20, 0, 5 }, { 20, 20, 20 } });
        std::vector<TPoints> polygons;
        for (const auto& call : Scene().Calls) {
            if (call.Op == TCanvasOp::Polygon)
                polygons.push_back(call.Points);
        }
        EXPECT_EQ(polygons,
            c.FrontFirst ? (std::vector<TPoints> { front, hip, back }) : (std::vector<TPoints> { back, hip, front }))
            << "RotZ " << c.RotZ;
    }
}

} // namespace
} // namespace tegvald
