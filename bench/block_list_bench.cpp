// The piece list's painting order and covers, on the layered construction in the order a sort for
// octant 0 left it, and on a staircase whose order a sort for octant 0 keeps.

#include "bench_scene.h"
#include "model/exchange_sort.h"

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <vector>

#include <benchmark/benchmark.h>

namespace tegvald::bench
{

namespace
{

void SizeArguments(benchmark::internal::Benchmark* benchmark, benchmark::BigO complexity)
{
    for (const int count : BrickCounts)
        benchmark->Arg(count);
    benchmark->Unit(benchmark::kMicrosecond)->Complexity(complexity);
}

void Linear(benchmark::internal::Benchmark* benchmark)
{
    SizeArguments(benchmark, benchmark::oN);
}

void AnyGrowth(benchmark::internal::Benchmark* benchmark)
{
    SizeArguments(benchmark, benchmark::oAuto);
}

std::vector<const TBlock*> Order(const TBlockList& list)
{
    std::vector<const TBlock*> order;
    for (int i = 0; i < list.Count(); ++i)
        order.push_back(&list.Items(i));
    return order;
}

// Each run sorts the layered construction, freshly laid in its order for octant 0 and marked as
// sorted for one octant, for another octant. The counter sort_cpu_ms is the processor time of all
// the program's threads during a sort, where the time columns are those of the calling thread.
void TimeSortOfLayeredConstruction(benchmark::State& state, int16_t markedOctant, int16_t octant)
{
    const int count = static_cast<int>(state.range(0));
    const auto& records = ConstructionInOrderForOctant0(count);
    TBlockList list;
    std::clock_t sortProcessorTime = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FillList(list, records);
        list.SortedOctant = markedOctant;
        state.ResumeTiming();
        const std::clock_t before = std::clock();
        list.SortForOctant(octant);
        sortProcessorTime += std::clock() - before;
        benchmark::DoNotOptimize(&list.Items(0));
    }
    state.SetComplexityN(count);
    state.counters["sort_cpu_ms"] = benchmark::Counter(
        1000.0 * static_cast<double>(sortProcessorTime) / CLOCKS_PER_SEC, benchmark::Counter::kAvgIterations);
}

// The view turns from octant 0 into octant 2: the exchange sort has real work, then the covers.
void BM_SortForOctantChange(benchmark::State& state)
{
    TimeSortOfLayeredConstruction(state, 0, 2);
}
BENCHMARK(BM_SortForOctantChange)->Apply(AnyGrowth);

// The same on each path of the exchange sort that this processor can run (0 plain, 1 portable,
// 2 AVX2, 3 AVX-512).
void BM_SortForOctantChangeByPath(benchmark::State& state)
{
    const auto path = static_cast<TExchangeSortPath>(state.range(1));
    if (!ProcessorCanRun(path)) {
        state.SkipWithError("this processor cannot run the path");
        return;
    }
    const TExchangeSortPath before = ExchangeSortPathInUse();
    UseExchangeSortPath(path);
    TimeSortOfLayeredConstruction(state, 0, 2);
    UseExchangeSortPath(before);
}
BENCHMARK(BM_SortForOctantChangeByPath)
    ->ArgsProduct({ { 1000, 5000, 20000 }, { 0, 1, 2, 3 } })
    ->Unit(benchmark::kMillisecond);

// Already sorted for this octant: no sorting at all, only the covers.
void BM_SortForOctantSameOctant(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TBlockList list;
    FillList(list, ConstructionInOrderForOctant0(count));
    list.SortedOctant = 0;
    for (auto _ : state) {
        list.SortForOctant(0);
        benchmark::DoNotOptimize(list.Items(0).CoverAbove);
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_SortForOctantSameOctant)->Apply(Linear);

// The refresh button on the layered construction: marked as sorted for no octant, then sorted for
// the octant it was last sorted for. No pass of it is free of exchanges, so it runs every pass and
// leaves another order; each run starts again from the order the earlier sort left.
void BM_SortForOctantResortLayered(benchmark::State& state)
{
    TimeSortOfLayeredConstruction(state, TBlockList::NoOctant, 0);
}
BENCHMARK(BM_SortForOctantResortLayered)->Apply(AnyGrowth);

// The same forced re-sort of a list that is in order for the octant (its first pass exchanges
// nothing), then the covers.
void BM_SortForOctantResortInOrder(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TBlockList list;
    FillList(list, StaircaseInOrderForOctant0(count));
    const auto before = Order(list);
    for (auto _ : state) {
        list.SortedOctant = TBlockList::NoOctant;
        list.SortForOctant(0);
        benchmark::DoNotOptimize(list.Items(0).CoverAbove);
    }
    if (Order(list) != before)
        throw std::logic_error("the staircase was not in order for octant 0");
    state.SetComplexityN(count);
}
BENCHMARK(BM_SortForOctantResortInOrder)->Apply(Linear);

void BM_ComputeCovers(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TBlockList list;
    FillList(list, ConstructionInOrderForOctant0(count));
    for (auto _ : state) {
        list.ComputeCovers();
        benchmark::DoNotOptimize(list.Items(0).CoverAbove);
    }
    long coveredStuds = 0;
    for (int i = 0; i < list.Count(); ++i)
        coveredStuds += list.Items(i).CoverAbove;
    state.counters["coveredStuds"] = static_cast<double>(coveredStuds);
    state.SetComplexityN(count);
}
BENCHMARK(BM_ComputeCovers)->Apply(Linear);

// The growth from 1,000 to 5,000 pieces of a construction, measured side by side: each iteration
// times the pass on the small list and then on the large one, so that the machine's changing speed falls on both
// alike. Each timed call follows an untimed one on the same list, so that both run with their own
// data in the cache, as in the benchmarks above. The counter is the large list's time over the
// small list's.
template <typename Pass>
void MeasureGrowth(benchmark::State& state, const std::vector<TPieceRecord>& (*construction)(int), Pass pass)
{
    TBlockList small;
    TBlockList large;
    FillList(small, construction(1000));
    FillList(large, construction(5000));
    using Clock = std::chrono::steady_clock;
    Clock::duration smallTime {};
    Clock::duration largeTime {};
    const auto timed = [&](TBlockList& list) {
        pass(list);
        const auto start = Clock::now();
        pass(list);
        return Clock::now() - start;
    };
    for (auto _ : state) {
        smallTime += timed(small);
        largeTime += timed(large);
    }
    state.counters["growth"] = std::chrono::duration<double>(largeTime) / std::chrono::duration<double>(smallTime);
}

void BM_ComputeCoversGrowth(benchmark::State& state)
{
    MeasureGrowth(state, ConstructionInOrderForOctant0, [](TBlockList& list) {
        list.ComputeCovers();
        benchmark::DoNotOptimize(list.Items(0).CoverAbove);
    });
}
BENCHMARK(BM_ComputeCoversGrowth)->Unit(benchmark::kMicrosecond);

void BM_SortForOctantResortInOrderGrowth(benchmark::State& state)
{
    MeasureGrowth(state, StaircaseInOrderForOctant0, [](TBlockList& list) {
        list.SortedOctant = TBlockList::NoOctant;
        list.SortForOctant(0);
        benchmark::DoNotOptimize(list.Items(0).CoverAbove);
    });
}
BENCHMARK(BM_SortForOctantResortInOrderGrowth)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace tegvald::bench
