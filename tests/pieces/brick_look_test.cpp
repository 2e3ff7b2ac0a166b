/*
 * Paints small scenes through the form and checks, from the recorded canvas calls, which brush and
 * pen each piece gets and when its studs or rings appear. A test adds pieces, sets the view and
 * buttons through the fixture, then paints; the flat list of calls is cut into one group per piece
 * before anything is compared. Hiding of studs and rings depends on the covers, so tests about it
 * paint through the refresh button, while tests of colour and style redraw directly.
 */
#include "support/form_fixture.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// The calls of one piece's drawing: from its box's silhouette up to the next piece's.
struct TPieceDrawing {
    std::vector<TCanvasCall> Calls;

    // The number of points tells the paths apart: a stud has 20 and a ring 9, while the box's own
    // edge lines have 3 and 2 and so are never counted with them.
    int PathsOf(std::size_t points) const
    {
        int paths = 0;
        for (const auto& call : Calls)
            paths += call.Op == TCanvasOp::Polyline && call.Points.size() == points;
        return paths;
    }
};

std::vector<TPieceDrawing> PieceDrawings(const TRecordingCanvas& canvas)
{
    std::vector<TPieceDrawing> pieces;
    for (const auto& call : canvas.Calls) {
        // The clearing of the background belongs to no piece.
        if (call.Op == TCanvasOp::FillRect)
            continue;
        // Within a piece only the silhouette is a six-point polygon; edges, studs and rings are
        // polylines. A change to the silhouette's point count would leave the list of pieces
        // empty.
        if (call.Op == TCanvasOp::Polygon && call.Points.size() == 6)
            pieces.emplace_back();
        if (!pieces.empty())
            pieces.back().Calls.push_back(call);
    }
    return pieces;
}

enum class TWire {
    None,
    Frame,
    Base,
};

struct BrickLook : FormFixture {
    // Counts and indexes in the tests assume that the document holds only the pieces they add.
    BrickLook() { Form.Document().Blocks.Clear(); }

    // Here a RotX of 0 looks from above and 180 from below. The octant is expected to be up to
    // date as soon as this returns, before any painting.
    void ViewFrom(int rotX, int rotZ)
    {
        Form.RotX.SetPosition(rotX);
        Form.RotZ.SetPosition(rotZ);
    }

    // Both buttons are set each time, so a mode from an earlier round of a loop cannot stay down
    // beside the new one.
    void SetWire(TWire wire)
    {
        Form.btnWireFrame.SetDown(wire == TWire::Frame);
        Form.btnWireBase.SetDown(wire == TWire::Base);
    }

    std::vector<TPieceDrawing> Paint()
    {
        // Drops the calls recorded so far, so that the result holds this redraw alone.
        ForgetDrawing();
        Form.Scene().RedrawPicture();
        return PieceDrawings(Scene());
    }

    // The pieces sorted and their covers computed, then painted.
    std::vector<TPieceDrawing> RefreshAndPaint()
    {
        ForgetDrawing();
        Form.Scene().btnRefreshClick();
        return PieceDrawings(Scene());
    }
};

TEST_F(BrickLook, BrushAndPenFollowColourTransparencyAndWireModes)
{
    struct Case {
        const char* Name;
        TColor Color;
        bool Transparent;
        bool IsBase;
        TWire Wire;
        int RotX;
        TBrushStyle Style;
        TColor Pen;
    };
    // The rows also fix which rule wins: wireframe clears the brush even for glass, and wire base
    // clears it only for a base seen from below. The grey pen depends on the colour black alone,
    // whatever the brush style.
    const Case cases[] = {
        { "plain red", clRed, false, false, TWire::None, 0, TBrushStyle::Solid, clBlack },
        { "black gets grey edges", clBlack, false, false, TWire::None, 0, TBrushStyle::Solid, 0x808080 },
        { "glass is hatched without transparency", clAqua, false, false, TWire::None, 0, TBrushStyle::DiagCross,
            clBlack },
        { "transparent red is hatched in red", clRed, true, false, TWire::None, 0, TBrushStyle::DiagCross, clBlack },
        { "transparent black", clBlack, true, false, TWire::None, 180, TBrushStyle::DiagCross, 0x808080 },
        { "wireframe from above", clRed, false, false, TWire::Frame, 0, TBrushStyle::Clear, clBlack },
        { "wireframe from below", clRed, false, false, TWire::Frame, 180, TBrushStyle::Clear, clBlack },
        { "wireframe glass", clAqua, true, false, TWire::Frame, 0, TBrushStyle::Clear, clBlack },
        { "wireframe black base", clBlack, false, true, TWire::Frame, 0, TBrushStyle::Clear, 0x808080 },
        { "wire base from above", clSilver, false, true, TWire::Base, 0, TBrushStyle::Solid, clBlack },
        { "wire base from below", clSilver, false, true, TWire::Base, 180, TBrushStyle::Clear, clBlack },
        { "wire base leaves bricks solid", clRed, false, false, TWire::Base, 180, TBrushStyle::Solid, clBlack },
        { "wire base leaves glass hatched", clAqua, false, false, TWire::Base, 180, TBrushStyle::DiagCross, clBlack },
        { "glass base from above", clAqua, false, true, TWire::Base, 0, TBrushStyle::DiagCross, clBlack },
    };
    Form.btnStuds.SetDown(true);
    for (const auto& c : cases) {
        Form.Document().Blocks.Clear();
        // A 2 × 2 piece has 4 studs from above and 1 × 1 = 1 ring from below, so either view
        // records more than the three box calls.
        AddPiece(std::make_unique<TBlock>(0, 0, 0, 2, 2, 3, c.Color, true, c.IsBase, c.Transparent));
        ViewFrom(c.RotX, 0);
        SetWire(c.Wire);
        const auto pieces = Paint();
        ASSERT_EQ(pieces.size(), 1u) << c.Name;
        // Box edges, and the studs or rings, all drawn with the piece's brush and pen.
        ASSERT_GT(pieces[0].Calls.size(), 3u) << c.Name;
        for (const auto& call : pieces[0].Calls) {
            EXPECT_EQ(call.Brush.Color, c.Color) << c.Name;
            EXPECT_EQ(call.Brush.Style, c.Style) << c.Name;
            EXPECT_EQ(call.Pen.Color, c.Pen) << c.Name;
        }
        // After the last piece the canvas must be back at its reset brush and pen, whatever that
        // piece used.
        EXPECT_EQ(Scene().Brush.Color, clSilver) << c.Name;
        EXPECT_EQ(Scene().Brush.Style, TBrushStyle::Solid) << c.Name;
        EXPECT_EQ(Scene().Pen.Color, clBlack) << c.Name;
    }
}

TEST_F(BrickLook, WireBaseHollowsTheBaseOnlyFromBelowAndWireframeEverywhere)
{
    AddPiece(std::make_unique<TBlock>(-10, -5, -1, 20, 10, 1, clSilver, true, true, false));
    for (int16_t octant = 0; octant < 8; ++octant) {
        // Octants 0 to 3 are seen from above and 4 to 7 from below. The Z angle lies midway
        // between quarter turns: octant 6 gives 45 + 90 × 2 = 225.
        ViewFrom(octant < 4 ? 0 : 180, 45 + 90 * (octant % 4));
        ASSERT_EQ(Form.Scene().View().ViewOctant, octant);

        SetWire(TWire::Base);
        const auto wireBase = Paint();
        ASSERT_EQ(wireBase.size(), 1u);
        EXPECT_EQ(wireBase[0].Calls[0].Brush.Style, octant > 3 ? TBrushStyle::Clear : TBrushStyle::Solid)
            << "octant " << octant;

        SetWire(TWire::Frame);
        const auto wireFrame = Paint();
        ASSERT_EQ(wireFrame.size(), 1u);
        EXPECT_EQ(wireFrame[0].Calls[0].Brush.Style, TBrushStyle::Clear) << "octant " << octant;
    }
}

TEST_F(BrickLook, EachPieceStartsFromTheResetBrushAndPen)
{
    // This piece changes both the brush style and the pen colour, so either one left over would
    // show on the plain red piece after it.
    AddPiece(Brick(0, 0, 0, 2, 2, 3, clBlack, true));
    AddPiece(Brick(4, 0, 0, 2, 2, 3, clRed));
    const auto pieces = Paint();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].Calls[0].Brush.Style, TBrushStyle::DiagCross);
    EXPECT_EQ(pieces[0].Calls[0].Pen.Color, clGray);
    for (const auto& call : pieces[1].Calls) {
        EXPECT_EQ(call.Brush.Color, clRed);
        EXPECT_EQ(call.Brush.Style, TBrushStyle::Solid);
        EXPECT_EQ(call.Pen.Color, clBlack);
    }
}

// Stud paths (20 points) drawn by each piece, found by its colour.
std::map<TColor, int> StudsByColour(const std::vector<TPieceDrawing>& pieces, std::size_t points = 20)
{
    std::map<TColor, int> studs;
    // Adding 0 still creates the entry, which is why the expected maps list colours without studs.
    // Pieces of one colour are summed, so each piece in a test needs its own.
    for (const auto& piece : pieces)
        studs[piece.Calls[0].Brush.Color] += piece.PathsOf(points);
    return studs;
}

TEST_F(BrickLook, FullyCoveredTopShowsNoStuds)
{
    Form.btnStuds.SetDown(true);
    AddPiece(Brick(0, 0, 0, 2, 2, 3, clRed));
    // Blue and lime stand at Z 3, the top of the red brick, and cover 2 squares each: 2 + 2 = 4,
    // its whole top.
    AddPiece(Brick(0, 0, 3, 1, 2, 3, clBlue));
    AddPiece(Brick(1, 0, 3, 1, 2, 3, clLime));
    const auto pieces = RefreshAndPaint();
    EXPECT_EQ(Form.ShownBlocks().Items(0).CoverAbove, 4);
    EXPECT_EQ(StudsByColour(pieces), (std::map<TColor, int> { { clRed, 0 }, { clBlue, 2 }, { clLime, 2 } }));
}

TEST_F(BrickLook, PartlyCoveredTopShowsAllItsStuds)
{
    Form.btnStuds.SetDown(true);
    AddPiece(Brick(0, 0, 0, 2, 2, 3, clRed));
    // The transparent brick does not count as cover, leaving 2 of 4 squares covered. Studs are
    // hidden all together or not at all, so red shows all 4, even those under lime.
    AddPiece(Brick(0, 0, 3, 1, 2, 3, clBlue, true));
    AddPiece(Brick(1, 0, 3, 1, 2, 3, clLime));
    const auto pieces = RefreshAndPaint();
    EXPECT_EQ(Form.ShownBlocks().Items(0).CoverAbove, 2);
    EXPECT_EQ(StudsByColour(pieces), (std::map<TColor, int> { { clRed, 4 }, { clBlue, 2 }, { clLime, 2 } }));
}

TEST_F(BrickLook, FullySupportedBottomShowsNoRings)
{
    Form.btnStuds.SetDown(true);
    ViewFrom(180, 0);
    AddPiece(Brick(0, 0, 0, 4, 2, 3, clRed)); // 3 rings, nothing below it
    AddPiece(Brick(1, 0, 3, 2, 2, 3, clBlue)); // resting fully on the red one
    // Lime spans X 3 … 5 and red ends at 4, so only 2 of lime's 4 squares are supported and its
    // ring stays.
    AddPiece(Brick(3, 0, 3, 2, 2, 3, clLime)); // half over the edge: 1 ring
    const auto pieces = RefreshAndPaint();
    EXPECT_EQ(StudsByColour(pieces, 9), (std::map<TColor, int> { { clRed, 3 }, { clBlue, 0 }, { clLime, 1 } }));
    EXPECT_EQ(StudsByColour(pieces, 20), (std::map<TColor, int> { { clRed, 0 }, { clBlue, 0 }, { clLime, 0 } }));
}

TEST_F(BrickLook, StudsButtonUpShowsNoStudsOrRings)
{
    AddPiece(Brick(0, 0, 0, 2, 2, 3, clRed));
    AddPiece(Brick(4, 0, 0, 2, 2, 3, clBlue));
    // The studs button is never pressed here; the test relies on it starting up.
    for (const int rotX : { 0, 180 }) {
        ViewFrom(rotX, 0);
        const auto pieces = RefreshAndPaint();
        ASSERT_EQ(pieces.size(), 2u);
        for (const auto& piece : pieces)
            EXPECT_EQ(piece.Calls.size(), 3u) << "RotX " << rotX;
    }
}

TEST_F(BrickLook, PieceWithoutStudsShowsNone)
{
    Form.btnStuds.SetDown(true);
    // The first flag after the colour is false here, and it takes away the rings from below as
    // well as the studs.
    AddPiece(std::make_unique<TBlock>(0, 0, 0, 2, 2, 3, clRed, false, false, false));
    for (const int rotX : { 0, 180 }) {
        ViewFrom(rotX, 0);
        const auto pieces = RefreshAndPaint();
        ASSERT_EQ(pieces.size(), 1u);
        EXPECT_EQ(pieces[0].Calls.size(), 3u) << "RotX " << rotX;
    }
}

TEST_F(BrickLook, PieceWithoutLengthDrawsNothingAtAll)
{
    Form.btnStuds.SetDown(true);
    // Black and transparent would change both pen and brush, so any setup done for this piece
    // would leave a trace.
    AddPiece(Brick(0, 0, 0, 0, 2, 3, clBlack, true));
    ForgetDrawing();
    Form.Scene().RedrawPicture();
    // The raw calls are counted because PieceDrawings would drop stray calls that follow no
    // silhouette.
    ASSERT_EQ(Scene().Calls.size(), 1u);
    EXPECT_EQ(Scene().Calls[0].Op, TCanvasOp::FillRect);
    // Not even the brush was touched: it still has the background colour of the clearing.
    EXPECT_EQ(Scene().Brush.Color, Form.Color);
}

} // namespace
} // namespace tegvald
