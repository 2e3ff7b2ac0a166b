#pragma once

#include "platform/canvas.h"

#include <string>

namespace tegvald
{

// Writes every drawing call as one SVG element with its exact integer points, its fill (solid, none
// or a cross-hatch pattern in the brush colour) and its pen colour. System colours are given as
// the colour they stand for on the screen.
class TSvgCanvas final : public TCanvas
{
public:
    TSvgCanvas(int width, int height, TColor (*resolveSystemColor)(TColor));

    void Polygon(std::span<const TCanvasPoint> points) override;
    void Polyline(std::span<const TCanvasPoint> points) override;
    void Rectangle(const TRect& rect) override;
    void FillRect(const TRect& rect) override;
    void TextOut(int x, int y, const std::string& text) override;
    void Draw(int x, int y, TBitmap& bitmap) override;

    // The whole document: the hatch patterns used, then the elements in drawing order.
    std::string Document() const;

private:
    std::string ColorText(TColor color) const;
    std::string Fill();
    std::string Stroke() const;

    int Width;
    int Height;
    TColor (*ResolveSystemColor)(TColor);
    std::string Patterns;
    std::string Elements;
    std::string PatternColors;
};

} // namespace tegvald
