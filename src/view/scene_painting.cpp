// Repainting the whole scene, and the height cut.

#include "app/form.h"
#include "platform/checked.h"
#include "platform/null_canvas.h"
#include "platform/run_error.h"
#include "platform/scope_exit.h"

#include <string>

namespace tegvald
{

// A view the construction cannot be painted in is not kept: the view goes back to the one last
// painted, so that a save never writes a view its own file could not be opened in. An edit puts
// back what it changed itself.
void TForm1::RedrawPicture()
{
    if (RedrawLock)
        return;
    PaintLock = false;
    if (Construction.Editing()) {
        PaintBox1Paint();
        return;
    }
    const TScopeFail backToPaintedView([this] { ReturnToPaintedView(); });
    PaintBox1Paint();
}

TForm1::TViewControls TForm1::CurrentViewControls() const
{
    return { RotX.Position(), RotZ.Position(), RotY.Position(), ScaleBar.Position(), OffsetX.Position(),
        OffsetY.Position(), btnStuds.Down(), btnWireFrame.Down(), btnWireBase.Down() };
}

void TForm1::ReturnToPaintedView() noexcept
{
    if (CurrentViewControls() == PaintedView)
        return;
    try {
        WithRedrawHeld([this] { SetViewControls(PaintedView); });
        // The scene bitmap holds part of the failed picture; the view it goes back to painted
        // before. Should it fail now, the error that ended the change is the one the user is told.
        RedrawPicture();
    } catch (...) {
    }
}

// Bar by bar, in the order the view's handlers expect; a bar already where it should be runs no
// handler.
void TForm1::SetViewControls(const TViewControls& controls)
{
    RotX.SetPosition(controls.RotX);
    RotZ.SetPosition(controls.RotZ);
    RotY.SetPosition(controls.RotY);
    ScaleBar.SetPosition(controls.Scale);
    OffsetX.SetPosition(controls.OffsetX);
    OffsetY.SetPosition(controls.OffsetY);
    btnStuds.SetDown(controls.Studs);
    btnWireFrame.SetDown(controls.WireFrame);
    btnWireBase.SetDown(controls.WireBase);
}

void TForm1::PaintBox1Paint()
{
    // A paint request that arrives while painting is dropped, never queued.
    if (PaintLock || PaintBusy)
        return;
    HostServices.SetScreenCursor(TCursor::HourGlass);
    ++ScenePaints;
    PaintBusy = true;
    const TScopeExit endSteps([this] {
        PaintBusy = false;
        HostServices.SetScreenCursor(TCursor::Default);
    });

    Studs = ComputeStudValues(View);

    TCanvas& screen = HostServices.PaintBoxCanvas();
    TCanvas& scene = SceneBitmap->Canvas();
    const TRect clientRect { 0, 0, PaintBox1.ClientWidth, PaintBox1.ClientHeight };
    scene.Brush.Color = Color;
    scene.FillRect(clientRect);
    if (Slow.Checked()) {
        screen.Brush.Color = Color;
        screen.FillRect(clientRect);
    }

    if (View.ViewOctant != Construction.Blocks.SortedOctant)
        Construction.Blocks.SortForOctant(View.ViewOctant);

    // The slow mode draws straight onto the screen so the picture is seen growing, then again
    // into the scene bitmap, which must always hold the last complete picture.
    if (Slow.Checked()) {
        auto screenContext = DrawContextFor(screen);
        Construction.Blocks.DrawPieces(screenContext);
        auto sceneContext = DrawContextFor(scene);
        Construction.Blocks.DrawPieces(sceneContext);
    } else {
        auto sceneContext = DrawContextFor(scene);
        Construction.Blocks.DrawPieces(sceneContext);
        screen.Draw(0, 0, *SceneBitmap);
    }
    // The pieces the height cut lifted off are part of the construction a save writes, and the
    // next load paints them in this view: they must fit it too, though nothing of them is shown.
    if (Construction.LiftedBlocks.Count() > 0) {
        TNullCanvas nowhere;
        auto liftedContext = DrawContextFor(nowhere);
        Construction.LiftedBlocks.DrawPieces(liftedContext);
    }
    PaintedView = CurrentViewControls();
}

bool TForm1::CanPaintIn(const TViewState& view)
{
    try {
        if (view.ViewOctant != Construction.Blocks.SortedOctant)
            Construction.Blocks.SortForOctant(view.ViewOctant);
        const TStudValues studs = ComputeStudValues(view);
        TNullCanvas nowhere;
        TDrawContext context { nowhere, view, studs, SceneDisplayOptions() };
        Construction.Blocks.DrawPieces(context);
        Construction.LiftedBlocks.DrawPieces(context);
    } catch (const RunError&) {
        return false;
    }
    return true;
}

void TForm1::PaintScenePicture(TCanvas& canvas, int width, int height) const
{
    TViewState view = View;
    tegvald::UpdateViewOrigin(view, width, height, OffsetX.Position(), OffsetY.Position());
    const TStudValues studs = ComputeStudValues(view);
    canvas.Brush.Color = Color;
    canvas.FillRect({ 0, 0, width, height });
    TDrawContext context { canvas, view, studs, SceneDisplayOptions() };
    Construction.Blocks.DrawPieces(context);
}

void TForm1::RepaintAfterFailedEdit(int scenePaintsBefore) noexcept
{
    if (ScenePaints == scenePaintsBefore)
        return;
    try {
        RedrawPicture();
    } catch (...) {
    }
}

void TForm1::btnRefreshClick()
{
    Construction.Blocks.SortedOctant = TBlockList::NoOctant;
    Construction.Blocks.SortForOctant(View.ViewOctant);
    RedrawPicture();
}

// The construction moves its pieces to and from the lifted ones; the scene shows what is left.
void TForm1::ZLiftOffChange()
{
    const int cut = ZLiftOff.Position();
    const bool changed = Construction.MoveHeightCut(static_cast<int16_t>(cut), View.ViewOctant);
    lblZLiftOff.SetCaption(std::to_string(cut));
    if (changed)
        RedrawPicture();
}

} // namespace tegvald
