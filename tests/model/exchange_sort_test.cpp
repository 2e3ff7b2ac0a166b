#include "model/block_list.h"
#include "model/exchange_sort.h"
#include "platform/run_error.h"
#include "support/piece_fixture.h"
#include "support/raw_grid_box.h"
#include "support/stopping_progress.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#ifdef __linux__
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

const TExchangeSortPath EveryPath[]
    = { TExchangeSortPath::Plain, TExchangeSortPath::Portable, TExchangeSortPath::Avx2, TExchangeSortPath::Avx512 };

std::string NameOf(TExchangeSortPath path)
{
    switch (path) {
    case TExchangeSortPath::Plain:
        return "plain";
    case TExchangeSortPath::Portable:
        return "portable";
    case TExchangeSortPath::Avx2:
        return "AVX2";
    case TExchangeSortPath::Avx512:
        return "AVX-512";
    }
    return "?";
}

// The passes up to the first that exchanges nothing, or all of them: what a sort says it ran.
std::size_t PassesUntilOneExchangesNothing(std::vector<TFarSideEntry> entries)
{
    for (std::size_t pass = 0; pass < entries.size(); ++pass) {
        bool exchanged = false;
        for (std::size_t j = 1; j < entries.size(); ++j) {
            if (FarSideDrawsBefore(entries[j], entries[j - 1])) {
                std::swap(entries[j - 1], entries[j]);
                exchanged = true;
            }
        }
        if (!exchanged)
            return pass + 1;
    }
    return entries.size();
}

// As many passes as there are entries, each exchanging neighbours where the later one draws
// before the earlier one: the order every path must give.
std::vector<TFarSideEntry> FullPassCountOrder(std::vector<TFarSideEntry> entries)
{
    for (std::size_t pass = 0; pass < entries.size(); ++pass)
        for (std::size_t j = 1; j < entries.size(); ++j)
            if (FarSideDrawsBefore(entries[j], entries[j - 1]))
                std::swap(entries[j - 1], entries[j]);
    return entries;
}

std::vector<int32_t> Indices(const std::vector<TFarSideEntry>& entries)
{
    std::vector<int32_t> indices;
    for (const auto& entry : entries)
        indices.push_back(entry.Index);
    return indices;
}

struct TEntryMaker {
    std::mt19937 Random;
    int Spread;
    int32_t FirstIndex;
    int LeastLength = 0;

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random); }

    std::vector<TFarSideEntry> Make(std::size_t count)
    {
        std::vector<TFarSideEntry> entries;
        for (std::size_t i = 0; i < count; ++i) {
            TFarSideEntry entry { {}, {}, FirstIndex + static_cast<int32_t>(i) };
            for (std::size_t axis = 0; axis < 3; ++axis) {
                entry.Low[axis] = static_cast<int16_t>(Pick(-Spread, Spread));
                entry.High[axis] = static_cast<int16_t>(entry.Low[axis] + Pick(LeastLength, 4));
            }
            entries.push_back(entry);
        }
        return entries;
    }
};

// Lengths around the lane counts of every path and past the lengths from which the sort runs in
// threads and takes more of them; close-packed entries never settle, spread-out ones settle after some passes, and
// indices need not count from 0.
TEST(ExchangeSortPaths, EveryPathGivesTheOrderOfTheFullPassCount)
{
    struct TCase {
        std::size_t Count;
        int Spread;
        int32_t FirstIndex;
    };
    const TCase cases[] = { { 2, 3, 0 }, { 3, 3, 0 }, { 7, 3, 0 }, { 8, 3, 0 }, { 9, 5, 0 }, { 31, 5, 0 }, { 32, 5, 0 },
        { 33, 5, 0 }, { 64, 6, 0 }, { 100, 8, 0 }, { 257, 300, 0 }, { 500, 20, 70000 }, { 3001, 25, 0 },
        { 3500, 4000, 0 }, { 3100, 25, INT32_MAX - 4000 }, { 8200, 40, 0 } };
    int seed = 1;
    for (const auto& wanted : cases) {
        TEntryMaker maker { std::mt19937(static_cast<unsigned>(seed++)), wanted.Spread, wanted.FirstIndex };
        const auto entries = maker.Make(wanted.Count);
        const auto expected = Indices(FullPassCountOrder(entries));
        const std::size_t passes = PassesUntilOneExchangesNothing(entries);
        for (const auto path : EveryPath) {
            if (!ProcessorCanRun(path))
                continue;
            auto sorted = entries;
            EXPECT_EQ(ExchangeSortFarSide(sorted, path), passes) << NameOf(path) << ", " << wanted.Count << " entries";
            ASSERT_EQ(Indices(sorted), expected) << NameOf(path) << ", " << wanted.Count << " entries";
            // The entries come back whole, not only their indices.
            for (std::size_t i = 0; i < sorted.size(); ++i) {
                const auto& original = entries[static_cast<std::size_t>(sorted[i].Index - wanted.FirstIndex)];
                ASSERT_EQ(sorted[i].Low, original.Low);
                ASSERT_EQ(sorted[i].High, original.High);
            }
        }
    }
}

// Boxes with lengths along every axis, as pieces have: a construction small enough for narrow
// lanes sorts without carrying the entries' places and finds each entry again by its box, so many
// equal boxes must come back in their order; just past the narrow lanes' reach, and at it.
TEST(ExchangeSortPaths, BoxesWithLengthsComeBackInOrderWhereverTheyFitTheLanes)
{
    struct TCase {
        std::size_t Count;
        int Spread;
    };
    const TCase cases[] = { { 700, 1 }, { 3001, 2 }, { 900, 60 }, { 8200, 100 }, { 1500, 125 }, { 1500, 126 } };
    std::vector<std::vector<TFarSideEntry>> lists;
    int seed = 100;
    for (const auto& wanted : cases) {
        TEntryMaker maker { std::mt19937(static_cast<unsigned>(seed++)), wanted.Spread, 5, 1 };
        auto entries = maker.Make(wanted.Count);
        // Ends at both edges of the spread, 250 and more apart where the spread is widest.
        entries[3].Low = { static_cast<int16_t>(-wanted.Spread), 0, 0 };
        entries[3].High = { static_cast<int16_t>(-wanted.Spread + 1), 1, 1 };
        entries[wanted.Count / 2].Low = { static_cast<int16_t>(wanted.Spread), 0, 0 };
        entries[wanted.Count / 2].High = { static_cast<int16_t>(wanted.Spread + 4), 1, 1 };
        lists.push_back(entries);
    }
    for (const auto& entries : lists) {
        const auto expected = FullPassCountOrder(entries);
        for (const auto path : EveryPath) {
            if (!ProcessorCanRun(path))
                continue;
            auto sorted = entries;
            ExchangeSortFarSide(sorted, path);
            ASSERT_EQ(Indices(sorted), Indices(expected)) << NameOf(path) << ", " << entries.size() << " entries";
            for (std::size_t i = 0; i < sorted.size(); ++i) {
                ASSERT_EQ(sorted[i].Low, expected[i].Low);
                ASSERT_EQ(sorted[i].High, expected[i].High);
            }
        }
    }
}

// A staircase down the axes, each step `repeats` equal boxes, `steps` steps long, with neighbours
// swapped here and there: it settles after a pass or two, so the plain sort's order comes soon.
std::vector<TFarSideEntry> StaircaseOutOfStep(int steps, int repeats, int stepsPerAxis)
{
    std::vector<TFarSideEntry> staircase;
    for (int step = 0; step < steps; ++step) {
        const int along = steps - 1 - step;
        std::array<int16_t, 3> low {};
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const int first = static_cast<int>(axis) * stepsPerAxis;
            low[axis] = static_cast<int16_t>(std::clamp(along - first, 0, stepsPerAxis) - stepsPerAxis / 2);
        }
        const std::array<int16_t, 3> high { static_cast<int16_t>(low[0] + 1), static_cast<int16_t>(low[1] + 1),
            static_cast<int16_t>(low[2] + 1) };
        for (int repeat = 0; repeat < repeats; ++repeat)
            staircase.push_back({ low, high, static_cast<int32_t>(staircase.size()) });
    }
    for (std::size_t i = 5; i + 1 < staircase.size(); i += 61)
        std::swap(staircase[i], staircase[i + 1]);
    return staircase;
}

// Lists that settle soon, sorted in threads: the groups after the settled one are given up part
// way and must leave nothing of their own. More entries than 16 bits can number, found again by
// their boxes; the same with one box flat, where the lanes must carry the places, in two lanes
// each; and constructions with many equal boxes, too wide for the narrow lanes and narrow enough.
TEST(ExchangeSortPaths, ListsThatSettleSoonComeBackWhole)
{
    auto withAFlatBox = StaircaseOutOfStep(70000, 1, 30000);
    // The lowest box, last, made flat: it lies beyond none of the others, so it stays last.
    withAFlatBox.back().High[2] = withAFlatBox.back().Low[2];
    for (const auto& staircase : { StaircaseOutOfStep(70000, 1, 30000), withAFlatBox, StaircaseOutOfStep(900, 5, 300),
             StaircaseOutOfStep(750, 40, 250) }) {
        auto expected = staircase;
        ExchangeSortFarSide(expected, TExchangeSortPath::Plain);
        ASSERT_NE(Indices(expected), Indices(staircase));
        for (const auto path : EveryPath) {
            if (!ProcessorCanRun(path))
                continue;
            auto sorted = staircase;
            ExchangeSortFarSide(sorted, path);
            EXPECT_EQ(Indices(sorted), Indices(expected)) << NameOf(path) << ", " << staircase.size() << " entries";
        }
    }
}

// An end at the edge of the 16-bit range, where no stand-in entry can lie beyond it, and lists
// already in order, whose first pass exchanges nothing.
TEST(ExchangeSortPaths, EdgeOfTheRangeAndListsAlreadyInOrder)
{
    TEntryMaker maker { std::mt19937(77), 4, 0 };
    auto atTheEdge = maker.Make(200);
    atTheEdge[17].Low[1] = INT16_MAX;
    atTheEdge[17].High[1] = INT16_MAX;
    atTheEdge[90].Low[2] = INT16_MIN;
    atTheEdge[90].High[2] = INT16_MIN;
    std::vector<TFarSideEntry> staircase;
    for (int i = 0; i < 3200; ++i)
        staircase.push_back({ { static_cast<int16_t>(i), 0, 0 }, { static_cast<int16_t>(i + 1), 1, 1 }, i });
    for (const auto& entries : { atTheEdge, staircase }) {
        const auto expected = Indices(FullPassCountOrder(entries));
        for (const auto path : EveryPath) {
            if (!ProcessorCanRun(path))
                continue;
            auto sorted = entries;
            ExchangeSortFarSide(sorted, path);
            EXPECT_EQ(Indices(sorted), expected) << NameOf(path) << ", " << entries.size() << " entries";
        }
    }
}

std::vector<const TBlock*> Order(const TBlockList& list)
{
    std::vector<const TBlock*> order;
    for (int i = 0; i < list.Count(); ++i)
        order.push_back(&list.Items(i));
    return order;
}

// The piece list's re-sort, in every octant, on each path the processor can run: the lists end
// in one order, the one the plain exchange sort gives.
TEST(ExchangeSortPaths, PieceListsSortAlikeOnEveryPathInEveryOctant)
{
    std::mt19937 random(20261224);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const TExchangeSortPath before = ExchangeSortPathInUse();
    for (int16_t octant = 0; octant < 8; ++octant) {
        for (const int count : { 40, 700 }) {
            std::vector<std::array<int16_t, 6>> boxes;
            for (int i = 0; i < count; ++i)
                boxes.push_back({ static_cast<int16_t>(pick(-15, 15)), static_cast<int16_t>(pick(-15, 15)),
                    static_cast<int16_t>(3 * pick(-1, 4)), static_cast<int16_t>(pick(1, 4)),
                    static_cast<int16_t>(pick(1, 4)), static_cast<int16_t>(pick(1, 3)) });
            std::vector<std::vector<int>> orders;
            for (const auto path : EveryPath) {
                if (!ProcessorCanRun(path))
                    continue;
                TBlockList list;
                std::vector<const TBlock*> made;
                for (const auto& [x, y, z, sizeX, sizeY, sizeZ] : boxes)
                    made.push_back(AddTo(list, Brick(x, y, z, sizeX, sizeY, sizeZ)));
                UseExchangeSortPath(path);
                list.SortedOctant = TBlockList::NoOctant;
                list.SortForOctant(octant);
                std::vector<int> order;
                for (const TBlock* piece : Order(list))
                    order.push_back(static_cast<int>(std::find(made.begin(), made.end(), piece) - made.begin()));
                orders.push_back(order);
                EXPECT_EQ(orders.back(), orders.front()) << NameOf(path) << ", octant " << octant;
            }
        }
    }
    UseExchangeSortPath(before);
}

// Bricks close together at a few heights, each with covers it could not have, so that a cover pass
// that ran shows.
std::vector<std::unique_ptr<TBlock>> CloseBricks(std::mt19937& random, int count)
{
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    std::vector<std::unique_ptr<TBlock>> bricks;
    for (int i = 0; i < count; ++i) {
        bricks.push_back(Brick(static_cast<int16_t>(pick(-40, 40)), static_cast<int16_t>(pick(-40, 40)),
            static_cast<int16_t>(3 * pick(0, 6)), static_cast<int16_t>(pick(1, 4)), static_cast<int16_t>(pick(1, 4)),
            3));
        bricks.back()->CoverAbove = -7;
        bricks.back()->CoverBelow = -9;
    }
    return bricks;
}

struct TSortStopCase {
    const char* Name;
    int Count;
    TExchangeSortPath Path;
    // A piece whose top lies beyond 16 bits, which no comparison of the sort reaches, takes the
    // sort on the pieces themselves.
    bool BeyondSixteenBits;
};

std::vector<TSortStopCase> SortStopCases()
{
    std::vector<TSortStopCase> cases {
        { "plain, 900 pieces", 900, TExchangeSortPath::Plain, false },
        { "portable, 900 pieces on one thread", 900, TExchangeSortPath::Portable, false },
        { "portable, 9000 pieces in threads", 9000, TExchangeSortPath::Portable, false },
        { "a piece beyond 16 bits, 900 pieces", 900, TExchangeSortPath::Portable, true },
    };
    if (FastestExchangeSortPath() != TExchangeSortPath::Portable)
        cases.push_back({ "fastest path, 9000 pieces in threads", 9000, FastestExchangeSortPath(), false });
    return cases;
}

void FillForSortStop(TBlockList& list, const TSortStopCase& c, unsigned seed)
{
    std::mt19937 random(seed);
    for (auto& brick : CloseBricks(random, c.Count))
        list.Add(std::move(brick));
    if (c.BeyondSixteenBits) {
        // Beyond every other piece along X and Y for octant 0, whichever side it is compared from.
        list.Insert(c.Count / 2, TRawGridBox::Piece(1000, 1000, 32767, 1, 1, 3));
    }
    list.SortedOctant = 2;
}

struct TListState {
    std::vector<const TBlock*> Order;
    std::vector<std::pair<int16_t, int16_t>> Covers;
    int16_t SortedOctant;
    int Reorders;
    friend bool operator==(const TListState&, const TListState&) = default;
};

TListState StateOf(const TBlockList& list)
{
    TListState state { Order(list), {}, list.SortedOctant, list.Reorders };
    for (int i = 0; i < list.Count(); ++i)
        state.Covers.emplace_back(list.Items(i).CoverAbove, list.Items(i).CoverBelow);
    return state;
}

// Stopped at its first report, in the middle or at its last, on every kind of path, on one thread
// and in threads, the re-sort leaves the order, the octant sorted for and the covers as they were.
TEST(ExchangeSortProgress, StoppedReSortLeavesTheListAsItWas)
{
    const TExchangeSortPath before = ExchangeSortPathInUse();
    unsigned seed = 5;
    for (const TSortStopCase& c : SortStopCases()) {
        UseExchangeSortPath(c.Path);
        TStoppingProgress counting;
        {
            TBlockList list;
            FillForSortStop(list, c, seed);
            // The covers of a piece beyond 16 bits overflow, once the sort has ended.
            try {
                list.SortForOctant(0, &counting);
            } catch (const RunError&) {
                if (!c.BeyondSixteenBits)
                    throw;
            }
        }
        const uint64_t reports = counting.Reports.load();
        ASSERT_GE(reports, 2U) << c.Name;
        for (const uint64_t stopAt : { uint64_t { 1 }, reports / 2, reports }) {
            SCOPED_TRACE(testing::Message() << c.Name << ", stopped at report " << stopAt << " of " << reports);
            TBlockList list;
            FillForSortStop(list, c, seed);
            const TListState state = StateOf(list);
            TStoppingProgress stopping(stopAt);
            EXPECT_THROW(list.SortForOctant(0, &stopping), TWorkCancelled);
            EXPECT_TRUE(StateOf(list) == state);
        }
        ++seed;
    }
    UseExchangeSortPath(before);
}

// Reports that never stop the re-sort change nothing of it: the same order and covers as without.
TEST(ExchangeSortProgress, ReportsThatNeverStopItChangeNothing)
{
    const TExchangeSortPath before = ExchangeSortPathInUse();
    unsigned seed = 50;
    for (const TSortStopCase& c : SortStopCases()) {
        if (c.BeyondSixteenBits)
            continue;
        SCOPED_TRACE(c.Name);
        UseExchangeSortPath(c.Path);
        TBlockList watched, unwatched;
        FillForSortStop(watched, c, seed);
        FillForSortStop(unwatched, c, seed);
        TStoppingProgress progress;
        watched.SortForOctant(0, &progress);
        unwatched.SortForOctant(0);
        TListState watchedState = StateOf(watched), unwatchedState = StateOf(unwatched);
        EXPECT_EQ(watchedState.Covers, unwatchedState.Covers);
        EXPECT_EQ(watchedState.Reorders, unwatchedState.Reorders);
        for (int i = 0; i < watched.Count(); ++i) {
            const TBlock& p = watched.Items(i);
            const TBlock& q = unwatched.Items(i);
            ASSERT_EQ(std::make_tuple(p.X(), p.Y(), p.Z(), p.SizeX(), p.SizeY()),
                std::make_tuple(q.X(), q.Y(), q.Z(), q.SizeX(), q.SizeY()))
                << "at " << i;
        }
        EXPECT_FALSE(progress.Disordered);
        EXPECT_EQ(progress.LastTotal, static_cast<uint64_t>(c.Count));
        ++seed;
    }
    UseExchangeSortPath(before);
}

#ifdef __linux__

// Whether the thread sleeps in the kernel, rather than runs or waits for a processor to run on.
bool Sleeps(long threadId)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(threadId) + "/stat");
    const std::string text { std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>() };
    // The state follows the program's name, which stands in parentheses and may hold any character.
    const auto nameEnd = text.rfind(')');
    return nameEnd != std::string::npos && nameEnd + 2 < text.size() && text[nameEnd + 2] == 'S';
}

// While one thread of a sort is held up, the others wait for it asleep instead of taking a
// processor from other programs, and every one goes on once it may: one held up at a group well
// into a list that never settles, and the last one held up before the group that settles a list
// already in order, after which the others give up the groups they wait for.
TEST(ExchangeSortThreads, OthersSleepWhileOneIsHeldUpAndGoOnAfter)
{
    TEntryMaker maker { std::mt19937(31), 40, 0 };
    std::vector<TFarSideEntry> staircase;
    for (int i = 0; i < 8200; ++i)
        staircase.push_back({ { static_cast<int16_t>(i), 0, 0 }, { static_cast<int16_t>(i + 1), 1, 1 }, i });
    struct TCase {
        const char* Name;
        std::vector<TFarSideEntry> Entries;
        bool HoldLastThread;
        std::size_t Group;
    };
    const TCase cases[] = {
        { "first thread, fifth group, close-packed list", maker.Make(8200), false, 4 },
        { "last thread, first group, list in order", staircase, true, 0 },
    };
    // Far longer than any sleep takes to begin: only a thread that never sleeps runs into it.
    constexpr auto patience = std::chrono::seconds(10);
    for (const auto& wanted : cases) {
        const auto expected = Indices(FullPassCountOrder(wanted.Entries));
        for (const auto path : { TExchangeSortPath::Portable, TExchangeSortPath::Avx2, TExchangeSortPath::Avx512 }) {
            if (!ProcessorCanRun(path))
                continue;
            std::mutex mutex;
            std::map<unsigned, long> threadIds;
            unsigned threadCount = 0;
            bool heldUp = false, othersSlept = false;
            SetSortGroupHook([&](unsigned thread, unsigned threads, std::size_t group) {
                const unsigned held = wanted.HoldLastThread ? threads - 1 : 0;
                {
                    const std::lock_guard lock(mutex);
                    threadIds[thread] = static_cast<long>(syscall(SYS_gettid));
                    threadCount = threads;
                    if (thread != held || group != wanted.Group || heldUp)
                        return;
                    heldUp = true;
                }
                const auto until = std::chrono::steady_clock::now() + patience;
                while (!othersSlept && std::chrono::steady_clock::now() < until) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    const std::lock_guard lock(mutex);
                    othersSlept = threadIds.size() == threads
                        && std::all_of(threadIds.begin(), threadIds.end(),
                            [&](const auto& entry) { return entry.first == held || Sleeps(entry.second); });
                }
            });
            auto sorted = wanted.Entries;
            ExchangeSortFarSide(sorted, path);
            SetSortGroupHook({});
            if (threadCount < 2)
                GTEST_SKIP() << "a sort runs on one thread on this processor";
            EXPECT_TRUE(heldUp) << wanted.Name << ", " << NameOf(path);
            EXPECT_TRUE(othersSlept) << wanted.Name << ", " << NameOf(path) << ", " << threadCount << " threads";
            EXPECT_EQ(Indices(sorted), expected) << wanted.Name << ", " << NameOf(path);
        }
    }
}

#endif

} // namespace
} // namespace tegvald
