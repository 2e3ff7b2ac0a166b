#pragma once

#include "platform/recording_canvas.h"
#include "view/draw_context.h"
#include "view/projection.h"

#include <vector>

namespace tegvald
{

// A piece's drawing on a recording canvas through a given view and stud values, with the brush and
// pen every piece's drawing leaves for the next one.
struct TDrawing {
    TRecordingCanvas Canvas;
    TViewState View;
    TStudValues Studs;
    TDrawContext Context;

    TDrawing(const TViewState& view, const TStudValues& studs, TDisplayOptions options = {})
        : View(view)
        , Studs(studs)
        , Context { Canvas, View, Studs, options }
    {
        Canvas.Brush = { clSilver, TBrushStyle::Solid };
        Canvas.Pen.Color = clBlack;
    }
};

// The points of every call of one kind, in the order drawn.
inline std::vector<std::vector<TCanvasPoint>> PointsOfCalls(const TDrawing& drawing, TCanvasOp op)
{
    std::vector<std::vector<TCanvasPoint>> points;
    for (const auto& call : drawing.Canvas.Calls) {
        if (call.Op == op)
            points.push_back(call.Points);
    }
    return points;
}

inline std::vector<std::vector<TCanvasPoint>> PolygonsOf(const TDrawing& drawing)
{
    return PointsOfCalls(drawing, TCanvasOp::Polygon);
}

inline std::vector<std::vector<TCanvasPoint>> PolylinesOf(const TDrawing& drawing)
{
    return PointsOfCalls(drawing, TCanvasOp::Polyline);
}

} // namespace tegvald
