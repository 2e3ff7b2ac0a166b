#pragma once

#include "platform/host.h"
#include "platform/recording_canvas.h"

#include <vector>

namespace tegvald
{

// Records what the core asked of the desktop. The drawing area is a recording canvas.
class FakeHost final : public Host
{
public:
    TRecordingCanvas Screen;
    std::vector<TCursor> ScreenCursors;
    std::vector<TCursor> PaintBoxCursors;
    std::vector<TCanvasPoint> PointerMoves;
    std::vector<int> RepaintedPalettePages;
    int CloseRequests = 0;
    // The bitmaps handed out, in order; the form's scene bitmap is the first.
    std::vector<TRecordingBitmap*> Bitmaps;

    std::unique_ptr<TBitmap> CreateBitmap() override
    {
        auto bitmap = std::make_unique<TRecordingBitmap>();
        Bitmaps.push_back(bitmap.get());
        return bitmap;
    }
    TCanvas& PaintBoxCanvas() override { return Screen; }
    void SetScreenCursor(TCursor cursor) override { ScreenCursors.push_back(cursor); }
    void SetPaintBoxCursor(TCursor cursor) override { PaintBoxCursors.push_back(cursor); }
    void MovePointerTo(TCanvasPoint point) override { PointerMoves.push_back(point); }
    void RepaintPalettePage(int page) override { RepaintedPalettePages.push_back(page); }
    void CloseMainWindow() override { ++CloseRequests; }
};

} // namespace tegvald
