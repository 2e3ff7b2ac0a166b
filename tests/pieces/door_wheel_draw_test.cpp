#include "model/catalogue.h"
#include "model/piece_family.h"
#include "pieces/window_faces.h"
#include "platform/recording_canvas.h"
#include "support/drawing_fixture.h"
#include "support/form_fixture.h"
#include "support/piece_fields.h"
#include "view/draw_context.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

using namespace window_faces;

std::vector<TPoints> RecordedPolygons(const std::vector<TCanvasCall>& calls)
{
    std::vector<TPoints> polygons;
    for (const auto& call : calls) {
        EXPECT_EQ(call.Op, TCanvasOp::Polygon);
        polygons.push_back(call.Points);
    }
    return polygons;
}

// Straight at the front, heights stretched 1.2 times like every real view: each matrix draws
// (x, y, z) at canvas (x, -1.2 z) after its turn. Without the stretch that is (x, -z).
TViewState FrontView(int16_t octant)
{
    TViewState view;
    view.ViewMatrices[0] = { 1, 0, 0, 0, 0, 1.2 };
    view.ViewMatrices[1] = { 0, 1, 0, 0, 0, 1.2 };
    view.ViewMatrices[2] = { -1, 0, 0, 0, 0, 1.2 };
    view.ViewMatrices[3] = { 0, -1, 0, 0, 0, 1.2 };
    view.ViewScale = 1.0;
    view.ViewOctant = octant;
    return view;
}

// ---- Doors ----

// Straight at the front without the stretch: canvas (x, -z), so corners read in drawing units.
TViewState PlainFrontView()
{
    TViewState view = FrontView(1);
    for (auto& m : view.ViewMatrices)
        m.M23 = 1;
    return view;
}

TEST(DoorFaces, LeavesMeetAtTheMiddleAroundADiamond24WideAnd20High)
{
    const auto piece = PieceFromText("D 2x1x9");
    ASSERT_EQ(piece->Kind, 'D');
    ASSERT_EQ(piece->Extent(), P3(40, 20, 60));
    auto& door = dynamic_cast<TDoor&>(*piece);
    struct Case {
        const char* Name;
        int16_t X, Z; // grid position
        TPoints LeftLeaf, RightLeaf, Frame, Threshold;
    };
    // The leaves meet at m = x0 + 20 from the bottom up to z1 - 28 and from z1 - 8 up to the top
    // bar at z1 - 2; between them the notches leave the diamond (m, z1 - 8), (m - 12, z1 - 18),
    // (m, z1 - 28), (m + 12, z1 - 18): x0 + 8 … x0 + 32 across, z0 + 32 … z0 + 52 high.
    const Case cases[] = {
        { "at the grid origin", 0, 0,
            { { 2, 0 }, { 2, -58 }, { 20, -58 }, { 20, -52 }, { 8, -42 }, { 20, -32 }, { 20, 0 } },
            { { 38, 0 }, { 38, -58 }, { 20, -58 }, { 20, -52 }, { 32, -42 }, { 20, -32 }, { 20, 0 } },
            { { 0, 0 }, { 0, -60 }, { 40, -60 }, { 40, 0 }, { 38, 0 }, { 38, -58 }, { 2, -58 }, { 2, 0 } },
            { { 2, 0 }, { 2, -2 }, { 38, -2 }, { 38, 0 } } },
        // At grid (1, 0, 3): x0 = 20, z0 = 20, z1 = 80, m = 40.
        { "at grid (1, 0, 3)", 1, 3,
            { { 22, -20 }, { 22, -78 }, { 40, -78 }, { 40, -72 }, { 28, -62 }, { 40, -52 }, { 40, -20 } },
            { { 58, -20 }, { 58, -78 }, { 40, -78 }, { 40, -72 }, { 52, -62 }, { 40, -52 }, { 40, -20 } },
            { { 20, -20 }, { 20, -80 }, { 60, -80 }, { 60, -20 }, { 58, -20 }, { 58, -78 }, { 22, -78 }, { 22, -20 } },
            { { 22, -20 }, { 22, -22 }, { 58, -22 }, { 58, -20 } } },
    };
    for (const auto& c : cases) {
        door.SetGridX(c.X);
        door.SetGridZ(c.Z);

        TDrawing front(PlainFrontView(), ComputeStudValues(PlainFrontView()));
        door.DrawInnerPanel(front.Context);
        EXPECT_EQ(RecordedPolygons(front.Canvas.Calls), (std::vector<TPoints> { c.LeftLeaf, c.RightLeaf })) << c.Name;

        // The back: posts and top bar, the threshold, then the leaves' back faces.
        TDrawing back(PlainFrontView(), ComputeStudValues(PlainFrontView()));
        door.DrawBackFrame(back.Context);
        EXPECT_EQ(RecordedPolygons(back.Canvas.Calls),
            (std::vector<TPoints> { c.Frame, c.Threshold, c.LeftLeaf, c.RightLeaf }))
            << c.Name;
    }
}

TEST(DoorDraw, SeenFromTheFrontTheBackFrameComesFirstAndTheTopLast)
{
    // Every view octant and turn that sees the door from its own front (local octant 1).
    struct Case {
        int Rotation;
        int16_t Octant;
        int X0, Y0; // own frame of the 2 × 1 × 9 door at grid (1, 2, 3) for that turn
    };
    const Case cases[] = { { 0, 1, 20, 40 }, { 1, 0, -80, 20 }, { 2, 3, -60, -60 }, { 3, 2, 40, -40 } };
    const std::vector<std::string> order { "BackFrame#1", "BackFrame#2", "BackFrame#3", "BackFrame#4", "RightPostInner",
        "InnerPanel#1", "InnerPanel#2", "LeftSide", "FrontFrame", "Top" };
    // Frame, threshold, the leaves' back faces; the right post's plain inner face; the leaves'
    // front faces; the plain left side; the front frame; the top. No sill, groove or step.
    const std::vector<std::size_t> pointCounts { 8, 4, 7, 7, 4, 7, 7, 4, 8, 4 };
    for (const auto& c : cases) {
        TDoor door(1, 2, 3, 2, 1, 9, clRed, false, false, false);
        for (int i = 0; i < c.Rotation; ++i)
            door.Rotate();
        TDrawing drawing(ObliqueView(c.Octant), ComputeStudValues(ObliqueView(c.Octant)));
        door.Draw(drawing.Context);
        const TFaces faces = DoorFaces({ c.X0, c.Y0, 20, 40, 20, 60 });
        EXPECT_EQ(
            RecordedLabels(drawing.Canvas.Calls, faces, [&](TPoint3 corner) { return Oblique(corner, c.Rotation); }),
            order)
            << "turned " << c.Rotation;
        std::vector<std::size_t> counts;
        for (const auto& call : drawing.Canvas.Calls)
            counts.push_back(call.Points.size());
        EXPECT_EQ(counts, pointCounts) << "turned " << c.Rotation;
    }
}

// ---- Wheels ----

// Rim points of a wheel 60 wide and 60 high, as offsets from its box's own (x0, z0): for
// θ = 15 j degrees, x = Round(30 cos θ × f) and z = Round(10 + 30 sin θ × f), halves to even; the
// tyre's outer edge at f = 1, the hub's edge at f = 0.65, 19.5 × cos θ and 10 + 19.5 × sin θ.
struct TRim {
    int OuterX, OuterZ, HubX, HubZ;
};
constexpr TRim Rim[24] = {
    { 30, 10, 20, 10 }, // 0°: 19.5 rounds to the even 20
    { 29, 18, 19, 15 }, // 15°: 28.98, 17.76; 18.84, 15.05
    { 26, 25, 17, 20 }, // 30°: 25.98, 25; 16.89, 19.75
    { 21, 31, 14, 24 }, // 45°: 21.21, 31.21; 13.79, 23.79
    { 15, 36, 10, 27 }, // 60°: 15, 35.98; 9.75, 26.89
    { 8, 39, 5, 29 }, // 75°: 7.76, 38.98; 5.05, 28.84
    { 0, 40, 0, 30 }, // 90°: 29.5 rounds to the even 30
    { -8, 39, -5, 29 },
    { -15, 36, -10, 27 },
    { -21, 31, -14, 24 },
    { -26, 25, -17, 20 },
    { -29, 18, -19, 15 },
    { -30, 10, -20, 10 }, // 180°: -19.5 rounds to the even -20
    { -29, 2, -19, 5 }, // 195°: 2.24; 4.95
    { -26, -5, -17, 0 }, // 210°: -5; 0.25
    { -21, -11, -14, -4 }, // 225°: -11.21; -3.79
    { -15, -16, -10, -7 }, // 240°: -15.98; -6.89
    { -8, -19, -5, -9 }, // 255°: -18.98; -8.84
    { 0, -20, 0, -10 }, // 270°: -9.5 rounds to the even -10
    { 8, -19, 5, -9 },
    { 15, -16, 10, -7 },
    { 21, -11, 14, -4 },
    { 26, -5, 17, 0 },
    { 29, 2, 19, 5 },
};

// The 120 polygons of a wheel in the own frame f, far disc first, each own-frame point projected
// through a copy of the view whose height coefficients are divided by 1.2.
std::vector<TPoints> ExpectedWheel(const TViewState& view, int rotation, const TFrame& f, bool backDiscFirst)
{
    TViewState flat = view;
    for (auto& m : flat.ViewMatrices) {
        m.M13 = m.M13 / 1.2;
        m.M23 = m.M23 / 1.2;
    }
    const auto project = [&](int x, int y, int z) { return ProjectPoint(flat, P3(x, y, z), rotation); };
    const auto hub = [&](int j, int y) { return project(f.X0 + Rim[j % 24].HubX, y, f.Z0 + Rim[j % 24].HubZ); };
    const auto outer = [&](int j, int y) { return project(f.X0 + Rim[j % 24].OuterX, y, f.Z0 + Rim[j % 24].OuterZ); };
    std::vector<TPoints> polygons;
    const auto disc = [&](int y) {
        for (int j = 1; j <= 24; ++j) {
            polygons.push_back({ project(f.X0, y, f.Z0 + 10), hub(j, y), hub(j - 1, y) });
            polygons.push_back({ hub(j, y), outer(j, y), outer(j - 1, y), hub(j - 1, y) });
        }
    };
    const int front = f.Y0 + 2, back = f.Y0 + 18;
    disc(backDiscFirst ? back : front);
    for (int j = 1; j <= 24; ++j)
        polygons.push_back(
            { outer(j, f.Y0 + 1), outer(j - 1, f.Y0 + 1), outer(j - 1, f.Y1() - 1), outer(j, f.Y1() - 1) });
    disc(backDiscFirst ? front : back);
    return polygons;
}

TEST(WheelDraw, RimIsRound30BothWaysWithAHubOf19AndAHalfCentredTenAboveTheBottomOfTheLeftEdge)
{
    // "O 3x1x9" at the grid origin from the front: the stretched view, undone for the wheel, draws
    // canvas (x, -z), so every rim point shows as it was rounded.
    const auto piece = PieceFromText("O 3x1x9");
    ASSERT_EQ(piece->Kind, 'O');
    ASSERT_EQ(piece->Extent(), P3(60, 20, 60));
    TDrawing drawing(FrontView(1), ComputeStudValues(FrontView(1)));
    piece->Draw(drawing.Context);
    const auto& calls = drawing.Canvas.Calls;
    ASSERT_EQ(calls.size(), 120u);
    const auto at = [](int x, int z) { return TCanvasPoint { static_cast<int16_t>(x), static_cast<int16_t>(-z) }; };
    const auto hub = [&](int j) { return at(Rim[j % 24].HubX, Rim[j % 24].HubZ); };
    const auto outer = [&](int j) { return at(Rim[j % 24].OuterX, Rim[j % 24].OuterZ); };
    for (const std::size_t discStart : { std::size_t { 0 }, std::size_t { 72 } }) {
        for (int j = 1; j <= 24; ++j) {
            const std::size_t slice = discStart + 2 * static_cast<std::size_t>(j - 1);
            EXPECT_EQ(calls[slice].Points, (TPoints { at(0, 10), hub(j), hub(j - 1) })) << "hub slice " << j;
            EXPECT_EQ(calls[slice + 1].Points, (TPoints { hub(j), outer(j), outer(j - 1), hub(j - 1) }))
                << "tyre segment " << j;
        }
    }
    for (int j = 1; j <= 24; ++j)
        EXPECT_EQ(calls[47 + static_cast<std::size_t>(j)].Points,
            (TPoints { outer(j), outer(j - 1), outer(j - 1), outer(j) }))
            << "tread segment " << j;

    // The compass points, read straight off: the tyre reaches x0 ± 30 and z0 + 10 ± 30, the hub
    // x0 ± 20 and z0 + 30, z0 - 10 (19.5 rounded to even).
    EXPECT_EQ(calls[1].Points[2], at(30, 10)); // segment 1 starts at 0°
    EXPECT_EQ(calls[11].Points[1], at(0, 40)); // segment 6 ends at 90°
    EXPECT_EQ(calls[23].Points[1], at(-30, 10)); // 180°
    EXPECT_EQ(calls[35].Points[1], at(0, -20)); // 270°
    EXPECT_EQ(calls[0].Points[2], at(20, 10));
    EXPECT_EQ(calls[10].Points[1], at(0, 30));
    EXPECT_EQ(calls[22].Points[1], at(-20, 10));
    EXPECT_EQ(calls[34].Points[1], at(0, -10));
    EXPECT_EQ(calls[0].Points[0], at(0, 10)); // the centre
}

TEST(WheelDraw, HubEdgeHalvesRoundToEven)
{
    // The hub's top and bottom lie 19.5 above and below the centre at z0 + 10. At grid Z 2 the
    // bottom is z0 = 13, so they fall on 42.5 and 3.5, which round to 42 and 4; at Z 0 on 29.5
    // and -9.5, rounding to 30 and -10; at Z 3 on 49.5 and 10.5, rounding to 50 and 10.
    struct Case {
        int16_t Z;
        int HubTop, HubBottom;
    };
    const Case cases[] = { { 0, 30, -10 }, { 2, 42, 4 }, { 3, 50, 10 } };
    const TViewState view = FrontView(1);
    for (const auto& c : cases) {
        TWheel wheel(0, 0, c.Z, 3, 1, 9, clRed, true, false, false);
        TDrawing drawing(view, ComputeStudValues(view));
        wheel.Draw(drawing.Context);
        ASSERT_EQ(drawing.Canvas.Calls.size(), 120u);
        // Hub slice 6 ends at 90°, slice 18 at 270°; canvas y is -z.
        EXPECT_EQ(drawing.Canvas.Calls[10].Points[1], (TCanvasPoint { 0, static_cast<int16_t>(-c.HubTop) }))
            << "Z " << c.Z;
        EXPECT_EQ(drawing.Canvas.Calls[34].Points[1], (TCanvasPoint { 0, static_cast<int16_t>(-c.HubBottom) }))
            << "Z " << c.Z;
    }
}

TEST(WheelDraw, FarDiscFirstThenTreadThenNearDiscThroughTheUnstretchedView)
{
    // "O 3x1x9" at grid (1, 2, 0) seen at tilt 70. Own frames: unturned x0 = 20, y0 = 40; turned
    // once x0 = -20 × (Y + SizeY) = -100, y0 = 20 × X = 20; three times x0 = 20 × Y = 40,
    // y0 = -20 × (X + SizeX) = -40. The discs stand at y0 + 2 and y0 + 18.
    struct Case {
        int RotZ;
        int16_t Octant;
        int Rotation;
        int X0, Y0;
        bool BackDiscFirst; // seen from the own front (local octants 1, 2)
    };
    const Case cases[] = {
        { 30, 0, 0, 20, 40, false }, { 120, 1, 0, 20, 40, true }, { 210, 2, 0, 20, 40, true },
        { 300, 3, 0, 20, 40, false }, { 30, 0, 1, -100, 20, true }, // local octant 1
        { 30, 0, 3, 40, -40, false }, // local octant 3
    };
    for (const auto& c : cases) {
        const std::string name = "turn " + std::to_string(c.RotZ) + ", turned " + std::to_string(c.Rotation);
        const TViewState view = RealView(70, c.RotZ);
        ASSERT_EQ(view.ViewOctant, c.Octant) << name;
        TWheel wheel(1, 2, 0, 3, 1, 9, clBlue, true, false, false);
        for (int i = 0; i < c.Rotation; ++i)
            wheel.Rotate();
        TDrawing drawing(view, ComputeStudValues(view), { .ShowStuds = true });
        wheel.Draw(drawing.Context);

        const auto expected = ExpectedWheel(view, c.Rotation, { c.X0, c.Y0, 0, 60, 20, 60 }, c.BackDiscFirst);
        EXPECT_EQ(RecordedPolygons(drawing.Canvas.Calls), expected) << name;

        // Hub slices in the piece colour with its pen; tyre and tread black with grey edges.
        ASSERT_EQ(drawing.Canvas.Calls.size(), 120u) << name;
        for (std::size_t i = 0; i < 120; ++i) {
            const auto& call = drawing.Canvas.Calls[i];
            const bool hubSlice = (i < 48 || i >= 72) && i % 2 == 0;
            EXPECT_EQ(call.Brush.Color, hubSlice ? clBlue : clBlack) << name << ", call " << i;
            EXPECT_EQ(call.Pen.Color, hubSlice ? clBlack : clGray) << name << ", call " << i;
            EXPECT_EQ(call.Brush.Style, TBrushStyle::Solid) << name << ", call " << i;
        }
        EXPECT_EQ(drawing.Canvas.Brush.Color, clSilver) << name;
        EXPECT_EQ(drawing.Canvas.Brush.Style, TBrushStyle::Solid) << name;
        EXPECT_EQ(drawing.Canvas.Pen.Color, clBlack) << name;
    }
}

TEST(WheelDraw, NothingFromBelowButTubesAndNoStudsOnTop)
{
    struct Case {
        const char* Text;
        int RotX, RotZ;
        bool ShowStuds;
        std::size_t Polygons, Rings;
    };
    const Case cases[] = {
        { "O 3x1x9", 110, 30, false, 0, 0 },
        { "O 3x1x9", 110, 120, true, 0, 0 }, // one stud deep: no tube
        { "O 4x2x12", 110, 210, true, 0, 3 }, // tubes where four stud squares meet
        { "O 4x2x12", 110, 300, false, 0, 0 },
        { "O 4x2x12", 70, 30, true, 120, 0 }, // from above: the wheel, no studs
        { "O 2x1x6", 70, 300, true, 120, 0 },
    };
    for (const auto& c : cases) {
        const std::string name
            = std::string(c.Text) + " from tilt " + std::to_string(c.RotX) + " turn " + std::to_string(c.RotZ);
        const auto wheel = PieceFromText(c.Text);
        ASSERT_EQ(wheel->Kind, 'O');
        ASSERT_TRUE(wheel->HasStuds);
        TDrawing drawing(
            RealView(c.RotX, c.RotZ), ComputeStudValues(RealView(c.RotX, c.RotZ)), { .ShowStuds = c.ShowStuds });
        wheel->Draw(drawing.Context);
        std::size_t polygons = 0, rings = 0;
        for (const auto& call : drawing.Canvas.Calls) {
            if (call.Op == TCanvasOp::Polygon)
                ++polygons;
            else if (call.Op == TCanvasOp::Polyline && call.Points.size() == 9)
                ++rings;
            else
                ADD_FAILURE() << name << ": unexpected call with " << call.Points.size() << " points";
        }
        EXPECT_EQ(polygons, c.Polygons) << name;
        EXPECT_EQ(rings, c.Rings) << name;
    }
}

TEST(WheelDraw, BrushStyleHoldsForHubTyreAndTreadAndBlackWheelsGetGreyEdges)
{
    struct Case {
        const char* Name;
        TColor Color;
        bool Transparent;
        TDisplayOptions Options;
        TBrushStyle Style;
        TColor HubPen;
    };
    const Case cases[] = {
        { "red", clRed, false, {}, TBrushStyle::Solid, clBlack },
        { "glass is hatched, tyre too", clAqua, false, {}, TBrushStyle::DiagCross, clBlack },
        { "transparent red stays solid", clRed, true, {}, TBrushStyle::Solid, clBlack },
        { "black hub with grey edges", clBlack, false, {}, TBrushStyle::Solid, clGray },
        { "wireframe", clAqua, false, { .WireFrame = true }, TBrushStyle::Clear, clBlack },
    };
    for (const auto& c : cases) {
        TWheel wheel(0, 0, 0, 3, 1, 9, c.Color, true, false, c.Transparent);
        TDrawing drawing(RealView(70, 30), ComputeStudValues(RealView(70, 30)), c.Options);
        wheel.Draw(drawing.Context);
        ASSERT_EQ(drawing.Canvas.Calls.size(), 120u) << c.Name;
        for (const auto& call : drawing.Canvas.Calls) {
            const bool hubSlice = call.Points.size() == 3;
            EXPECT_EQ(call.Brush.Color, hubSlice ? c.Color : clBlack) << c.Name;
            EXPECT_EQ(call.Pen.Color, hubSlice ? c.HubPen : clGray) << c.Name;
            EXPECT_EQ(call.Brush.Style, c.Style) << c.Name;
        }
        EXPECT_EQ(drawing.Canvas.Brush.Color, clSilver) << c.Name;
        EXPECT_EQ(drawing.Canvas.Brush.Style, TBrushStyle::Solid) << c.Name;
        EXPECT_EQ(drawing.Canvas.Pen.Color, clBlack) << c.Name;
    }
}

bool SameBits(const TViewState& a, const TViewState& b)
{
    return std::memcmp(a.ViewMatrices.data(), b.ViewMatrices.data(), sizeof(a.ViewMatrices)) == 0;
}

// The wheel projects through its own flattened copy of the matrices. Drawing it leaves every
// field of the piece, its covers too, as it was, and a second drawing of it through a freshly
// computed view gives the same calls: nothing the first drawing did stays behind for the next.
TEST(WheelDraw, DrawingLeavesThePieceAsItWasAndDrawsTheSameAgain)
{
    struct Case {
        int RotX, RotZ, Rotation;
    };
    // At tilts 19, 32 and 47 the height coefficient divided by 1.2 and multiplied by 1.2 again
    // does not come back to the same bits, so flattening there and back would show. From below
    // nothing is drawn at all.
    const Case cases[] = { { 47, 30, 0 }, { 32, 123, 1 }, { 19, 251, 2 }, { 70, 300, 3 }, { 110, 30, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE("tilt " + std::to_string(c.RotX) + " turn " + std::to_string(c.RotZ));
        TWheel wheel(1, 2, 0, 4, 2, 12, clRed, true, false, false);
        for (int i = 0; i < c.Rotation; ++i)
            wheel.Rotate();
        wheel.CoverAbove = 3;
        wheel.CoverBelow = 5;
        const TFields before = FieldsOf(wheel);
        const auto drawWheel = [&wheel](TDrawing& drawing) {
            wheel.Draw(drawing.Context);
            wheel.DrawWheelDisc(drawing.Context, 42);
            wheel.DrawWheelTread(drawing.Context);
        };
        const TViewState view = RealView(c.RotX, c.RotZ);
        TDrawing first(view, ComputeStudValues(view), { .ShowStuds = true });
        drawWheel(first);
        EXPECT_TRUE(FieldsOf(wheel) == before);

        const TViewState fresh = RealView(c.RotX, c.RotZ);
        TDrawing second(fresh, ComputeStudValues(fresh), { .ShowStuds = true });
        drawWheel(second);
        EXPECT_TRUE(FieldsOf(wheel) == before);
        ASSERT_EQ(second.Canvas.Calls.size(), first.Canvas.Calls.size());
        for (std::size_t i = 0; i < first.Canvas.Calls.size(); ++i) {
            EXPECT_EQ(second.Canvas.Calls[i].Op, first.Canvas.Calls[i].Op) << "call " << i;
            EXPECT_EQ(second.Canvas.Calls[i].Points, first.Canvas.Calls[i].Points) << "call " << i;
            EXPECT_EQ(second.Canvas.Calls[i].Brush.Color, first.Canvas.Calls[i].Brush.Color) << "call " << i;
            EXPECT_EQ(second.Canvas.Calls[i].Pen.Color, first.Canvas.Calls[i].Pen.Color) << "call " << i;
        }
        if (c.RotX < 90) {
            EXPECT_FALSE(first.Canvas.Calls.empty());
        }
    }
}

struct WheelScene : FormFixture {
    WheelScene() { Form.Document().Blocks.Clear(); }
};

TEST_F(WheelScene, PaintingAWheelLeavesTheFormsViewUntouched)
{
    // At tilt 47 a round trip of the height coefficient through / 1.2 and * 1.2 changes its bits.
    AddPiece(PieceFromText("O 3x1x9"));
    Form.RotX.SetPosition(47);
    Form.RotZ.SetPosition(30);
    ASSERT_EQ(Form.Scene().View().ViewOctant, 0);
    // Setting the angles painted already; the matrices must still be exactly what the angles give.
    TViewState before = Form.Scene().View();
    ComputeViewMatrices(before);
    for (int paint = 1; paint <= 2; ++paint) {
        ForgetDrawing();
        Form.Scene().RedrawPicture();
        std::size_t polygons = 0, black = 0;
        for (const auto& call : Scene().Calls) {
            if (call.Op != TCanvasOp::Polygon)
                continue;
            ++polygons;
            black += call.Brush.Color == clBlack;
        }
        // 2 × 24 hub slices, 2 × 24 tyre segments and 24 tread segments.
        EXPECT_EQ(polygons, 120u) << "paint " << paint;
        EXPECT_EQ(black, 72u) << "paint " << paint;
        EXPECT_TRUE(Form.Scene().View() == before) << "paint " << paint;
        EXPECT_TRUE(SameBits(Form.Scene().View(), before)) << "paint " << paint;
    }
}

} // namespace
} // namespace tegvald
