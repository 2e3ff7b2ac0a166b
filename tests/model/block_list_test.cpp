#include "model/block_list.h"
#include "platform/run_error.h"
#include "support/piece_fixture.h"
#include "support/raw_grid_box.h"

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

// The pieces of a list in index order, by address.
std::vector<const TBlock*> Order(const TBlockList& list)
{
    std::vector<const TBlock*> order;
    for (int i = 0; i < list.Count(); ++i)
        order.push_back(&list.Items(i));
    return order;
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

// The order an exchange sort of as many passes as there are pieces leaves, each pass exchanging
// neighbours where the later one draws before the earlier one.
std::vector<const TBlock*> OrderOfTheFullPassCount(const TBlockList& list, int16_t octant)
{
    auto order = Order(list);
    for (std::size_t pass = 0; pass < order.size(); ++pass)
        for (std::size_t j = 1; j < order.size(); ++j)
            if (TBlockList::DrawsBefore(*order[j], *order[j - 1], octant))
                std::swap(order[j - 1], order[j]);
    return order;
}

TEST(SortForOctant, RandomListsEndInTheOrderOfTheFullPassCount)
{
    std::mt19937 random(20241222);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int16_t octant = 0; octant < 8; ++octant) {
        for (int round = 0; round < 40; ++round) {
            TBlockList list;
            const int count = pick(2, 60);
            for (int i = 0; i < count; ++i)
                AddTo(list,
                    Brick(static_cast<int16_t>(pick(-12, 12)), static_cast<int16_t>(pick(-12, 12)),
                        static_cast<int16_t>(3 * pick(-1, 3)), static_cast<int16_t>(pick(1, 4)),
                        static_cast<int16_t>(pick(1, 4)), static_cast<int16_t>(pick(1, 3))));
            const auto expected = OrderOfTheFullPassCount(list, octant);
            list.SortedOctant = TBlockList::NoOctant;
            list.SortForOctant(octant);
            ASSERT_EQ(Order(list), expected) << "octant " << octant << ", round " << round;
        }
    }
}

TEST(SortForOctant, BoxEndingBeyondSixteenBitsRaisesIntegerOverflowAndKeepsTheOrder)
{
    // The first pass moves the far piece to the front without adding up its end; the second
    // compares the next piece with it and adds 32,000 and 1,000.
    TBlockList list;
    const TBlock* a = AddTo(list, Brick(0, 0, 0, 1, 1, 1));
    auto far = std::make_unique<TBlock>(ZeroFilled);
    TRawGridBox::X(*far) = 32000;
    TRawGridBox::SizeX(*far) = 1000;
    TRawGridBox::SizeY(*far) = 1;
    TRawGridBox::SizeZ(*far) = 1;
    const TBlock* farPiece = AddTo(list, std::move(far));
    const TBlock* b = AddTo(list, Brick(5, 0, 0, 1, 1, 1));
    list.SortedOctant = TBlockList::NoOctant;
    try {
        list.SortForOctant(0);
        FAIL() << "no error";
    } catch (const RunError& error) {
        EXPECT_STREQ(error.what(), "Integer overflow");
    }
    EXPECT_EQ(Order(list), (std::vector<const TBlock*> { a, farPiece, b }));
}

} // namespace
} // namespace tegvald
