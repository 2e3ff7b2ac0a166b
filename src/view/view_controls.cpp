// The handlers of the view bars and of the buttons that move them.

#include "app/form.h"
#include "platform/checked.h"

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

void TForm1::RotXChange()
{
    View.AngleX = DegreesToAngle(RotX.Position());
    View.AngleY = DegreesToAngle(RotY.Position());
    View.AngleZ = DegreesToAngle(RotZ.Position());
    ComputeViewMatrices(View);
    RedrawPicture();
}

void TForm1::UpdateViewOrigin()
{
    tegvald::UpdateViewOrigin(
        View, PaintBox1.ClientWidth, PaintBox1.ClientHeight, OffsetX.Position(), OffsetY.Position());
}

TCanvasPoint TForm1::ProjectPoint(TPoint3 point, int index) const
{
    return tegvald::ProjectPoint(View, point, index);
}

// Zooming keeps the model origin where it is on the drawing area.
void TForm1::ScaleBarChange()
{
    View.ViewScale = ZoomStepScale(ScaleBar.Position());
    RedrawPicture();
}

// Zooming out moves every projected point toward the model origin, which lies well inside the
// canvas's range, so a construction that can be painted at one step can be painted at every step
// further out: the search halves the steps between the bar's own and the smallest picture.
std::optional<int> TForm1::ZoomStepThatPaints()
{
    const auto paintsAt = [this](int step) {
        TViewState view = View;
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

void TForm1::OffsetXChange()
{
    UpdateViewOrigin();
    RedrawPicture();
}

// Both bars move with one repaint, also when one of them fails.
void TForm1::SetViewAngles(int rx, int rz)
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

void TForm1::RadioGroup1Click(const TSpeedButton& sender)
{
    if (sender.Tag >= 0 && sender.Tag < static_cast<int>(ViewPresets.size()))
        ApplyViewPreset(ViewPresets[static_cast<std::size_t>(sender.Tag)]);
}

void TForm1::ApplyViewPreset(const TViewPreset& preset)
{
    SetViewAngles(preset.Tilt.value_or(RotX.Position()), preset.Turn.value_or(RotZ.Position()));
}

void TForm1::btnRotUpClick()
{
    RotX.SetPosition(RotX.Position() + RotX.SmallChange);
}

void TForm1::btnRotDownClick()
{
    RotX.SetPosition(RotX.Position() - RotX.SmallChange);
}

// The turn wraps past its ends: … 350, 360, 10 … one way and … 10, 0, 350 … the other.
void TForm1::btnRotLeftClick()
{
    if (RotZ.Position() == RotZ.Max)
        RotZ.SetPosition(RotZ.Min + RotZ.SmallChange);
    else
        RotZ.SetPosition(RotZ.Position() + RotZ.SmallChange);
}

void TForm1::btnRotRightClick()
{
    if (RotZ.Position() == RotZ.Min)
        RotZ.SetPosition(RotZ.Max - RotZ.SmallChange);
    else
        RotZ.SetPosition(RotZ.Position() - RotZ.SmallChange);
}

// A press starts the repeat without a step; the click after the release takes one, so a short
// click turns exactly once.
void TForm1::btnRotLeftMouseDown()
{
    StartRepeating(&TForm1::btnRotLeftClick);
}

void TForm1::btnRotRightMouseDown()
{
    StartRepeating(&TForm1::btnRotRightClick);
}

void TForm1::btnRotUpMouseDown()
{
    StartRepeating(&TForm1::btnRotUpClick);
}

void TForm1::btnRotDownMouseDown()
{
    StartRepeating(&TForm1::btnRotDownClick);
}

void TForm1::StartRepeating(void (TForm1::*step)())
{
    RepeatAction = [this, step] { (this->*step)(); };
    Timer1.SetEnabled(true);
}

void TForm1::Timer1Off()
{
    Timer1.SetEnabled(false);
    RepeatAction = nullptr;
}

void TForm1::Timer1Timer()
{
    if (RepeatAction)
        RepeatAction();
}

void TForm1::btnZoomInClick()
{
    if (ScaleBar.Position() > ScaleBar.Min)
        ScaleBar.SetPosition(ScaleBar.Position() - 1);
}

void TForm1::btnZoomOutClick()
{
    if (ScaleBar.Position() < ScaleBar.Max)
        ScaleBar.SetPosition(ScaleBar.Position() + 1);
}

// Scale 1, no pan, and the oblique view from the left; the studs, the wire toggles, the height cut
// and the saved view stay as they are.
void TForm1::btnHomeClick()
{
    WithRedrawHeld([this] {
        View.ViewScale = 1.0;
        ScaleBar.SetPosition(static_cast<int>(Round(10 / View.ViewScale)));
        OffsetX.SetPosition(0);
        OffsetY.SetPosition(0);
        UpdateViewOrigin();
    });
    SetViewAngles(70, 30);
}

// A saved value outside a bar's range shows as the bar's limit; the saved view keeps it as it is.
void TForm1::ApplySavedView()
{
    TViewControls controls = CurrentViewControls();
    controls.RotX = SavedView.RotX;
    controls.RotZ = SavedView.RotZ;
    controls.Scale = SavedView.Scale;
    controls.OffsetX = SavedView.OffsetX;
    controls.OffsetY = SavedView.OffsetY;
    controls.Studs = SavedView.Studs;
    SetViewControls(controls);
}

void TForm1::SpeedButton12Click()
{
    WithRedrawHeld([this] { ApplySavedView(); });
    RedrawPicture();
}

} // namespace tegvald
