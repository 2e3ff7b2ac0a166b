// The QPainter canvas leaves out figures that lie wholly outside its picture and does not set again
// a brush or pen its painter already holds: the picture must come out exactly as when every call is
// drawn with its own brush and pen.

#include "app/form.h"
#include "editing/group_picture.h"
#include "gui/qt_canvas.h"
#include "platform/quiet_host.h"
#include "platform/recording_canvas.h"
#include "support/piece_fixture.h"

#include <random>
#include <set>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// A form whose scene bitmap records every call of a repaint.
class TRecordingHost final : public TQuietHost
{
public:
    TRecordingBitmap* Scene = nullptr;
    TRecordingCanvas Screen;

    std::unique_ptr<TBitmap> CreateBitmap() override
    {
        auto bitmap = std::make_unique<TRecordingBitmap>();
        if (!Scene)
            Scene = bitmap.get();
        return bitmap;
    }
    TCanvas& PaintBoxCanvas() override { return Screen; }
    std::string ReadFile(const std::string&) override { return {}; }
    void WriteFile(const std::string&, const std::string&) override { }
};

// The editor's own arrangement: scene and drawing area are QImages.
class TImageHost final : public TQuietHost
{
public:
    TQImageBitmap Screen;

    std::unique_ptr<TBitmap> CreateBitmap() override { return std::make_unique<TQImageBitmap>(); }
    std::unique_ptr<TBitmap> CreateSeeThroughBitmap() override
    {
        return std::make_unique<TQImageBitmap>(TQImageBitmap::SeeThrough);
    }
    TCanvas& PaintBoxCanvas() override { return Screen.Canvas(); }
    std::string ReadFile(const std::string&) override { return {}; }
    void WriteFile(const std::string&, const std::string&) override { }
};

struct TViewCase {
    const char* Name;
    int Tilt, Turn, Zoom, PanX, PanY;
};

const TViewCase ViewCases[] = {
    { "ZoomedInOblique", 70, 30, 1, 30, -20 },
    { "ZoomedInFromAbove", 0, 0, 3, 20, 10 },
    { "ZoomedInFromTheSide", 90, 180, 3, 0, 0 },
    { "WholeConstruction", 70, 30, 10, 0, 0 },
};

// Sixty bricks of several colours and glass on a 320 × 240 drawing area, studs shown, in the view.
void SetUpScene(TForm1& form, const TViewCase& c)
{
    form.PaintBox1 = { 320, 240 };
    form.FormResize();
    for (int i = 0; i < 60; ++i) {
        const auto x = static_cast<int16_t>((i * 7) % 20 - 10);
        const auto y = static_cast<int16_t>((i * 3) % 10 - 5);
        form.Document().Blocks.InsertInOrder(Brick(x, y, static_cast<int16_t>((i % 4) * 3), 2, 2, 3,
                                                 i % 5 == 0 ? clAqua : TColor { 0x101010 * (i % 13) }),
            form.Scene().View().ViewOctant);
    }
    form.btnStuds.SetDown(true);
    form.Scene().SetViewAngles(c.Tilt, c.Turn);
    form.ScaleBar.SetPosition(c.Zoom);
    form.OffsetX.SetPosition(c.PanX);
    form.OffsetY.SetPosition(c.PanY);
}

TEST(QtCanvas, FiguresOutsideThePictureAreLeftOutWithoutChangingAPixel)
{
    for (const TViewCase& c : ViewCases) {
        SCOPED_TRACE(c.Name);
        TRecordingHost host;
        TForm1 form(host);
        SetUpScene(form, c);
        host.Scene->Picture.Calls.clear();
        form.Scene().RedrawPicture();
        ASSERT_GT(host.Scene->Picture.Calls.size(), 100U);

        QImage judged(320, 240, QImage::Format_RGB32);
        judged.fill(Qt::white);
        QImage everyCall = judged;
        {
            TQtCanvas canvas(judged);
            host.Scene->Picture.ReplayOnto(canvas);
        }
        {
            // A borrowed painter judges nothing: every call is drawn.
            QPainter painter(&everyCall);
            TQtCanvas canvas(painter);
            host.Scene->Picture.ReplayOnto(canvas);
        }
        EXPECT_TRUE(judged == everyCall);
        // Something was drawn: more than the background and one face colour.
        std::set<QRgb> colours;
        for (int y = 0; y < judged.height(); y += 4) {
            for (int x = 0; x < judged.width(); x += 4)
                colours.insert(judged.pixel(x, y));
        }
        EXPECT_GE(colours.size(), 3U);
    }
}

// The editor's repaint, drawn in the background onto its scene image and copied to the drawing area,
// gives the pixels of its recorded calls drawn at once, each with its own brush and pen.
TEST(QtCanvas, RepaintOfTheEditorIsItsRecordedCallsDrawnAtOnce)
{
    for (const TViewCase& c : ViewCases) {
        SCOPED_TRACE(c.Name);
        TRecordingHost recordingHost;
        TForm1 recorded(recordingHost);
        SetUpScene(recorded, c);
        recordingHost.Scene->Picture.Calls.clear();
        recorded.Scene().RedrawPicture();

        TImageHost host;
        host.Screen.SetSize(320, 240);
        TForm1 form(host);
        SetUpScene(form, c);
        // Twice, so that the second repaint starts on a picture the first one left.
        form.Scene().RedrawPicture();
        form.Scene().RedrawPicture();

        QImage expected(320, 240, QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            TQtCanvas canvas(painter);
            recordingHost.Scene->Picture.ReplayOnto(canvas);
        }
        EXPECT_TRUE(host.Screen.Picture() == expected);
    }
}

// Calls in runs that keep or change the brush and pen, as a repaint makes them: long runs with one
// colour, a clear or hatched brush now and then, system colours, text that leaves a black pen behind,
// and figures inside, across the edge of and outside a 200 × 150 picture.
TRecordingCanvas RandomCalls(unsigned seed)
{
    const TColor colours[] = { clRed, clBlack, clSilver, clAqua, clBtnFace, clWindow, TColor { 0x123456 } };
    const TBrushStyle styles[] = { TBrushStyle::Solid, TBrushStyle::Solid, TBrushStyle::Clear, TBrushStyle::DiagCross };
    std::mt19937 random(seed);
    const auto below = [&random](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); };
    TRecordingCanvas calls;
    calls.Brush.Color = clBtnFace;
    calls.FillRect({ 0, 0, 200, 150 });
    for (int i = 0; i < 400; ++i) {
        if (below(6) == 0)
            calls.Brush = { colours[below(7)], styles[below(4)] };
        if (below(8) == 0)
            calls.Pen.Color = colours[below(7)];
        // Mostly near the picture, some well outside it.
        const int spread = below(4) == 0 ? 600 : 220;
        const auto at = [&] {
            return TCanvasPoint { static_cast<int16_t>(below(spread) - spread / 4),
                static_cast<int16_t>(below(spread) - spread / 4) };
        };
        std::vector<TCanvasPoint> points(static_cast<std::size_t>(2 + below(6)));
        for (auto& point : points)
            point = at();
        switch (below(10)) {
        case 0:
            calls.TextOut(points[0].X, points[0].Y, "Tegvald");
            break;
        case 1: {
            const int left = points[0].X, top = points[0].Y;
            calls.Rectangle({ left, top, left + 1 + below(40), top + 1 + below(40) });
            break;
        }
        case 2: {
            const int left = points[0].X, top = points[0].Y;
            calls.FillRect({ left, top, left + 1 + below(40), top + 1 + below(40) });
            break;
        }
        case 3:
        case 4:
        case 5:
            calls.Polyline(points);
            break;
        default:
            calls.Polygon(points);
            break;
        }
    }
    return calls;
}

// Every call drawn at once with its own brush and pen set, on a borrowed painter.
QImage DrawnAtOnce(const TRecordingCanvas& calls, int times)
{
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TQtCanvas canvas(painter);
    for (int i = 0; i < times; ++i)
        calls.ReplayOnto(canvas);
    return image;
}

TEST(QtCanvas, BrushAndPenKeptBetweenCallsDrawTheSamePixels)
{
    for (const unsigned seed : { 1U, 2U, 3U, 4U }) {
        SCOPED_TRACE(seed);
        const TRecordingCanvas calls = RandomCalls(seed);
        QImage kept(200, 150, QImage::Format_RGB32);
        kept.fill(Qt::white);
        {
            TQtCanvas canvas(kept);
            calls.ReplayOnto(canvas);
            // A second run on a painter opened anew must not count on what the first one held.
            canvas.Flush();
            calls.ReplayOnto(canvas);
        }
        EXPECT_TRUE(kept == DrawnAtOnce(calls, 2));
    }
}

// A picture drawn in the background comes out as drawn at once, however its reading, a canvas that
// shows its progress and a copy of another picture fall between the calls.
TEST(QtCanvas, PictureDrawnInTheBackgroundIsThePictureDrawnAtOnce)
{
    struct TCase {
        const char* Name;
        bool ReadHalfway, ShowProgressHalfway;
    };
    const TCase cases[] = {
        { "InOneGo", false, false },
        { "ReadHalfway", true, false },
        { "ShowingProgressFromHalfway", false, true },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const unsigned seed : { 5U, 6U }) {
            SCOPED_TRACE(seed);
            const TRecordingCanvas calls = RandomCalls(seed);
            TQImageBitmap bitmap;
            bitmap.SetSize(200, 150);
            auto& canvas = static_cast<TQtCanvas&>(bitmap.Canvas());
            // A few calls, fewer than the thread is handed at a time.
            TRecordingCanvas few;
            few.Calls.assign(calls.Calls.begin(), calls.Calls.begin() + 10);
            few.ReplayOnto(canvas);
            EXPECT_TRUE(bitmap.Picture() == DrawnAtOnce(few, 1));
            TRecordingCanvas firstHalf, secondHalf;
            firstHalf.Calls.assign(calls.Calls.begin(), calls.Calls.begin() + 200);
            secondHalf.Calls.assign(calls.Calls.begin() + 200, calls.Calls.end());
            firstHalf.ReplayOnto(canvas);
            if (c.ReadHalfway) {
                EXPECT_TRUE(bitmap.Picture() == DrawnAtOnce(firstHalf, 1));
            }
            int shown = 0;
            if (c.ShowProgressHalfway)
                canvas.AfterDraw = [&shown] { ++shown; };
            secondHalf.ReplayOnto(canvas);
            calls.ReplayOnto(canvas);
            EXPECT_EQ(
                shown, c.ShowProgressHalfway ? static_cast<int>(secondHalf.Calls.size() + calls.Calls.size()) : 0);
            EXPECT_TRUE(bitmap.Picture() == DrawnAtOnce(calls, 2));
            ASSERT_TRUE(bitmap.Picture() != DrawnAtOnce(few, 1));

            // Copied onto another picture drawn in the background, between calls of its own.
            TQImageBitmap copy;
            copy.SetSize(200, 150);
            firstHalf.ReplayOnto(copy.Canvas());
            copy.Canvas().Draw(0, 0, bitmap);
            secondHalf.ReplayOnto(copy.Canvas());
            QImage expected = DrawnAtOnce(firstHalf, 1);
            {
                QPainter painter(&expected);
                painter.drawImage(0, 0, DrawnAtOnce(calls, 2));
                TQtCanvas expectedCanvas(painter);
                secondHalf.ReplayOnto(expectedCanvas);
            }
            EXPECT_TRUE(copy.Picture() == expected);
        }
    }
}

// A picture drawn in the background and read, then enlarged: the next figures go onto the new,
// larger picture, also where the old one had no pixels (a figure outside the picture is left out,
// and the new size is what tells).
TEST(QtCanvas, PictureEnlargedAfterBeingReadIsDrawnOnWhole)
{
    TQImageBitmap bitmap;
    bitmap.SetSize(100, 80);
    // More calls than the thread is handed at a time, so that the thread draws them.
    const TRecordingCanvas calls = RandomCalls(7);
    calls.ReplayOnto(bitmap.Canvas());
    static_cast<void>(bitmap.Picture());

    bitmap.SetSize(300, 200);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = clRed;
    canvas.Brush.Style = TBrushStyle::Solid;
    const TCanvasPoint square[] = { { 200, 120 }, { 299, 120 }, { 299, 199 }, { 200, 199 } };
    canvas.Polygon(square);
    const QImage picture = bitmap.Picture();
    ASSERT_EQ(picture.size(), QSize(300, 200));
    EXPECT_EQ(picture.pixelColor(250, 160), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(298, 198), QColor(Qt::red));
}

// A picture kept and drawn over, partly in the background, comes back pixel for pixel, and the
// next figures go onto it as onto any picture.
TEST(QtCanvas, KeptPictureComesBackAfterDrawingOverIt)
{
    TQImageBitmap bitmap;
    bitmap.SetSize(120, 90);
    RandomCalls(3).ReplayOnto(bitmap.Canvas());
    const QImage before = bitmap.Picture().copy();
    const auto kept = bitmap.Keep();

    RandomCalls(4).ReplayOnto(bitmap.Canvas());
    ASSERT_NE(bitmap.Picture(), before);
    RandomCalls(5).ReplayOnto(bitmap.Canvas());
    bitmap.PutBack(*kept);
    EXPECT_EQ(bitmap.Picture(), before);

    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = clRed;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.FillRect({ 10, 10, 20, 20 });
    EXPECT_EQ(bitmap.Picture().pixelColor(15, 15), QColor(Qt::red));
    EXPECT_EQ(bitmap.Width(), 120);
}

// A held group is shown from a see-through picture: straight from above at scale 1, where every
// point lands on a whole pixel, the drawing area holds exactly the scene with the group drawn
// afresh over it, the scene showing through between the pieces. Only the hatching of glass, which
// moves with the picture, may lie otherwise; the scene shows through it.
TEST(QtCanvas, HeldGroupsPictureLetsTheSceneShowThroughWhereNoPieceIsDrawn)
{
    TImageHost host;
    host.Screen.SetSize(320, 240);
    TForm1 form(host);
    form.PaintBox1 = { 320, 240 };
    form.FormResize();
    form.btnStuds.SetDown(true);
    form.SafeMode.SetChecked(false);
    form.Document().Blocks.InsertInOrder(Brick(-6, -4, 0, 4, 2, 3, clNavy), form.Scene().View().ViewOctant);
    form.Scene().RedrawPicture();
    // Red, yellow glass and green.
    host.WriteClipboard(
        "B 0 0 0 2 2 3 255 1 0 0 0\r\nB 3 0 0 2 2 3 16776960 1 0 0 1\r\nB 1 2 3 2 2 3 65280 1 0 0 0\r\n");
    form.Editor().PasteClick();
    ASSERT_EQ(form.Editor().HeldGroup().size(), 3U);
    const auto& held = form.Editor().HeldGroup();
    const auto glassPiece
        = std::find_if(held.begin(), held.end(), [](const auto& piece) { return piece->Transparent; });
    ASSERT_NE(glassPiece, held.end());
    const TBlock& glass = **glassPiece;
    // The scene bitmap is the form's own; reading it only ends its drawing.
    const auto scenePicture = [&]() -> const QImage& {
        return dynamic_cast<TQImageBitmap&>(const_cast<TBitmap&>(form.Scene().SceneBitmap())).Picture();
    };

    for (const auto& [x, y] : { std::pair { 100, 100 }, std::pair { 180, 120 }, std::pair { 90, 60 } }) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        form.Editor().PaintBox1MouseMove({}, static_cast<int16_t>(x), static_cast<int16_t>(y));
        QImage expected = scenePicture().copy();
        TQtCanvas fresh(expected);
        auto context = form.Scene().FreshDrawContextFor(fresh);
        PaintingOrderOf(form.Editor().HeldGroup(), form.Scene().View().ViewOctant)->DrawPieces(context);
        fresh.Flush();
        const QImage shown = host.Screen.Picture();
        const QImage& scene = scenePicture();

        const TCanvasPoint low = form.Scene().ProjectPoint(glass.Origin(), 0);
        const TCanvasPoint high = form.Scene().ProjectPoint(
            { static_cast<int16_t>(glass.Origin().X + glass.Extent().X),
                static_cast<int16_t>(glass.Origin().Y + glass.Extent().Y), glass.Origin().Z },
            0);
        const QRect glassBox = QRect(QPoint(low.X, low.Y), QPoint(high.X, high.Y)).normalized();
        int differentOutsideGlass = 0, groupPixels = 0, sceneInGlass = 0;
        for (int py = 0; py < shown.height(); ++py) {
            for (int px = 0; px < shown.width(); ++px) {
                groupPixels += expected.pixel(px, py) != scene.pixel(px, py);
                if (glassBox.contains(px, py))
                    sceneInGlass += shown.pixel(px, py) == scene.pixel(px, py);
                else
                    differentOutsideGlass += shown.pixel(px, py) != expected.pixel(px, py);
            }
        }
        EXPECT_EQ(differentOutsideGlass, 0);
        EXPECT_GT(groupPixels, 1000);
        EXPECT_GT(sceneInGlass, glassBox.width() * glassBox.height() / 4);
    }
}

} // namespace
} // namespace tegvald
