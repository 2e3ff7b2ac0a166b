// Loading a construction file on the editor's own arrangement (QImage scene and screen, 640 × 480):
// the whole load with its final repaint, the reading of the file's bytes alone, the re-insertion of
// the read pieces in painting order alone, and one repaint of the loaded construction (as loaded,
// and with its covers computed) to compare a load with. The files hold the base plate and the
// layered construction, laid and saved by the form itself (tilted 70°, turned 30°, studs shown),
// and are written once into a scratch directory.

#include "app/form.h"
#include "bench_files.h"
#include "bench_hosts.h"
#include "bench_scene.h"
#include "io/construction_file.h"

#include <cstddef>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <benchmark/benchmark.h>

namespace tegvald::bench
{

namespace
{

// The path of a construction file of `pieceCount` pieces: the base plate and `pieceCount` − 1
// bricks, set up on a form as the editor shows them and saved by its save button. Written once per
// count and kept until the program ends.
const std::string& ConstructionFile(int pieceCount)
{
    static TScratchDirectory directory;
    static std::map<int, std::string> written;
    auto found = written.find(pieceCount);
    if (found != written.end())
        return found->second;

    const std::string path = directory.NewFile("pieces-" + std::to_string(pieceCount) + ".LGO");
    SaveWithForm(ConstructionInOrderForOctant0(pieceCount - 1), path);

    const auto lines = ReadConstruction(ReadFileBytes(path));
    if (static_cast<int>(lines.size()) != pieceCount + 1)
        throw std::logic_error("the saved file has the wrong number of lines");
    const auto* view = std::get_if<TViewLine>(&lines.front());
    if (!view || view->RotX != 70 || view->RotZ != 30 || view->Studs != 1)
        throw std::logic_error("the saved file does not begin with the benchmark view");
    return written.emplace(pieceCount, path).first->second;
}

void PieceCounts(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

// The load as the open button runs it once a file is chosen: the file read and checked, the old
// construction cleared, every piece inserted in painting order and the scene repainted. The form
// already shows the same construction, as after a first load, so each load also frees one.
void BM_LoadConstructionFile(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::string& path = ConstructionFile(count);
    TQtBenchHost host;
    TForm1 form(host);
    SetUpLoaded(form, host, path, count);
    for (auto _ : state) {
        form.LoadConstruction(path);
        FinishPainting(form, host);
    }
    if (form.ShownBlocks().Count() != count)
        throw std::logic_error("a load gave the wrong number of pieces");
}
BENCHMARK(BM_LoadConstructionFile)->Apply(PieceCounts);

// The file's bytes read and checked into view lines and pieces, without a form. Freeing the pieces
// afterwards is not timed.
void BM_ReadConstruction(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::string bytes = ReadFileBytes(ConstructionFile(count));
    for (auto _ : state) {
        auto lines = ReadConstruction(bytes);
        benchmark::DoNotOptimize(lines.data());
        state.PauseTiming();
        if (static_cast<int>(lines.size()) != count + 1)
            throw std::logic_error("the reading gave the wrong number of lines");
        lines.clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadConstruction)->Apply(PieceCounts);

// The read pieces put one by one into an empty list with InsertInOrder for octant 0, in the file's
// order, as the load does. Reading the file again for fresh pieces is not timed. "passed" is the
// number of pieces the searches from the end stepped over, on average per piece.
void BM_InsertInFileOrder(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::string bytes = ReadFileBytes(ConstructionFile(count));
    const auto readPieces = [&bytes] {
        std::vector<std::unique_ptr<TBlock>> pieces;
        for (auto& line : ReadConstruction(bytes))
            if (auto* piece = std::get_if<std::unique_ptr<TBlock>>(&line))
                pieces.push_back(std::move(*piece));
        return pieces;
    };

    // The same search done here, counting its steps, must give the order InsertInOrder gives.
    long passed = 0;
    std::vector<const TBlock*> expected;
    TBlockList list;
    for (auto& piece : readPieces()) {
        std::size_t at = expected.size();
        while (at > 0 && TBlockList::DrawsBefore(*piece, *expected[at - 1], 0))
            --at;
        passed += static_cast<long>(expected.size() - at);
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), piece.get());
        list.InsertInOrder(std::move(piece), 0);
    }
    for (int i = 0; i < list.Count(); ++i)
        if (&list.Items(i) != expected[static_cast<std::size_t>(i)])
            throw std::logic_error("the counted search does not match InsertInOrder");

    for (auto _ : state) {
        state.PauseTiming();
        list.Clear();
        auto pieces = readPieces();
        state.ResumeTiming();
        for (auto& piece : pieces)
            list.InsertInOrder(std::move(piece), 0);
        benchmark::DoNotOptimize(list.Count());
    }
    if (list.Count() != count)
        throw std::logic_error("the insertion gave the wrong number of pieces");
    state.counters["passed"] = static_cast<double>(passed) / count;
}
BENCHMARK(BM_InsertInFileOrder)->Apply(PieceCounts);

void RepaintLoaded(benchmark::State& state, bool withCovers)
{
    const int count = static_cast<int>(state.range(0));
    TQtBenchHost host;
    TForm1 form(host);
    SetUpLoaded(form, host, ConstructionFile(count), count);
    if (withCovers)
        form.Document().Blocks.ComputeCovers();
    for (auto _ : state) {
        form.Scene().RedrawPicture();
        FinishPainting(form, host);
    }
    int coveredTops = 0;
    for (int i = 0; i < form.ShownBlocks().Count(); ++i)
        coveredTops += form.ShownBlocks().Items(i).CoverAbove > 0 ? 1 : 0;
    state.counters["coveredTops"] = static_cast<double>(coveredTops);
}

// One repaint of the loaded construction on the same host, the last step of every load. After a
// load in the octant the list was last sorted for, nothing re-sorts and no covers are computed, so
// every brick draws its studs until the next sort. "coveredTops" counts the pieces with a cover on
// top.
void BM_RepaintLoaded(benchmark::State& state)
{
    RepaintLoaded(state, false);
}
BENCHMARK(BM_RepaintLoaded)->Apply(PieceCounts);

// The same repaint once the covers of the loaded order are computed, as the next sort would: what
// the studs hidden by covers save.
void BM_RepaintLoadedCovered(benchmark::State& state)
{
    RepaintLoaded(state, true);
}
BENCHMARK(BM_RepaintLoadedCovered)->Apply(PieceCounts);

} // namespace

} // namespace tegvald::bench
