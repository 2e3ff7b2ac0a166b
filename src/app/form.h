#pragma once

#include "model/block_list.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/host.h"
#include "view/draw_context.h"
#include "view/projection.h"

#include <cstdint>
#include <memory>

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

// The main window: it owns every control, the construction, the held piece and the view. Its
// handlers keep the form's names; each is defined with the subsystem it belongs to.
class TForm1
{
public:
    // Start-up: the scene bitmap, both piece lists with the default base plate in Blocks, the start
    // colour, then the form's own creation (FormCreate).
    explicit TForm1(Host& host);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    Host& HostServices;

    // The window's background colour, which is also the scene's background.
    TColor Color = clBtnFace;

    // View bars, all hidden: tilt, turn, an unused third angle and the zoom.
    TScrollBar RotX { 0, 180, 0, 10 };
    TScrollBar RotZ { 0, 360, 0, 10 };
    TScrollBar RotY { 0, 360, 0 };
    TScrollBar ScaleBar { 1, 80, 10 };
    TScrollBar OffsetX { -500, 500, 0, 5, 100 };
    TScrollBar OffsetY { -500, 500, 0, 5, 100 };

    TSpeedButton btnStuds { "o", "Visa knoppar" };
    TSpeedButton btnWireFrame { "T", "Trådmodell" };
    TSpeedButton btnWireBase { "B", "Bottenplattan genomskinlig underifrån" };
    TSpeedButtonGroup WireGroup;
    TSpeedButton btnRefresh { "", "Rita om" };
    TSpeedButton ExitButton { "Avsluta" };
    TCheckBox Slow { "Slö", false };

    // The height cut, in plate heights: one brick per small step, two per large step.
    TScrollBar ZLiftOff { 0, 196, 0, 3, 6 };
    TLabel lblZLiftOff { "Z" };

    TPaintBox PaintBox1;
    std::unique_ptr<TBitmap> SceneBitmap;

    // The construction as shown, and the pieces the height cut has lifted off it.
    TBlockList Blocks;
    TBlockList LiftedBlocks;
    std::unique_ptr<TBlock> CurrentPiece;
    bool PickedUp = false;
    TColor CurrentColor = clWhite;

    TViewState View;
    TStudValues Studs;
    TSavedView SavedView;

    bool PaintBusy = false;
    bool PaintLock = false;
    bool RedrawLock = false;
    int16_t PrevCut = 9999;

    void FormCreate();
    void FormResize();
    void ExitButtonClick();

    void RotXChange();
    void UpdateViewOrigin();
    TCanvasPoint ProjectPoint(TPoint3 point, int index) const;

    void RedrawPicture();
    void PaintBox1Paint();
    void btnRefreshClick();
    void ZLiftOffChange();

    // What every piece of this form's scene draws with on the given canvas.
    TDrawContext DrawContextFor(TCanvas& canvas);

private:
    void ConnectHandlers();
};

} // namespace tegvald
