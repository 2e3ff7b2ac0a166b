#pragma once

#include "platform/canvas.h"

#include <memory>

namespace tegvald
{

enum class TCursor {
    Default,
    HourGlass,
    Cross,
};

// What the core asks of the desktop. The front end implements it with Qt; tests use a fake that
// records what was asked.
class Host
{
public:
    virtual ~Host() = default;

    // A new, empty off-screen picture of the kind the drawing area can show.
    virtual std::unique_ptr<TBitmap> CreateBitmap() = 0;
    // The canvas of the drawing area itself.
    virtual TCanvas& PaintBoxCanvas() = 0;
    // The cursor of the whole program (the busy cursor while painting).
    virtual void SetScreenCursor(TCursor cursor) = 0;
    // The cursor shown over the drawing area.
    virtual void SetPaintBoxCursor(TCursor cursor) = 0;
    // Moves the desktop's mouse pointer onto a point of the drawing area.
    virtual void MovePointerTo(TCanvasPoint point) = 0;
    // Repaints a palette page (1 … 6) at once.
    virtual void RepaintPalettePage(int page) = 0;
    virtual void CloseMainWindow() = 0;
};

} // namespace tegvald
