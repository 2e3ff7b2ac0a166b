#include "model/block_list.h"
#include "platform/run_error.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

std::unique_ptr<TBlock> Brick(int16_t x, int16_t y, int16_t z, int16_t sizeX, int16_t sizeY, int16_t sizeZ,
    TColor color = clRed, bool transparent = false)
{
    return std::make_unique<TBlock>(x, y, z, sizeX, sizeY, sizeZ, color, true, false, transparent);
}

std::unique_ptr<TBlock> BasePlate()
{
    return std::make_unique<TBlock>(-10, -5, -1, 20, 10, 1, clSilver, true, true, false);
}

// The pieces of a list in index order, by address.
std::vector<const TBlock*> Order(const TBlockList& list)
{
    std::vector<const TBlock*> order;
    for (int i = 0; i < list.Count(); ++i)
        order.push_back(&list.Items(i));
    return order;
}

// Adds a piece and returns where it lives.
const TBlock* AddTo(TBlockList& list, std::unique_ptr<TBlock> piece)
{
    const TBlock* address = piece.get();
    list.Add(std::move(piece));
    return address;
}

const TBlock* InsertInto(TBlockList& list, std::unique_ptr<TBlock> piece, int16_t octant)
{
    const TBlock* address = piece.get();
    list.InsertInOrder(std::move(piece), octant);
    return address;
}

// For each view octant: whether a piece that lies just beyond another on the high side of an axis
// (touching it, overlapping on the other two axes) is drawn before it.
TEST(DrawsBefore, FarSideOfEachAxisDependsOnTheOctant)
{
    struct Case {
        int16_t Octant;
        bool HighXIsFar, HighYIsFar, HighZIsFar;
    };
    const Case cases[] = {
        { 0, true, false, false },
        { 1, true, true, false },
        { 2, false, true, false },
        { 3, false, false, false },
        { 4, true, false, true },
        { 5, true, true, true },
        { 6, false, true, true },
        { 7, false, false, true },
    };
    const auto low = Brick(0, 0, 0, 2, 2, 3);
    const auto highX = Brick(2, 0, 0, 2, 2, 3);
    const auto highY = Brick(0, 2, 0, 2, 2, 3);
    const auto highZ = Brick(0, 0, 3, 2, 2, 3);
    for (const auto& c : cases) {
        EXPECT_EQ(TBlockList::DrawsBefore(*highX, *low, c.Octant), c.HighXIsFar) << "octant " << c.Octant;
        EXPECT_EQ(TBlockList::DrawsBefore(*low, *highX, c.Octant), !c.HighXIsFar) << "octant " << c.Octant;
        EXPECT_EQ(TBlockList::DrawsBefore(*highY, *low, c.Octant), c.HighYIsFar) << "octant " << c.Octant;
        EXPECT_EQ(TBlockList::DrawsBefore(*low, *highY, c.Octant), !c.HighYIsFar) << "octant " << c.Octant;
        EXPECT_EQ(TBlockList::DrawsBefore(*highZ, *low, c.Octant), c.HighZIsFar) << "octant " << c.Octant;
        EXPECT_EQ(TBlockList::DrawsBefore(*low, *highZ, c.Octant), !c.HighZIsFar) << "octant " << c.Octant;
    }
}

TEST(DrawsBefore, OverlappingPiecesPrecedeNeitherWay)
{
    const auto a = Brick(0, 0, 0, 3, 3, 3);
    const auto b = Brick(2, 2, 2, 3, 3, 3);
    for (int16_t octant = 0; octant < 8; ++octant) {
        EXPECT_FALSE(TBlockList::DrawsBefore(*a, *b, octant)) << "octant " << octant;
        EXPECT_FALSE(TBlockList::DrawsBefore(*b, *a, octant)) << "octant " << octant;
    }
}

TEST(DrawsBefore, DiagonalNeighboursCanEachPrecedeTheOther)
{
    // In octant 0 b is beyond a along X and a is beyond b along Y.
    const auto a = Brick(0, 0, 0, 2, 2, 3);
    const auto b = Brick(2, 2, 0, 2, 2, 3);
    EXPECT_TRUE(TBlockList::DrawsBefore(*b, *a, 0));
    EXPECT_TRUE(TBlockList::DrawsBefore(*a, *b, 0));
}

TEST(DrawsBefore, TouchingAlongXInOctantZero)
{
    const auto first = Brick(0, 0, 0, 2, 2, 3);
    const auto second = Brick(2, 0, 0, 2, 2, 3);
    EXPECT_TRUE(TBlockList::DrawsBefore(*second, *first, 0));
    EXPECT_FALSE(TBlockList::DrawsBefore(*first, *second, 0));
}

TEST(InsertInOrder, IntoAnEmptyListGoesToIndexZero)
{
    TBlockList list;
    const TBlock* piece = InsertInto(list, Brick(0, 0, 0, 2, 2, 3), 5);
    EXPECT_EQ(Order(list), (std::vector<const TBlock*> { piece }));
}

TEST(InsertInOrder, BrickStandingOnTheBasePlateGoesAfterIt)
{
    TBlockList list;
    const TBlock* plate = InsertInto(list, BasePlate(), 0);
    const TBlock* brick = InsertInto(list, Brick(0, 0, 0, 2, 2, 3), 0);
    EXPECT_EQ(Order(list), (std::vector<const TBlock*> { plate, brick }));
}

TEST(InsertInOrder, NearerBrickGoesAfterAndFartherBrickBefore)
{
    // In octant 0 higher X is farther.
    TBlockList list;
    const TBlock* plate = InsertInto(list, BasePlate(), 0);
    const TBlock* atFour = InsertInto(list, Brick(4, 0, 0, 2, 2, 3), 0);

    const TBlock* atZero = InsertInto(list, Brick(0, 0, 0, 2, 2, 3), 0);
    EXPECT_EQ(Order(list), (std::vector<const TBlock*> { plate, atFour, atZero }));

    list.Delete(2);
    // 4 + 2 ≤ 6: touching counts as beyond.
    const TBlock* atSix = InsertInto(list, Brick(6, 0, 0, 2, 2, 3), 0);
    EXPECT_EQ(Order(list), (std::vector<const TBlock*> { plate, atSix, atFour }));
}

TEST(InsertInOrder, SearchStopsAtTheLastPieceItNeedNotPrecede)
{
    // The list is not in order: the new piece should precede the first piece, but it stands on the
    // last one, so the search from the end stops there at once.
    TBlockList list;
    const TBlock* nearer = AddTo(list, Brick(0, 0, 0, 2, 2, 3));
    const TBlock* below = AddTo(list, Brick(4, 0, 0, 2, 2, 3));
    ASSERT_TRUE(TBlockList::DrawsBefore(*Brick(4, 0, 3, 2, 2, 3), *nearer, 0));
    const TBlock* onTop = InsertInto(list, Brick(4, 0, 3, 2, 2, 3), 0);
    EXPECT_EQ(Order(list), (std::vector<const TBlock*> { nearer, below, onTop }));
}

TEST(InsertInOrder, PieceThatPrecedesEveryPieceGoesFirst)
{
    // In octant 3 (low X and low Y farther) a piece at lower X than every other goes first.
    TBlockList list;
    const TBlock* a = InsertInto(list, Brick(0, 0, 0, 2, 2, 3), 3);
    const TBlock* b = InsertInto(list, Brick(2, 0, 0, 2, 2, 3), 3);
    const TBlock* c = InsertInto(list, Brick(-2, 0, 0, 2, 2, 3), 3);
    EXPECT_EQ(Order(list), (std::vector<const TBlock*> { c, a, b }));
}

TEST(InsertInOrder, LeavesTheSortedOctantAlone)
{
    TBlockList list;
    list.SortedOctant = 6;
    list.InsertInOrder(Brick(0, 0, 0, 1, 1, 1), 2);
    EXPECT_EQ(list.SortedOctant, 6);
}

struct ThreeInARow : ::testing::Test {
    TBlockList List;
    const TBlock* Plate = AddTo(List, BasePlate());
    const TBlock* AtZero = AddTo(List, Brick(0, 0, 0, 2, 2, 3));
    const TBlock* AtTwo = AddTo(List, Brick(2, 0, 0, 2, 2, 3));
    const TBlock* AtFour = AddTo(List, Brick(4, 0, 0, 2, 2, 3));
};

TEST_F(ThreeInARow, SortPutsFartherPiecesFirst)
{
    List.SortedOctant = TBlockList::NoOctant;
    List.SortForOctant(0);
    EXPECT_EQ(Order(List), (std::vector<const TBlock*> { Plate, AtFour, AtTwo, AtZero }));
    EXPECT_EQ(List.SortedOctant, 0);

    List.SortForOctant(2);
    EXPECT_EQ(Order(List), (std::vector<const TBlock*> { Plate, AtZero, AtTwo, AtFour }));
    EXPECT_EQ(List.SortedOctant, 2);
}

TEST_F(ThreeInARow, SortForTheSortedOctantKeepsTheOrderButRecomputesCovers)
{
    List.SortedOctant = 0;
    List.SortForOctant(0);
    EXPECT_EQ(Order(List), (std::vector<const TBlock*> { Plate, AtZero, AtTwo, AtFour }));
    EXPECT_EQ(List.Items(0).CoverAbove, 12);
    EXPECT_EQ(List.Items(1).CoverBelow, 4);
}

TEST(SortForOctant, PassCountIsFixedByTheListLength)
{
    // Each of the two pieces passes a test against the other, so every pass exchanges them; after
    // the two passes of a two-piece list they are back where they started.
    TBlockList list;
    const TBlock* a = AddTo(list, Brick(0, 0, 0, 2, 2, 3));
    const TBlock* b = AddTo(list, Brick(2, 2, 0, 2, 2, 3));
    list.SortedOctant = TBlockList::NoOctant;
    list.SortForOctant(0);
    EXPECT_EQ(Order(list), (std::vector<const TBlock*> { a, b }));

    // With a third piece after them, nearer than both (lower X, higher Y), three passes run. Pass 1:
    // p and q swap, r stays; pass 2: they swap back; pass 3: they swap again.
    TBlockList three;
    const TBlock* p = AddTo(three, Brick(0, 0, 0, 2, 2, 3));
    const TBlock* q = AddTo(three, Brick(2, 2, 0, 2, 2, 3));
    const TBlock* r = AddTo(three, Brick(-4, 6, 0, 2, 2, 3));
    ASSERT_FALSE(TBlockList::DrawsBefore(*r, *q, 0));
    ASSERT_FALSE(TBlockList::DrawsBefore(*r, *p, 0));
    three.SortedOctant = TBlockList::NoOctant;
    three.SortForOctant(0);
    EXPECT_EQ(Order(three), (std::vector<const TBlock*> { q, p, r }));
}

// CoverAbove and CoverBelow by their definition: every ordered pair of distinct pieces where an
// opaque upper piece stands directly on the lower one, adding the overlap of their footprints.
std::vector<std::array<int, 2>> CoversByDefinition(const TBlockList& list)
{
    std::vector<std::array<int, 2>> covers(list.Count(), { 0, 0 });
    for (int p = 0; p < list.Count(); ++p) {
        for (int q = 0; q < list.Count(); ++q) {
            const TBlock& lower = list.Items(p);
            const TBlock& upper = list.Items(q);
            if (p == q || upper.Transparent || upper.Color == clAqua || lower.Z + lower.SizeZ != upper.Z)
                continue;
            const int x0 = std::max(lower.X, upper.X), y0 = std::max(lower.Y, upper.Y);
            const int x1 = std::min(lower.X + lower.SizeX, upper.X + upper.SizeX);
            const int y1 = std::min(lower.Y + lower.SizeY, upper.Y + upper.SizeY);
            if (x1 > x0 && y1 > y0) {
                covers[p][0] += (x1 - x0) * (y1 - y0);
                covers[q][1] += (x1 - x0) * (y1 - y0);
            }
        }
    }
    return covers;
}

std::vector<std::array<int, 2>> CoversOf(const TBlockList& list)
{
    std::vector<std::array<int, 2>> covers;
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
        EXPECT_EQ(CoversOf(list), (std::vector<std::array<int, 2>> { { 0, 0 }, { 0, 0 } })) << c.Name;
    }
}

TEST(ComputeCovers, SeeThroughLowerPieceStillCollectsCover)
{
    TBlockList list;
    AddTo(list, Brick(0, 0, 0, 4, 2, 3, clAqua, true));
    AddTo(list, Brick(1, 0, 3, 2, 2, 3));
    list.ComputeCovers();
    EXPECT_EQ(CoversOf(list), (std::vector<std::array<int, 2>> { { 4, 0 }, { 0, 4 } }));
}

TEST(ComputeCovers, PiecesSideBySideOrOneLevelApartCountNothing)
{
    TBlockList list;
    AddTo(list, Brick(0, 0, 0, 2, 2, 3));
    AddTo(list, Brick(2, 0, 0, 2, 2, 3)); // touching along X at the same height
    AddTo(list, Brick(0, 2, 3, 2, 2, 3)); // on top, but its footprint only touches along Y
    AddTo(list, Brick(0, 0, 4, 2, 2, 3)); // one plate above the first: not standing on it
    list.ComputeCovers();
    EXPECT_EQ(CoversOf(list), (std::vector<std::array<int, 2>>(4, { 0, 0 })));
}

TEST(ComputeCovers, OrderOfTheListPlaysNoPart)
{
    // The upper piece comes first and the lower one last: the last piece collects CoverAbove and the
    // first CoverBelow.
    TBlockList list;
    AddTo(list, Brick(1, 0, 3, 2, 2, 3));
    AddTo(list, Brick(0, 0, 0, 4, 2, 3));
    list.ComputeCovers();
    EXPECT_EQ(CoversOf(list), (std::vector<std::array<int, 2>> { { 0, 4 }, { 4, 0 } }));
}

TEST(ComputeCovers, FlatPieceDoesNotCoverItself)
{
    TBlockList alone;
    AddTo(alone, Brick(0, 0, 0, 2, 2, 0));
    alone.ComputeCovers();
    EXPECT_EQ(CoversOf(alone), (std::vector<std::array<int, 2>> { { 0, 0 } }));

    // Two flat pieces in the same place each stand on the other.
    AddTo(alone, Brick(0, 0, 0, 2, 2, 0));
    alone.ComputeCovers();
    EXPECT_EQ(CoversOf(alone), (std::vector<std::array<int, 2>> { { 4, 4 }, { 4, 4 } }));
}

TEST(ComputeCovers, RecomputingStartsFromZero)
{
    TBlockList list;
    AddTo(list, Brick(0, 0, 0, 4, 2, 3));
    AddTo(list, Brick(1, 0, 3, 2, 2, 3));
    list.ComputeCovers();
    list.ComputeCovers();
    EXPECT_EQ(CoversOf(list), (std::vector<std::array<int, 2>> { { 4, 0 }, { 0, 4 } }));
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

TEST(ComputeCovers, RandomStacksMatchThePairwiseDefinition)
{
    std::mt19937 random(20240601);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 200; ++round) {
        TBlockList list;
        const int count = pick(2, 40);
        for (int i = 0; i < count; ++i) {
            const int kind = pick(0, 9);
            const TColor color = kind == 0 ? clAqua : clRed;
            const bool transparent = kind == 1;
            // Heights in whole plates on a few levels, so that many pieces stand on others.
            const int16_t z = static_cast<int16_t>(pick(-1, 4));
            const int16_t sizeZ = static_cast<int16_t>(pick(0, 3) == 0 ? 2 : 1);
            list.Add(Brick(static_cast<int16_t>(pick(-13, 12)), static_cast<int16_t>(pick(-13, 12)), z,
                static_cast<int16_t>(pick(1, 9)), static_cast<int16_t>(pick(1, 9)), sizeZ, color, transparent));
        }
        list.ComputeCovers();
        ASSERT_EQ(CoversOf(list), CoversByDefinition(list)) << "round " << round;
    }
}

} // namespace
} // namespace tegvald
