#include "model/block_list.h"
#include "model/exchange_sort.h"
#include "support/piece_fixture.h"

#include <algorithm>
#include <array>
#include <climits>
#include <random>
#include <string>
#include <vector>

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

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random); }

    std::vector<TFarSideEntry> Make(std::size_t count)
    {
        std::vector<TFarSideEntry> entries;
        for (std::size_t i = 0; i < count; ++i) {
            TFarSideEntry entry { {}, {}, FirstIndex + static_cast<int32_t>(i) };
            for (std::size_t axis = 0; axis < 3; ++axis) {
                entry.Low[axis] = static_cast<int16_t>(Pick(-Spread, Spread));
                entry.High[axis] = static_cast<int16_t>(entry.Low[axis] + Pick(0, 4));
            }
            entries.push_back(entry);
        }
        return entries;
    }
};

// Lengths around the lane counts of every path and past the lengths from which the sort runs in
// threads and takes more of them; close-packed entries never settle, spread-out ones settle after some passes, and
// indices past 16 bits take the vector paths' wide index.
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
        for (const auto path : EveryPath) {
            if (!ProcessorCanRun(path))
                continue;
            auto sorted = entries;
            ExchangeSortFarSide(sorted, path);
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

} // namespace
} // namespace tegvald
