#pragma once

// The desktop services a benchmarked form paints through, and a canvas that draws nothing.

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
