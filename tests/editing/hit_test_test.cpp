#include "editing/hit_test.h"
#include "model/block_list.h"
#include "model/catalogue.h"
#include "model/piece_family.h"
#include "pieces/box_outline.h"
#include "platform/recording_canvas.h"
#include "support/form_fixture.h"
#include "view/draw_context.h"
#include "view/projection.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

using TPoints = std::vector<TCanvasPoint>;

// A view of a 400 × 300 drawing area with no pan: the model origin sits at canvas (200, 150).
TViewState ViewFrom(int rotX, int rotZ, double scale = 1.0)
{
    TViewState view;
    view.AngleX = DegreesToAngle(rotX);
    view.AngleZ = DegreesToAngle(rotZ);
    view.ViewScale = scale;
    ComputeViewMatrices(view);
    UpdateViewOrigin(view, 400, 300, 0, 0);
    return view;
}

// The point test on its own.

TEST(PointInPolygon, InsideAndOutsideOfConvexConcaveAndCrossedOutlines)
{
    const TPoints square { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
    // An L: the square 0 … 10 with the quarter 4 … 10 × 4 … 10 cut away.
    const TPoints ell { { 0, 0 }, { 10, 0 }, { 10, 4 }, { 4, 4 }, { 4, 10 }, { 0, 10 } };
    // A five-pointed star drawn in one stroke: its middle pentagon is wound twice, so by the
    // even-odd rule it is outside, while its tips are inside.
    const TPoints star { { 50, 0 }, { 79, 90 }, { 2, 35 }, { 98, 35 }, { 21, 90 } };
    // The silhouette of a box seen straight from above repeats two corners.
    const TPoints flatBox { { 0, 50 }, { 0, 50 }, { 400, 50 }, { 400, 250 }, { 400, 250 }, { 0, 250 } };

    struct Case {
        const char* Name;
        const TPoints& Polygon;
        int X;
        int Y;
        bool Inside;
    };
    const Case cases[] = {
        { "square, middle", square, 5, 5, true },
        { "square, right of it", square, 15, 5, false },
        { "square, left of it", square, -1, 5, false },
        { "square, below it", square, 5, 11, false },
        { "ell, narrow arm", ell, 2, 8, true },
        { "ell, wide arm", ell, 8, 2, true },
        { "ell, the cut-away quarter", ell, 8, 8, false },
        { "star, top tip", star, 50, 15, true },
        { "star, left tip", star, 12, 38, true },
        { "star, twice-wound middle", star, 50, 50, false },
        { "star, outside between two tips", star, 80, 15, false },
        { "box with repeated corners, middle", flatBox, 200, 150, true },
        { "box with repeated corners, above it", flatBox, 200, 40, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointInPolygon(c.Polygon, c.X, c.Y), c.Inside) << c.Name;
}

// Which piece of a list a click hits.

struct PieceSearch : ::testing::Test {
    TViewState Above = ViewFrom(0, 0);
    TBlockList List;

    const TBlock* Add(std::unique_ptr<TBlock> piece)
    {
        const TBlock* address = piece.get();
        List.Add(std::move(piece));
        return address;
    }

    const TBlock* At(const TViewState& view, int16_t x, int16_t y) const
    {
        const int index = List.IndexOfPieceAt(view, x, y);
        return index < 0 ? nullptr : &List.Items(index);
    }
};

TEST_F(PieceSearch, EmptyListFindsNothing)
{
    EXPECT_EQ(List.IndexOfPieceAt(Above, 200, 150), -1);
}

TEST_F(PieceSearch, LaterPieceWinsWhereTwoOutlinesOverlap)
{
    // From above, A covers canvas 200 … 240 × 150 … 190 and B 220 … 260 × 170 … 210.
    const TBlock* a = Add(Brick(0, 0, 0, 2, 2, 3));
    const TBlock* b = Add(Brick(1, 1, 0, 2, 2, 3));

    EXPECT_EQ(List.IndexOfPieceAt(Above, 230, 180), 1);
    EXPECT_EQ(At(Above, 230, 180), b);
    EXPECT_EQ(At(Above, 205, 155), a);
    EXPECT_EQ(At(Above, 255, 205), b);
    EXPECT_EQ(List.IndexOfPieceAt(Above, 300, 100), -1);

    // The same overlap with the two the other way round.
    List.Exchange(0, 1);
    EXPECT_EQ(At(Above, 230, 180), a);
    EXPECT_EQ(At(Above, 255, 205), b);
}

TEST_F(PieceSearch, ObliqueOutlineLeavesOutTheCornersOfItsBoundingRectangle)
{
    // Tilted 60° and turned 45°, a 2 × 2 brick at the origin projects to the hexagon
    // (200, 150) (200, 129) (228, 115) (257, 129) (257, 150) (228, 164).
    const TViewState view = ViewFrom(60, 45);
    Add(Brick(0, 0, 0, 2, 2, 3));

    struct Case {
        const char* Name;
        int16_t X;
        int16_t Y;
        int Index;
    };
    const Case cases[] = {
        { "middle of the top face", 228, 130, 0 },
        { "front face", 240, 155, 0 },
        { "left face", 205, 145, 0 },
        { "upper left corner of the bounding rectangle", 203, 118, -1 },
        { "upper right corner", 254, 118, -1 },
        { "lower left corner", 203, 161, -1 },
        { "lower right corner", 254, 161, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(List.IndexOfPieceAt(view, c.X, c.Y), c.Index) << c.Name;
}

TEST_F(PieceSearch, RoofIsHitInTheEmptySpaceAboveItsSlope)
{
    // Seen from the side along X (tilt 90, turn 90), canvas x is 200 + model Y and canvas y is
    // 150 − 1.2 × height. The 2 × 2 roof's box spans canvas 200 … 240 × 126 … 150; its slope falls
    // from (Y 20, height 20) to (Y 40, height 5), so at Y 35 it is only 8.75 high and the point at
    // height 18 above it, canvas (235, 128), is empty space inside the box.
    const TViewState side = ViewFrom(90, 90);
    const TBlock* roof = Add(std::make_unique<TRoof>(0, 0, 0, 2, 2, 3, clRed, true, false, false));

    EXPECT_EQ(At(side, 235, 128), roof);
    EXPECT_EQ(At(side, 205, 140), roof);
    // Above the box.
    EXPECT_EQ(At(side, 235, 120), nullptr);
}

TEST_F(PieceSearch, RoundPieceIsHitInTheCornersOfItsSquare)
{
    // From above the round piece's square spans canvas 200 … 220 × 150 … 170; (201, 151) lies outside
    // the circle of radius 10 round (210, 160).
    const TBlock* round = Add(std::make_unique<TRoundBlock>(0, 0, 0, 1, 1, 3, clRed, true, false, false));
    EXPECT_EQ(At(Above, 201, 151), round);
    EXPECT_EQ(At(Above, 219, 169), round);
    EXPECT_EQ(At(Above, 221, 160), nullptr);
}

TEST_F(PieceSearch, TurnedRoofIsHitWhereItsBoxIsAndNotAtItsMirrorImage)
{
    // A 4 × 2 roof at grid (2, 3): unturned, from above, it covers canvas 240 … 320 × 210 … 250;
    // turned an odd number of times it is 2 × 4 and covers 240 … 280 × 210 … 290. Its mirror image
    // across the X axis would lie at canvas y 90 … 170.
    const TBlock* roof = Add(std::make_unique<TRoof>(2, 3, 0, 4, 2, 3, clRed, true, false, false));

    for (int turns = 0; turns < 4; ++turns) {
        SCOPED_TRACE(testing::Message() << turns << " turns");
        ASSERT_EQ(roof->Rotation, turns);
        const bool odd = turns % 2 == 1;

        EXPECT_EQ(At(Above, 260, 230), roof);
        EXPECT_EQ(At(Above, 300, 230) == roof, !odd);
        EXPECT_EQ(At(Above, 260, 270) == roof, odd);
        EXPECT_EQ(At(Above, 260, 110), nullptr);
        EXPECT_EQ(At(Above, 260, 150), nullptr);

        List.Items(0).Rotate();
    }
}

// The outline is projected afresh for every click, with the view in force at that moment.

struct HitTestThroughTheView : FormFixture {
    // From above, A covers canvas 240 … 280 × 150 … 190 and B 120 … 160 × 110 … 150; the plate
    // covers 0 … 400 × 50 … 250.
    const TBlock* Plate = &Form.ShownBlocks().Items(0);
    const TBlock* A = AddPiece(Brick(2, 0, 0, 2, 2, 3));
    const TBlock* B = AddPiece(Brick(-4, -2, 0, 2, 2, 3));

    const TBlock* At(int16_t x, int16_t y) const
    {
        const int index = Form.ShownBlocks().IndexOfPieceAt(Form.Scene().View(), x, y);
        return index < 0 ? nullptr : &Form.ShownBlocks().Items(index);
    }
};

TEST_F(HitTestThroughTheView, TurningTheViewBringsAnotherPieceUnderTheClick)
{
    ASSERT_EQ(At(260, 170), A);
    // From behind, canvas x is 200 − model X and canvas y 150 − model Y: B now covers
    // 240 … 280 × 150 … 190 and A 120 … 160 × 110 … 150.
    Form.RotZ.SetPosition(180);
    EXPECT_EQ(At(260, 170), B);
    EXPECT_EQ(At(140, 130), A);
}

TEST_F(HitTestThroughTheView, ZoomingOutLeavesThePlateUnderTheClick)
{
    ASSERT_EQ(At(260, 170), A);
    // At half size A covers 220 … 240 × 150 … 170 and the plate 100 … 300 × 100 … 200.
    Form.ScaleBar.SetPosition(20);
    EXPECT_EQ(At(260, 170), Plate);
    EXPECT_EQ(At(230, 160), A);
}

TEST_F(HitTestThroughTheView, PanningMovesThePiecesUnderTheClick)
{
    ASSERT_EQ(At(130, 120), B);
    // Panning by 120 to the right moves the model origin to canvas x 320: B now covers 240 … 280.
    Form.OffsetX.SetPosition(-120);
    EXPECT_EQ(At(260, 120), B);
    EXPECT_EQ(At(130, 120), Plate);
    // A has moved to 360 … 400.
    EXPECT_EQ(At(370, 170), A);
}

// Wheels: hit where they are drawn.

// Whether a point is inside any polygon the piece draws in the view.
bool InDrawnFaces(const TBlock& piece, const TViewState& view, int x, int y)
{
    TRecordingCanvas canvas;
    const TStudValues studs = ComputeStudValues(view);
    TDrawContext context { canvas, view, studs, {} };
    piece.Draw(context);
    for (const TCanvasCall& call : canvas.Calls) {
        if (call.Op == TCanvasOp::Polygon && PointInPolygon(call.Points, x, y))
            return true;
    }
    return false;
}

bool InBox(const TBlock& piece, const TViewState& view, int x, int y)
{
    const auto outline = ProjectOutline(view, view.ViewOctant, piece.Origin(), piece.Extent());
    return PointInPolygon(outline, x, y);
}

// Half a wheel reaches out of its box, and part of its box is empty: a click on the drawn wheel
// outside the box lifts the wheel, not the brick behind it; one in the empty part of the box finds
// the brick.
TEST_F(PieceSearch, WheelIsHitWhereItIsDrawnAndNotInTheEmptyPartOfItsBox)
{
    const TViewState views[] = { ViewFrom(60, 30), ViewFrom(90, 0), ViewFrom(45, 300) };
    for (const TViewState& view : views) {
        SCOPED_TRACE(testing::Message() << "octant " << view.ViewOctant);
        List.Clear();
        Add(Brick(-6, -3, 0, 10, 6, 12));
        auto made = PieceFromText("O 4x2x12");
        made->MoveTo(0, 0, 0);
        const TBlock* wheel = Add(std::move(made));
        int drawnOutsideBox = 0;
        int emptyInsideBox = 0;
        for (int16_t y = 0; y < 300; y += 4) {
            for (int16_t x = 0; x < 400; x += 4) {
                const bool drawn = InDrawnFaces(*wheel, view, x, y);
                const bool box = InBox(*wheel, view, x, y);
                drawnOutsideBox += drawn && !box;
                emptyInsideBox += box && !drawn;
                ASSERT_EQ(At(view, x, y) == wheel, drawn) << x << ", " << y;
            }
        }
        EXPECT_GT(drawnOutsideBox, 10);
        EXPECT_GT(emptyInsideBox, 10);
    }
}

// Seen from below a wheel draws nothing: there its box is what a click hits.
TEST_F(PieceSearch, WheelSeenFromBelowIsHitByItsBox)
{
    const TViewState below = ViewFrom(150, 30);
    ASSERT_GE(below.ViewOctant, 4);
    auto made = PieceFromText("O 3x1x9");
    made->MoveTo(0, 0, 0);
    const TBlock* wheel = Add(std::move(made));
    int hits = 0;
    for (int16_t y = 0; y < 300; y += 3) {
        for (int16_t x = 0; x < 400; x += 3) {
            ASSERT_EQ(At(below, x, y) == wheel, InBox(*wheel, below, x, y)) << x << ", " << y;
            hits += At(below, x, y) == wheel;
        }
    }
    EXPECT_GT(hits, 0);
}

// Every other family is hit by its box as before, over many points and views.
TEST_F(PieceSearch, EveryPieceButTheWheelIsHitByItsWholeBox)
{
    const char* texts[]
        = { "  4x2x3", "T 4x2x3", "N 2x4x3", "E 2x4x3", "C 2x2x3", "I 4x4x3", "R 2x2x3", "W 2x1x6", "D 2x1x9" };
    int16_t gridX = -8;
    for (const char* text : texts) {
        auto made = PieceFromText(text);
        made->MoveTo(gridX, static_cast<int16_t>(gridX % 3), 0);
        gridX = static_cast<int16_t>(gridX + 2);
        Add(std::move(made));
    }
    for (const TViewState& view : { ViewFrom(0, 0), ViewFrom(60, 30), ViewFrom(90, 200), ViewFrom(150, 300) }) {
        for (int16_t y = 0; y < 300; y += 3) {
            for (int16_t x = 0; x < 400; x += 3) {
                int expected = -1;
                for (int i = List.Count() - 1; i >= 0 && expected < 0; --i) {
                    if (InBox(List.Items(i), view, x, y))
                        expected = i;
                }
                ASSERT_EQ(List.IndexOfPieceAt(view, x, y), expected) << x << ", " << y;
            }
        }
    }
}

} // namespace
} // namespace tegvald
