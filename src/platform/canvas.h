#pragma once

#include "platform/color.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace tegvald
{

// A point of a drawing surface: x to the right, y downward.
struct TCanvasPoint {
    int16_t X = 0;
    int16_t Y = 0;

    friend bool operator==(const TCanvasPoint&, const TCanvasPoint&) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    friend bool operator==(const TRect&, const TRect&) = default;
};

enum class TBrushStyle {
    Solid,
    Clear,
    DiagCross,
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::Solid;
};

struct TPen {
    TColor Color = clBlack;
};

class TBitmap;

// The drawing surface every piece draws on. Brush and pen are plain state that the drawing calls
// read; the implementations decide how a call reaches pixels (or a record, or an SVG element).
class TCanvas
{
public:
    virtual ~TCanvas() = default;

    TBrush Brush;
    TPen Pen;

    // Filled with the brush and outlined with the pen; the last point joins the first.
    virtual void Polygon(std::span<const TCanvasPoint> points) = 0;
    virtual void Polyline(std::span<const TCanvasPoint> points) = 0;
    virtual void Rectangle(const TRect& rect) = 0;
    // Filled with the brush, no outline.
    virtual void FillRect(const TRect& rect) = 0;
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    virtual void Draw(int x, int y, TBitmap& bitmap) = 0;
};

// An off-screen picture with a canvas of its own.
class TBitmap
{
public:
    virtual ~TBitmap() = default;

    virtual TCanvas& Canvas() = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetSize(int width, int height) = 0;

    // The picture as it stands, kept to be put back where drawing over it stops half way.
    class TKept
    {
    public:
        virtual ~TKept() = default;
    };
    virtual std::unique_ptr<TKept> Keep() = 0;
    // Puts back a picture this bitmap kept.
    virtual void PutBack(const TKept& kept) = 0;
};

} // namespace tegvald
