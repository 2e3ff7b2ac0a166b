#pragma once

#include "platform/canvas.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QPalette>

namespace tegvald
{

class TBackgroundDrawing;

// A desktop colour for a TColor; system colours come from the palette.
QColor ToQColor(TColor color, const QPalette& palette);

// Draws the core's calls with a QPainter on any paint device. The painter stays open between calls
// (opening one per call would dominate the drawing time) until Flush, which anyone who reads the
// device's pixels calls first.
class TQtCanvas final : public TCanvas
{
public:
    explicit TQtCanvas(QPaintDevice& device);
    // Draws with a painter someone else has open, such as a list item's delegate.
    explicit TQtCanvas(QPainter& painter);
    ~TQtCanvas() override;

    // Runs after every drawing call, for a surface that shows its progress.
    std::function<void()> AfterDraw;

    void Polygon(std::span<const TCanvasPoint> points) override;
    void Polyline(std::span<const TCanvasPoint> points) override;
    void Rectangle(const TRect& rect) override;
    void FillRect(const TRect& rect) override;
    void TextOut(int x, int y, const std::string& text) override;
    void Draw(int x, int y, TBitmap& bitmap) override;

    void Flush();

    // From now on figures go to a thread of this canvas's own, which draws them while the caller
    // goes on; Flush waits for them. The image and a canvas with AfterDraw are drawn as before.
    void DrawInBackground() { InBackground = true; }

private:
    friend class TBackgroundDrawing;
    // What the Qt calls draw with, the same in the caller's thread and in the background one.
    void DrawPolygon(std::span<const TCanvasPoint> points);
    void DrawPolyline(std::span<const TCanvasPoint> points);
    void DrawRectangle(const TRect& rect);
    void DrawFillRect(const TRect& rect);
    void DrawTextOut(int x, int y, const std::string& text);
    void DrawImage(int x, int y, const QImage& picture);
    // Whether the call goes to the background thread, which then is started.
    bool Queues();

    QPainter& Painter();
    // Whether a figure through the points cannot touch a pixel of the picture.
    bool OutsidePicture(std::span<const TCanvasPoint> points);
    void ApplyBrushAndPen();
    void Drawn();
    // The points as Qt's, in a buffer kept between calls.
    const QPoint* ToQPoints(std::span<const TCanvasPoint> points);

    QPaintDevice* Device = nullptr;
    QPainter* BorrowedPainter = nullptr;
    std::optional<QPainter> OpenPainter;

    // Set while a painter of our own is open on a QImage: only then are figures outside the picture
    // left out, and a brush or pen equal to the one the painter holds not set again.
    bool OwnImagePainter = false;
    int PictureWidth = 0;
    int PictureHeight = 0;
    // What the open painter holds, as this canvas last set it.
    bool BrushHeld = false;
    TBrushStyle HeldBrushStyle = TBrushStyle::Solid;
    QColor HeldBrushColor;
    bool PenHeld = false;
    QColor HeldPenColor;
    std::vector<QPoint> PointBuffer;
    // Colours worked out in the caller's thread for a call drawn in the background, which so never
    // reads the application's palette.
    const QColor* GivenBrushColor = nullptr;
    const QColor* GivenPenColor = nullptr;

    bool InBackground = false;
    std::unique_ptr<TBackgroundDrawing> Background;
};

// An off-screen picture in a QImage: white where nothing was drawn, or see-through.
class TQImageBitmap final : public TBitmap
{
public:
    struct TSeeThrough {
    };
    static constexpr TSeeThrough SeeThrough {};

    TQImageBitmap();
    explicit TQImageBitmap(TSeeThrough);

    TCanvas& Canvas() override { return ImageCanvas; }
    // Kept apart from the image, which a background thread may be drawing on.
    int Width() const override { return ImageWidth; }
    int Height() const override { return ImageHeight; }
    void SetSize(int width, int height) override;
    std::unique_ptr<TKept> Keep() override;
    void PutBack(const TKept& kept) override;

    // The finished picture; ends any drawing in progress first.
    const QImage& Picture();

private:
    QImage Image;
    bool IsSeeThrough = false;
    int ImageWidth = 0;
    int ImageHeight = 0;
    TQtCanvas ImageCanvas;
};

} // namespace tegvald
