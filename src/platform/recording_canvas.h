#pragma once

#include "platform/canvas.h"
#include "platform/canvas_bitmap.h"

#include <vector>

namespace tegvald
{

enum class TCanvasOp {
    Polygon,
    Polyline,
    Rectangle,
    FillRect,
    TextOut,
    Draw,
};

// One drawing call with the brush and pen that were in force when it was made.
struct TCanvasCall {
    TCanvasOp Op = TCanvasOp::Polygon;
    std::vector<TCanvasPoint> Points;
    TRect Rect;
    std::string Text;
    TBrush Brush;
    TPen Pen;
    const TBitmap* Bitmap = nullptr;
};

// Keeps every call made on it, for tests and for measuring the drawing backends on their own.
class TRecordingCanvas final : public TCanvas
{
public:
    std::vector<TCanvasCall> Calls;

    void Polygon(std::span<const TCanvasPoint> points) override
    {
        Record(TCanvasOp::Polygon).Points.assign(points.begin(), points.end());
    }
    void Polyline(std::span<const TCanvasPoint> points) override
    {
        Record(TCanvasOp::Polyline).Points.assign(points.begin(), points.end());
    }
    void Rectangle(const TRect& rect) override { Record(TCanvasOp::Rectangle).Rect = rect; }
    void FillRect(const TRect& rect) override { Record(TCanvasOp::FillRect).Rect = rect; }
    void TextOut(int x, int y, const std::string& text) override
    {
        auto& call = Record(TCanvasOp::TextOut);
        call.Rect = { x, y, x, y };
        call.Text = text;
    }
    void Draw(int x, int y, TBitmap& bitmap) override
    {
        auto& call = Record(TCanvasOp::Draw);
        call.Rect = { x, y, x + bitmap.Width(), y + bitmap.Height() };
        call.Bitmap = &bitmap;
    }

    // Plays the recorded calls onto another canvas, with the same brush and pen for each.
    // A recorded Draw of a bitmap is skipped: the bitmap may be gone by now.
    void ReplayOnto(TCanvas& target) const
    {
        for (const auto& call : Calls) {
            target.Brush = call.Brush;
            target.Pen = call.Pen;
            switch (call.Op) {
            case TCanvasOp::Polygon:
                target.Polygon(call.Points);
                break;
            case TCanvasOp::Polyline:
                target.Polyline(call.Points);
                break;
            case TCanvasOp::Rectangle:
                target.Rectangle(call.Rect);
                break;
            case TCanvasOp::FillRect:
                target.FillRect(call.Rect);
                break;
            case TCanvasOp::TextOut:
                target.TextOut(call.Rect.Left, call.Rect.Top, call.Text);
                break;
            case TCanvasOp::Draw:
                break;
            }
        }
    }

private:
    TCanvasCall& Record(TCanvasOp op)
    {
        auto& call = Calls.emplace_back();
        call.Op = op;
        call.Brush = Brush;
        call.Pen = Pen;
        return call;
    }
};

// An off-screen picture that only records what is drawn on it.
using TRecordingBitmap = TCanvasBitmap<TRecordingCanvas>;

} // namespace tegvald
