// The handlers of the view bars and of the buttons that move them.

#include "platform/checked.h"
#include "view/scene_view.h"

#include <algorithm>
#include <optional>

namespace tegvald
{

namespace
{

// Step 10 is one canvas pixel per drawing unit, step 1 the largest picture and step 80 the smallest.
double ZoomStepScale(int step)
{
    return 10.0 / step;
}

} // namespace

void TSceneView::RotXChange()
{
    State.AngleX = DegreesToAngle(RotX.Position());
    State.AngleY = DegreesToAngle(RotY.Position());
    State.AngleZ = DegreesToAngle(RotZ.Position());
    ComputeViewMatrices(State);
    RedrawPicture();
}

void TSceneView::UpdateViewOrigin()
{
    tegvald::UpdateViewOrigin(
        State, PaintBox1.ClientWidth, PaintBox1.ClientHeight, OffsetX.Position(), OffsetY.Position());
}

TCanvasPoint TSceneView::ProjectPoint(TPoint3 point, int index) const
{
    return tegvald::ProjectPoint(State, point, index);
}

// Zooming keeps the model origin where it is on the drawing area.
void TSceneView::ScaleBarChange()
{
    State.ViewScale = ZoomStepScale(ScaleBar.Position());
    RedrawPicture();
}

// Zooming out moves every projected point toward the model origin, which lies well inside the
// canvas's range, so a construction that can be painted at one step can be painted at every step
// further out: the search halves the steps between the bar's own and the smallest picture.
std::optional<int> TSceneView::ZoomStepThatPaints()
{
    const auto paintsAt = [this](int step) {
        TViewState view = State;
        view.ViewScale = ZoomStepScale(step);
        return CanPaintIn(view);
    };
    int fails = ScaleBar.Position();
    int paints = ScaleBar.Max;
    if (fails >= paints || !paintsAt(paints))
        return std::nullopt;
    while (paints - fails > 1) {
        const int middle = fails + (paints - fails) / 2;
        if (paintsAt(middle))
            paints = middle;
        else
            fails = middle;
    }
    return paints;
}

void TSceneView::OffsetXChange()
{
    UpdateViewOrigin();
    RedrawPicture();
}

// Both bars move with one repaint, also when one of them fails.
void TSceneView::SetViewAngles(int rx, int rz)
{
    try {
        WithRedrawHeld([&] {
            RotX.SetPosition(rx);
            RotZ.SetPosition(rz);
        });
    } catch (...) {
        RedrawPicture();
        throw;
    }
    RedrawPicture();
}

void TSceneView::RadioGroup1Click(const TSpeedButton& sender)
{
    if (sender.Tag >= 0 && sender.Tag < static_cast<int>(ViewPresets.size()))
        ApplyViewPreset(ViewPresets[static_cast<std::size_t>(sender.Tag)]);
}

void TSceneView::ApplyViewPreset(const TViewPreset& preset)
{
    SetViewAngles(preset.Tilt.value_or(RotX.Position()), preset.Turn.value_or(RotZ.Position()));
}

void TSceneView::btnRotUpClick()
{
    RotX.SetPosition(RotX.Position() + RotX.SmallChange);
}

void TSceneView::btnRotDownClick()
{
    RotX.SetPosition(RotX.Position() - RotX.SmallChange);
}

// The turn wraps past its ends: … 350, 360, 10 … one way and … 10, 0, 350 … the other.
void TSceneView::btnRotLeftClick()
{
    if (RotZ.Position() == RotZ.Max)
        RotZ.SetPosition(RotZ.Min + RotZ.SmallChange);
    else
        RotZ.SetPosition(RotZ.Position() + RotZ.SmallChange);
}

void TSceneView::btnRotRightClick()
{
    if (RotZ.Position() == RotZ.Min)
        RotZ.SetPosition(RotZ.Max - RotZ.SmallChange);
    else
        RotZ.SetPosition(RotZ.Position() - RotZ.SmallChange);
}

// A press starts the repeat without a step; the click after the release takes one, so a short
// click turns exactly once.
void TSceneView::btnRotLeftMouseDown()
{
    StartRepeating(&TSceneView::btnRotLeftClick);
}

void TSceneView::btnRotRightMouseDown()
{
    StartRepeating(&TSceneView::btnRotRightClick);
}

void TSceneView::btnRotUpMouseDown()
{
    StartRepeating(&TSceneView::btnRotUpClick);
}

void TSceneView::btnRotDownMouseDown()
{
    StartRepeating(&TSceneView::btnRotDownClick);
}

void TSceneView::StartRepeating(void (TSceneView::*step)())
{
    RepeatAction = [this, step] { (this->*step)(); };
    Timer1.SetEnabled(true);
}

void TSceneView::Timer1Off()
{
    Timer1.SetEnabled(false);
    RepeatAction = nullptr;
}

void TSceneView::Timer1Timer()
{
    if (RepeatAction)
        RepeatAction();
}

void TSceneView::btnZoomInClick()
{
    if (ScaleBar.Position() > ScaleBar.Min)
        ScaleBar.SetPosition(ScaleBar.Position() - 1);
}

void TSceneView::btnZoomOutClick()
{
    if (ScaleBar.Position() < ScaleBar.Max)
        ScaleBar.SetPosition(ScaleBar.Position() + 1);
}

// Scale 1, no pan, and the oblique view from the left; the studs, the wire toggles, the height cut
// and the saved view stay as they are.
void TSceneView::btnHomeClick()
{
    WithRedrawHeld([this] {
        State.ViewScale = 1.0;
        ScaleBar.SetPosition(static_cast<int>(Round(10 / State.ViewScale)));
        OffsetX.SetPosition(0);
        OffsetY.SetPosition(0);
        UpdateViewOrigin();
    });
    SetViewAngles(70, 30);
}

// A saved value outside a bar's range shows as the bar's limit; the saved view keeps it as it is.
void TSceneView::ApplySavedView()
{
    PutBarsAt(Saved);
}

void TSceneView::PutBarsAt(const TSavedView& view)
{
    TViewControls controls = CurrentViewControls();
    controls.RotX = view.RotX;
    controls.RotZ = view.RotZ;
    controls.Scale = view.Scale;
    controls.OffsetX = view.OffsetX;
    controls.OffsetY = view.OffsetY;
    controls.Studs = view.Studs;
    SetViewControls(controls);
}

void TSceneView::SpeedButton12Click()
{
    WithRedrawHeld([this] { ApplySavedView(); });
    RedrawPicture();
}

void TSceneView::DragView(TShiftState shift, int16_t x, int16_t y, int16_t lastX, int16_t lastY)
{
    if (shift.Right) {
        // Turning wraps round at the ends; tilting stops there.
        int turn = Add16(RotZ.Position(), Sub16(x, lastX));
        if (turn < RotZ.Min)
            turn = RotZ.Max;
        else if (turn > RotZ.Max)
            turn = RotZ.Min;
        const int tilt = std::clamp<int>(Sub16(RotX.Position(), Sub16(y, lastY)), RotX.Min, RotX.Max);
        SetViewAngles(tilt, turn);
    } else if (shift.Left) {
        OffsetX.SetPosition(Sub16(OffsetX.Position(), Sub16(x, lastX)));
        OffsetY.SetPosition(Sub16(OffsetY.Position(), Sub16(y, lastY)));
    }
}

TSceneView::TRestorePoint TSceneView::RestorePoint() const
{
    return { State, Saved,
        { static_cast<int16_t>(RotX.Position()), static_cast<int16_t>(RotZ.Position()),
            static_cast<int16_t>(ScaleBar.Position()), static_cast<int16_t>(OffsetX.Position()),
            static_cast<int16_t>(OffsetY.Position()), btnStuds.Down() } };
}

// The bars' handlers find the matrices of whatever bar moved first; the view kept replaces them.
void TSceneView::Restore(const TRestorePoint& point)
{
    const TRedrawHold hold(*this);
    Saved = point.Saved;
    PutBarsAt(point.Bars);
    State = point.State;
}

} // namespace tegvald
