// The piece list's painting order and covers, on the layered construction in the order a sort for
// octant 0 left it, and on a staircase whose order a sort for octant 0 keeps.

#include "bench_scene.h"
#include "model/exchange_sort.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <random>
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

// The loads of a large construction: the pieces as a file of it holds them, with the lines reversed
// or shuffled, and a pile of bricks stacked into each other at any height, in any order.
enum class TLoadOrder { Shuffled = 0, Reversed = 1, Piled = 2 };

// The layered bricks as a load in octant 0 leaves them, the order a save writes.
std::vector<TPieceRecord> LayeredAsSaved(int count)
{
    std::vector<std::unique_ptr<TBlock>> pieces;
    for (const auto& record : LayeredBricksAsLaid(count))
        pieces.push_back(MakePiece(record));
    TBlockList list;
    list.InsertAllInOrder(pieces, 0);
    std::vector<TPieceRecord> records;
    for (int i = 0; i < list.Count(); ++i)
        records.push_back(RecordOf(list.Items(i)));
    return records;
}

// Bricks of 1 … 4 × 1 … 4 studs and 1 … 3 plates at any place of a block whose size grows with the
// count, so that each place lies in about two bricks however many there are.
std::vector<TPieceRecord> Piled(int count, std::mt19937& random)
{
    const int side = static_cast<int>(std::lround(1.28 * std::cbrt(count)));
    const auto pick = [&](int low, int high) {
        return static_cast<int16_t>(std::uniform_int_distribution<int>(low, high)(random));
    };
    std::vector<TPieceRecord> records;
    for (int i = 0; i < count; ++i)
        records.push_back(
            { pick(0, side), pick(0, side), pick(0, 3 * side), pick(1, 4), pick(1, 4), pick(1, 3), clRed, false });
    return records;
}

std::vector<TPieceRecord> LoadRecords(TLoadOrder order, int count)
{
    std::mt19937 random(static_cast<unsigned>(count));
    if (order == TLoadOrder::Piled)
        return Piled(count, random);
    auto records = LayeredAsSaved(count);
    if (order == TLoadOrder::Reversed)
        std::reverse(records.begin(), records.end());
    else
        std::shuffle(records.begin(), records.end(), random);
    return records;
}

// Goal: the cost per piece of inserting a construction of a million pieces in painting order at
// once, as a load does, over that of one of 100,000 (10,000 and 1,000 in the smoke test): 1 when
// the insertion grows linearly. Each iteration times both, into an empty list; making the pieces
// is not timed. "ratio" is the large list's cost per piece over the small one's.
void BM_RatioInsertAllPerPiece(benchmark::State& state)
{
    const auto order = static_cast<TLoadOrder>(state.range(0));
    const int large = QuickRun() ? 10000 : 1000000;
    const int small = large / 10;
    const auto largeRecords = LoadRecords(order, large);
    const auto smallRecords = LoadRecords(order, small);
    using Clock = std::chrono::steady_clock;
    Clock::duration smallTime {};
    Clock::duration largeTime {};
    const auto timed = [](const std::vector<TPieceRecord>& records) {
        std::vector<std::unique_ptr<TBlock>> pieces;
        for (const auto& record : records)
            pieces.push_back(MakePiece(record));
        TBlockList list;
        const auto start = Clock::now();
        list.InsertAllInOrder(pieces, 0);
        const auto time = Clock::now() - start;
        if (list.Count() != static_cast<int>(records.size()))
            throw std::logic_error("the insertion lost pieces");
        return time;
    };
    for (auto _ : state) {
        smallTime += timed(smallRecords);
        largeTime += timed(largeRecords);
    }
    const double perSmall = std::chrono::duration<double, std::nano>(smallTime).count() / small;
    const double perLarge = std::chrono::duration<double, std::nano>(largeTime).count() / large;
    state.SetLabel(order == TLoadOrder::Shuffled ? "shuffled" : order == TLoadOrder::Reversed ? "reversed" : "piled");
    state.counters["ratio"] = perLarge / perSmall;
    state.counters["ns_per_piece_small"] = perSmall / static_cast<double>(state.iterations());
    state.counters["ns_per_piece_large"] = perLarge / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RatioInsertAllPerPiece)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(2);

// Goal: the re-sort's time per comparison on a million pieces over that on 20,000 (5,000 and 1,000
// in the smoke test), on the fastest path, from an order a load in octant 0 gives to octant 2. Each
// run sorts the packed entries of the pieces, as SortForOctant does, and counts the passes the sort
// says it ran, each of a comparison for every entry but the first. The large sort takes seconds, so
// it runs once.
void BM_RatioResortPerComparison(benchmark::State& state)
{
    const int large = QuickRun() ? 5000 : 1000000;
    const int small = QuickRun() ? 1000 : 20000;
    const auto entriesOf = [](int count) {
        std::vector<TFarSideEntry> entries;
        const auto records = LayeredAsSaved(count);
        for (std::size_t i = 0; i < records.size(); ++i) {
            const auto piece = MakePiece(records[i]);
            entries.push_back(*FarSideEntry(*piece, 2, static_cast<int32_t>(i)));
        }
        return entries;
    };
    const auto largeEntries = entriesOf(large);
    const auto smallEntries = entriesOf(small);
    using Clock = std::chrono::steady_clock;
    std::size_t largePasses = 0;
    const auto nsPerComparison = [&largePasses](const std::vector<TFarSideEntry>& entries, int runs) {
        Clock::duration time {};
        double comparisons = 0;
        for (int run = 0; run < runs; ++run) {
            auto sorted = entries;
            const auto start = Clock::now();
            const std::size_t passes = ExchangeSortFarSide(sorted, FastestExchangeSortPath());
            time += Clock::now() - start;
            comparisons += static_cast<double>(passes) * static_cast<double>(entries.size() - 1);
            largePasses = passes;
        }
        return std::chrono::duration<double, std::nano>(time).count() / comparisons;
    };
    double smallCost = 0, largeCost = 0;
    for (auto _ : state) {
        smallCost = nsPerComparison(smallEntries, 20);
        largeCost = nsPerComparison(largeEntries, 1);
    }
    state.counters["ratio"] = largeCost / smallCost;
    state.counters["passes_large"] = static_cast<double>(largePasses);
    state.counters["ps_per_comparison_small"] = 1e3 * smallCost;
    state.counters["ps_per_comparison_large"] = 1e3 * largeCost;
}
BENCHMARK(BM_RatioResortPerComparison)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

} // namespace tegvald::bench
