// The building order of the generated town at 1,000, 5,000 and 20,000 pieces. Each iteration
// times the order of the town of 1,000 pieces and then that of the size measured, so that the
// machine's changing speed falls on both alike: the counter "ratio" is the second time over the
// first, "us_per_piece" the time per piece at the size measured.

#include "bench_scene.h"
#include "document/building_order.h"
#include "town_scene.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include <benchmark/benchmark.h>

namespace tegvald::bench
{

namespace
{

using TClock = std::chrono::steady_clock;

constexpr int SmallestTown = 1000;

struct TTown {
    explicit TTown(int pieceCount)
    {
        for (const TPieceRecord& record : TownInOrderForOctant0(pieceCount)) {
            Owned.push_back(MakePiece(record));
            Pieces.push_back(Owned.back().get());
        }
    }

    std::vector<std::unique_ptr<TBlock>> Owned;
    std::vector<const TBlock*> Pieces;
};

TClock::duration TimedOrder(const TTown& town)
{
    const auto start = TClock::now();
    const std::vector<TBuildStep> steps = BuildingOrderOf(town.Pieces);
    const auto time = TClock::now() - start;
    std::size_t pieces = 0;
    for (const TBuildStep& step : steps)
        pieces += step.Pieces.size();
    if (pieces != town.Pieces.size())
        throw std::logic_error("the building order leaves pieces out");
    benchmark::DoNotOptimize(steps.data());
    return time;
}

double Seconds(TClock::duration time)
{
    return std::chrono::duration<double>(time).count();
}

void BM_BuildingOrder(benchmark::State& state)
{
    const int pieceCount = static_cast<int>(state.range(0));
    const TTown smallest(SmallestTown);
    const TTown town(pieceCount);
    TClock::duration smallestTime {};
    TClock::duration time {};
    for (auto _ : state) {
        smallestTime += TimedOrder(smallest);
        time += TimedOrder(town);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.SetLabel("town");
    state.counters["ms"] = 1e3 * Seconds(time) / iterations;
    state.counters["us_per_piece"] = 1e6 * Seconds(time) / (iterations * pieceCount);
    state.counters["ratio"] = Seconds(time) / Seconds(smallestTime);
}

// The sizes, those above 5,000 pieces left out of the smoke test.
void TownSizes(benchmark::internal::Benchmark* benchmark)
{
    for (const int pieceCount : { 1000, 5000, 20000 }) {
        if (!QuickRun() || pieceCount <= 5000)
            benchmark->Arg(pieceCount);
    }
    benchmark->ArgName("pieces")->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_BuildingOrder)->Apply(TownSizes);

} // namespace

} // namespace tegvald::bench
