// Editing with a held piece on the editor's own arrangement (QImage scene and screen, 640 × 480,
// tilted 70° and turned 30°, studs shown, safe mode on): one mouse move, which only wipes and
// redraws the preview, and one drop, which inserts the piece, recomputes the covers and repaints.

#include "app/form.h"
#include "bench_hosts.h"
#include "bench_scene.h"
#include "io/construction_file.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

namespace tegvald::bench
{

namespace
{

constexpr const char* HeldPieceText = "  2x2x3";

// Canvas points over stud cells near the middle of the construction, where every size has bricks.
std::vector<std::pair<int16_t, int16_t>> PointsOverConstruction(const TForm1& form)
{
    constexpr std::array<std::pair<int16_t, int16_t>, 4> cells { { { 0, 0 }, { 2, 1 }, { -2, -1 }, { 1, -2 } } };
    std::vector<std::pair<int16_t, int16_t>> points;
    for (const auto& [gridX, gridY] : cells) {
        // The middle of the cell on the plane at height 0, which is where the mouse is read.
        const TPoint3 middle { static_cast<int16_t>(gridX * 20 + 10), static_cast<int16_t>(gridY * 20 + 10), 0 };
        const TCanvasPoint point = form.Scene().ProjectPoint(middle, 0);
        if (point.X < 0 || point.X >= PictureWidth || point.Y < 0 || point.Y >= PictureHeight)
            throw std::logic_error("a benchmark point is outside the drawing area");
        points.emplace_back(static_cast<int16_t>(point.X), static_cast<int16_t>(point.Y));
    }
    return points;
}

// The form with the construction shown on the QImage screen and the palette piece held over it.
void SetUpHolding(TForm1& form, TQtBenchHost& host, int brickCount)
{
    host.Screen.SetSize(PictureWidth, PictureHeight);
    SetUpForm(form, brickCount);
    if (!form.SafeMode.Checked())
        form.SafeMode.SetChecked(true);
    form.Scene().RedrawPicture();
    HoldPalettePiece(form, HeldPieceText);
}

void MoveSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10)->Arg(5000)->Unit(benchmark::kMicrosecond);
}

void DropSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
}

// One mouse move while a piece is held: the scene image copied over the screen to wipe the old
// preview, the grid place and stack height under the pointer, and the preview drawn there. The
// scene itself is not repainted, so the construction's size should hardly matter.
void BM_MouseMoveHolding(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TQtBenchHost host;
    TForm1 form(host);
    SetUpHolding(form, host, count);
    const auto points = PointsOverConstruction(form);

    // The piece must really move between the points, and stand on the construction somewhere.
    std::set<std::pair<int16_t, int16_t>> places;
    int16_t highest = 0;
    for (const auto& [x, y] : points) {
        form.Editor().PaintBox1MouseMove({}, x, y);
        places.emplace(form.Editor().HeldPiece()->X(), form.Editor().HeldPiece()->Y());
        highest = std::max(highest, form.Editor().HeldPiece()->Z());
    }
    if (places.size() != points.size())
        throw std::logic_error("the held piece does not move between the benchmark points");
    if (highest == 0)
        throw std::logic_error("the held piece never stands on a brick");

    std::size_t next = 0;
    for (auto _ : state) {
        const auto& [x, y] = points[next];
        next = (next + 1) % points.size();
        form.Editor().PaintBox1MouseMove({}, x, y);
        // Ends the painter, so every queued QPainter operation has reached the pixels.
        benchmark::DoNotOptimize(host.Screen.Picture().constBits());
    }
    state.counters["pieces"] = static_cast<double>(form.ShownBlocks().Count());
}
BENCHMARK(BM_MouseMoveHolding)->Apply(MoveSizes);

// One left click while a palette piece is held over the construction: the piece inserted in
// painting order, the covers recomputed (the view's octant is unchanged, so nothing is re-sorted),
// the scene repainted and a copy of the piece held and drawn. Untimed, the dropped piece is taken
// out again so that every drop meets the same construction.
void BM_DropHeldPiece(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TQtBenchHost host;
    TForm1 form(host);
    SetUpHolding(form, host, count);
    const auto [x, y] = PointsOverConstruction(form).front();
    form.Editor().PaintBox1MouseMove({}, x, y);
    const int piecesBefore = form.ShownBlocks().Count();
    const int16_t octantBefore = form.ShownBlocks().SortedOctant;
    if (octantBefore != form.Scene().View().ViewOctant)
        throw std::logic_error("the construction is not sorted for the view");

    int16_t droppedAt = 0;
    for (auto _ : state) {
        const TBlock* dropped = form.Editor().HeldPiece();
        form.Editor().PaintBox1MouseDown(TMouseButton::Left, {}, x, y);
        benchmark::DoNotOptimize(host.Screen.Picture().constBits());

        state.PauseTiming();
        if (!form.Editor().HeldPiece() || form.Editor().HeldPiece() == dropped)
            throw std::logic_error("the drop left no new held piece");
        int index = form.ShownBlocks().Count() - 1;
        while (index >= 0 && &form.ShownBlocks().Items(index) != dropped)
            --index;
        if (index < 0)
            throw std::logic_error("the dropped piece is not in the construction");
        droppedAt = dropped->Z();
        form.Document().Blocks.Delete(index);
        form.Document().Blocks.SortedOctant = octantBefore;
        if (form.ShownBlocks().Count() != piecesBefore)
            throw std::logic_error("the construction changed size");
        state.ResumeTiming();
    }
    state.counters["pieces"] = static_cast<double>(piecesBefore);
    state.counters["dropHeight"] = static_cast<double>(droppedAt);
}
BENCHMARK(BM_DropHeldPiece)->Apply(DropSizes);

// A mouse move holding a pasted group of 500 bricks against a move holding one brick, over the
// same construction and the same points, timed side by side: the group's preview and its resting
// height cost more, but should cost at most twice as much. `ratio` is group ÷ one piece.
void BM_MouseMoveHoldingAGroup(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TQtBenchHost singleHost;
    TForm1 single(singleHost);
    SetUpHolding(single, singleHost, count);
    TQtBenchHost groupHost;
    TForm1 group(groupHost);
    SetUpHolding(group, groupHost, count);
    group.Editor().btnPointerClick();
    // 500 bricks of 1 × 1 in a block of 25 × 20 studs, a stud apart, the first at the grid's origin.
    std::string text;
    for (int i = 0; i < 500; ++i) {
        const TBlock brick(
            static_cast<int16_t>(i % 25 * 2), static_cast<int16_t>(i / 25 * 2), 0, 1, 1, 3, clRed, true, false, false);
        text += FormatPieceLine(brick) + "\r\n";
    }
    groupHost.WriteClipboard(text);
    group.Editor().PasteClick();
    if (group.Editor().HeldGroup().size() != 500)
        throw std::logic_error("the pasted group is not held");
    const auto points = PointsOverConstruction(single);

    using TClock = std::chrono::steady_clock;
    TClock::duration singleTime {};
    TClock::duration groupTime {};
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& [x, y] = points[next];
        next = (next + 1) % points.size();
        auto start = TClock::now();
        single.Editor().PaintBox1MouseMove({}, x, y);
        benchmark::DoNotOptimize(singleHost.Screen.Picture().constBits());
        singleTime += TClock::now() - start;
        start = TClock::now();
        group.Editor().PaintBox1MouseMove({}, x, y);
        benchmark::DoNotOptimize(groupHost.Screen.Picture().constBits());
        groupTime += TClock::now() - start;
    }
    state.counters["ratio"] = std::chrono::duration<double>(groupTime) / std::chrono::duration<double>(singleTime);
    state.counters["pieces"] = static_cast<double>(single.ShownBlocks().Count());
}
BENCHMARK(BM_MouseMoveHoldingAGroup)->Arg(50000)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace tegvald::bench
