#pragma once

#include "platform/canvas.h"

#include <memory>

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

    std::unique_ptr<TKept> Keep() override { return std::make_unique<TKeptPicture>(Picture, WidthValue, HeightValue); }
    void PutBack(const TKept& kept) override
    {
        const auto& picture = static_cast<const TKeptPicture&>(kept);
        Picture = picture.Picture;
        WidthValue = picture.Width;
        HeightValue = picture.Height;
    }

private:
    struct TKeptPicture final : TKept {
        TKeptPicture(const PictureCanvas& picture, int width, int height)
            : Picture(picture)
            , Width(width)
            , Height(height)
        {
        }
        PictureCanvas Picture;
        int Width;
        int Height;
    };

    int WidthValue = 0;
    int HeightValue = 0;
};

} // namespace tegvald
