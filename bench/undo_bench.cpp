// The undo records of one-piece edits: what a drop and a move add to the history, on a construction
// of 10 and of 10,000 pieces timed side by side. A record names its piece and places; it copies
// nothing of the list, so both sizes should cost the same.

#include "app/form.h"
#include "bench_hosts.h"
#include "bench_scene.h"

#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>

namespace tegvald::bench
{

namespace
{

struct TDesk {
    TNullBenchHost Host;
    TForm1 Form { Host };

    explicit TDesk(int pieceCount)
    {
        Form.PaintBox1 = { 640, 480 };
        Form.FormResize();
        FillList(Form.Document().Blocks, ConstructionInOrderForOctant0(pieceCount));
    }

    // A piece in the middle of the list, as a drop or a pick-up would find it.
    TBlock& Piece() { return Form.Document().Blocks.Items(Form.Document().Blocks.Count() / 2); }
};

template <typename Record> void MeasureRecordsSideBySide(benchmark::State& state, Record record)
{
    TDesk small(10);
    TDesk large(10000);
    using TClock = std::chrono::steady_clock;
    TClock::duration smallTime {};
    TClock::duration largeTime {};
    constexpr int RecordsPerRun = 64;
    const auto timed = [&](TDesk& desk) {
        const auto start = TClock::now();
        for (int i = 0; i < RecordsPerRun; ++i)
            record(desk);
        const auto time = TClock::now() - start;
        benchmark::DoNotOptimize(desk.Form.History().Bytes());
        return time;
    };
    for (auto _ : state) {
        smallTime += timed(small);
        largeTime += timed(large);
    }
    state.counters["ratio"] = std::chrono::duration<double>(largeTime) / std::chrono::duration<double>(smallTime);
    state.counters["ns_per_record_10"] = benchmark::Counter(std::chrono::duration<double, std::nano>(smallTime).count()
        / (static_cast<double>(state.iterations()) * RecordsPerRun));
    state.counters["ns_per_record_10000"]
        = benchmark::Counter(std::chrono::duration<double, std::nano>(largeTime).count()
            / (static_cast<double>(state.iterations()) * RecordsPerRun));
}

// A palette piece put down: the record names the piece and its place in the list.
void BM_UndoRecordOfADrop(benchmark::State& state)
{
    MeasureRecordsSideBySide(state, [](TDesk& desk) {
        TBlock& piece = desk.Piece();
        desk.Form.Document().RecordDropOfHeldPiece(piece, desk.Form.ShownBlocks().Count() / 2, false);
    });
}
BENCHMARK(BM_UndoRecordOfADrop)->Unit(benchmark::kMicrosecond);

// A piece picked up and put down elsewhere: the pick-up's record, then the drop's, which takes the
// pick-up's back and makes one move of both.
void BM_UndoRecordOfAMove(benchmark::State& state)
{
    MeasureRecordsSideBySide(state, [](TDesk& desk) {
        TBlock& piece = desk.Piece();
        const int index = desk.Form.ShownBlocks().Count() / 2;
        desk.Form.Document().RecordPickUp(piece, index, TPieceFields::Of(piece));
        desk.Form.Document().RecordDropOfHeldPiece(piece, index, true);
    });
}
BENCHMARK(BM_UndoRecordOfAMove)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace tegvald::bench
