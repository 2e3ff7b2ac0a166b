#pragma once

// The desktop services a benchmarked form paints through, and a canvas that draws nothing.

#include "gui/qt_canvas.h"
#include "platform/host.h"
#include "platform/recording_canvas.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tegvald::bench
{

// Draws nothing and counts the calls: the core's drawing work alone.
class TNullCanvas final : public TCanvas
{
public:
    long Calls = 0;

    void Polygon(std::span<const TCanvasPoint>) override { ++Calls; }
    void Polyline(std::span<const TCanvasPoint>) override { ++Calls; }
    void Rectangle(const TRect&) override { ++Calls; }
    void FillRect(const TRect&) override { ++Calls; }
    void TextOut(int, int, const std::string&) override { ++Calls; }
    void Draw(int, int, TBitmap&) override { ++Calls; }
};

class TNullBitmap final : public TBitmap
{
public:
    TNullCanvas Null;

    TCanvas& Canvas() override { return Null; }
    int Width() const override { return WidthValue; }
    int Height() const override { return HeightValue; }
    void SetSize(int width, int height) override
    {
        WidthValue = width;
        HeightValue = height;
    }

private:
    int WidthValue = 0;
    int HeightValue = 0;
};

// The desktop services a benchmark has no use for.
class TQuietHost : public Host
{
public:
    void SetScreenCursor(TCursor) override { }
    void SetPaintBoxCursor(TCursor) override { }
    void MovePointerTo(TCanvasPoint) override { }
    void RepaintPalettePage(int) override { }
    void CloseMainWindow() override { }
    std::optional<std::string> ChooseFileToOpen(const TFileDialog&) override { return std::nullopt; }
    std::optional<std::string> ChooseFileToSave(const TFileDialog&) override { return std::nullopt; }
    void PrintWindow() override { }
    void SetFocus(TFocusTarget) override { }
};

// The editor's own arrangement: the scene bitmap and the drawing area are QImages.
class TQtBenchHost final : public TQuietHost
{
public:
    TQImageBitmap Screen;

    std::unique_ptr<TBitmap> CreateBitmap() override { return std::make_unique<TQImageBitmap>(); }
    TCanvas& PaintBoxCanvas() override { return Screen.Canvas(); }
};

// Every picture records its calls; the scene bitmap is the first one handed out.
class TRecordingBenchHost final : public TQuietHost
{
public:
    TRecordingCanvas Screen;
    std::vector<TRecordingBitmap*> Bitmaps;

    std::unique_ptr<TBitmap> CreateBitmap() override
    {
        auto bitmap = std::make_unique<TRecordingBitmap>();
        Bitmaps.push_back(bitmap.get());
        return bitmap;
    }
    TCanvas& PaintBoxCanvas() override { return Screen; }
};

class TNullBenchHost final : public TQuietHost
{
public:
    TNullCanvas Screen;
    std::vector<TNullBitmap*> Bitmaps;

    std::unique_ptr<TBitmap> CreateBitmap() override
    {
        auto bitmap = std::make_unique<TNullBitmap>();
        Bitmaps.push_back(bitmap.get());
        return bitmap;
    }
    TCanvas& PaintBoxCanvas() override { return Screen; }
};

} // namespace tegvald::bench
