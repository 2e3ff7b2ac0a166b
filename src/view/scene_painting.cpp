// Repainting the whole scene, and the height cut.

#include "platform/checked.h"
#include "platform/null_canvas.h"
#include "platform/run_error.h"
#include "platform/scope_exit.h"
#include "platform/texts.h"
#include "view/scene_view.h"

#include <memory>
#include <optional>
#include <string>

namespace tegvald
{

namespace
{

constexpr const char* SortingText = QT_TRANSLATE_NOOP("LongWork", "Sorterar");
constexpr const char* DrawingText = QT_TRANSLATE_NOOP("LongWork", "Ritar");

} // namespace

TSceneView::TSceneView(Host& host, TConstruction& construction, const TSceneControls& controls)
    : HostServices(host)
    , Construction(construction)
    , RotX(controls.RotX)
    , RotZ(controls.RotZ)
    , RotY(controls.RotY)
    , ScaleBar(controls.ScaleBar)
    , OffsetX(controls.OffsetX)
    , OffsetY(controls.OffsetY)
    , btnStuds(controls.btnStuds)
    , btnWireFrame(controls.btnWireFrame)
    , btnWireBase(controls.btnWireBase)
    , Slow(controls.Slow)
    , ZLiftOff(controls.ZLiftOff)
    , lblZLiftOff(controls.lblZLiftOff)
    , Timer1(controls.Timer1)
    , PaintBox1(controls.PaintBox1)
    , Color(controls.Color)
    , Bitmap(host.CreateBitmap())
{
}

void TSceneView::Start()
{
    State.ViewScale = 1.0;
    ComputeViewMatrices(State);
    // The bar holds the cut start at its maximum, which runs the cut handler once: PrevCut becomes 196.
    ZLiftOff.SetPosition(Construction.PrevCut);
    Saved = { static_cast<int16_t>(RotX.Position()), static_cast<int16_t>(RotZ.Position()),
        static_cast<int16_t>(ScaleBar.Position()), static_cast<int16_t>(OffsetX.Position()),
        static_cast<int16_t>(OffsetY.Position()), btnStuds.Down() };
    PaintedView = CurrentViewControls();
}

void TSceneView::Resize()
{
    Bitmap->SetSize(PaintBox1.ClientWidth, PaintBox1.ClientHeight);
    UpdateViewOrigin();
}

// A view the construction cannot be painted in is not kept: the view goes back to the one last
// painted, so that a save never writes a view its own file could not be opened in. An edit puts
// back what it changed itself.
void TSceneView::RedrawPicture()
{
    if (RedrawLockFlag)
        return;
    PaintLockFlag = false;
    if (Construction.Editing()) {
        PaintBox1Paint();
        return;
    }
    const TScopeFail backToPaintedView([this] { ReturnToPaintedView(); });
    try {
        PaintBox1Paint();
    } catch (const TWorkCancelled&) {
        // A stopped re-sort has drawn nothing: the bars go back to the picture still shown.
        WithRedrawHeld([this] { SetViewControls(PaintedView); });
        PaintLockFlag = false;
        throw;
    }
}

TSceneView::TViewControls TSceneView::CurrentViewControls() const
{
    return { RotX.Position(), RotZ.Position(), RotY.Position(), ScaleBar.Position(), OffsetX.Position(),
        OffsetY.Position(), btnStuds.Down(), btnWireFrame.Down(), btnWireBase.Down() };
}

void TSceneView::ReturnToPaintedView() noexcept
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
void TSceneView::SetViewControls(const TViewControls& controls)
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

void TSceneView::PaintBox1Paint()
{
    // A paint request that arrives while painting is dropped, never queued.
    if (PaintLockFlag || PaintBusyFlag)
        return;
    HostServices.SetScreenCursor(TCursor::HourGlass);
    PaintBusyFlag = true;
    const TScopeExit endSteps([this] {
        PaintBusyFlag = false;
        HostServices.SetScreenCursor(TCursor::Default);
    });
    // A re-sort that may take long comes before anything is drawn, so that a stop leaves the scene
    // bitmap with the last picture; a short one keeps its place after the clearing.
    const auto pieceCount = static_cast<std::size_t>(Construction.Blocks.Count());
    const bool longSort
        = State.ViewOctant != Construction.Blocks.SortedOctant && pieceCount >= HostServices.LongWorkPieces();
    // A stop of the drawing after it puts the order back too.
    std::optional<TBlockList::TKeptOrder> orderBefore;
    if (longSort) {
        orderBefore = Construction.Blocks.KeepOrder();
        const int16_t octant = State.ViewOctant;
        RunWork(HostServices, pieceCount, SortingText,
            [&](TProgress& progress) { Construction.Blocks.SortForOctant(octant, &progress); });
    }
    ++Paints;

    const TStudValues studsBefore = StudValues;
    StudValues = ComputeStudValues(State);

    TCanvas& screen = HostServices.PaintBoxCanvas();
    TCanvas& scene = Bitmap->Canvas();
    const TRect clientRect { 0, 0, PaintBox1.ClientWidth, PaintBox1.ClientHeight };
    // A large construction is drawn as long work, over a kept copy of the last picture: a stop
    // puts that back, and the scene is as if this paint had never begun. The slow mode draws on
    // the screen as it goes, and so at once.
    const bool longDrawing = !Slow.Checked() && pieceCount >= HostServices.LongWorkPieces();
    const std::unique_ptr<TBitmap::TKept> kept = longDrawing ? Bitmap->Keep() : nullptr;
    scene.Brush.Color = Color;
    scene.FillRect(clientRect);
    if (Slow.Checked()) {
        screen.Brush.Color = Color;
        screen.FillRect(clientRect);
    }

    if (State.ViewOctant != Construction.Blocks.SortedOctant)
        Construction.Blocks.SortForOctant(State.ViewOctant);

    // The slow mode draws straight onto the screen so the picture is seen growing, then again
    // into the scene bitmap, which must always hold the last complete picture.
    if (Slow.Checked()) {
        auto screenContext = DrawContextFor(screen);
        Construction.Blocks.DrawPieces(screenContext);
        auto sceneContext = DrawContextFor(scene);
        Construction.Blocks.DrawPieces(sceneContext);
    } else {
        auto sceneContext = DrawContextFor(scene);
        if (longDrawing) {
            try {
                RunWork(HostServices, pieceCount, DrawingText,
                    [&](TProgress& progress) { Construction.Blocks.DrawPieces(sceneContext, &progress); });
            } catch (const TWorkCancelled&) {
                Bitmap->PutBack(*kept);
                if (orderBefore)
                    Construction.Blocks.PutBackOrder(*orderBefore);
                StudValues = studsBefore;
                --Paints;
                throw;
            }
        } else {
            Construction.Blocks.DrawPieces(sceneContext);
        }
        screen.Draw(0, 0, *Bitmap);
    }
    if (DrawOverScene)
        DrawOverScene(screen);
    // The pieces the height cut lifted off are part of the construction a save writes, and the
    // next load paints them in this view: they must fit it too, though nothing of them is shown.
    if (Construction.LiftedBlocks.Count() > 0) {
        TNullCanvas nowhere;
        auto liftedContext = DrawContextFor(nowhere);
        Construction.LiftedBlocks.DrawPieces(liftedContext);
    }
    PaintedView = CurrentViewControls();
}

bool TSceneView::CanPaintIn(const TViewState& view)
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

TViewState TSceneView::PictureView(int width, int height) const
{
    TViewState view = State;
    tegvald::UpdateViewOrigin(view, width, height, OffsetX.Position(), OffsetY.Position());
    return view;
}

void TSceneView::PaintScenePicture(TCanvas& canvas, int width, int height) const
{
    const TViewState view = PictureView(width, height);
    const TStudValues studs = ComputeStudValues(view);
    canvas.Brush.Color = Color;
    canvas.FillRect({ 0, 0, width, height });
    TDrawContext context { canvas, view, studs, SceneDisplayOptions() };
    Construction.Blocks.DrawPieces(context);
}

void TSceneView::RepaintAfterFailedEdit(int scenePaintsBefore) noexcept
{
    if (Paints == scenePaintsBefore)
        return;
    try {
        RedrawPicture();
    } catch (...) {
    }
}

void TSceneView::btnRefreshClick()
{
    Construction.Blocks.SortedOctant = TBlockList::NoOctant;
    Construction.Blocks.SortForOctant(State.ViewOctant);
    RedrawPicture();
}

// The construction moves its pieces to and from the lifted ones; the scene shows what is left.
void TSceneView::ZLiftOffChange()
{
    const int cut = ZLiftOff.Position();
    const bool changed = Construction.MoveHeightCut(static_cast<int16_t>(cut), State.ViewOctant);
    lblZLiftOff.SetCaption(std::to_string(cut));
    if (changed)
        RedrawPicture();
}

void TSceneView::ShowSceneBitmap()
{
    TCanvas& screen = HostServices.PaintBoxCanvas();
    screen.Draw(0, 0, *Bitmap);
    if (DrawOverScene)
        DrawOverScene(screen);
}

void TSceneView::SetBackground(TColor color)
{
    Color = color;
    PaintBox1Paint();
}

TDrawContext TSceneView::DrawContextFor(TCanvas& canvas)
{
    return { canvas, State, StudValues, SceneDisplayOptions() };
}

TDrawContext TSceneView::FreshDrawContextFor(TCanvas& canvas)
{
    StudValues = ComputeStudValues(State);
    return DrawContextFor(canvas);
}

TDisplayOptions TSceneView::SceneDisplayOptions() const
{
    return { btnStuds.Down(), btnWireFrame.Down(), btnWireBase.Down(), RotZ.Position() };
}

} // namespace tegvald
