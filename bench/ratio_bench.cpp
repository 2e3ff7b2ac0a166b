// The speed goals of the editor, each one benchmark (BM_Ratio…) whose counter "ratio" divides the
// times of two things measured side by side: each iteration times both in turn, so that the
// machine's changing speed falls on both alike. The first argument picks the construction: 0 the
// layered bricks (bench_scene.h), 1 the town (town_scene.h).

#include "app/form.h"
#include "bench_files.h"
#include "bench_hosts.h"
#include "bench_scene.h"
#include "model/exchange_sort.h"
#include "platform/scope_exit.h"
#include "support/scene_view_probe.h"
#include "town_scene.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

namespace tegvald::bench
{

namespace
{

using TClock = std::chrono::steady_clock;

enum class TConstruction { Layered = 0, Town = 1 };

TConstruction ConstructionArgument(const benchmark::State& state)
{
    return static_cast<TConstruction>(state.range(0));
}

// `pieceCount` pieces in all, the base plate included, in their order for octant 0.
const std::vector<TPieceRecord>& Construction(TConstruction construction, int pieceCount)
{
    return construction == TConstruction::Layered ? ConstructionInOrderForOctant0(pieceCount - 1)
                                                  : TownInOrderForOctant0(pieceCount);
}

const char* ConstructionName(TConstruction construction)
{
    return construction == TConstruction::Layered ? "layered" : "town";
}

// The sizes, those above 5,000 pieces left out of the smoke test.
std::vector<int64_t> Sizes(std::vector<int64_t> pieceCounts)
{
    if (QuickRun())
        std::erase_if(pieceCounts, [](int64_t count) { return count > 5000; });
    return pieceCounts;
}

// The large size, or 5,000 pieces for the smoke test.
int64_t Large(int64_t pieceCount)
{
    return QuickRun() ? std::min<int64_t>(pieceCount, 5000) : pieceCount;
}

double Seconds(TClock::duration time)
{
    return std::chrono::duration<double>(time).count();
}

// Ends the painter of the screen image, so every queued QPainter operation has reached the pixels.
void Finished(TQtBenchHost& host)
{
    benchmark::DoNotOptimize(host.Screen.Picture().constBits());
}

// Whether a recorded figure can change a pixel of a picture of that size. The pen is one pixel
// wide (a cosmetic pen), so a figure's bounding box grown by a pixel on every side holds every
// pixel it paints; two pixels are allowed. Text is always kept: its extent is the font's.
bool TouchesPicture(const TCanvasCall& call, int width, int height)
{
    constexpr int Margin = 2;
    int left = 0, top = 0, right = 0, bottom = 0;
    switch (call.Op) {
    case TCanvasOp::Polygon:
    case TCanvasOp::Polyline:
        if (call.Points.empty())
            return false;
        left = right = call.Points.front().X;
        top = bottom = call.Points.front().Y;
        for (const auto& point : call.Points) {
            left = std::min<int>(left, point.X);
            right = std::max<int>(right, point.X);
            top = std::min<int>(top, point.Y);
            bottom = std::max<int>(bottom, point.Y);
        }
        break;
    case TCanvasOp::Rectangle:
    case TCanvasOp::FillRect:
        left = std::min(call.Rect.Left, call.Rect.Right);
        right = std::max(call.Rect.Left, call.Rect.Right);
        top = std::min(call.Rect.Top, call.Rect.Bottom);
        bottom = std::max(call.Rect.Top, call.Rect.Bottom);
        break;
    case TCanvasOp::TextOut:
        return true;
    case TCanvasOp::Draw:
        return false;
    }
    return right >= -Margin && bottom >= -Margin && left < width + Margin && top < height + Margin;
}

// Whether every figure of the recording lies wholly inside the picture.
bool AllInside(const TRecordingCanvas& recording)
{
    for (const auto& call : recording.Calls) {
        if (call.Op != TCanvasOp::Polygon && call.Op != TCanvasOp::Polyline)
            continue;
        for (const auto& point : call.Points)
            if (point.X < 0 || point.Y < 0 || point.X >= PictureWidth || point.Y >= PictureHeight)
                return false;
    }
    return true;
}

TRecordingCanvas& RecordRepaint(TForm1& form, TRecordingBenchHost& host)
{
    auto& scene = host.Bitmaps.front()->Picture;
    scene.Calls.clear();
    host.Screen.Calls.clear();
    form.Scene().RedrawPicture();
    return scene;
}

// The zoom bar's position at which the whole construction just fits the picture; the zoom bar
// can zoom out no further than its maximum.
int FittingScale(TForm1& form, TRecordingBenchHost& host)
{
    int low = form.ScaleBar.Min;
    int high = form.ScaleBar.Max;
    while (low < high) {
        const int middle = (low + high) / 2;
        form.ScaleBar.SetPosition(middle);
        if (AllInside(RecordRepaint(form, host)))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// Qt's own cost: a QImage that a canvas draws on as it is called, in the caller's thread.
struct TDirectImage {
    QImage Image { PictureWidth, PictureHeight, QImage::Format_RGB32 };
    TQtCanvas Canvas { Image };

    // Every call played into the image, the painter ended so that all have reached the pixels.
    const QImage& Replay(const TRecordingCanvas& recording)
    {
        recording.ReplayOnto(Canvas);
        Canvas.Flush();
        return Image;
    }
};

QImage Replayed(const TRecordingCanvas& recording)
{
    TDirectImage target;
    target.Image.fill(Qt::black);
    return target.Replay(recording);
}

// Goal: the editor's repaint on the QImage host over Qt replaying, into a QImage in this thread,
// only the recorded calls of the same repaint that touch the picture. Second argument: the piece count;
// third: 0 the whole construction in view, 1 zoomed in four times as far, so that most calls lie
// outside the picture. Before timing, the filtered replay must give the pixels of the full
// replay, and those the pixels of the editor's own scene image.
void BM_RatioRepaintOverVisibleReplay(benchmark::State& state)
{
    const auto construction = ConstructionArgument(state);
    const int count = static_cast<int>(state.range(1));
    const bool zoomedIn = state.range(2) != 0;
    const auto& records = Construction(construction, count);

    TRecordingBenchHost recordingHost;
    TForm1 recordingForm(recordingHost);
    SetUpFormWith(recordingForm, records);
    const int fitting = FittingScale(recordingForm, recordingHost);
    const int scale = zoomedIn ? std::max(recordingForm.ScaleBar.Min, fitting / 4) : fitting;
    recordingForm.ScaleBar.SetPosition(scale);
    const TRecordingCanvas& recording = RecordRepaint(recordingForm, recordingHost);
    if (!zoomedIn && !AllInside(recording))
        throw std::logic_error("the construction does not fit the picture at the smallest zoom");
    TRecordingCanvas kept;
    for (const auto& call : recording.Calls)
        if (TouchesPicture(call, PictureWidth, PictureHeight))
            kept.Calls.push_back(call);

    TQtBenchHost host;
    host.Screen.SetSize(PictureWidth, PictureHeight);
    TForm1 form(host);
    SetUpFormWith(form, records);
    form.ScaleBar.SetPosition(scale);
    form.Scene().RedrawPicture();
    TQImageBitmap* scene = host.Scene;
    if (!scene)
        throw std::logic_error("the form made no scene bitmap");
    const QImage full = Replayed(recording);
    if (Replayed(kept) != full)
        throw std::logic_error("the calls that touch the picture do not give the whole picture");
    if (scene->Picture() != full)
        throw std::logic_error("the recorded repaint does not give the editor's picture");

    TDirectImage target;
    TClock::duration repaintTime {};
    TClock::duration replayTime {};
    for (auto _ : state) {
        const auto start = TClock::now();
        form.Scene().RedrawPicture();
        Finished(host);
        const auto repainted = TClock::now();
        benchmark::DoNotOptimize(target.Replay(kept).constBits());
        replayTime += TClock::now() - repainted;
        repaintTime += repainted - start;
    }
    state.SetLabel(ConstructionName(construction));
    state.counters["ratio"] = Seconds(repaintTime) / Seconds(replayTime);
    state.counters["repaint_ms"] = 1e3 * Seconds(repaintTime) / static_cast<double>(state.iterations());
    state.counters["replay_ms"] = 1e3 * Seconds(replayTime) / static_cast<double>(state.iterations());
    state.counters["calls"] = static_cast<double>(recording.Calls.size());
    state.counters["insideShare"] = static_cast<double>(kept.Calls.size())
        / static_cast<double>(std::max<std::size_t>(1, recording.Calls.size()));
    state.counters["scaleBar"] = scale;
}
BENCHMARK(BM_RatioRepaintOverVisibleReplay)
    ->ArgNames({ "construction", "pieces", "zoomedIn" })
    ->ArgsProduct({ { 0, 1 }, Sizes({ 5000, 20000 }), { 0, 1 } })
    ->Unit(benchmark::kMillisecond);

// Goal: the view turned past an octant boundary with the turn bar, from 90° (octant 0, the list
// freshly laid in its order for octant 0) to 100° (octant 1): the re-sort, the covers and the
// repaint, over a plain repaint of the re-sorted list in the same view, with the re-sort on the
// given path.
void MeasureOctantChange(benchmark::State& state, TExchangeSortPath sortPath)
{
    const auto construction = ConstructionArgument(state);
    const int count = static_cast<int>(state.range(1));
    const auto& records = Construction(construction, count);
    TQtBenchHost host;
    host.Screen.SetSize(PictureWidth, PictureHeight);
    TForm1 form(host);
    SetUpFormWith(form, records);
    constexpr int Before = 90;
    constexpr int After = 100;

    const TExchangeSortPath pathBefore = ExchangeSortPathInUse();
    UseExchangeSortPath(sortPath);
    const TScopeExit restorePath([pathBefore] { UseExchangeSortPath(pathBefore); });
    TClock::duration changeTime {};
    TClock::duration repaintTime {};
    for (auto _ : state) {
        // Untimed: back in octant 0 with no repaint, the list as a sort for octant 0 left it.
        TSceneViewProbe(form.Scene()).RedrawLock() = true;
        form.RotZ.SetPosition(Before);
        TSceneViewProbe(form.Scene()).RedrawLock() = false;
        FillList(form.Document().Blocks, records);
        form.Document().Blocks.SortedOctant = 0;
        if (form.Scene().View().ViewOctant != 0)
            throw std::logic_error("the turn before the change is not in octant 0");

        const auto start = TClock::now();
        form.RotZ.SetPosition(After);
        Finished(host);
        const auto changed = TClock::now();
        form.Scene().RedrawPicture();
        Finished(host);
        repaintTime += TClock::now() - changed;
        changeTime += changed - start;
        if (form.Scene().View().ViewOctant != 1 || form.ShownBlocks().SortedOctant != 1)
            throw std::logic_error("the turn did not re-sort the list for octant 1");
    }
    state.SetLabel(ConstructionName(construction));
    state.counters["ratio"] = Seconds(changeTime) / Seconds(repaintTime);
    state.counters["change_ms"] = 1e3 * Seconds(changeTime) / static_cast<double>(state.iterations());
    state.counters["repaint_ms"] = 1e3 * Seconds(repaintTime) / static_cast<double>(state.iterations());
}

// On the fastest path this processor runs.
void BM_RatioOctantChangeOverRepaint(benchmark::State& state)
{
    MeasureOctantChange(state, FastestExchangeSortPath());
}
BENCHMARK(BM_RatioOctantChangeOverRepaint)
    ->ArgNames({ "construction", "pieces" })
    ->ArgsProduct({ { 0, 1 }, Sizes({ 5000, 20000 }) })
    ->Unit(benchmark::kMillisecond);

// On the path that needs no processor extension.
void BM_RatioOctantChangeOverRepaintPortable(benchmark::State& state)
{
    MeasureOctantChange(state, TExchangeSortPath::Portable);
}
BENCHMARK(BM_RatioOctantChangeOverRepaintPortable)
    ->ArgNames({ "construction", "pieces" })
    ->ArgsProduct({ { 0, 1 }, Sizes({ 5000, 20000 }) })
    ->Unit(benchmark::kMillisecond);

constexpr const char* HeldPieceText = "  2x2x3";

// A form on the QImage host showing the construction in safe mode, with the palette piece held.
struct THoldingDesk {
    TQtBenchHost Host;
    TForm1 Form { Host };
    std::vector<std::pair<int16_t, int16_t>> Points;

    explicit THoldingDesk(const std::vector<TPieceRecord>& records)
    {
        Host.Screen.SetSize(PictureWidth, PictureHeight);
        SetUpFormWith(Form, records);
        if (!Form.SafeMode.Checked())
            Form.SafeMode.SetChecked(true);
        Form.Scene().RedrawPicture();
        HoldPalettePiece(Form, HeldPieceText);
        // The middles of four stud cells near the grid origin, on the plane at height 0 where the
        // mouse is read.
        constexpr std::array<std::pair<int16_t, int16_t>, 4> cells { { { 0, 0 }, { 2, 1 }, { -2, -1 }, { 1, -2 } } };
        for (const auto& [gridX, gridY] : cells) {
            const TPoint3 middle { static_cast<int16_t>(gridX * 20 + 10), static_cast<int16_t>(gridY * 20 + 10), 0 };
            const TCanvasPoint point = Form.Scene().ProjectPoint(middle, 0);
            Points.emplace_back(point.X, point.Y);
        }
    }

    // The four points in turn; the held piece must go to a new place each time.
    TClock::duration MoveRound()
    {
        const auto start = TClock::now();
        for (const auto& [x, y] : Points) {
            Form.Editor().PaintBox1MouseMove({}, x, y);
            Finished(Host);
        }
        return TClock::now() - start;
    }
};

// Goal: one mouse move with a held piece (the preview wiped, the place and stack height found, the
// preview drawn) on the construction of 50,000 pieces over the same on the one of 10.
void BM_RatioMouseMoveHoldingLargeOverSmall(benchmark::State& state)
{
    const auto construction = ConstructionArgument(state);
    const int largeCount = static_cast<int>(state.range(1));
    THoldingDesk small(Construction(construction, 10));
    THoldingDesk large(Construction(construction, largeCount));
    for (auto* desk : { &small, &large }) {
        std::vector<std::pair<int16_t, int16_t>> places;
        for (const auto& [x, y] : desk->Points) {
            desk->Form.Editor().PaintBox1MouseMove({}, x, y);
            places.emplace_back(desk->Form.Editor().HeldPiece()->X(), desk->Form.Editor().HeldPiece()->Y());
        }
        std::sort(places.begin(), places.end());
        if (std::unique(places.begin(), places.end()) != places.end())
            throw std::logic_error("the held piece does not move between the benchmark points");
    }
    TClock::duration smallTime {};
    TClock::duration largeTime {};
    for (auto _ : state) {
        smallTime += small.MoveRound();
        largeTime += large.MoveRound();
    }
    const double moves = static_cast<double>(state.iterations()) * static_cast<double>(small.Points.size());
    state.SetLabel(ConstructionName(construction));
    state.counters["ratio"] = Seconds(largeTime) / Seconds(smallTime);
    state.counters["us_per_move_10"] = 1e6 * Seconds(smallTime) / moves;
    state.counters["us_per_move_large"] = 1e6 * Seconds(largeTime) / moves;
}
BENCHMARK(BM_RatioMouseMoveHoldingLargeOverSmall)
    ->ArgNames({ "construction", "pieces" })
    ->ArgsProduct({ { 0, 1 }, { Large(50000) } })
    ->Unit(benchmark::kMicrosecond);

// Goal: the cover pass with the sort's check of the order, per piece, at 1,000 to 50,000 pieces.
// On the layered bricks (0) and the town (1) no order exists that a sort for octant 0 keeps (nearly
// every neighbour draws before the piece it follows, along another axis), so the list is marked as
// sorted for octant 0 and SortForOctant computes the covers only, as after every drop. On the
// staircase (2), which is in order, the list is marked as sorted for no octant, so the check of the
// order runs its whole length before the covers; a staircase fits the grid up to 5,000 pieces
// only. Each timed pass follows an untimed one of the same list, so that each runs with its own
// data in the cache. "ratio" is the largest cost per piece over the smallest; "ns_per_piece_N" the
// cost per piece at N pieces.
void BM_RatioCoverPassPerPiece(benchmark::State& state)
{
    const int16_t construction = static_cast<int16_t>(state.range(0));
    const bool staircase = construction == 2;
    // A staircase of more than about 6,500 steps leaves the 16-bit drawing range.
    std::vector<int> counts { 1000, 5000 };
    if (!QuickRun() && !staircase) {
        counts.push_back(20000);
        counts.push_back(50000);
    }
    struct TSized {
        int Count = 0;
        TBlockList List;
        std::vector<const TBlock*> Before;
        TClock::duration Time {};
    };
    std::vector<std::unique_ptr<TSized>> lists;
    for (const int count : counts) {
        auto sized = std::make_unique<TSized>();
        sized->Count = count;
        FillList(sized->List,
            staircase ? StaircaseInOrderForOctant0(count)
                      : Construction(static_cast<TConstruction>(construction), count));
        for (int i = 0; i < sized->List.Count(); ++i)
            sized->Before.push_back(&sized->List.Items(i));
        lists.push_back(std::move(sized));
    }
    const auto pass = [staircase](TBlockList& list) {
        list.SortedOctant = staircase ? TBlockList::NoOctant : 0;
        list.SortForOctant(0);
        benchmark::DoNotOptimize(list.Items(0).CoverAbove);
    };
    for (auto _ : state) {
        for (auto& sized : lists) {
            pass(sized->List);
            const auto start = TClock::now();
            pass(sized->List);
            sized->Time += TClock::now() - start;
        }
    }
    double lowest = 0;
    double highest = 0;
    for (const auto& sized : lists) {
        for (int i = 0; i < sized->List.Count(); ++i)
            if (&sized->List.Items(i) != sized->Before[static_cast<std::size_t>(i)])
                throw std::logic_error("the pass changed the order");
        const double perPiece = 1e9 * Seconds(sized->Time) / (static_cast<double>(state.iterations()) * sized->Count);
        state.counters["ns_per_piece_" + std::to_string(sized->Count)] = perPiece;
        lowest = lowest == 0 ? perPiece : std::min(lowest, perPiece);
        highest = std::max(highest, perPiece);
    }
    state.SetLabel(staircase ? "staircase" : ConstructionName(static_cast<TConstruction>(construction)));
    state.counters["ratio"] = highest / lowest;
}
BENCHMARK(BM_RatioCoverPassPerPiece)
    ->ArgNames({ "construction" })
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

// A construction file saved by the form, written once per construction and count.
const std::string& SavedFile(TConstruction construction, int pieceCount)
{
    static TScratchDirectory directory;
    static std::map<std::pair<TConstruction, int>, std::string> written;
    const auto key = std::make_pair(construction, pieceCount);
    auto found = written.find(key);
    if (found != written.end())
        return found->second;
    const std::string path
        = directory.NewFile(std::string(ConstructionName(construction)) + "-" + std::to_string(pieceCount) + ".LGO");
    SaveWithForm(Construction(construction, pieceCount), path);
    return written.emplace(key, path).first->second;
}

// Goal: loading 50,000 pieces through the form (read, clear, insert in painting order, repaint)
// over one repaint of them. Each iteration also loads the file of a tenth as many pieces:
// "growth" is the cost per piece of the large load over that of the small one, 1 when the load
// grows linearly.
void BM_RatioLoadOverRepaint(benchmark::State& state)
{
    const auto construction = ConstructionArgument(state);
    const int largeCount = static_cast<int>(state.range(1));
    const int smallCount = largeCount / 10;
    const std::string& largePath = SavedFile(construction, largeCount);
    const std::string& smallPath = SavedFile(construction, smallCount);
    TQtBenchHost largeHost;
    TForm1 large(largeHost);
    SetUpLoaded(large, largeHost, largePath, largeCount);
    TQtBenchHost smallHost;
    TForm1 small(smallHost);
    SetUpLoaded(small, smallHost, smallPath, smallCount);

    TClock::duration largeLoad {};
    TClock::duration repaint {};
    TClock::duration smallLoad {};
    for (auto _ : state) {
        auto start = TClock::now();
        large.LoadConstruction(largePath);
        FinishPainting(large, largeHost);
        largeLoad += TClock::now() - start;
        start = TClock::now();
        large.Scene().RedrawPicture();
        FinishPainting(large, largeHost);
        repaint += TClock::now() - start;
        start = TClock::now();
        small.LoadConstruction(smallPath);
        FinishPainting(small, smallHost);
        smallLoad += TClock::now() - start;
    }
    if (large.ShownBlocks().Count() != largeCount || small.ShownBlocks().Count() != smallCount)
        throw std::logic_error("a load gave the wrong number of pieces");
    const double iterations = static_cast<double>(state.iterations());
    state.SetLabel(ConstructionName(construction));
    state.counters["ratio"] = Seconds(largeLoad) / Seconds(repaint);
    state.counters["growth"] = (Seconds(largeLoad) / largeCount) / (Seconds(smallLoad) / smallCount);
    state.counters["load_ms"] = 1e3 * Seconds(largeLoad) / iterations;
    state.counters["repaint_ms"] = 1e3 * Seconds(repaint) / iterations;
    state.counters["small_load_ms"] = 1e3 * Seconds(smallLoad) / iterations;
}
BENCHMARK(BM_RatioLoadOverRepaint)
    ->ArgNames({ "construction", "pieces" })
    ->ArgsProduct({ { 0, 1 }, { Large(50000) } })
    ->Unit(benchmark::kMillisecond);

} // namespace

} // namespace tegvald::bench
