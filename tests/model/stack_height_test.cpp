#include "document/undo.h"
#include "model/block_list.h"
#include "model/footprint_index.h"
#include "platform/run_error.h"
#include "support/piece_fixture.h"
#include "support/raw_grid_box.h"

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// The low corner and the sizes of a footprint, in the order both lookups take them. Sizes may be
// zero or negative, and a corner plus its size may leave 16 bits.
struct TQuery {
    int16_t X, Y, SizeX, SizeY;
};

// The height as a number, or the text of the error raised instead.
std::string Answer(const std::function<int16_t()>& ask)
{
    // Only RunError becomes an answer; another exception passes through and fails the test. The
    // prefix keeps an error from being mistaken for a height.
    try {
        return std::to_string(ask());
    } catch (const RunError& error) {
        return std::string("error: ") + error.what();
    }
}

std::string Plain(const TBlockList& list, const TQuery& q)
{
    return Answer([&] { return PlainStackHeightAt(list, q.X, q.Y, q.SizeX, q.SizeY); });
}

std::string Indexed(const TBlockList& list, const TQuery& q)
{
    return Answer([&] { return list.StackHeightAt(q.X, q.Y, q.SizeX, q.SizeY); });
}

// Both ends can be drawn. low must not exceed high, which the distribution requires, and both must
// fit in 16 bits for the cast to keep the value.
int16_t Between(std::mt19937& random, int low, int high)
{
    return static_cast<int16_t>(std::uniform_int_distribution<int>(low, high)(random));
}

// Mostly bricks around the origin, crossing the index's tile edges; now and then a large plate, a
// piece with an empty or inside-out footprint, a piece sunk below 0, and (when asked) a piece whose
// ends lie beyond 16 bits on one axis.
std::unique_ptr<TBlock> RandomPiece(std::mt19937& random, bool mayOverflow)
{
    // Works as a percentage, with each test below taking the share up to its limit. Without
    // mayOverflow the values 0 to 2 fall through to the large plates.
    const int kind = Between(random, 0, 99);
    if (mayOverflow && kind < 3) {
        auto piece
            = TRawGridBox::Piece(Between(random, -40, 40), Between(random, -40, 40), Between(random, 0, 20), 2, 2, 3);
        int16_t* fields[][2] = { { &TRawGridBox::X(*piece), &TRawGridBox::SizeX(*piece) },
            { &TRawGridBox::Y(*piece), &TRawGridBox::SizeY(*piece) },
            { &TRawGridBox::Z(*piece), &TRawGridBox::SizeZ(*piece) } };
        // The smallest sum, 32000 + 768 = 32768, is already one above the 16-bit limit, so every
        // positive pair overflows. Mirrored, the same pair gives -32768, the last value that fits,
        // and the others fall below it.
        auto& [low, size] = fields[Between(random, 0, 2)];
        *low = Between(random, 32000, 32767);
        *size = Between(random, 768, 2000);
        if (Between(random, 0, 1) == 0) {
            *low = static_cast<int16_t>(-*low);
            *size = static_cast<int16_t>(-*size);
        }
        return piece;
    }
    // The low edge is at most 0 and the high edge at least -60 + 65 = 5, so such a plate covers
    // studs 0 to 4 on both axes.
    if (kind < 6)
        return TRawGridBox::Piece(Between(random, -60, 0), Between(random, -60, 0), Between(random, -3, 2),
            Between(random, 65, 90), Between(random, 65, 90), Between(random, 1, 3));
    // SizeX is never positive here, so the footprint is empty or inside out whatever SizeY turns
    // out to be.
    if (kind < 10)
        return TRawGridBox::Piece(Between(random, -40, 40), Between(random, -40, 40), Between(random, 0, 30),
            Between(random, -3, 0), Between(random, -3, 4), Between(random, 1, 6));
    if (kind < 13)
        return TRawGridBox::Piece(
            Between(random, -40, 40), Between(random, -40, 40), Between(random, -20, -1), 2, 2, 3);
    // C++ does not fix the order in which function arguments are evaluated, so one seed can give
    // different pieces under different compilers. Both lookups still see the same list.
    return TRawGridBox::Piece(Between(random, -40, 40), Between(random, -40, 40), Between(random, 0, 40),
        Between(random, 1, 4), Between(random, 1, 4), Between(random, 1, 6));
}

// Mostly held-piece sizes over the construction; also footprints wider than it, empty and inside-out
// ones, and footprints whose ends overflow.
TQuery RandomQuery(std::mt19937& random)
{
    const int kind = Between(random, 0, 99);
    // The X end lies between 32760 and 32867, so footprints on both sides of the 32767 limit are
    // asked for.
    if (kind < 3)
        return { Between(random, 32700, 32767), Between(random, -10, 10), Between(random, 60, 100), 2 };
    if (kind < 8)
        return { Between(random, -80, 0), Between(random, -80, 0), Between(random, 60, 300), Between(random, 60, 300) };
    if (kind < 12)
        return { Between(random, -40, 40), Between(random, -40, 40), Between(random, -3, 0), Between(random, -3, 3) };
    return { Between(random, -45, 45), Between(random, -45, 45), Between(random, 1, 8), Between(random, 1, 8) };
}

// ASSERT_EQ leaves only this function at the first mismatch; the calling test goes on. Asking also
// leaves the list with an index built, which the change test depends on.
void ExpectSameAnswers(const TBlockList& list, std::mt19937& random, int queries)
{
    for (int i = 0; i < queries; ++i) {
        const TQuery q = RandomQuery(random);
        ASSERT_EQ(Indexed(list, q), Plain(list, q)) << "footprint " << q.X << ", " << q.Y << ", " << q.SizeX << " × "
                                                    << q.SizeY << " over " << list.Count() << " pieces";
    }
}

TEST(StackHeight, IndexGivesThePlainScansHeightsAndErrors)
{
    struct Case {
        const char* Name;
        int Pieces;
        bool MayOverflow;
    };
    const Case cases[] = {
        { "empty list", 0, false },
        { "a few pieces", 5, false },
        { "a construction", 400, false },
        { "a large construction", 3000, false },
        { "a few pieces, some overflowing", 8, true },
        { "a construction, some overflowing", 400, true },
    };
    std::mt19937 random(15);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (int round = 0; round < 8; ++round) {
            // A fresh list each round, so no index or piece carries over from the round before.
            TBlockList list;
            for (int i = 0; i < c.Pieces; ++i)
                list.Add(RandomPiece(random, c.MayOverflow));
            ExpectSameAnswers(list, random, 300);
        }
    }
}

// Where an overflowing piece stands in the list decides whether the scan reaches its ends; the
// index must then leave the question to the scan, error or not.
TEST(StackHeight, OverflowDependsOnThePiecesBeforeIt)
{
    TBlockList list;
    list.Add(Brick(0, 0, 0, 2, 2, 6));
    list.Add(TRawGridBox::Piece(-32000, 0, 0, -1000, 2, 3));
    // The tall brick comes first, so the low piece's X end is never added.
    EXPECT_EQ(Indexed(list, { 0, 0, 2, 2 }), "6");
    // Now the low piece comes first. Its top, 0 + 3, is above the height found so far, so its X
    // end is worked out: -32000 - 1000 = -33000, below -32768. Before the exchange the height was
    // already 6 and the top of 3 could not raise it.
    list.Exchange(0, 1);
    EXPECT_EQ(Indexed(list, { 0, 0, 2, 2 }), "error: Integer overflow");
    EXPECT_EQ(Plain(list, { 0, 0, 2, 2 }), "error: Integer overflow");
}

// Each change of the list or of a piece in it after the index was built; a stale index would give
// the heights from before the change.
TEST(StackHeight, EveryChangeOfTheListIsSeen)
{
    using TChange = std::function<void(TBlockList&, TBlockList&, std::mt19937&)>;
    const auto anyIndex
        = [](const TBlockList& list, std::mt19937& random) { return Between(random, 0, list.Count() - 1); };
    struct Case {
        const char* Name;
        TChange Change;
    };
    const Case cases[] = {
        { "Insert",
            [&](TBlockList& list, TBlockList&, std::mt19937& random) {
                list.Insert(Between(random, 0, list.Count()),
                    Brick(Between(random, -40, 40), Between(random, -40, 40), 60, 6, 6, 9));
            } },
        { "Add",
            [](TBlockList& list, TBlockList&, std::mt19937& random) {
                list.Add(Brick(Between(random, -40, 40), Between(random, -40, 40), 70, 8, 8, 3));
            } },
        { "InsertInOrder",
            [](TBlockList& list, TBlockList&, std::mt19937& random) {
                list.InsertInOrder(Brick(Between(random, -40, 40), Between(random, -40, 40), 50, 8, 8, 3), 0);
            } },
        { "Extract",
            [&](TBlockList& list, TBlockList&, std::mt19937& random) { list.Extract(anyIndex(list, random)); } },
        { "Delete", [&](TBlockList& list, TBlockList&, std::mt19937& random) { list.Delete(anyIndex(list, random)); } },
        { "Exchange",
            [&](TBlockList& list, TBlockList&, std::mt19937& random) {
                list.Exchange(anyIndex(list, random), anyIndex(list, random));
            } },
        { "raise through Items",
            [&](TBlockList& list, TBlockList&, std::mt19937& random) {
                TBlock& piece = list.Items(anyIndex(list, random));
                piece.SetGridZ(static_cast<int16_t>(piece.Z() + 50));
            } },
        { "widen through Items",
            [&](TBlockList& list, TBlockList&, std::mt19937& random) {
                TBlock& piece = list.Items(anyIndex(list, random));
                piece.SetGridBox(piece.X(), piece.Y(), 45, 30, piece.SizeY(), piece.SizeZ());
            } },
        { "make overflow through Items",
            [&](TBlockList& list, TBlockList&, std::mt19937& random) {
                TBlock& piece = list.Items(anyIndex(list, random));
                TRawGridBox::X(piece) = 32760;
                TRawGridBox::SizeX(piece) = 100;
            } },
        { "change through a kept pointer",
            [&](TBlockList& list, TBlockList&, std::mt19937& random) {
                TBlock& piece = list.Items(anyIndex(list, random));
                // The index is built again before the piece changes.
                ExpectSameAnswers(list, random, 5);
                piece.SetGridZ(80);
            } },
        { "Clear", [](TBlockList& list, TBlockList&, std::mt19937&) { list.Clear(); } },
        { "Swap", [](TBlockList& list, TBlockList& other, std::mt19937&) { list.Swap(other); } },
        { "SortForOctant",
            [](TBlockList& list, TBlockList&, std::mt19937&) {
                list.SortedOctant = TBlockList::NoOctant;
                list.SortForOctant(2);
            } },
    };
    std::mt19937 random(1515);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (int round = 0; round < 10; ++round) {
            // Pieces the sort can draw: nothing beyond the drawing range.
            TBlockList list;
            TBlockList other;
            for (int i = 0; i < 200; ++i)
                list.Add(RandomPiece(random, false));
            for (int i = 0; i < 50; ++i)
                other.Add(Brick(Between(random, -40, 40), Between(random, -40, 40), Between(random, 30, 90), 3, 3, 3));
            ExpectSameAnswers(list, random, 20);
            ExpectSameAnswers(other, random, 20);
            c.Change(list, other, random);
            ExpectSameAnswers(list, random, 200);
            ExpectSameAnswers(other, random, 200);
        }
    }
}

// Footprints over the pieces of PieceChangeList and around them, at a few sizes.
std::vector<TQuery> QueriesAroundTheFixture()
{
    std::vector<TQuery> queries;
    for (int16_t y = -2; y <= 34; y += 2) {
        for (int16_t x = -2; x <= 34; x += 2) {
            queries.push_back({ x, y, 2, 2 });
            queries.push_back({ static_cast<int16_t>(x + 1), y, 1, 1 });
        }
    }
    queries.push_back({ -10, -10, 60, 60 });
    return queries;
}

std::vector<std::string> Answers(
    const TBlockList& list, const std::vector<TQuery>& queries, std::string (*answer)(const TBlockList&, const TQuery&))
{
    std::vector<std::string> answers;
    for (const TQuery& q : queries)
        answers.push_back(answer(list, q));
    return answers;
}

// Two low bricks and a tall one, which the cases change; each case changes it so that some
// footprint's height changes.
TBlock& PieceChangeList(TBlockList& list)
{
    list.Add(Brick(0, 0, 0, 2, 2, 3));
    list.Add(Brick(10, 0, 0, 2, 2, 3));
    list.Add(Brick(20, 0, 0, 2, 4, 9));
    return list.Items(2);
}

// A piece of the list changed through a pointer kept from before the index was built, as an undo
// step, a rollback or the mouse editing keep one: the next question sees the change, with no call
// in between.
TEST(StackHeight, APieceChangedThroughAKeptPointerIsSeenAtTheNextQuestion)
{
    struct Case {
        const char* Name;
        std::function<void(TBlock&)> Change;
    };
    const Case cases[] = {
        { "SetGridX", [](TBlock& piece) { piece.SetGridX(0); } },
        { "SetGridY", [](TBlock& piece) { piece.SetGridY(10); } },
        { "SetGridZ", [](TBlock& piece) { piece.SetGridZ(30); } },
        { "MoveTo", [](TBlock& piece) { piece.MoveTo(10, 0, 3); } },
        { "SetGridBox", [](TBlock& piece) { piece.SetGridBox(20, 0, 0, 8, 8, 9); } },
        { "RestoreBoxes",
            [](TBlock& piece) {
                const auto other = Brick(4, 10, 6, 2, 2, 3);
                piece.RestoreBoxes(other->X(), other->Y(), other->Z(), other->SizeX(), other->SizeY(), other->SizeZ(),
                    other->Origin(), other->Extent());
            } },
        { "Rotate", [](TBlock& piece) { piece.Rotate(); } },
        { "MarkNotYetPlaced", [](TBlock& piece) { piece.MarkNotYetPlaced(); } },
        { "TPieceFields::ApplyTo", [](TBlock& piece) { TPieceFields::Of(*Brick(30, 30, 3, 2, 2, 6)).ApplyTo(piece); } },
    };
    const auto queries = QueriesAroundTheFixture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBlockList list;
        TBlock& kept = PieceChangeList(list);
        const auto before = Answers(list, queries, Indexed);
        ASSERT_EQ(before, Answers(list, queries, Plain));
        c.Change(kept);
        const auto expected = Answers(list, queries, Plain);
        ASSERT_NE(expected, before) << "the change moves no footprint's height";
        EXPECT_EQ(Answers(list, queries, Indexed), expected);
    }
}

// A piece that went to another list, and is then changed through a kept pointer: the list that
// holds it now sees the change, and the one it left answers from its own pieces.
TEST(StackHeight, APieceMovedToAnotherListIsThatListsToChange)
{
    using TMove = std::function<void(TBlockList & from, TBlockList & to)>;
    struct Case {
        const char* Name;
        TMove Move;
    };
    const Case cases[] = {
        { "Extract, then Insert", [](TBlockList& from, TBlockList& to) { to.Insert(1, from.Extract(2)); } },
        { "Extract, then InsertInOrder",
            [](TBlockList& from, TBlockList& to) { to.InsertInOrder(from.Extract(2), 0); } },
        { "Extract, then InsertAllInOrder",
            [](TBlockList& from, TBlockList& to) {
                std::vector<std::unique_ptr<TBlock>> pieces;
                pieces.push_back(from.Extract(2));
                pieces.push_back(Brick(0, 20, 0, 2, 2, 3));
                to.InsertAllInOrder(pieces, 0);
            } },
        { "Swap", [](TBlockList& from, TBlockList& to) { from.Swap(to); } },
        { "Swap, asked of the other list", [](TBlockList& from, TBlockList& to) { to.Swap(from); } },
    };
    const auto queries = QueriesAroundTheFixture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBlockList from;
        TBlock& kept = PieceChangeList(from);
        TBlockList to;
        to.Add(Brick(30, 30, 0, 2, 2, 3));
        to.Add(Brick(2, 2, 0, 4, 4, 3));
        ASSERT_EQ(Answers(from, queries, Indexed), Answers(from, queries, Plain));
        ASSERT_EQ(Answers(to, queries, Indexed), Answers(to, queries, Plain));
        c.Move(from, to);
        ASSERT_NE(to.IndexOf(&kept), -1);
        // Each list's index is built again after the move, before the piece changes.
        ASSERT_EQ(Answers(from, queries, Indexed), Answers(from, queries, Plain));
        const auto before = Answers(to, queries, Indexed);
        ASSERT_EQ(before, Answers(to, queries, Plain));
        kept.SetGridBox(24, 24, 12, 4, 4, 3);
        const auto expected = Answers(to, queries, Plain);
        ASSERT_NE(expected, before);
        EXPECT_EQ(Answers(to, queries, Indexed), expected);
        EXPECT_EQ(Answers(from, queries, Indexed), Answers(from, queries, Plain));
    }
}

} // namespace
} // namespace tegvald
