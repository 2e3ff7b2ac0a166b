#include "model/block_list.h"
#include "model/exchange_sort.h"
#include "platform/run_error.h"
#include "support/piece_fixture.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// CoverAbove and CoverBelow by their definition: every ordered pair of distinct pieces where an
// opaque upper piece stands directly on the lower one, adding the overlap of their footprints.
std::vector<std::array<long, 2>> CoversByDefinition(const TBlockList& list)
{
    std::vector<std::array<long, 2>> covers(list.Count(), { 0, 0 });
    for (int p = 0; p < list.Count(); ++p) {
        for (int q = 0; q < list.Count(); ++q) {
            const TBlock& lower = list.Items(p);
            const TBlock& upper = list.Items(q);
            if (p == q || upper.Transparent || upper.Color == clAqua || lower.Z() + lower.SizeZ() != upper.Z())
                continue;
            const long x0 = std::max(lower.X(), upper.X()), y0 = std::max(lower.Y(), upper.Y());
            const long x1 = std::min(lower.X() + lower.SizeX(), upper.X() + upper.SizeX());
            const long y1 = std::min(lower.Y() + lower.SizeY(), upper.Y() + upper.SizeY());
            if (x1 > x0 && y1 > y0) {
                covers[p][0] += (x1 - x0) * (y1 - y0);
                covers[q][1] += (x1 - x0) * (y1 - y0);
            }
        }
    }
    return covers;
}

std::vector<std::array<long, 2>> CoversOf(const TBlockList& list)
{
    std::vector<std::array<long, 2>> covers;
    for (int i = 0; i < list.Count(); ++i)
        covers.push_back({ list.Items(i).CoverAbove, list.Items(i).CoverBelow });
    return covers;
}

TEST(ComputeCovers, BrickOnABrickCoversItsFootprint)
{
    TBlockList list;
    AddTo(list, Brick(0, 0, 0, 4, 2, 3));
    AddTo(list, Brick(1, 0, 3, 2, 2, 3));
    list.ComputeCovers();
    EXPECT_EQ(list.Items(0).CoverAbove, 4);
    EXPECT_EQ(list.Items(0).CoverBelow, 0);
    EXPECT_EQ(list.Items(1).CoverAbove, 0);
    EXPECT_EQ(list.Items(1).CoverBelow, 4);
}

TEST(ComputeCovers, GlassAndTransparentPiecesCoverNothing)
{
    struct Case {
        const char* Name;
        TColor Color;
        bool Transparent;
    };
    const Case cases[] = {
        { "glass", clAqua, false },
        { "transparent", clRed, true },
        { "transparent glass", clAqua, true },
    };
    for (const auto& c : cases) {
        TBlockList list;
        AddTo(list, Brick(0, 0, 0, 4, 2, 3));
        AddTo(list, Brick(1, 0, 3, 2, 2, 3, c.Color, c.Transparent));
        list.ComputeCovers();
        EXPECT_EQ(CoversOf(list), (std::vector<std::array<long, 2>> { { 0, 0 }, { 0, 0 } })) << c.Name;
    }
}

TEST(ComputeCovers, SeeThroughLowerPieceStillCollectsCover)
{
    TBlockList list;
    AddTo(list, Brick(0, 0, 0, 4, 2, 3, clAqua, true));
    AddTo(list, Brick(1, 0, 3, 2, 2, 3));
    list.ComputeCovers();
    EXPECT_EQ(CoversOf(list), (std::vector<std::array<long, 2>> { { 4, 0 }, { 0, 4 } }));
}

TEST(ComputeCovers, PiecesSideBySideOrOneLevelApartCountNothing)
{
    TBlockList list;
    AddTo(list, Brick(0, 0, 0, 2, 2, 3));
    AddTo(list, Brick(2, 0, 0, 2, 2, 3)); // touching along X at the same height
    AddTo(list, Brick(0, 2, 3, 2, 2, 3)); // on top, but its footprint only touches along Y
    AddTo(list, Brick(0, 0, 4, 2, 2, 3)); // one plate above the first: not standing on it
    list.ComputeCovers();
    EXPECT_EQ(CoversOf(list), (std::vector<std::array<long, 2>>(4, { 0, 0 })));
}

TEST(ComputeCovers, OrderOfTheListPlaysNoPart)
{
    // The upper piece comes first and the lower one last: the last piece collects CoverAbove and the
    // first CoverBelow.
    TBlockList list;
    AddTo(list, Brick(1, 0, 3, 2, 2, 3));
    AddTo(list, Brick(0, 0, 0, 4, 2, 3));
    list.ComputeCovers();
    EXPECT_EQ(CoversOf(list), (std::vector<std::array<long, 2>> { { 0, 4 }, { 4, 0 } }));
}

TEST(ComputeCovers, FlatPieceDoesNotCoverItself)
{
    TBlockList alone;
    AddTo(alone, Brick(0, 0, 0, 2, 2, 0));
    alone.ComputeCovers();
    EXPECT_EQ(CoversOf(alone), (std::vector<std::array<long, 2>> { { 0, 0 } }));

    // Two flat pieces in the same place each stand on the other.
    AddTo(alone, Brick(0, 0, 0, 2, 2, 0));
    alone.ComputeCovers();
    EXPECT_EQ(CoversOf(alone), (std::vector<std::array<long, 2>> { { 4, 4 }, { 4, 4 } }));
}

TEST(ComputeCovers, RecomputingStartsFromZero)
{
    TBlockList list;
    AddTo(list, Brick(0, 0, 0, 4, 2, 3));
    AddTo(list, Brick(1, 0, 3, 2, 2, 3));
    list.ComputeCovers();
    list.ComputeCovers();
    EXPECT_EQ(CoversOf(list), (std::vector<std::array<long, 2>> { { 4, 0 }, { 0, 4 } }));
}

TEST(ComputeCovers, AreaBeyondSixteenBitsRaisesIntegerOverflow)
{
    TBlockList list;
    AddTo(list, Brick(0, 0, 0, 200, 200, 1));
    AddTo(list, Brick(0, 0, 1, 200, 200, 1));
    try {
        list.ComputeCovers();
        FAIL() << "no error";
    } catch (const RunError& error) {
        EXPECT_STREQ(error.what(), "Integer overflow");
    }
}

// A small construction on the default base plate, with partial overlaps, negative coordinates,
// a piece touching another's edge, glass and a transparent piece.
struct TCoverCase {
    const char* Name;
    std::function<std::unique_ptr<TBlock>()> Make;
    int CoverAbove, CoverBelow;
};

std::vector<TCoverCase> SmallConstruction()
{
    return {
        // Carries a (8 squares) and c (4).
        { "plate", [] { return BasePlate(); }, 12, 0 },
        // On the plate; b overlaps one square of it, g stands on one square but is glass.
        { "a", [] { return Brick(-3, -2, 0, 4, 2, 3); }, 1, 8 },
        // On a (square -1..0 in Y at X 0) and on c (X 1, Y -1).
        { "b", [] { return Brick(0, -1, 3, 2, 2, 3); }, 0, 2 },
        // On the plate, touching a's edge at X 1; carries b on one square, t is transparent.
        { "c", [] { return Brick(1, -2, 0, 2, 2, 3); }, 1, 4 },
        // Glass plate on a: collects the cover of h, gives none.
        { "g", [] { return Brick(-3, -2, 3, 1, 1, 1, clAqua); }, 1, 0 },
        // Transparent plate on c: gives none.
        { "t", [] { return Brick(2, -2, 3, 1, 1, 1, clBlue, true); }, 0, 0 },
        // On the glass plate.
        { "h", [] { return Brick(-3, -2, 4, 1, 1, 3); }, 0, 1 },
    };
}

TEST(ComputeCovers, SmallConstructionInEveryListOrder)
{
    const auto cases = SmallConstruction();
    std::vector<int> order(cases.size());
    std::iota(order.begin(), order.end(), 0);
    int orders = 0;
    do {
        TBlockList list;
        for (const int i : order)
            list.Add(cases[i].Make());
        list.ComputeCovers();
        for (std::size_t at = 0; at < order.size(); ++at) {
            const auto& c = cases[order[at]];
            const TBlock& piece = list.Items(static_cast<int>(at));
            ASSERT_EQ(piece.CoverAbove, c.CoverAbove) << c.Name << " at index " << at;
            ASSERT_EQ(piece.CoverBelow, c.CoverBelow) << c.Name << " at index " << at;
        }
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 5040);
}

// How the pieces of a random stack lie. A level with many pieces close together, and one whose
// pieces lie far apart or reach far, are each added up in their own way.
struct TStackShape {
    const char* Name;
    int Rounds, MinCount, MaxCount;
    // Corners lie within this many studs of the centre.
    int Spread;
    int MaxSize;
    // Now and then a long piece, up to this many studs along one side.
    int LongSize;
    // The levels lie in clusters this many plates apart.
    int ClusterStep;
};

std::unique_ptr<TBlock> RandomPiece(std::mt19937& random, const TStackShape& shape)
{
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const int kind = pick(0, 9);
    const TColor color = kind == 0 ? clAqua : clRed;
    const bool transparent = kind == 1;
    // Heights in whole plates on a few levels, so that many pieces stand on others; some pieces
    // are flat and stand on the flat pieces of their own level.
    const auto z = static_cast<int16_t>(pick(-1, 4) + shape.ClusterStep * pick(0, 3));
    const auto sizeZ = static_cast<int16_t>(pick(0, 5) == 0 ? 0 : pick(1, 2));
    auto sizeX = static_cast<int16_t>(pick(1, shape.MaxSize));
    auto sizeY = static_cast<int16_t>(pick(1, shape.MaxSize));
    if (shape.LongSize > 0 && pick(0, 19) == 0) {
        sizeX = static_cast<int16_t>(pick(shape.MaxSize, shape.LongSize));
        if (pick(0, 1))
            std::swap(sizeX, sizeY);
    }
    return Brick(static_cast<int16_t>(pick(-shape.Spread, shape.Spread)),
        static_cast<int16_t>(pick(-shape.Spread, shape.Spread)), z, sizeX, sizeY, sizeZ, color, transparent);
}

TEST(ComputeCovers, RandomStacksMatchThePairwiseDefinition)
{
    const TStackShape shapes[] = {
        { "a few pieces", 200, 2, 40, 13, 9, 0, 0 },
        { "many pieces close together", 20, 300, 600, 15, 6, 0, 0 },
        { "many pieces far apart", 20, 300, 600, 1500, 9, 0, 0 },
        { "many pieces, some of them long", 20, 300, 600, 60, 4, 300, 0 },
        // Levels 128 plates apart give keys alike in their low byte.
        { "many pieces on levels far apart", 20, 300, 600, 15, 6, 0, 128 },
    };
    std::mt19937 random(20240601);
    for (const auto& shape : shapes) {
        for (int round = 0; round < shape.Rounds; ++round) {
            TBlockList list;
            const int count = std::uniform_int_distribution<int>(shape.MinCount, shape.MaxCount)(random);
            for (int i = 0; i < count; ++i)
                list.Add(RandomPiece(random, shape));
            const auto expected = CoversByDefinition(list);
            const bool overflows = std::any_of(expected.begin(), expected.end(),
                [](const std::array<long, 2>& covers) { return covers[0] > INT16_MAX || covers[1] > INT16_MAX; });
            ASSERT_FALSE(overflows) << shape.Name << ", round " << round;
            list.ComputeCovers();
            ASSERT_EQ(CoversOf(list), expected) << shape.Name << ", round " << round;
        }
    }
}

// One lower plate of 10 × 10 studs carrying Uppers plates of the same size, so that its cover is
// a hundred times their count. A few or many plates, alone or on a level with pieces far apart.
struct TTallPile {
    const char* Name;
    int Uppers;
    bool WithFarPieces;
};

void Pile(TBlockList& list, const TTallPile& pile)
{
    AddTo(list, Brick(0, 0, 0, 10, 10, 1));
    for (int i = 0; i < pile.Uppers; ++i)
        AddTo(list, Brick(0, 0, 1, 10, 10, 1));
    if (pile.WithFarPieces) {
        AddTo(list, Brick(1500, 1500, 0, 1, 1, 1));
        AddTo(list, Brick(1500, 1500, 1, 1, 1, 1));
    }
}

TEST(ComputeCovers, SumsUpToSixteenBitsAreExact)
{
    for (const TTallPile& pile : { TTallPile { "few", 3, false }, TTallPile { "many", 327, false },
             TTallPile { "many, far apart", 327, true } }) {
        TBlockList list;
        Pile(list, pile);
        list.ComputeCovers();
        EXPECT_EQ(list.Items(0).CoverAbove, pile.Uppers * 100) << pile.Name;
        EXPECT_EQ(list.Items(pile.Uppers).CoverBelow, 100) << pile.Name;
    }
}

TEST(ComputeCovers, SumBeyondSixteenBitsRaisesIntegerOverflowAndStoresNothing)
{
    for (const TTallPile& pile : { TTallPile { "many", 328, false }, TTallPile { "many, far apart", 328, true } }) {
        TBlockList list;
        Pile(list, pile);
        list.Items(1).SetGridZ(2);
        list.ComputeCovers();
        ASSERT_EQ(list.Items(0).CoverAbove, (pile.Uppers - 1) * 100) << pile.Name;
        ASSERT_EQ(list.Items(1).CoverBelow, (pile.Uppers - 1) * 100) << pile.Name;
        list.Items(1).SetGridZ(1);
        try {
            list.ComputeCovers();
            ADD_FAILURE() << pile.Name << ": no error";
        } catch (const RunError& error) {
            EXPECT_STREQ(error.what(), "Integer overflow") << pile.Name;
        }
        // Still the covers from when one plate stood on the others.
        EXPECT_EQ(list.Items(0).CoverAbove, (pile.Uppers - 1) * 100) << pile.Name;
        EXPECT_EQ(list.Items(1).CoverBelow, (pile.Uppers - 1) * 100) << pile.Name;
    }
}

// A re-sort long enough to run in threads sums the covers meanwhile: on every path each piece
// ends at its new place with its own covers, and a sum beyond 16 bits raises the overflow once the
// list is in its new order, storing no cover.
TEST(ComputeCovers, ReSortInThreadsLeavesEveryPieceItsCovers)
{
    const TStackShape shape { "many pieces close together", 1, 3200, 3200, 40, 6, 0, 0 };
    const TExchangeSortPath before = ExchangeSortPathInUse();
    for (const auto path :
        { TExchangeSortPath::Plain, TExchangeSortPath::Portable, TExchangeSortPath::Avx2, TExchangeSortPath::Avx512 }) {
        if (!ProcessorCanRun(path))
            continue;
        UseExchangeSortPath(path);
        std::mt19937 random(20261224);
        TBlockList list;
        for (int i = 0; i < shape.MaxCount; ++i)
            list.Add(RandomPiece(random, shape));
        list.SortedOctant = TBlockList::NoOctant;
        list.SortForOctant(2);
        const auto expected = CoversByDefinition(list);
        ASSERT_TRUE(std::any_of(expected.begin(), expected.end(),
            [](const std::array<long, 2>& covers) { return covers[0] > 0 && covers[1] > 0; }));
        EXPECT_EQ(CoversOf(list), expected) << "path " << static_cast<int>(path);

        TBlockList pile;
        Pile(pile, { "many", 328, false });
        for (int i = 0; i < 3000; ++i)
            AddTo(
                pile, Brick(static_cast<int16_t>(100 + 2 * (i % 60)), static_cast<int16_t>(2 * (i / 60)), 0, 1, 1, 1));
        TBlock& lower = pile.Items(0);
        TBlock& lifted = pile.Items(1);
        lifted.SetGridZ(2);
        pile.ComputeCovers();
        lifted.SetGridZ(1);
        pile.SortedOctant = TBlockList::NoOctant;
        EXPECT_THROW(pile.SortForOctant(2), RunError) << "path " << static_cast<int>(path);
        EXPECT_EQ(pile.SortedOctant, 2);
        EXPECT_EQ(lower.CoverAbove, 327 * 100);
        EXPECT_EQ(lifted.CoverBelow, 327 * 100);
    }
    UseExchangeSortPath(before);
}

} // namespace
} // namespace tegvald
