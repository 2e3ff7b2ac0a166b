#include "app/form.h"
#include "platform/run_error.h"
#include "support/fake_host.h"
#include "view/projection.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

class ViewControls : public ::testing::Test
{
protected:
    FakeHost host;
    TForm1 form { host };

    void SetUp() override
    {
        form.PaintBox1 = { 475, 351 };
        form.FormResize();
    }

    // Every paint ends by copying the scene bitmap onto the drawing area.
    int Repaints() const
    {
        int draws = 0;
        for (const auto& call : host.Screen.Calls)
            draws += call.Op == TCanvasOp::Draw ? 1 : 0;
        return draws;
    }

    void SetAngles(int rotX, int rotZ)
    {
        form.RotX.SetPosition(rotX);
        form.RotZ.SetPosition(rotZ);
    }
};

TEST_F(ViewControls, TurnLeftWrapsFromTheTopToTen)
{
    form.RotZ.SetPosition(355);
    const int expected[] = { 360, 10, 20 };
    for (int position : expected) {
        form.btnRotLeft.Click();
        EXPECT_EQ(form.RotZ.Position(), position);
    }
}

TEST_F(ViewControls, TurnRightWrapsFromZeroTo350)
{
    form.RotZ.SetPosition(5);
    const int expected[] = { 0, 350, 340 };
    for (int position : expected) {
        form.btnRotRight.Click();
        EXPECT_EQ(form.RotZ.Position(), position);
    }
}

TEST_F(ViewControls, TiltStopsAtItsEnds)
{
    form.RotX.SetPosition(175);
    form.btnRotUp.Click();
    EXPECT_EQ(form.RotX.Position(), 180);
    form.btnRotUp.Click();
    EXPECT_EQ(form.RotX.Position(), 180);

    form.RotX.SetPosition(5);
    form.btnRotDown.Click();
    EXPECT_EQ(form.RotX.Position(), 0);
    form.btnRotDown.Click();
    EXPECT_EQ(form.RotX.Position(), 0);
}

TEST_F(ViewControls, TurnStepMovesTheViewAndRepaints)
{
    form.RotX.SetPosition(70);
    const int before = Repaints();
    form.btnRotLeft.Click();
    EXPECT_EQ(Repaints(), before + 1);
    EXPECT_EQ(form.Scene().View().AngleZ, DegreesToAngle(10));
    EXPECT_EQ(form.Scene().View().AngleX, DegreesToAngle(70));
}

TEST_F(ViewControls, PresetButtonsSetTiltAndTurn)
{
    struct Case {
        TSpeedButton TForm1::*Button;
        const char* Name;
        int Tag;
        int RotX;
        int RotZ;
    };
    // Left to right, from tilt 40 and turn 120.
    const Case cases[] = {
        { &TForm1::btnAbove, "btnAbove", 0, 0, 120 },
        { &TForm1::SpeedButton2, "SpeedButton2", 1, 40, 0 },
        { &TForm1::SpeedButton3, "SpeedButton3", 2, 40, 270 },
        { &TForm1::SpeedButton4, "SpeedButton4", 3, 40, 90 },
        { &TForm1::SpeedButton5, "SpeedButton5", 4, 40, 180 },
        { &TForm1::SpeedButton6, "SpeedButton6", 5, 70, 30 },
        { &TForm1::SpeedButton9, "SpeedButton9", 7, 70, 150 },
        { &TForm1::SpeedButton7, "SpeedButton7", 6, 70, 210 },
        { &TForm1::SpeedButton8, "SpeedButton8", 8, 70, 330 },
        { &TForm1::btnFlat, "btnFlat", 9, 90, 120 },
    };
    const auto buttons = form.ViewButtons();
    ASSERT_EQ(buttons.size(), std::size(cases));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.Name);
        TSpeedButton& button = form.*c.Button;
        EXPECT_EQ(buttons[i], &button);
        EXPECT_EQ(button.Tag, c.Tag);
        SetAngles(40, 120);

        button.Click();

        EXPECT_EQ(form.RotX.Position(), c.RotX);
        EXPECT_EQ(form.RotZ.Position(), c.RotZ);
        EXPECT_EQ(form.Scene().View().AngleX, DegreesToAngle(c.RotX));
        EXPECT_EQ(form.Scene().View().AngleZ, DegreesToAngle(c.RotZ));
    }
}

TEST_F(ViewControls, PresetRepaintsOnceWhateverItChanges)
{
    struct Case {
        const char* Name;
        int StartRotX;
        int StartRotZ;
    };
    const Case cases[] = {
        { "both bars move", 40, 120 },
        { "only the turn moves", 70, 120 },
        { "nothing moves", 70, 30 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetAngles(c.StartRotX, c.StartRotZ);
        const int before = Repaints();
        form.SpeedButton6.Click();
        EXPECT_EQ(form.RotX.Position(), 70);
        EXPECT_EQ(form.RotZ.Position(), 30);
        EXPECT_EQ(Repaints(), before + 1);
        EXPECT_FALSE(form.Scene().RedrawLock());
        EXPECT_FALSE(form.Scene().PaintLock());
    }
}

TEST_F(ViewControls, PresetTagAboveNineDoesNothing)
{
    SetAngles(40, 120);
    const int before = Repaints();
    TSpeedButton stray;
    stray.Tag = 10;
    form.Scene().RadioGroup1Click(stray);
    EXPECT_EQ(form.RotX.Position(), 40);
    EXPECT_EQ(form.RotZ.Position(), 120);
    EXPECT_EQ(Repaints(), before);
}

TEST_F(ViewControls, ScaleBarGivesTenPixelsPerUnitOverItsPosition)
{
    struct Case {
        int Position;
        double Scale;
    };
    const Case cases[] = {
        { 1, 10.0 },
        { 4, 2.5 },
        { 20, 0.5 },
        { 80, 0.125 },
        { 10, 1.0 },
    };
    const double originX = form.Scene().View().ViewOriginX;
    const double originY = form.Scene().View().ViewOriginY;
    for (const auto& c : cases) {
        SCOPED_TRACE("position " + std::to_string(c.Position));
        const int before = Repaints();
        form.ScaleBar.SetPosition(c.Position);
        EXPECT_EQ(form.Scene().View().ViewScale, c.Scale);
        EXPECT_EQ(Repaints(), before + 1);
        // Zooming keeps the model origin where it is.
        EXPECT_EQ(form.Scene().View().ViewOriginX, originX);
        EXPECT_EQ(form.Scene().View().ViewOriginY, originY);
    }
}

TEST_F(ViewControls, ZoomButtonsStepTheScaleBarAndStopAtItsEnds)
{
    form.btnZoomIn.Click();
    EXPECT_EQ(form.ScaleBar.Position(), 9);
    EXPECT_DOUBLE_EQ(form.Scene().View().ViewScale, 10.0 / 9.0);
    form.btnZoomOut.Click();
    form.btnZoomOut.Click();
    EXPECT_EQ(form.ScaleBar.Position(), 11);

    form.ScaleBar.SetPosition(1);
    int before = Repaints();
    form.btnZoomIn.Click();
    EXPECT_EQ(form.ScaleBar.Position(), 1);
    EXPECT_EQ(form.Scene().View().ViewScale, 10.0);
    EXPECT_EQ(Repaints(), before);
    form.btnZoomOut.Click();
    EXPECT_EQ(form.ScaleBar.Position(), 2);
    EXPECT_EQ(form.Scene().View().ViewScale, 5.0);

    form.ScaleBar.SetPosition(80);
    before = Repaints();
    form.btnZoomOut.Click();
    EXPECT_EQ(form.ScaleBar.Position(), 80);
    EXPECT_EQ(form.Scene().View().ViewScale, 0.125);
    EXPECT_EQ(Repaints(), before);
    form.btnZoomIn.Click();
    EXPECT_EQ(form.ScaleBar.Position(), 79);
}

TEST_F(ViewControls, PanBarsMoveTheOriginFromTheDrawingAreaCentre)
{
    // 475 / 2 = 237.5 and 351 / 2 = 175.5 both round to the even neighbour.
    EXPECT_EQ(form.Scene().View().ViewOriginX, 238);
    EXPECT_EQ(form.Scene().View().ViewOriginY, 176);

    int before = Repaints();
    form.OffsetX.SetPosition(100);
    EXPECT_EQ(form.Scene().View().ViewOriginX, 138);
    EXPECT_EQ(form.Scene().View().ViewOriginY, 176);
    EXPECT_EQ(Repaints(), before + 1);

    before = Repaints();
    form.OffsetY.SetPosition(-45);
    EXPECT_EQ(form.Scene().View().ViewOriginX, 138);
    EXPECT_EQ(form.Scene().View().ViewOriginY, 221);
    EXPECT_EQ(Repaints(), before + 1);

    // The bar holds the pan within -500 … 500.
    form.OffsetX.SetPosition(-900);
    EXPECT_EQ(form.OffsetX.Position(), -500);
    EXPECT_EQ(form.Scene().View().ViewOriginX, 738);

    form.PaintBox1 = { 473, 350 };
    form.FormResize();
    EXPECT_EQ(form.Scene().View().ViewOriginX, 236 + 500);
    EXPECT_EQ(form.Scene().View().ViewOriginY, 175 + 45);
}

TEST_F(ViewControls, HomeGivesScaleOneNoPanAndTheObliqueViewWithOneRepaint)
{
    form.OffsetX.SetPosition(100);
    form.OffsetY.SetPosition(-50);
    form.ScaleBar.SetPosition(3);
    SetAngles(120, 200);
    form.btnStuds.Click();
    ASSERT_TRUE(form.btnStuds.Down());
    const TSavedView saved { 10, 20, 30, 40, 50, true };
    form.Scene().SetSavedView(saved);
    const int before = Repaints();

    form.btnHome.Click();

    EXPECT_EQ(form.Scene().View().ViewScale, 1.0);
    EXPECT_EQ(form.ScaleBar.Position(), 10);
    EXPECT_EQ(form.OffsetX.Position(), 0);
    EXPECT_EQ(form.OffsetY.Position(), 0);
    EXPECT_EQ(form.Scene().View().ViewOriginX, 238);
    EXPECT_EQ(form.Scene().View().ViewOriginY, 176);
    EXPECT_EQ(form.RotX.Position(), 70);
    EXPECT_EQ(form.RotZ.Position(), 30);
    EXPECT_EQ(form.Scene().View().AngleX, DegreesToAngle(70));
    EXPECT_EQ(form.Scene().View().AngleZ, DegreesToAngle(30));
    EXPECT_TRUE(form.btnStuds.Down());
    EXPECT_TRUE(form.Scene().SavedView() == saved);
    EXPECT_EQ(Repaints(), before + 1);
    EXPECT_FALSE(form.Scene().RedrawLock());
}

TEST_F(ViewControls, SavedViewButtonReturnsToTheStartView)
{
    EXPECT_TRUE(form.Scene().SavedView() == (TSavedView { 0, 0, 10, 0, 0, false }));

    form.OffsetX.SetPosition(100);
    form.OffsetY.SetPosition(-50);
    form.ScaleBar.SetPosition(3);
    SetAngles(120, 200);
    form.btnStuds.Click();
    const int before = Repaints();

    form.SpeedButton12.Click();

    EXPECT_EQ(form.RotX.Position(), 0);
    EXPECT_EQ(form.RotZ.Position(), 0);
    EXPECT_EQ(form.ScaleBar.Position(), 10);
    EXPECT_EQ(form.Scene().View().ViewScale, 1.0);
    EXPECT_EQ(form.OffsetX.Position(), 0);
    EXPECT_EQ(form.OffsetY.Position(), 0);
    EXPECT_EQ(form.Scene().View().ViewOriginX, 238);
    EXPECT_EQ(form.Scene().View().ViewOriginY, 176);
    EXPECT_EQ(form.Scene().View().ViewOctant, 0);
    EXPECT_FALSE(form.btnStuds.Down());
    EXPECT_EQ(Repaints(), before + 1);
    EXPECT_FALSE(form.Scene().RedrawLock());
}

TEST_F(ViewControls, SavedValuesOutsideTheBarsShowClampedAndStayAsSaved)
{
    const TSavedView saved { 70, 30, 200, -900, 600, true };
    form.Scene().SetSavedView(saved);

    form.SpeedButton12.Click();

    EXPECT_EQ(form.RotX.Position(), 70);
    EXPECT_EQ(form.RotZ.Position(), 30);
    EXPECT_EQ(form.ScaleBar.Position(), 80);
    EXPECT_EQ(form.Scene().View().ViewScale, 0.125);
    EXPECT_EQ(form.OffsetX.Position(), -500);
    EXPECT_EQ(form.OffsetY.Position(), 500);
    EXPECT_TRUE(form.btnStuds.Down());
    EXPECT_TRUE(form.Scene().SavedView() == saved);
}

// A view the construction cannot be painted in is not kept: the bars go back to the view last
// painted, which is painted again, and no lock is left behind.
TEST_F(ViewControls, FailedRepaintGoesBackToTheViewLastPaintedAndLeavesNoLockBehind)
{
    // 1500 studs out the brick's far end lies at 30080 drawing units: on the surface at scale 1,
    // beyond the 16-bit canvas at scale 10.
    form.Document().Blocks.InsertInOrder(
        std::make_unique<TBlock>(1500, 0, 0, 4, 2, 3, clRed, true, false, false), form.Scene().View().ViewOctant);
    form.Scene().SetViewAngles(70, 30);
    const int painted = Repaints();
    form.Scene().SetSavedView({ 0, 0, 1, 0, 0, false });

    try {
        form.SpeedButton12.Click();
        ADD_FAILURE() << "no error";
    } catch (const RunError& error) {
        EXPECT_EQ(std::string(error.what()), "Range check error");
    }
    EXPECT_EQ(form.ScaleBar.Position(), 10);
    EXPECT_EQ(form.Scene().View().ViewScale, 1.0);
    EXPECT_EQ(form.RotX.Position(), 70);
    EXPECT_EQ(form.RotZ.Position(), 30);
    EXPECT_FALSE(form.Scene().RedrawLock());
    EXPECT_FALSE(form.Scene().PaintLock());
    EXPECT_FALSE(form.Scene().PaintBusy());
    // The failed paint reaches no screen; the old view, painted again, does.
    EXPECT_EQ(Repaints(), painted + 1);

    // A single bar that goes too far comes back as well.
    EXPECT_THROW(form.ScaleBar.SetPosition(1), RunError);
    EXPECT_EQ(form.ScaleBar.Position(), 10);

    const int before = Repaints();
    EXPECT_NO_THROW(form.btnHome.Click());
    EXPECT_EQ(Repaints(), before + 1);
    EXPECT_FALSE(form.Scene().RedrawLock());
}

// A piece lifted off by the height cut is not shown, but a save writes it and the next load paints
// it in the saved view: a view it cannot be painted in is refused as well.
TEST_F(ViewControls, ViewThatCannotPaintALiftedPieceIsRefusedToo)
{
    form.Document().Blocks.InsertInOrder(
        std::make_unique<TBlock>(1500, 0, 3, 4, 2, 3, clRed, true, false, false), form.Scene().View().ViewOctant);
    form.ZLiftOff.SetPosition(3);
    ASSERT_EQ(form.LiftedOffBlocks().Count(), 1);

    EXPECT_THROW(form.ScaleBar.SetPosition(1), RunError);
    EXPECT_EQ(form.ScaleBar.Position(), 10);
    EXPECT_EQ(form.Scene().View().ViewScale, 1.0);

    // With nothing lifted off, nothing of it stands in the way.
    form.Document().LiftedBlocks.Clear();
    EXPECT_NO_THROW(form.ScaleBar.SetPosition(1));
}

TEST_F(ViewControls, RotateButtonRepeatsWhileHeld)
{
    struct Case {
        const char* Name;
        TSpeedButton TForm1::*Button;
        TScrollBar TForm1::*Bar;
        int Start;
        int AfterClick;
        int AfterThreeTicksAndRelease;
    };
    const Case cases[] = {
        { "left", &TForm1::btnRotLeft, &TForm1::RotZ, 0, 10, 40 },
        { "right", &TForm1::btnRotRight, &TForm1::RotZ, 0, 350, 320 },
        { "up", &TForm1::btnRotUp, &TForm1::RotX, 0, 10, 40 },
        { "down", &TForm1::btnRotDown, &TForm1::RotX, 180, 170, 140 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSpeedButton& button = form.*c.Button;
        TScrollBar& bar = form.*c.Bar;

        // A press released before the first tick.
        bar.SetPosition(c.Start);
        int before = Repaints();
        button.OnMouseDown(TMouseButton::Left, {}, 5, 5);
        EXPECT_TRUE(form.Timer1.Enabled());
        EXPECT_EQ(bar.Position(), c.Start);
        button.OnMouseUp(TMouseButton::Left, {}, 5, 5);
        EXPECT_FALSE(form.Timer1.Enabled());
        button.Click();
        EXPECT_EQ(bar.Position(), c.AfterClick);
        EXPECT_EQ(Repaints(), before + 1);

        // Held for three ticks: one step per tick and one more with the click after the release.
        bar.SetPosition(c.Start);
        before = Repaints();
        button.OnMouseDown(TMouseButton::Right, {}, 5, 5);
        for (int tick = 0; tick < 3; ++tick) {
            form.Timer1.OnTimer();
            EXPECT_TRUE(form.Timer1.Enabled());
        }
        button.OnMouseUp(TMouseButton::Right, {}, 5, 5);
        EXPECT_FALSE(form.Timer1.Enabled());
        // A tick that comes in after the release takes no step.
        form.Scene().Timer1Timer();
        button.Click();
        EXPECT_EQ(bar.Position(), c.AfterThreeTicksAndRelease);
        EXPECT_EQ(Repaints(), before + 4);
    }
}

} // namespace
} // namespace tegvald
