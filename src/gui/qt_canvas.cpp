#include "gui/qt_canvas.h"

#include "platform/recording_canvas.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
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

// The calls of a canvas drawing in the background, in batches that a thread of its own draws in
// order onto a canvas of the same device, while the core goes on working out the next ones.
class TBackgroundDrawing
{
public:
    explicit TBackgroundDrawing(QPaintDevice& device)
        : Target(device)
        , Worker([this] { Run(); })
    {
    }

    ~TBackgroundDrawing()
    {
        {
            const std::lock_guard lock(Mutex);
            Stopping = true;
        }
        WorkReady.notify_one();
        Worker.join();
    }

    TBackgroundDrawing(const TBackgroundDrawing&) = delete;
    TBackgroundDrawing& operator=(const TBackgroundDrawing&) = delete;

    void Add(TCanvasOp op, const TCanvas& from, std::span<const TCanvasPoint> points, const TRect& rect = {})
    {
        TCall& call = Current->Calls.emplace_back();
        call.Op = op;
        call.Brush = from.Brush;
        call.Pen = from.Pen;
        call.BrushColor = ResolvedColor(from.Brush.Color);
        call.PenColor = ResolvedColor(from.Pen.Color);
        call.Rect = rect;
        call.First = static_cast<uint32_t>(Current->Points.size());
        call.Count = static_cast<uint32_t>(points.size());
        Current->Points.insert(Current->Points.end(), points.begin(), points.end());
        if (Current->Calls.size() >= BatchCalls)
            Submit();
    }
    void AddText(const TCanvas& from, int x, int y, const std::string& text)
    {
        Current->Texts.push_back(text);
        Add(TCanvasOp::TextOut, from, {}, { x, y, x, y });
    }
    void AddImage(const TCanvas& from, int x, int y, const QImage& picture)
    {
        // Shares the picture's pixels until drawn.
        Current->Images.push_back(picture);
        Add(TCanvasOp::Draw, from, {}, { x, y, x, y });
    }

    // Every call so far drawn and the painter ended.
    void Finish()
    {
        if (Idle())
            return;
        Current->EndsPainting = true;
        if (!Started) {
            // Nothing handed over yet: fewer calls than a batch cost less drawn here at once than
            // waking the thread and waiting for it.
            Draw(*Current);
            Current->Clear();
            return;
        }
        Submit();
        std::unique_lock lock(Mutex);
        AllDone.wait(lock, [this] { return Outstanding == 0; });
        Started = false;
    }

    // Nothing handed over or waiting to be: the picture is the caller's to read.
    bool Idle() const { return !Started && Current->Calls.empty(); }

private:
    struct TCall {
        TCanvasOp Op = TCanvasOp::Polygon;
        uint32_t First = 0;
        uint32_t Count = 0;
        TRect Rect;
        TBrush Brush;
        TPen Pen;
        QColor BrushColor;
        QColor PenColor;
    };
    struct TBatch {
        std::vector<TCall> Calls;
        std::vector<TCanvasPoint> Points;
        std::vector<std::string> Texts;
        std::vector<QImage> Images;
        bool EndsPainting = false;

        void Clear()
        {
            Calls.clear();
            Points.clear();
            Texts.clear();
            Images.clear();
            EndsPainting = false;
        }
    };

    // Small enough that the thread starts early, large enough that handing over is rare.
    static constexpr std::size_t BatchCalls = 128;
    // The caller waits while this many batches wait to be drawn: it never gets far ahead of the
    // drawing, which keeps the memory of a large picture's calls small and leaves little to draw
    // once the caller has made its last call.
    static constexpr int MostWaiting = 16;

    void Submit()
    {
        Started = true;
        {
            std::unique_lock lock(Mutex);
            Drained.wait(lock, [this] { return Outstanding < MostWaiting; });
            Queue.push_back(std::move(Current));
            ++Outstanding;
            if (Spare.empty()) {
                Current = std::make_unique<TBatch>();
            } else {
                Current = std::move(Spare.back());
                Spare.pop_back();
            }
        }
        WorkReady.notify_one();
    }

    void Run()
    {
        std::unique_lock lock(Mutex);
        for (;;) {
            WorkReady.wait(lock, [this] { return !Queue.empty() || Stopping; });
            if (Queue.empty())
                return;
            std::unique_ptr<TBatch> batch = std::move(Queue.front());
            Queue.pop_front();
            lock.unlock();
            Draw(*batch);
            batch->Clear();
            lock.lock();
            Spare.push_back(std::move(batch));
            if (--Outstanding == 0)
                AllDone.notify_all();
            Drained.notify_one();
        }
    }

    void Draw(const TBatch& batch)
    {
        std::size_t text = 0, image = 0;
        for (const TCall& call : batch.Calls) {
            Target.Brush = call.Brush;
            Target.Pen = call.Pen;
            Target.GivenBrushColor = &call.BrushColor;
            Target.GivenPenColor = &call.PenColor;
            const std::span<const TCanvasPoint> points(batch.Points.data() + call.First, call.Count);
            switch (call.Op) {
            case TCanvasOp::Polygon:
                Target.DrawPolygon(points);
                break;
            case TCanvasOp::Polyline:
                Target.DrawPolyline(points);
                break;
            case TCanvasOp::Rectangle:
                Target.DrawRectangle(call.Rect);
                break;
            case TCanvasOp::FillRect:
                Target.DrawFillRect(call.Rect);
                break;
            case TCanvasOp::TextOut:
                Target.DrawTextOut(call.Rect.Left, call.Rect.Top, batch.Texts[text++]);
                break;
            case TCanvasOp::Draw:
                Target.DrawImage(call.Rect.Left, call.Rect.Top, batch.Images[image++]);
                break;
            }
        }
        Target.GivenBrushColor = nullptr;
        Target.GivenPenColor = nullptr;
        if (batch.EndsPainting)
            Target.Flush();
    }

    TQtCanvas Target;
    // Touched by the caller's thread only.
    std::unique_ptr<TBatch> Current = std::make_unique<TBatch>();
    bool Started = false;

    std::mutex Mutex;
    std::condition_variable WorkReady;
    std::condition_variable AllDone;
    std::condition_variable Drained;
    std::deque<std::unique_ptr<TBatch>> Queue;
    std::vector<std::unique_ptr<TBatch>> Spare;
    int Outstanding = 0;
    bool Stopping = false;
    // Last, so that it starts once everything it uses is there.
    std::thread Worker;
};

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
        // One painter at a time on a device: the background one ends first.
        if (Background)
            Background->Finish();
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
    if (Background)
        Background->Finish();
    OpenPainter.reset();
    OwnImagePainter = false;
    BrushHeld = false;
    PenHeld = false;
}

void TQtCanvas::ApplyBrushAndPen()
{
    auto& painter = Painter();
    if (OwnImagePainter) {
        // Setting a brush or pen, even an equal one, makes the raster engine set up its fill again.
        QColor brushColor;
        if (Brush.Style != TBrushStyle::Clear)
            brushColor = GivenBrushColor ? *GivenBrushColor : ResolvedColor(Brush.Color);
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
        const QColor penColor = GivenPenColor ? *GivenPenColor : ResolvedColor(Pen.Color);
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

namespace
{

// Whether a figure through the points cannot touch a pixel of an untransformed picture of the given
// size, with a pixel to spare for the outline.
bool OutsideImage(std::span<const TCanvasPoint> points, int width, int height)
{
    if (points.empty())
        return false;
    int left = points[0].X, right = points[0].X, top = points[0].Y, bottom = points[0].Y;
    for (const TCanvasPoint& point : points) {
        left = std::min<int>(left, point.X);
        right = std::max<int>(right, point.X);
        top = std::min<int>(top, point.Y);
        bottom = std::max<int>(bottom, point.Y);
    }
    return right < -1 || bottom < -1 || left > width || top > height;
}

} // namespace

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
    return OutsideImage(points, PictureWidth, PictureHeight) && OpenPainter->worldTransform().isIdentity();
}

void TQtCanvas::DrawPolygon(std::span<const TCanvasPoint> points)
{
    if (!OutsidePicture(points)) {
        ApplyBrushAndPen();
        Painter().drawPolygon(ToQPoints(points), static_cast<int>(points.size()));
    }
}

void TQtCanvas::DrawPolyline(std::span<const TCanvasPoint> points)
{
    if (!OutsidePicture(points)) {
        ApplyBrushAndPen();
        Painter().drawPolyline(ToQPoints(points), static_cast<int>(points.size()));
    }
}

void TQtCanvas::DrawRectangle(const TRect& rect)
{
    ApplyBrushAndPen();
    Painter().drawRect(rect.Left, rect.Top, rect.Right - rect.Left - 1, rect.Bottom - rect.Top - 1);
}

void TQtCanvas::DrawFillRect(const TRect& rect)
{
    ApplyBrushAndPen();
    auto& painter = Painter();
    painter.fillRect(QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top), painter.brush());
}

// The text stands on a ground of the brush colour, unless the brush is clear; its colour is black.
void TQtCanvas::DrawTextOut(int x, int y, const std::string& text)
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
}

void TQtCanvas::DrawImage(int x, int y, const QImage& picture)
{
    Painter().drawImage(x, y, picture);
}

bool TQtCanvas::Queues()
{
    if (!InBackground || !Device || AfterDraw)
        return false;
    // Drawn in this thread until now: that painter ends first.
    if (OpenPainter)
        Flush();
    if (!Background)
        Background = std::make_unique<TBackgroundDrawing>(*Device);
    // The size is read only while no thread paints the picture; it holds until the next Flush.
    if (Background->Idle()) {
        PictureWidth = Device->width();
        PictureHeight = Device->height();
    }
    return true;
}

void TQtCanvas::Polygon(std::span<const TCanvasPoint> points)
{
    if (Queues()) {
        // Left out here already, so that it costs no copy.
        if (!OutsideImage(points, PictureWidth, PictureHeight))
            Background->Add(TCanvasOp::Polygon, *this, points);
        return;
    }
    DrawPolygon(points);
    Drawn();
}

void TQtCanvas::Polyline(std::span<const TCanvasPoint> points)
{
    if (Queues()) {
        if (!OutsideImage(points, PictureWidth, PictureHeight))
            Background->Add(TCanvasOp::Polyline, *this, points);
        return;
    }
    DrawPolyline(points);
    Drawn();
}

void TQtCanvas::Rectangle(const TRect& rect)
{
    if (Queues()) {
        Background->Add(TCanvasOp::Rectangle, *this, {}, rect);
        return;
    }
    DrawRectangle(rect);
    Drawn();
}

void TQtCanvas::FillRect(const TRect& rect)
{
    if (Queues()) {
        Background->Add(TCanvasOp::FillRect, *this, {}, rect);
        return;
    }
    DrawFillRect(rect);
    Drawn();
}

void TQtCanvas::TextOut(int x, int y, const std::string& text)
{
    if (Queues()) {
        Background->AddText(*this, x, y, text);
        return;
    }
    DrawTextOut(x, y, text);
    Drawn();
}

void TQtCanvas::Draw(int x, int y, TBitmap& bitmap)
{
    // Every bitmap of the front end is a QImage one; the host makes them all.
    auto* image = dynamic_cast<TQImageBitmap*>(&bitmap);
    if (!image)
        return;
    const QImage& picture = image->Picture();
    if (Queues()) {
        Background->AddImage(*this, x, y, picture);
        return;
    }
    DrawImage(x, y, picture);
    Drawn();
}

TQImageBitmap::TQImageBitmap()
    : ImageCanvas(Image)
{
    ImageCanvas.DrawInBackground();
}

TQImageBitmap::TQImageBitmap(TSeeThrough)
    : TQImageBitmap()
{
    IsSeeThrough = true;
}

void TQImageBitmap::SetSize(int width, int height)
{
    ImageCanvas.Flush();
    if (width == Image.width() && height == Image.height())
        return;
    if (IsSeeThrough) {
        Image = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32_Premultiplied);
        Image.fill(Qt::transparent);
    } else {
        Image = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
        Image.fill(Qt::white);
    }
    ImageWidth = Image.width();
    ImageHeight = Image.height();
}

namespace
{

// A QImage copy shares the pixels until either side is drawn on.
struct TKeptImage final : TBitmap::TKept {
    explicit TKeptImage(QImage image)
        : Image(std::move(image))
    {
    }
    QImage Image;
};

} // namespace

std::unique_ptr<TBitmap::TKept> TQImageBitmap::Keep()
{
    return std::make_unique<TKeptImage>(Picture());
}

void TQImageBitmap::PutBack(const TKept& kept)
{
    ImageCanvas.Flush();
    Image = static_cast<const TKeptImage&>(kept).Image;
    ImageWidth = Image.width();
    ImageHeight = Image.height();
}

const QImage& TQImageBitmap::Picture()
{
    ImageCanvas.Flush();
    return Image;
}

} // namespace tegvald
