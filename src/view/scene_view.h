#pragma once

#include "document/construction.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/controls.h"
#include "platform/host.h"
#include "platform/scope_exit.h"
#include "view/draw_context.h"
#include "view/projection.h"
#include "view/view_presets.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace tegvald
{

// The view the "R" button returns to.
struct TSavedView {
    int16_t RotX = 0;
    int16_t RotZ = 0;
    int16_t Scale = 10;
    int16_t OffsetX = 0;
    int16_t OffsetY = 0;
    bool Studs = false;

    friend bool operator==(const TSavedView&, const TSavedView&) = default;
};

// The drawing surface: its size comes from the front end, its canvas from the host.
struct TPaintBox {
    int ClientWidth = 0;
    int ClientHeight = 0;
};

// The controls the scene is seen through. The form owns them and wires their events to the scene.
struct TSceneControls {
    TScrollBar& RotX;
    TScrollBar& RotZ;
    TScrollBar& RotY;
    TScrollBar& ScaleBar;
    TScrollBar& OffsetX;
    TScrollBar& OffsetY;
    TSpeedButton& btnStuds;
    TSpeedButton& btnWireFrame;
    TSpeedButton& btnWireBase;
    TCheckBox& Slow;
    TScrollBar& ZLiftOff;
    TLabel& lblZLiftOff;
    TTimer& Timer1;
    const TPaintBox& PaintBox1;
    // The window's background colour, which is also the scene's background.
    TColor& Color;
};

// How the construction is seen: the view bars and the matrices made from them, the saved view, the
// display toggles, the height cut's bar, and the painting of the scene into its bitmap and onto the
// drawing area. A view the construction cannot be painted in is not kept: the bars go back to the
// view last painted.
class TSceneView
{
public:
    TSceneView(Host& host, TConstruction& construction, const TSceneControls& controls);
    TSceneView(const TSceneView&) = delete;
    TSceneView& operator=(const TSceneView&) = delete;

    // What the scene is drawn in and with.
    const TViewState& View() const { return State; }
    const TSavedView& SavedView() const { return Saved; }
    const TStudValues& Studs() const { return StudValues; }
    const TBitmap& SceneBitmap() const { return *Bitmap; }
    // Paints of the scene begun so far: tells a failed edit whether it had begun to paint.
    int ScenePaints() const { return Paints; }
    bool PaintBusy() const { return PaintBusyFlag; }
    bool PaintLock() const { return PaintLockFlag; }
    bool RedrawLock() const { return RedrawLockFlag; }

    // Start-up: scale 1 and the saved view from the bars as they stand.
    void Start();
    // The drawing area took a new size.
    void Resize();

    // The handlers of the view bars and buttons.
    void RotXChange();
    void ScaleBarChange();
    void OffsetXChange();
    void ZLiftOffChange();
    void RadioGroup1Click(const TSpeedButton& sender);
    void btnRotLeftClick();
    void btnRotRightClick();
    void btnRotUpClick();
    void btnRotDownClick();
    void btnRotLeftMouseDown();
    void btnRotRightMouseDown();
    void btnRotUpMouseDown();
    void btnRotDownMouseDown();
    void Timer1Off();
    void Timer1Timer();
    void btnZoomInClick();
    void btnZoomOutClick();
    void btnHomeClick();
    void SpeedButton12Click();
    void btnRefreshClick();

    // Painting.
    void RedrawPicture();
    void PaintBox1Paint();
    // The scene as the drawing area shows it, painted for a picture of the given size: the same
    // pieces, view, pan, display toggles and background, the model origin at that picture's centre
    // less the pan. The pieces lifted off by the height cut are not shown, as on the screen.
    void PaintScenePicture(TCanvas& canvas, int width, int height) const;
    // The view such a picture is painted in: the scene's, its origin at the picture's centre less
    // the pan.
    TViewState PictureView(int width, int height) const;
    // The colour the scene is painted on.
    TColor Background() const { return Color; }
    // After a failed edit has put the construction back: paints it again when the edit had begun
    // to paint, since the scene bitmap then holds part of the failed picture. The construction as
    // it was painted before, in the same view; should it fail now, the error that ended the edit
    // is the one the user is told.
    void RepaintAfterFailedEdit(int scenePaintsBefore) noexcept;
    // The finished scene copied over the drawing area, wiping whatever was drawn on it since.
    void ShowSceneBitmap();
    // The background, which the window repaints in.
    void SetBackground(TColor color);
    // Draws over the scene on the drawing area each time the finished scene is shown there: marks
    // that are no part of the picture, such as the selection.
    std::function<void(TCanvas&)> DrawOverScene;

    // Moving the view.
    void UpdateViewOrigin();
    TCanvasPoint ProjectPoint(TPoint3 point, int index) const;
    // Both bars move with one repaint, also when one of them fails.
    void SetViewAngles(int rx, int rz);
    void ApplyViewPreset(const TViewPreset& preset);
    // A Shift+drag of the mouse from the last point to this one: with the right button it turns and
    // tilts the view, with the left it pans.
    void DragView(TShiftState shift, int16_t x, int16_t y, int16_t lastX, int16_t lastY);
    // Puts the view bars and the studs button where the saved view has them.
    void SetSavedView(const TSavedView& view) { Saved = view; }
    void ApplySavedView();
    // Where the construction cannot be painted at the zoom bar's step: the first step further out
    // at which it can, or nothing where none can.
    std::optional<int> ZoomStepThatPaints();

    // What every piece of the scene draws with on the given canvas, and the display toggles alone.
    TDrawContext DrawContextFor(TCanvas& canvas);
    // The same with the stud sizes made anew for the view, for a drawing outside a paint.
    TDrawContext FreshDrawContextFor(TCanvas& canvas);
    TDisplayOptions SceneDisplayOptions() const;

    // Holds back the repaints that control changes would each make, until the hold ends.
    class TRedrawHold
    {
    public:
        explicit TRedrawHold(TSceneView& scene)
            : Scene(scene)
            , Held(scene.RedrawLockFlag)
        {
            Scene.RedrawLockFlag = true;
        }
        TRedrawHold(const TRedrawHold&) = delete;
        TRedrawHold& operator=(const TRedrawHold&) = delete;
        ~TRedrawHold() { Scene.RedrawLockFlag = Held; }

    private:
        TSceneView& Scene;
        bool Held;
    };
    // Runs a batch of control changes with their repaints held back, and no paint until the next
    // redraw. The hold is lifted also when a change fails.
    template <typename Changes> void WithRedrawHeld(Changes&& changes)
    {
        const TRedrawHold hold(*this);
        PaintLockFlag = true;
        changes();
    }

    // The view as it stands, to go back to after a load that failed: the saved view, the bars and
    // the matrices made from them.
    struct TRestorePoint {
        TViewState State;
        TSavedView Saved;
        // The bars and the studs button as they stood.
        TSavedView Bars;
    };
    TRestorePoint RestorePoint() const;
    // Puts the saved view, the bars and the studs button back, without a repaint.
    void Restore(const TRestorePoint& point);

private:
    // Tests set the locks and the busy flag directly.
    friend class TSceneViewProbe;

    Host& HostServices;
    TConstruction& Construction;

    TScrollBar& RotX;
    TScrollBar& RotZ;
    TScrollBar& RotY;
    TScrollBar& ScaleBar;
    TScrollBar& OffsetX;
    TScrollBar& OffsetY;
    TSpeedButton& btnStuds;
    TSpeedButton& btnWireFrame;
    TSpeedButton& btnWireBase;
    TCheckBox& Slow;
    TScrollBar& ZLiftOff;
    TLabel& lblZLiftOff;
    TTimer& Timer1;
    const TPaintBox& PaintBox1;
    TColor& Color;

    std::unique_ptr<TBitmap> Bitmap;
    TViewState State;
    TStudValues StudValues;
    TSavedView Saved;
    int Paints = 0;
    bool PaintBusyFlag = false;
    bool PaintLockFlag = false;
    bool RedrawLockFlag = false;
    // The step a held rotate button repeats.
    std::function<void()> RepeatAction;

    // The view bars and display buttons, as the last successful paint found them.
    struct TViewControls {
        int RotX, RotZ, RotY, Scale, OffsetX, OffsetY;
        bool Studs, WireFrame, WireBase;
        friend bool operator==(const TViewControls&, const TViewControls&) = default;
    };
    TViewControls PaintedView {};
    TViewControls CurrentViewControls() const;
    void ReturnToPaintedView() noexcept;
    void SetViewControls(const TViewControls& controls);
    // The view bars and the studs button where the view has them; a value outside a bar's range
    // shows as the bar's limit.
    void PutBarsAt(const TSavedView& view);
    // Whether the construction, the pieces the height cut lifted off included, can be painted in
    // the view on this drawing area. Blocks is sorted for the view's octant, as a paint would.
    bool CanPaintIn(const TViewState& view);
    void StartRepeating(void (TSceneView::*step)());
};

} // namespace tegvald
