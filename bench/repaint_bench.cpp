// One full repaint of a 640 × 480 drawing area, and its two halves: the core deciding what to draw
// (recorded, or counted by a canvas that draws nothing) and Qt rasterising the recorded calls. The
// QImage pictures are drawn by threads of their own, so those benchmarks time the wall clock.

#include "app/form.h"
#include "bench_hosts.h"
#include "bench_scene.h"
#include "view/projection.h"

#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

namespace tegvald::bench
{

namespace
{

void SizeArguments(benchmark::internal::Benchmark* benchmark)
{
    for (const int count : BrickCounts)
        benchmark->Arg(count);
    benchmark->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

// The editor's repaint: into the scene QImage, then the scene copied onto the screen QImage.
void BM_RepaintQImage(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TQtBenchHost host;
    host.Screen.SetSize(PictureWidth, PictureHeight);
    TForm1 form(host);
    SetUpForm(form, count);
    for (auto _ : state) {
        form.Scene().RedrawPicture();
        // Ends the painter, so every queued QPainter operation has reached the pixels.
        benchmark::DoNotOptimize(host.Screen.Picture().constBits());
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_RepaintQImage)->Apply(SizeArguments)->UseRealTime();

// The same repaint onto recording pictures: the core's work plus keeping every call.
void BM_RepaintRecording(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TRecordingBenchHost host;
    TForm1 form(host);
    SetUpForm(form, count);
    auto& scene = host.Bitmaps.front()->Picture;
    for (auto _ : state) {
        scene.Calls.clear();
        host.Screen.Calls.clear();
        form.Scene().RedrawPicture();
        benchmark::DoNotOptimize(scene.Calls.data());
    }
    state.counters["calls"] = static_cast<double>(scene.Calls.size());
    state.SetComplexityN(count);
}
BENCHMARK(BM_RepaintRecording)->Apply(SizeArguments);

// The same repaint onto canvases that only count: the core's own work.
void BM_RepaintNullCanvas(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TNullBenchHost host;
    TForm1 form(host);
    SetUpForm(form, count);
    auto& scene = host.Bitmaps.front()->Picture;
    for (auto _ : state) {
        scene.Calls = 0;
        form.Scene().RedrawPicture();
        benchmark::DoNotOptimize(scene.Calls);
    }
    state.counters["calls"] = static_cast<double>(scene.Calls);
    state.SetComplexityN(count);
}
BENCHMARK(BM_RepaintNullCanvas)->Apply(SizeArguments);

// Qt's part: the recorded scene calls played into a 640 × 480 QImage. The copy of the scene onto
// the screen is not part of it (a replay skips bitmap draws); BM_SceneToScreenCopy measures that.
void BM_ReplayIntoQImage(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TRecordingBenchHost host;
    TForm1 form(host);
    SetUpForm(form, count);
    auto& scene = host.Bitmaps.front()->Picture;
    scene.Calls.clear();
    form.Scene().RedrawPicture();
    TQImageBitmap target;
    target.SetSize(PictureWidth, PictureHeight);
    for (auto _ : state) {
        scene.ReplayOnto(target.Canvas());
        benchmark::DoNotOptimize(target.Picture().constBits());
    }
    state.counters["calls"] = static_cast<double>(scene.Calls.size());
    state.SetComplexityN(count);
}
BENCHMARK(BM_ReplayIntoQImage)->Apply(SizeArguments)->UseRealTime();

// The last step of a repaint: the finished scene image drawn over the screen image.
void BM_SceneToScreenCopy(benchmark::State& state)
{
    TQImageBitmap scene;
    scene.SetSize(PictureWidth, PictureHeight);
    TQImageBitmap screen;
    screen.SetSize(PictureWidth, PictureHeight);
    for (auto _ : state) {
        screen.Canvas().Draw(0, 0, scene);
        benchmark::DoNotOptimize(screen.Picture().constBits());
    }
}
BENCHMARK(BM_SceneToScreenCopy)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

} // namespace tegvald::bench

namespace tegvald::bench
{

namespace
{

// One projected point, in the double path with its fallback and wholly in extended precision.
template <TCanvasPoint (*Project)(const TViewState&, TPoint3, int)> void BM_ProjectPointPath(benchmark::State& state)
{
    TViewState view;
    view.AngleX = DegreesToAngle(70);
    view.AngleZ = DegreesToAngle(30);
    view.ViewOriginX = 320;
    view.ViewOriginY = 240;
    ComputeViewMatrices(view);
    std::vector<TPoint3> points;
    for (int i = 0; i < 1024; ++i)
        points.push_back(Point3(static_cast<int16_t>(i * 37 % 800 - 400), static_cast<int16_t>(i * 91 % 600 - 300),
            static_cast<int16_t>(i % 40)));
    for (auto _ : state) {
        for (const TPoint3 point : points)
            benchmark::DoNotOptimize(Project(view, point, 0));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(BM_ProjectPointPath<ProjectPoint>)->Name("BM_ProjectPoint");
BENCHMARK(BM_ProjectPointPath<ProjectPointExtended>)->Name("BM_ProjectPointExtended");

} // namespace

} // namespace tegvald::bench
