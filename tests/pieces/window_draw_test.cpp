/*
 * Checks how windows and doors draw on a recording canvas, comparing the recorded polygons, paths,
 * brushes and pens with values worked out by hand. A piece is built, turned with Rotate and drawn.
 * The expected corners are given in the piece's own frame, which turns with it, and are carried to
 * the canvas through the projection for the same turn. The face operations are first called one by
 * one, then Draw is checked for the order of faces in each octant, its colours, and the studs or
 * rings that follow the faces. Other tests cover the world box, a narrow window and a window
 * without width.
 */
#include "model/catalogue.h"
#include "model/piece_family.h"
#include "pieces/window_faces.h"
#include "platform/recording_canvas.h"
#include "support/drawing_fixture.h"
#include "view/draw_context.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

using namespace window_faces;

// Stud values that differ from each other, so that a value used in the wrong place shows.
constexpr TStudValues DistinctStuds { 6, 4, 3, 2, 1, -5, 0, 0 };

using TFaceOperation = void (TWindow::*)(TDrawContext&) const;

// Each name is also the key looked up with faces.at, so its spelling must match the key in the
// face tables for both windows and doors. The operations are pointers to TWindow members but are
// run on doors too, and must then give the door's corners.
const std::pair<const char*, TFaceOperation> FaceOperations[] = {
    { "FrontFrame", &TWindow::DrawFrontFrame },
    { "LeftSide", &TWindow::DrawLeftSide },
    { "LeftPostInner", &TWindow::DrawLeftPostInner },
    { "Bottom", &TWindow::DrawBottom },
    { "BackSlope", &TWindow::DrawBackSlope },
    { "FrontOpening", &TWindow::DrawFrontOpening },
    { "SillTop", &TWindow::DrawSillTop },
    { "BackStep", &TWindow::DrawBackStep },
    { "SillFront", &TWindow::DrawSillFront },
    { "RightSide", &TWindow::DrawRightSide },
    { "RightPostInner", &TWindow::DrawRightPostInner },
    { "Top", &TWindow::DrawTop },
    { "TopBarUnderside", &TWindow::DrawTopBarUnderside },
    { "InnerPanel", &TWindow::DrawInnerPanel },
    { "BackRecess", &TWindow::DrawBackRecess },
    { "BackFrame", &TWindow::DrawBackFrame },
};

// A window (2 × 1 × 6) or door (2 × 1 × 9) at grid (1, 2, 3), turned `rotation` quarter turns:
// world box from (20, 40, 20), 40 × 20 unturned, 20 × 40 turned once or three times.
std::unique_ptr<TWindow> TurnedPiece(char kind, int rotation, TColor color = clRed)
{
    // The pointer is to TWindow because a door is a TWindow as well, so one test body can serve
    // both kinds.
    std::unique_ptr<TWindow> piece;
    if (kind == 'D')
        piece = std::make_unique<TDoor>(1, 2, 3, 2, 1, 9, color, true, false, false);
    else
        piece = std::make_unique<TWindow>(1, 2, 3, 2, 1, 6, color, true, false, false);
    // Turning goes through Rotate instead of setting Rotation, because an odd turn also swaps the
    // sizes: 2 × 1 becomes 1 × 2 while the origin stays at (20, 40, 20).
    for (int i = 0; i < rotation; ++i)
        piece->Rotate();
    return piece;
}

// The own frame of that piece for each turn, from 20 × the grid values: turned once, x0 is
// -20 × (Y + SizeY) = -80 and y0 is 20 × X = 20; twice, -20 × (X + SizeX) = -60 and
// -20 × (Y + SizeY) = -60; three times, 20 × Y = 40 and -20 × (X + SizeX) = -40.
struct TTurn {
    // Quarter turns, 0 … 3. It is also the row of LocalOctants and the turn passed to the
    // projection.
    int Rotation;
    int X0, Y0;
};
constexpr TTurn Turns[] = { { 0, 20, 40 }, { 1, -80, 20 }, { 2, -60, -60 }, { 3, 40, -40 } };

// Only the start corner depends on the turn. In its own frame the piece stays 40 × 20, since the
// frame turns along with it. Three height units make 20, so grid height 3 gives z0 = 20, a window
// of 6 is 40 high and a door of 9 is 60.
TFrame FrameOf(char kind, const TTurn& turn)
{
    return { turn.X0, turn.Y0, 20, 40, 20, kind == 'D' ? 60 : 40 };
}

// Any kind other than 'D' counts as a window, as in TurnedPiece and FrameOf, so the three helpers
// agree on what a kind means.
TFaces FacesOf(char kind, const TFrame& frame)
{
    return kind == 'D' ? DoorFaces(frame) : WindowFaces(frame);
}

// Takes corners in the own frame, not in the world, so the rotation must be the one the frame was
// made for. The order of polygons and corners is kept, which makes the later comparison sensitive
// to both.
std::vector<TPoints> Projected(const std::vector<TCorners>& polygons, int rotation)
{
    std::vector<TPoints> projected;
    for (const auto& polygon : polygons) {
        TPoints points;
        for (const TPoint3& corner : polygon)
            points.push_back(Oblique(corner, rotation));
        projected.push_back(points);
    }
    return projected;
}

std::vector<TPoints> RecordedPolygons(const std::vector<TCanvasCall>& calls)
{
    std::vector<TPoints> polygons;
    for (const auto& call : calls) {
        // EXPECT does not stop the helper: a call of another kind is reported and its points are
        // still added, so the caller's comparison shows them too.
        EXPECT_EQ(call.Op, TCanvasOp::Polygon);
        polygons.push_back(call.Points);
    }
    return polygons;
}

TEST(WindowFaceOperations, EachFaceHasItsCornersInTheOwnFrameForEveryTurn)
{
    for (const char kind : { 'W', 'D' }) {
        for (const auto& turn : Turns) {
            const auto piece = TurnedPiece(kind, turn.Rotation);
            const TFrame frame = FrameOf(kind, turn);
            // The frame is read straight from the piece without drawing, so a wrong start corner
            // is reported here by itself and not just as a set of wrong polygons below.
            const TLocalBox own = piece->OwnFrame();
            const std::string where = std::string(1, kind) + " turned " + std::to_string(turn.Rotation);
            EXPECT_EQ(own.X0, frame.X0) << where;
            EXPECT_EQ(own.Y0, frame.Y0) << where;
            EXPECT_EQ(own.Z0, frame.Z0) << where;
            EXPECT_EQ(own.DX, frame.DX) << where;
            EXPECT_EQ(own.DY, frame.DY) << where;
            EXPECT_EQ(own.DZ, frame.DZ) << where;

            const TFaces faces = FacesOf(kind, frame);
            for (const auto& [name, operation] : FaceOperations) {
                // The view stays at octant 0 for each face. The operations are called directly, so
                // the choice of faces by octant plays no part and even a face turned away from the
                // viewer has to draw.
                TDrawing drawing(ObliqueView(0), {});
                // Lime, hatched and grey differ from the silver solid brush and black pen that a
                // finished Draw leaves, so an operation that set or reset the colours itself would
                // show.
                drawing.Canvas.Brush = { clLime, TBrushStyle::DiagCross };
                drawing.Canvas.Pen.Color = clGray;
                ((*piece).*operation)(drawing.Context);
                EXPECT_EQ(RecordedPolygons(drawing.Canvas.Calls), Projected(faces.at(name), turn.Rotation))
                    << where << ", " << name;
                // A face operation draws with the brush and pen in force and leaves them.
                for (const auto& call : drawing.Canvas.Calls) {
                    EXPECT_EQ(call.Brush.Color, clLime) << where << ", " << name;
                    EXPECT_EQ(call.Brush.Style, TBrushStyle::DiagCross) << where << ", " << name;
                    EXPECT_EQ(call.Pen.Color, clGray) << where << ", " << name;
                }
                EXPECT_EQ(drawing.Canvas.Brush.Color, clLime) << where << ", " << name;
                EXPECT_EQ(drawing.Canvas.Pen.Color, clGray) << where << ", " << name;
            }
        }
    }
}

// The local octant for each turn (rows) and view octant (columns): from above the turn is added
// modulo 4, from below likewise within 4 … 7.
constexpr int LocalOctants[4][8] = {
    { 0, 1, 2, 3, 4, 5, 6, 7 },
    { 1, 2, 3, 0, 5, 6, 7, 4 },
    { 2, 3, 0, 1, 6, 7, 4, 5 },
    { 3, 0, 1, 2, 7, 4, 5, 6 },
};

TEST(WindowDraw, EveryViewOctantAndTurnDrawsTheFaceSequenceOfItsLocalOctant)
{
    for (const char kind : { 'W', 'D' }) {
        for (const auto& turn : Turns) {
            const TFaces faces = FacesOf(kind, FrameOf(kind, turn));
            for (int16_t octant = 0; octant < 8; ++octant) {
                const auto piece = TurnedPiece(kind, turn.Rotation);
                const TPoint3 origin = piece->Origin(), extent = piece->Extent();
                // The row is the turn, the column the view octant. Turned once and seen from
                // octant 7, the piece is drawn as from local octant 4 + (3 + 1) mod 4 = 4, so it
                // stays among the octants from below.
                const int local = LocalOctants[turn.Rotation][octant];
                const std::string where = std::string(1, kind) + " turned " + std::to_string(turn.Rotation)
                    + ", view octant " + std::to_string(octant);
                EXPECT_EQ(piece->LocalOctant(octant), local) << where;

                TDrawing drawing(ObliqueView(octant), {});
                piece->Draw(drawing.Context);
                // The recorded polygons are named by projecting the known faces the same way as
                // the drawing does. The lambda must therefore use this piece's turn, or no label
                // would fit its polygon.
                const auto labels = RecordedLabels(
                    drawing.Canvas.Calls, faces, [&](TPoint3 corner) { return Oblique(corner, turn.Rotation); });
                // The sequence is picked by the local octant, not the view's: a turned piece shows
                // the viewer another of its own sides.
                EXPECT_EQ(labels, ExpectedLabels(faces, FaceSequences()[local])) << where;

                // The own frame is only borrowed for the drawing: the world box is as before.
                EXPECT_EQ(piece->Origin(), origin) << where;
                EXPECT_EQ(piece->Extent(), extent) << where;
            }
        }
    }
}

TEST(WindowDraw, TheWorldBoxIsUnchangedAfterDrawingInEveryTurn)
{
    // 20 × the grid fields: at grid (1, 2, 3), 2 × 1 × 6, its sizes swapped at odd turns.
    for (const auto& turn : Turns) {
        const auto piece = TurnedPiece('W', turn.Rotation);
        // Studs are switched on here and octant 2 looks from above, so the box is also checked
        // after the stud step, which works on the world box and not on the own frame.
        TDrawing drawing(ObliqueView(2), DistinctStuds, { .ShowStuds = true });
        piece->Draw(drawing.Context);
        const bool odd = turn.Rotation % 2 == 1;
        EXPECT_EQ(piece->Origin(), P3(20, 40, 20)) << "turned " << turn.Rotation;
        EXPECT_EQ(piece->Extent(), odd ? P3(20, 40, 40) : P3(40, 20, 40)) << "turned " << turn.Rotation;
        EXPECT_EQ(piece->Rotation, turn.Rotation);
    }
}

TEST(WindowDraw, PaletteWindowSeenAtTilt70Turn30DrawsInItsOwnFrameOnItsWorldFootprint)
{
    // Tilt 70 and turn 30 degrees give octant 0, so the local octant expected below is simply the
    // number of turns.
    const TViewState view = RealView(70, 30);
    ASSERT_EQ(view.ViewOctant, 0);
    struct Case {
        int Rotation;
        int LocalOctant;
        TFrame Frame; // own frame of "W 2x1x6" at the grid origin
        int WorldX1, WorldY1; // the world footprint runs from (0, 0) to here
    };
    const Case cases[] = {
        { 0, 0, { 0, 0, 0, 40, 20, 40 }, 40, 20 },
        // Turned once: own x0 = -20 × (Y + SizeY) = -40, y0 = 20 × X = 0; 1 stud along world x,
        // 2 along world y.
        { 1, 1, { -40, 0, 0, 40, 20, 40 }, 20, 40 },
    };
    for (const auto& c : cases) {
        const auto piece = PieceFromText("W 2x1x6");
        ASSERT_EQ(piece->Kind, 'W');
        // The catalogue text must yield a real TWindow. The kind letter alone would not prove
        // that, and a piece of another class would draw other faces.
        ASSERT_NE(dynamic_cast<TWindow*>(piece.get()), nullptr);
        for (int i = 0; i < c.Rotation; ++i)
            piece->Rotate();
        TDrawing drawing(view, {});
        piece->Draw(drawing.Context);

        const TFaces faces = WindowFaces(c.Frame);
        // Each own-frame corner carried into the world by hand and projected the plain way.
        const auto labels = RecordedLabels(drawing.Canvas.Calls, faces,
            [&](TPoint3 corner) { return ProjectPoint(view, ToWorld(corner, c.Rotation), 0); });
        EXPECT_EQ(labels, ExpectedLabels(faces, FaceSequences()[c.LocalOctant])) << "turned " << c.Rotation;

        // Those world corners fill exactly the piece's footprint.
        int minX = 9999, maxX = -9999, minY = 9999, maxY = -9999;
        // The limits start far outside the corners, which lie within -40 … 40, so the first corner
        // replaces them. Turned once, the own box x -40 … 0, y 0 … 20 must come out as world x 0 …
        // 20, y 0 … 40.
        for (const auto& [name, polygons] : faces) {
            for (const auto& polygon : polygons) {
                for (const TPoint3& corner : polygon) {
                    const TPoint3 world = ToWorld(corner, c.Rotation);
                    minX = std::min<int>(minX, world.X);
                    maxX = std::max<int>(maxX, world.X);
                    minY = std::min<int>(minY, world.Y);
                    maxY = std::max<int>(maxY, world.Y);
                }
            }
        }
        EXPECT_EQ(minX, 0);
        EXPECT_EQ(maxX, c.WorldX1);
        EXPECT_EQ(minY, 0);
        EXPECT_EQ(maxY, c.WorldY1);
        EXPECT_EQ(piece->Extent(), P3(c.WorldX1, c.WorldY1, 40));
    }
}

// Straight at the front: every matrix draws (x, y, z) at canvas (x, -z) after its turn.
TViewState FrontView()
{
    // The matrices are set by hand, one for each turn, so that canvas x is the world x whatever
    // the turn. Turned once, world x is the own y, hence 0, 1, 0 in the first half; turned twice
    // it is -x. Depth drops out, so corners that differ only in y fall on the same point.
    TViewState view;
    view.ViewMatrices[0] = { 1, 0, 0, 0, 0, 1 };
    view.ViewMatrices[1] = { 0, 1, 0, 0, 0, 1 };
    view.ViewMatrices[2] = { -1, 0, 0, 0, 0, 1 };
    view.ViewMatrices[3] = { 0, -1, 0, 0, 0, 1 };
    view.ViewScale = 1.0;
    view.ViewOctant = 1;
    return view;
}

TEST(WindowFaceOperations, NarrowWindowHasAnOpening16WideFromTheSillTopToTheTopBar)
{
    // "W 1x1x3" at the grid origin: x 0 … 20, z 0 … 20. The opening runs from x 2 to 18 and from
    // the sill top at 8 up to the top bar's underside at 18; seen from the front, canvas (x, -z).
    const auto piece = PieceFromText("W 1x1x3");
    ASSERT_EQ(piece->Extent(), P3(20, 20, 20));
    // A cast to a reference throws std::bad_cast when the piece is no TWindow, which ends the test
    // before a face operation is called on it.
    auto& window = dynamic_cast<TWindow&>(*piece);
    struct Case {
        const char* Name;
        TFaceOperation Operation;
        std::vector<TPoints> Polygons;
    };
    // Horizontal faces are seen edge on and collapse to a line: the sill top has its four corners
    // at canvas y -8, the underside of the top bar at -18. The back frame is three polygons: the
    // posts with the top bar from z 6 up, a strip from 0 to 2, and the back of the sill from 6 to
    // 8.
    const Case cases[] = {
        { "front frame", &TWindow::DrawFrontFrame,
            { { { 0, 0 }, { 2, 0 }, { 2, -18 }, { 18, -18 }, { 18, 0 }, { 20, 0 }, { 20, -20 }, { 0, -20 } } } },
        { "sill front", &TWindow::DrawSillFront, { { { 2, -8 }, { 18, -8 }, { 18, 0 }, { 2, 0 } } } },
        { "sill top", &TWindow::DrawSillTop, { { { 2, -8 }, { 18, -8 }, { 18, -8 }, { 2, -8 } } } },
        { "top bar underside", &TWindow::DrawTopBarUnderside,
            { { { 2, -18 }, { 18, -18 }, { 18, -18 }, { 2, -18 } } } },
        { "back frame", &TWindow::DrawBackFrame,
            { { { 0, -6 }, { 2, -6 }, { 2, -18 }, { 18, -18 }, { 18, -6 }, { 20, -6 }, { 20, -20 }, { 0, -20 } },
                { { 0, 0 }, { 0, -2 }, { 20, -2 }, { 20, 0 } }, { { 2, -8 }, { 18, -8 }, { 18, -6 }, { 2, -6 } } } },
        { "back recess", &TWindow::DrawBackRecess, { { { 0, -4 }, { 20, -4 }, { 20, -6 }, { 0, -6 } } } },
    };
    for (const auto& c : cases) {
        TDrawing drawing(FrontView(), {});
        (window.*c.Operation)(drawing.Context);
        EXPECT_EQ(RecordedPolygons(drawing.Canvas.Calls), c.Polygons) << c.Name;
    }
}

TEST(WindowDraw, BrushFollowsGlassAndWireModesButNotTransparency)
{
    struct Case {
        const char* Name;
        TColor Color;
        bool Transparent;
        bool IsBase;
        TDisplayOptions Options;
        int16_t Octant;
        TBrushStyle Style;
        TColor Pen;
    };
    // Wireframe wins over the hatching of glass. WireBase clears the brush when the piece is a
    // base and is seen from below: octant 4 is clear, octant 3 stays solid. The pen depends on the
    // piece's colour alone, grey for black and black otherwise, even in wireframe.
    const Case cases[] = {
        { "plain red", clRed, false, false, {}, 1, TBrushStyle::Solid, clBlack },
        { "glass is hatched", clAqua, false, false, {}, 1, TBrushStyle::DiagCross, clBlack },
        { "transparent red stays solid", clRed, true, false, {}, 1, TBrushStyle::Solid, clBlack },
        { "transparent glass is hatched", clAqua, true, false, {}, 5, TBrushStyle::DiagCross, clBlack },
        { "black gets grey edges", clBlack, false, false, {}, 1, TBrushStyle::Solid, clGray },
        { "black from below", clBlack, false, false, {}, 6, TBrushStyle::Solid, clGray },
        { "wireframe", clRed, false, false, { .WireFrame = true }, 1, TBrushStyle::Clear, clBlack },
        { "wireframe glass", clAqua, false, false, { .WireFrame = true }, 1, TBrushStyle::Clear, clBlack },
        { "wireframe black", clBlack, false, false, { .WireFrame = true }, 4, TBrushStyle::Clear, clGray },
        { "wire base, a base from below", clRed, false, true, { .WireBase = true }, 4, TBrushStyle::Clear, clBlack },
        { "wire base, a base from above", clRed, false, true, { .WireBase = true }, 3, TBrushStyle::Solid, clBlack },
        { "wire base, no base from below", clRed, false, false, { .WireBase = true }, 4, TBrushStyle::Solid, clBlack },
    };
    for (const char kind : { 'W', 'D' }) {
        for (const auto& c : cases) {
            const std::string name = std::string(1, kind) + ": " + c.Name;
            const auto piece = TurnedPiece(kind, 1, c.Color);
            // Both flags are set after the piece is built and before it draws, so Draw has to read
            // them from the piece at that moment.
            piece->Transparent = c.Transparent;
            piece->IsBase = c.IsBase;
            TDrawing drawing(ObliqueView(c.Octant), {}, c.Options);
            piece->Draw(drawing.Context);
            // Without a minimum number of calls the loop below would pass on an empty drawing.
            ASSERT_GE(drawing.Canvas.Calls.size(), 8u) << name;
            for (const auto& call : drawing.Canvas.Calls) {
                EXPECT_EQ(call.Brush.Color, c.Color) << name;
                EXPECT_EQ(call.Brush.Style, c.Style) << name;
                EXPECT_EQ(call.Pen.Color, c.Pen) << name;
            }
            // The colours after drawing are the same in each case, also where the brush was clear
            // or hatched or the pen grey, so nothing carries over to the next piece.
            EXPECT_EQ(drawing.Canvas.Brush.Color, clSilver) << name;
            EXPECT_EQ(drawing.Canvas.Brush.Style, TBrushStyle::Solid) << name;
            EXPECT_EQ(drawing.Canvas.Pen.Color, clBlack) << name;
        }
    }
}

TEST(WindowDraw, StudsAndTubesOnTheWorldBoxWhateverStandsOnOrUnderIt)
{
    // Stud and ring paths, found by their first point: the octagon corner left of and below the
    // centre, (-6, +2) from it with DistinctStuds.
    struct Case {
        const char* Name;
        char Kind;
        int16_t SizeX, SizeY, SizeZ;
        int Rotation;
        int16_t Octant;
        bool ShowStuds, HasStuds;
        // Points in each path: 20 for a stud, 9 for a ring. The value has no effect where no path
        // is expected.
        std::size_t PathPoints;
        // One entry for each expected path, in drawing order; empty means no stud or ring at all.
        TPoints FirstPoints;
    };
    // For the turned window the first stud's centre is at canvas (60, -10), so its path starts at
    // (60 - 6, -10 + 2) = (54, -8). Rings sit where four cells meet, (SizeX - 1) × (SizeY - 1) of
    // them: 3 × 2 has two, 2 × 1 has none.
    const Case cases[] = {
        // A window 2 × 1 × 6 at grid (1, 2, 3) turned once: world box (20, 40, 20) + (20, 40, 40);
        // studs at (30, 50, 60) and (30, 70, 60), canvas (60, -10) and (60, 10).
        { "turned window from above", 'W', 2, 1, 6, 1, 0, true, true, 20, { { 54, -8 }, { 54, 12 } } },
        // A door 2 × 1 × 9 there, 60 high: studs at (30, 50, 80) and (30, 70, 80), canvas (70, -30)
        // and (70, -10).
        { "turned door from above", 'D', 2, 1, 9, 1, 3, true, true, 20, { { 64, -28 }, { 64, -8 } } },
        { "studs not shown", 'W', 2, 1, 6, 1, 0, false, true, 20, {} },
        { "piece without studs", 'W', 2, 1, 6, 1, 0, true, false, 20, {} },
        // A window 3 × 2 × 3 at grid (1, 2, 3): rings at (40, 60, 20) and (60, 60, 20), canvas
        // (50, 40) and (70, 40).
        { "wide window from below", 'W', 3, 2, 3, 0, 5, true, true, 9, { { 44, 42 }, { 64, 42 } } },
        { "window one deep from below", 'W', 2, 1, 6, 0, 4, true, true, 9, {} },
    };
    for (const auto& c : cases) {
        std::unique_ptr<TWindow> piece;
        if (c.Kind == 'D')
            piece = std::make_unique<TDoor>(1, 2, 3, c.SizeX, c.SizeY, c.SizeZ, clRed, c.HasStuds, false, false);
        else
            piece = std::make_unique<TWindow>(1, 2, 3, c.SizeX, c.SizeY, c.SizeZ, clRed, c.HasStuds, false, false);
        for (int i = 0; i < c.Rotation; ++i)
            piece->Rotate();
        // Everything covered: a brick would show neither studs nor tubes now.
        piece->CoverAbove = static_cast<int16_t>(c.SizeX * c.SizeY);
        // The product is the number of cells of the footprint, which a turn does not change, so it
        // means full cover for turned pieces too.
        piece->CoverBelow = static_cast<int16_t>(c.SizeX * c.SizeY);
        TDrawing drawing(ObliqueView(c.Octant), DistinctStuds, { .ShowStuds = c.ShowStuds });
        piece->Draw(drawing.Context);

        TPoints firstPoints;
        for (const auto& call : drawing.Canvas.Calls) {
            if (call.Op != TCanvasOp::Polyline)
                continue;
            EXPECT_EQ(call.Points.size(), c.PathPoints) << c.Name;
            firstPoints.push_back(call.Points.front());
        }
        EXPECT_EQ(firstPoints, c.FirstPoints) << c.Name;
        // The faces come first, the studs or rings after them.
        ASSERT_FALSE(drawing.Canvas.Calls.empty()) << c.Name;
        // The paths are counted first and taken off the total. If a stud or ring were drawn among
        // the faces, a path would fall within the first `faces` calls and the loop would report
        // it.
        const std::size_t faces = drawing.Canvas.Calls.size() - firstPoints.size();
        for (std::size_t i = 0; i < faces; ++i)
            EXPECT_EQ(drawing.Canvas.Calls[i].Op, TCanvasOp::Polygon) << c.Name << ", call " << i;
    }
}

TEST(WindowDraw, WindowWithoutWidthDrawsNothingAndLeavesTheBrush)
{
    // SizeX is 0 while depth and height are ordinary, so the missing width alone has to stop the
    // drawing.
    TWindow piece(0, 0, 0, 0, 1, 6, clBlack, true, false, false);
    TDrawing drawing(ObliqueView(0), DistinctStuds, { .ShowStuds = true });
    // A drawing that ran to its end would leave the brush silver and solid. Lime and hatched
    // afterwards shows that Draw returned before it touched the brush, and not that it put a
    // default back.
    drawing.Canvas.Brush = { clLime, TBrushStyle::DiagCross };
    piece.Draw(drawing.Context);
    EXPECT_TRUE(drawing.Canvas.Calls.empty());
    EXPECT_EQ(drawing.Canvas.Brush.Color, clLime);
    EXPECT_EQ(drawing.Canvas.Brush.Style, TBrushStyle::DiagCross);
    EXPECT_EQ(drawing.Canvas.Pen.Color, clBlack);
}

} // namespace
} // namespace tegvald
