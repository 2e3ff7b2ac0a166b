#include "platform/run_error.h"
#include "support/form_fixture.h"
#include "support/scene_view_probe.h"

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

using ScenePainting = FormFixture;
using TPoints = std::vector<TCanvasPoint>;

// A brick that runs a check of the test's own each time it is drawn.
class TProbePiece final : public TBlock
{
public:
    explicit TProbePiece(std::function<void()> onDraw)
        : TBlock(0, 0, 0, 1, 1, 3, clRed, true, false, false)
        , OnDraw(std::move(onDraw))
    {
    }
    void Draw(TDrawContext& context) const override
    {
        OnDraw();
        TBlock::Draw(context);
    }

private:
    std::function<void()> OnDraw;
};

// The first corner of each box drawn on a canvas, which tells the pieces apart.
TPoints PolygonStarts(const TRecordingCanvas& canvas)
{
    TPoints starts;
    for (const auto& call : canvas.Calls) {
        if (call.Op == TCanvasOp::Polygon)
            starts.push_back(call.Points.at(0));
    }
    return starts;
}

TEST_F(ScenePainting, PaintClearsTheBitmapDrawsThePiecesAndCopiesItToTheScreen)
{
    Form.Scene().RedrawPicture();

    const auto& scene = Scene().Calls;
    ASSERT_EQ(scene.size(), 4u);
    EXPECT_EQ(scene[0].Op, TCanvasOp::FillRect);
    EXPECT_EQ(scene[0].Rect, (TRect { 0, 0, 400, 300 }));
    EXPECT_EQ(scene[0].Brush.Color, Form.Color);
    // The default base plate, 400 × 200 units around the origin, from straight above.
    EXPECT_EQ(scene[1].Op, TCanvasOp::Polygon);
    EXPECT_EQ(scene[1].Points, (TPoints { { 0, 50 }, { 0, 50 }, { 400, 50 }, { 400, 250 }, { 400, 250 }, { 0, 250 } }));
    EXPECT_EQ(scene[1].Brush.Color, clSilver);

    ASSERT_EQ(Host.Screen.Calls.size(), 1u);
    EXPECT_EQ(Host.Screen.Calls[0].Op, TCanvasOp::Draw);
    EXPECT_EQ(Host.Screen.Calls[0].Rect, (TRect { 0, 0, 400, 300 }));
    EXPECT_EQ(Host.Screen.Calls[0].Bitmap, Host.Bitmaps[0]);

    EXPECT_EQ(Host.ScreenCursors, (std::vector<TCursor> { TCursor::HourGlass, TCursor::Default }));
    EXPECT_FALSE(Form.Scene().PaintBusy());
}

TEST_F(ScenePainting, RedrawLockLeavesPictureAndPaintLockUntouched)
{
    for (const bool paintLock : { false, true }) {
        TSceneViewProbe(Form.Scene()).RedrawLock() = true;
        TSceneViewProbe(Form.Scene()).PaintLock() = paintLock;
        Form.Scene().RedrawPicture();
        EXPECT_EQ(Form.Scene().PaintLock(), paintLock);
        EXPECT_TRUE(Scene().Calls.empty());
        EXPECT_TRUE(Host.Screen.Calls.empty());
        EXPECT_TRUE(Host.ScreenCursors.empty());
    }
}

TEST_F(ScenePainting, PaintLockSwallowsPaintsUntilTheNextRedraw)
{
    TSceneViewProbe(Form.Scene()).PaintLock() = true;
    Form.Scene().PaintBox1Paint();
    EXPECT_EQ(Paints(), 0);
    EXPECT_TRUE(Host.Screen.Calls.empty());
    EXPECT_TRUE(Form.Scene().PaintLock());

    Form.Scene().RedrawPicture();
    EXPECT_FALSE(Form.Scene().PaintLock());
    EXPECT_EQ(Paints(), 1);
    EXPECT_EQ(Host.Screen.Calls.size(), 1u);
}

TEST_F(ScenePainting, BatchOfBarChangesPaintsOnce)
{
    TSceneViewProbe(Form.Scene()).RedrawLock() = true;
    TSceneViewProbe(Form.Scene()).PaintLock() = true;
    Form.RotX.SetPosition(30);
    Form.RotZ.SetPosition(120);
    EXPECT_EQ(Paints(), 0);
    TSceneViewProbe(Form.Scene()).RedrawLock() = false;
    Form.Scene().RedrawPicture();
    EXPECT_EQ(Paints(), 1);
    EXPECT_EQ(Form.Scene().View().ViewOctant, 1);
}

TEST_F(ScenePainting, PaintRequestDuringAPaintIsDropped)
{
    std::vector<bool> busyWhileDrawing;
    AddPiece(std::make_unique<TProbePiece>([this, &busyWhileDrawing] {
        busyWhileDrawing.push_back(Form.Scene().PaintBusy());
        // Only from the outer paint, so that a paint that is wrongly let in cannot recurse forever.
        if (busyWhileDrawing.size() == 1) {
            Form.Scene().PaintBox1Paint();
            Form.Scene().RedrawPicture();
        }
    }));

    Form.Scene().RedrawPicture();

    EXPECT_EQ(busyWhileDrawing, (std::vector<bool> { true }));
    EXPECT_EQ(Paints(), 1);
    EXPECT_EQ(Host.ScreenCursors, (std::vector<TCursor> { TCursor::HourGlass, TCursor::Default }));
    EXPECT_FALSE(Form.Scene().PaintBusy());
}

TEST_F(ScenePainting, PaintWhileBusyDoesNothing)
{
    TSceneViewProbe(Form.Scene()).PaintBusy() = true;
    Form.Scene().PaintBox1Paint();
    EXPECT_EQ(Paints(), 0);
    EXPECT_TRUE(Host.ScreenCursors.empty());
    EXPECT_TRUE(Form.Scene().PaintBusy());
}

TEST_F(ScenePainting, ErrorDuringThePaintStillEndsTheBusyState)
{
    // At the largest zoom a brick 1600 studs out lies beyond the 16-bit canvas.
    Form.Scene().WithRedrawHeld([&] { Form.ScaleBar.SetPosition(1); });
    AddPiece(Brick(1600, 0, 0, 1, 1, 3));
    try {
        Form.Scene().RedrawPicture();
        FAIL() << "no error";
    } catch (const RunError& error) {
        EXPECT_STREQ(error.what(), "Range check error");
    }
    EXPECT_FALSE(Form.Scene().PaintBusy());
    // The failed paint, then the paint of the view the bars go back to: each ends its busy state.
    EXPECT_EQ(Host.ScreenCursors,
        (std::vector<TCursor> { TCursor::HourGlass, TCursor::Default, TCursor::HourGlass, TCursor::Default }));

    Form.Document().Blocks.Delete(1);
    ForgetDrawing();
    Form.Scene().RedrawPicture();
    EXPECT_EQ(Paints(), 1);
    EXPECT_EQ(Host.Screen.Calls.size(), 1u);
}

TEST_F(ScenePainting, StudValuesAreTakenFromTheViewAtEveryPaint)
{
    Form.RotX.SetPosition(90);
    EXPECT_EQ(Form.Scene().Studs(), (TStudValues { 5, 0, 2, 0, 0, -4, 0, -24 }));
    Form.Scene().WithRedrawHeld([&] { Form.ScaleBar.SetPosition(5); });
    Form.Scene().RedrawPicture();
    EXPECT_EQ(Form.Scene().Studs(), (TStudValues { 10, 0, 5, 0, 0, -7, 0, -48 }));
}

TEST_F(ScenePainting, ChangingAViewBarRepaints)
{
    Form.RotX.SetPosition(30);
    EXPECT_EQ(Paints(), 1);
    Form.RotX.SetPosition(30);
    EXPECT_EQ(Paints(), 1);
    Form.RotZ.SetPosition(200);
    EXPECT_EQ(Paints(), 2);
}

TEST_F(ScenePainting, ViewButtonsRepaint)
{
    Form.btnStuds.Click();
    EXPECT_TRUE(Form.btnStuds.Down());
    EXPECT_EQ(Paints(), 1);
    // The base plate's 20 × 10 studs.
    int studPaths = 0;
    for (const auto& call : Scene().Calls)
        studPaths += call.Op == TCanvasOp::Polyline && call.Points.size() == 20;
    EXPECT_EQ(studPaths, 200);

    Form.btnWireFrame.Click();
    Form.btnWireBase.Click();
    EXPECT_EQ(Paints(), 3);
    EXPECT_FALSE(Form.btnWireFrame.Down());
    EXPECT_TRUE(Form.btnWireBase.Down());
}

struct ScenePaintingOrder : FormFixture {
    // Two bricks on the plate on the same rows, added in the order right for octant 2 but not for
    // octant 0, where higher X is farther.
    const TBlock* Plate = &Form.ShownBlocks().Items(0);
    const TBlock* AtZero = AddPiece(Brick(0, 0, 0, 2, 2, 3));
    const TBlock* AtFour = AddPiece(Brick(4, 0, 0, 2, 2, 3));
};

TEST_F(ScenePaintingOrder, PaintOfTheSortedOctantKeepsTheOrder)
{
    Form.Scene().RedrawPicture();
    EXPECT_EQ(BlocksOrder(), (std::vector<const TBlock*> { Plate, AtZero, AtFour }));
    // Drawn in list order: plate, the brick at X 0, the brick at X 4 (80 units right).
    EXPECT_EQ(PolygonStarts(Scene()), (TPoints { { 0, 50 }, { 200, 150 }, { 280, 150 } }));
    EXPECT_EQ(Form.ShownBlocks().Items(0).CoverAbove, 0); // covers not computed either
}

TEST_F(ScenePaintingOrder, RefreshSortsAgainAndRecomputesCovers)
{
    Form.Scene().btnRefreshClick();
    EXPECT_EQ(BlocksOrder(), (std::vector<const TBlock*> { Plate, AtFour, AtZero }));
    EXPECT_EQ(Form.ShownBlocks().SortedOctant, 0);
    EXPECT_EQ(Plate->CoverAbove, 8);
    EXPECT_EQ(AtFour->CoverBelow, 4);
    EXPECT_EQ(Paints(), 1);
    EXPECT_EQ(PolygonStarts(Scene()), (TPoints { { 0, 50 }, { 280, 150 }, { 200, 150 } }));
}

TEST_F(ScenePaintingOrder, PaintForAnotherOctantSortsFirst)
{
    Form.Document().Blocks.SortedOctant = 2;
    Form.Scene().RedrawPicture();
    EXPECT_EQ(Form.ShownBlocks().SortedOctant, 0);
    EXPECT_EQ(BlocksOrder(), (std::vector<const TBlock*> { Plate, AtFour, AtZero }));
    EXPECT_EQ(Plate->CoverAbove, 8);

    // Turning to octant 2, where lower X is farther, sorts them back.
    Form.RotZ.SetPosition(200);
    EXPECT_EQ(Form.ShownBlocks().SortedOctant, 2);
    EXPECT_EQ(BlocksOrder(), (std::vector<const TBlock*> { Plate, AtZero, AtFour }));
}

TEST_F(ScenePainting, SlowModeDrawsOnTheScreenAndThenIntoTheBitmap)
{
    AddPiece(Brick(0, 0, 0, 2, 2, 3, clBlack));
    AddPiece(Brick(4, 0, 0, 2, 2, 3, clAqua));
    Form.btnStuds.SetDown(true);
    Form.Slow.SetChecked(true);
    Form.Scene().RedrawPicture();

    const auto& screen = Host.Screen.Calls;
    const auto& scene = Scene().Calls;
    ASSERT_EQ(screen.size(), scene.size());
    ASSERT_GT(screen.size(), 1u);
    EXPECT_EQ(screen[0].Op, TCanvasOp::FillRect);
    EXPECT_EQ(screen[0].Rect, (TRect { 0, 0, 400, 300 }));
    EXPECT_EQ(screen[0].Brush.Color, Form.Color);
    for (std::size_t i = 0; i < screen.size(); ++i) {
        EXPECT_NE(screen[i].Op, TCanvasOp::Draw) << i;
        EXPECT_EQ(screen[i].Op, scene[i].Op) << i;
        EXPECT_EQ(screen[i].Points, scene[i].Points) << i;
        EXPECT_EQ(screen[i].Brush.Color, scene[i].Brush.Color) << i;
        EXPECT_EQ(screen[i].Brush.Style, scene[i].Brush.Style) << i;
        EXPECT_EQ(screen[i].Pen.Color, scene[i].Pen.Color) << i;
    }
}

// A drawing call as a picture shows it, moved by (dx, dy).
struct TShownCall {
    TCanvasOp Op;
    TPoints Points;
    TRect Rect;
    TColor Brush;
    TBrushStyle Style;
    TColor Pen;

    friend bool operator==(const TShownCall&, const TShownCall&) = default;
};

std::vector<TShownCall> ShownCalls(const TRecordingCanvas& canvas, int dx = 0, int dy = 0)
{
    std::vector<TShownCall> shown;
    for (const auto& call : canvas.Calls) {
        TShownCall moved { call.Op, call.Points, call.Rect, call.Brush.Color, call.Brush.Style, call.Pen.Color };
        for (auto& point : moved.Points)
            point = { static_cast<int16_t>(point.X + dx), static_cast<int16_t>(point.Y + dy) };
        shown.push_back(moved);
    }
    return shown;
}

TEST_F(ScenePainting, PictureOfTheSceneIsWhatTheDrawingAreaShowsAtAnySize)
{
    AddPiece(Brick(0, 0, 0, 4, 2, 3, clRed));
    AddPiece(Brick(2, 1, 3, 2, 2, 3, clYellow, true));
    // Lifted off by the cut: part of the construction, not of the picture.
    AddPiece(Brick(-4, 0, 6, 2, 2, 3, clBlue));
    Form.ZLiftOff.SetPosition(6);
    ASSERT_EQ(Form.LiftedOffBlocks().Count(), 1);
    Form.btnWireFrame.SetDown(true);
    Form.OffsetX.SetPosition(12);
    Form.OffsetY.SetPosition(-7);
    Form.Scene().SetViewAngles(70, 30);
    ForgetDrawing();
    Form.Scene().RedrawPicture();
    const std::vector<TShownCall> shown = ShownCalls(Scene());
    ASSERT_GT(shown.size(), 3u);
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const TShownCall& call) {
        return call.Style == TBrushStyle::Clear;
    })) << "the wire frame shows";

    TRecordingCanvas same;
    Form.Scene().PaintScenePicture(same, 400, 300);
    EXPECT_EQ(ShownCalls(same), shown);

    // A picture 200 wider and higher has the model origin 100 further right and down.
    TRecordingCanvas larger;
    Form.Scene().PaintScenePicture(larger, 600, 500);
    std::vector<TShownCall> moved = ShownCalls(Scene(), 100, 100);
    moved.front().Rect = { 0, 0, 600, 500 };
    EXPECT_EQ(ShownCalls(larger), moved);
    // Painting a picture leaves the form's own view as it was.
    ForgetDrawing();
    Form.Scene().RedrawPicture();
    EXPECT_EQ(ShownCalls(Scene()), shown);
}

} // namespace
} // namespace tegvald
