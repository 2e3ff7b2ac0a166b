#include "gui/qt_canvas.h"

#include <algorithm>
#include <vector>

#include <QGuiApplication>
#include <QPoint>

namespace tegvald
{

QColor ToQColor(TColor color, const QPalette& palette)
{
    if (IsSystemColor(color)) {
        switch (color) {
        case clWindow:
            return palette.color(QPalette::Base);
        case clBtnFace:
        default:
            return palette.color(QPalette::Window);
        }
    }
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

TQtCanvas::TQtCanvas(QPaintDevice& device)
    : Device(&device)
{
}

TQtCanvas::TQtCanvas(QPainter& painter)
    : BorrowedPainter(&painter)
{
}

TQtCanvas::~TQtCanvas()
{
    Flush();
}

QPainter& TQtCanvas::Painter()
{
    if (BorrowedPainter)
        return *BorrowedPainter;
    if (!OpenPainter) {
        OpenPainter.emplace(Device);
        // Every point the core hands over is an exact pixel: no smoothing.
        OpenPainter->setRenderHint(QPainter::Antialiasing, false);
        OwnImagePainter = Device->devType() == QInternal::Image;
        PictureWidth = Device->width();
        PictureHeight = Device->height();
        BrushHeld = false;
        PenHeld = false;
    }
    return *OpenPainter;
}

void TQtCanvas::Flush()
{
    OpenPainter.reset();
    OwnImagePainter = false;
    BrushHeld = false;
    PenHeld = false;
}

namespace
{

QColor ResolvedColor(TColor color)
{
    // Only system colours need the palette, whose copy is not free.
    if (IsSystemColor(color))
        return ToQColor(color, QGuiApplication::palette());
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

} // namespace

void TQtCanvas::ApplyBrushAndPen()
{
    auto& painter = Painter();
    if (OwnImagePainter) {
        // Setting a brush or pen, even an equal one, makes the raster engine set up its fill again.
        const QColor brushColor = Brush.Style == TBrushStyle::Clear ? QColor() : ResolvedColor(Brush.Color);
        if (!BrushHeld || HeldBrushStyle != Brush.Style || HeldBrushColor != brushColor) {
            switch (Brush.Style) {
            case TBrushStyle::Solid:
                painter.setBrush(QBrush(brushColor, Qt::SolidPattern));
                break;
            case TBrushStyle::Clear:
                painter.setBrush(Qt::NoBrush);
                break;
            case TBrushStyle::DiagCross:
                painter.setBrush(QBrush(brushColor, Qt::DiagCrossPattern));
                break;
            }
            BrushHeld = true;
            HeldBrushStyle = Brush.Style;
            HeldBrushColor = brushColor;
        }
        const QColor penColor = ResolvedColor(Pen.Color);
        if (!PenHeld || HeldPenColor != penColor) {
            QPen pen(penColor);
            pen.setWidth(0);
            painter.setPen(pen);
            PenHeld = true;
            HeldPenColor = penColor;
        }
        return;
    }
    const QPalette palette = QGuiApplication::palette();
    switch (Brush.Style) {
    case TBrushStyle::Solid:
        painter.setBrush(QBrush(ToQColor(Brush.Color, palette), Qt::SolidPattern));
        break;
    case TBrushStyle::Clear:
        painter.setBrush(Qt::NoBrush);
        break;
    case TBrushStyle::DiagCross:
        painter.setBrush(QBrush(ToQColor(Brush.Color, palette), Qt::DiagCrossPattern));
        break;
    }
    QPen pen(ToQColor(Pen.Color, palette));
    pen.setWidth(0);
    painter.setPen(pen);
}

void TQtCanvas::Drawn()
{
    if (AfterDraw)
        AfterDraw();
}

const QPoint* TQtCanvas::ToQPoints(std::span<const TCanvasPoint> points)
{
    PointBuffer.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        PointBuffer[i] = QPoint(points[i].X, points[i].Y);
    return PointBuffer.data();
}

// Zoomed in on a large construction, most figures lie wholly outside the picture; QPainter would
// still set up brush and pen and clip each one. Only pictures drawn untransformed are judged, with
// a pixel to spare for the outline.
bool TQtCanvas::OutsidePicture(std::span<const TCanvasPoint> points)
{
    if (!Device || points.empty())
        return false;
    Painter();
    if (!OwnImagePainter)
        return false;
    int left = points[0].X, right = points[0].X, top = points[0].Y, bottom = points[0].Y;
    for (const TCanvasPoint& point : points) {
        left = std::min<int>(left, point.X);
        right = std::max<int>(right, point.X);
        top = std::min<int>(top, point.Y);
        bottom = std::max<int>(bottom, point.Y);
    }
    const bool outside = right < -1 || bottom < -1 || left > PictureWidth || top > PictureHeight;
    return outside && OpenPainter->worldTransform().isIdentity();
}

void TQtCanvas::Polygon(std::span<const TCanvasPoint> points)
{
    if (!OutsidePicture(points)) {
        ApplyBrushAndPen();
        Painter().drawPolygon(ToQPoints(points), static_cast<int>(points.size()));
    }
    Drawn();
}

void TQtCanvas::Polyline(std::span<const TCanvasPoint> points)
{
    if (!OutsidePicture(points)) {
        ApplyBrushAndPen();
        Painter().drawPolyline(ToQPoints(points), static_cast<int>(points.size()));
    }
    Drawn();
}

void TQtCanvas::Rectangle(const TRect& rect)
{
    ApplyBrushAndPen();
    Painter().drawRect(rect.Left, rect.Top, rect.Right - rect.Left - 1, rect.Bottom - rect.Top - 1);
    Drawn();
}

void TQtCanvas::FillRect(const TRect& rect)
{
    ApplyBrushAndPen();
    auto& painter = Painter();
    painter.fillRect(QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top), painter.brush());
    Drawn();
}

// The text stands on a ground of the brush colour, unless the brush is clear; its colour is black.
void TQtCanvas::TextOut(int x, int y, const std::string& text)
{
    ApplyBrushAndPen();
    auto& painter = Painter();
    const QString string = QString::fromStdString(text);
    const QFontMetrics metrics = painter.fontMetrics();
    if (Brush.Style != TBrushStyle::Clear)
        painter.fillRect(QRect(x, y, metrics.horizontalAdvance(string), metrics.height()), painter.brush());
    painter.setPen(Qt::black);
    // The pen the next figure asks for must be set again.
    PenHeld = false;
    painter.drawText(QPoint(x, y + metrics.ascent()), string);
    Drawn();
}

void TQtCanvas::Draw(int x, int y, TBitmap& bitmap)
{
    // Every bitmap of the front end is a QImage one; the host makes them all.
    auto* image = dynamic_cast<TQImageBitmap*>(&bitmap);
    if (!image)
        return;
    const QImage& picture = image->Picture();
    Painter().drawImage(x, y, picture);
    Drawn();
}

TQImageBitmap::TQImageBitmap()
    : ImageCanvas(Image)
{
}

void TQImageBitmap::SetSize(int width, int height)
{
    ImageCanvas.Flush();
    if (width == Image.width() && height == Image.height())
        return;
    Image = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    Image.fill(Qt::white);
}

const QImage& TQImageBitmap::Picture()
{
    ImageCanvas.Flush();
    return Image;
}

} // namespace tegvald
