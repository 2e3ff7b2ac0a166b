#pragma once

#include "platform/canvas.h"

namespace tegvald
{

// Draws nothing and only counts the calls made on it.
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

} // namespace tegvald
