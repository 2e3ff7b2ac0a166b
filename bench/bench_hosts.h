#pragma once

// The desktop services a benchmarked form paints through, and a canvas that draws nothing.

#include "gui/file_access.h"
#include "gui/qt_canvas.h"
#include "platform/canvas_bitmap.h"
#include "platform/null_canvas.h"
#include "platform/quiet_host.h"
#include "platform/recording_canvas.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tegvald::bench
{

using TNullBitmap = TCanvasBitmap<TNullCanvas>;

// A desktop with nobody at it whose files are the real ones.
class TBenchHost : public TQuietHost
{
public:
    std::string ReadFile(const std::string& path) override { return ReadFileBytes(path); }
    void WriteFile(const std::string& path, const std::string& text) override { SaveFileText(path, text); }
};

// The editor's own arrangement: the scene bitmap and the drawing area are QImages.
class TQtBenchHost final : public TBenchHost
{
public:
    TQImageBitmap Screen;
    // The first picture handed out: the form's scene bitmap.
    TQImageBitmap* Scene = nullptr;

    std::unique_ptr<TBitmap> CreateBitmap() override
    {
        auto bitmap = std::make_unique<TQImageBitmap>();
        if (!Scene)
            Scene = bitmap.get();
        return bitmap;
    }
    std::unique_ptr<TBitmap> CreateSeeThroughBitmap() override
    {
        return std::make_unique<TQImageBitmap>(TQImageBitmap::SeeThrough);
    }
    TCanvas& PaintBoxCanvas() override { return Screen.Canvas(); }
};

// Every picture and the drawing area are canvases of one kind; the scene bitmap is the first
// picture handed out.
template <typename Canvas> class TCanvasBenchHost final : public TBenchHost
{
public:
    Canvas Screen;
    std::vector<TCanvasBitmap<Canvas>*> Bitmaps;

    std::unique_ptr<TBitmap> CreateBitmap() override
    {
        auto bitmap = std::make_unique<TCanvasBitmap<Canvas>>();
        Bitmaps.push_back(bitmap.get());
        return bitmap;
    }
    TCanvas& PaintBoxCanvas() override { return Screen; }
};

// Every picture records its calls.
using TRecordingBenchHost = TCanvasBenchHost<TRecordingCanvas>;
// Every picture draws nothing.
using TNullBenchHost = TCanvasBenchHost<TNullCanvas>;

} // namespace tegvald::bench
