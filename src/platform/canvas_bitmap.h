#pragma once

#include "platform/canvas.h"

namespace tegvald
{

// An off-screen picture that is only its canvas: whatever is drawn on it goes to Picture.
template <typename PictureCanvas> class TCanvasBitmap final : public TBitmap
{
public:
    PictureCanvas Picture;

    TCanvas& Canvas() override { return Picture; }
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

} // namespace tegvald
