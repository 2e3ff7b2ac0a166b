#include "model/block_list.h"
#include "platform/run_error.h"
#include "support/raw_grid_box.h"
#include "support/run_error_text.h"
#include "support/stopping_progress.h"

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// Pieces are told apart by their colour, which each is given as a number of its own.
struct TPieceBox {
    int16_t X, Y, Z, SizeX, SizeY, SizeZ;
    TColor Id;
};

std::unique_ptr<TBlock> Made(const TPieceBox& box)
{
    auto piece = TRawGridBox::Piece(box.X, box.Y, box.Z, box.SizeX, box.SizeY, box.SizeZ);
    piece->Color = box.Id;
    return piece;
}

std::vector<TColor> Ids(const TBlockList& list)
{
    std::vector<TColor> ids;
    for (int i = 0; i < list.Count(); ++i)
        ids.push_back(list.Items(i).Color);
    return ids;
}

void Fill(TBlockList& list, const std::vector<TPieceBox>& boxes)
{
    for (const TPieceBox& box : boxes)
        list.Add(Made(box));
}

int16_t Between(std::mt19937& random, int low, int high)
{
    return static_cast<int16_t>(std::uniform_int_distribution<int>(low, high)(random));
}

// Bricks close together, so that many lie beyond others along one axis and not along another;
// now and then (when asked) a piece whose end lies beyond 16 bits.
std::vector<TPieceBox> RandomBoxes(std::mt19937& random, int count, TColor firstId, bool mayOverflow)
{
    std::vector<TPieceBox> boxes;
    for (int i = 0; i < count; ++i) {
        TPieceBox box { Between(random, -12, 12), Between(random, -12, 12), Between(random, 0, 15),
            Between(random, 1, 4), Between(random, 1, 4), Between(random, 1, 3), firstId + i };
        if (mayOverflow && Between(random, 0, 60) == 0) {
            box.Z = 32767;
            box.SizeZ = 3;
        }
        boxes.push_back(box);
    }
    return boxes;
}

// The list after inserting the pieces one by one, or after inserting them all at once, with the
// text of the error raised on the way.
// The boxes in the order a save writes them for the octant: the list sorted for it.
std::vector<TPieceBox> InSavedOrder(const std::vector<TPieceBox>& boxes, int16_t octant)
{
    TBlockList saved;
    Fill(saved, boxes);
    saved.SortedOctant = TBlockList::NoOctant;
    saved.SortForOctant(octant);
    std::vector<TPieceBox> inOrder;
    for (int i = 0; i < saved.Count(); ++i) {
        const TBlock& piece = saved.Items(i);
        inOrder.push_back(
            { piece.X(), piece.Y(), piece.Z(), piece.SizeX(), piece.SizeY(), piece.SizeZ(), piece.Color });
    }
    return inOrder;
}

struct TOutcome {
    std::vector<TColor> Order;
    std::string Error;
};

TOutcome OneByOne(const std::vector<TPieceBox>& listed, const std::vector<TPieceBox>& added, int16_t octant)
{
    TBlockList list;
    Fill(list, listed);
    const std::string error = ErrorTextOf([&] {
        for (const TPieceBox& box : added)
            list.InsertInOrder(Made(box), octant);
    });
    return { Ids(list), error };
}

TOutcome AllAtOnce(const std::vector<TPieceBox>& listed, const std::vector<TPieceBox>& added, int16_t octant)
{
    TBlockList list;
    Fill(list, listed);
    std::vector<std::unique_ptr<TBlock>> pieces;
    for (const TPieceBox& box : added)
        pieces.push_back(Made(box));
    const std::string error = ErrorTextOf([&] { list.InsertAllInOrder(pieces, octant); });
    return { Ids(list), error };
}

TEST(InsertAllInOrder, GivesTheOrderOfInsertingOneByOneInEveryOctant)
{
    struct Case {
        const char* Name;
        int Listed, Added;
        bool MayOverflow;
    };
    const Case cases[] = {
        { "into an empty list", 0, 200, false },
        { "after a few listed pieces", 5, 300, false },
        { "among many listed pieces", 300, 300, false },
        { "nothing added", 40, 0, false },
        { "one added", 40, 1, false },
        { "some ends beyond 16 bits", 20, 200, true },
    };
    std::mt19937 random(2026);
    for (const Case& c : cases) {
        for (int16_t octant = 0; octant < 8; ++octant) {
            for (int round = 0; round < 4; ++round) {
                SCOPED_TRACE(testing::Message() << c.Name << ", octant " << octant << ", round " << round);
                const auto listed = RandomBoxes(random, c.Listed, 0, false);
                const auto added = RandomBoxes(random, c.Added, c.Listed, c.MayOverflow);
                const TOutcome expected = OneByOne(listed, added, octant);
                const TOutcome outcome = AllAtOnce(listed, added, octant);
                EXPECT_EQ(outcome.Error, expected.Error);
                EXPECT_EQ(outcome.Order, expected.Order);
            }
        }
    }
}

// A large construction in the order a save writes it: sorted for the view's octant, the relation
// being no order, so that many pieces search far back when loaded again.
TEST(InsertAllInOrder, GivesTheOrderOfInsertingOneByOneForALargeSortedConstruction)
{
    std::mt19937 random(77);
    std::vector<TPieceBox> boxes { { -30, -30, -1, 60, 60, 1, 0 } };
    for (int i = 1; i < 6000; ++i) {
        const int16_t layer = Between(random, 0, 20);
        boxes.push_back({ Between(random, -30, 27), Between(random, -30, 27), static_cast<int16_t>(3 * layer),
            Between(random, 1, 4), Between(random, 1, 2), 3, i });
    }
    for (const int16_t octant : { int16_t { 0 }, int16_t { 6 } }) {
        SCOPED_TRACE(testing::Message() << "octant " << octant);
        const std::vector<TPieceBox> inFileOrder = InSavedOrder(boxes, octant);
        const TOutcome expected = OneByOne({}, inFileOrder, octant);
        const TOutcome outcome = AllAtOnce({}, inFileOrder, octant);
        EXPECT_EQ(outcome.Error, "");
        EXPECT_EQ(outcome.Order, expected.Order);
    }
}

// A large construction as a file holds it (sorted for the view's octant), with its lines reversed or
// shuffled, and a pile of bricks stacked into each other at any height in any order: the orders in
// which the search from the end goes furthest back, and the one in which most pieces overlap.
TEST(InsertAllInOrder, GivesTheOrderOfInsertingOneByOneForReversedShuffledAndPiledPieces)
{
    std::mt19937 random(4242);
    std::vector<TPieceBox> layered { { -30, -30, -1, 60, 60, 1, 0 } };
    for (int i = 1; i < 4000; ++i) {
        const int16_t layer = Between(random, 0, 15);
        layered.push_back({ Between(random, -30, 27), Between(random, -30, 27), static_cast<int16_t>(3 * layer),
            Between(random, 1, 4), Between(random, 1, 2), 3, i });
    }
    std::vector<TPieceBox> piled;
    for (int i = 0; i < 4000; ++i) {
        piled.push_back({ Between(random, 0, 12), Between(random, 0, 12), Between(random, 0, 40), Between(random, 1, 4),
            Between(random, 1, 4), Between(random, 1, 3), i });
    }
    for (const int16_t octant : { int16_t { 0 }, int16_t { 3 }, int16_t { 5 } }) {
        const std::vector<TPieceBox> inFileOrder = InSavedOrder(layered, octant);
        auto reversed = inFileOrder;
        std::reverse(reversed.begin(), reversed.end());
        auto shuffled = inFileOrder;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        auto piledShuffled = piled;
        std::shuffle(piledShuffled.begin(), piledShuffled.end(), random);
        const std::pair<const char*, const std::vector<TPieceBox>*> inputs[] = {
            { "reversed", &reversed },
            { "shuffled", &shuffled },
            { "piled", &piled },
            { "piled, shuffled", &piledShuffled },
        };
        for (const auto& [name, boxes] : inputs) {
            SCOPED_TRACE(testing::Message() << name << ", octant " << octant);
            const TOutcome expected = OneByOne({}, *boxes, octant);
            const TOutcome outcome = AllAtOnce({}, *boxes, octant);
            EXPECT_EQ(outcome.Error, "");
            EXPECT_EQ(outcome.Order, expected.Order);
        }
    }
}

// Far from the origin the sums of two or three axes leave 16 bits, and an order taken from them
// there could step over the place a piece belongs. The regions put the sums of some axes on both
// sides of the 16-bit ends, seen from every octant, so that each stretch reaches across them.
TEST(InsertAllInOrder, GivesTheOrderOfInsertingOneByOneWhereTheSumsOfAxesLeaveSixteenBits)
{
    struct Region {
        const char* Name;
        int16_t X, Y, Z;
    };
    const Region regions[] = {
        { "two axes near half the top end", 16370, 16370, 0 },
        { "three axes near a third of the top end", 10910, 10910, 10910 },
        { "two axes near half the bottom end", -16400, -16400, 0 },
        { "near the top end", 32730, 32730, 32730 },
        { "near the bottom end", -32760, -32760, -32760 },
    };
    std::mt19937 random(1616);
    for (const Region& region : regions) {
        std::vector<TPieceBox> boxes;
        for (int i = 0; i < 1500; ++i) {
            boxes.push_back({ static_cast<int16_t>(region.X + Between(random, 0, 30)),
                static_cast<int16_t>(region.Y + Between(random, 0, 30)),
                static_cast<int16_t>(region.Z + Between(random, 0, 30)), Between(random, 1, 4), Between(random, 1, 4),
                Between(random, 1, 3), i });
        }
        const std::vector<TPieceBox> listed(boxes.begin(), boxes.begin() + 200);
        const std::vector<TPieceBox> added(boxes.begin() + 200, boxes.end());
        for (int16_t octant = 0; octant < 8; ++octant) {
            SCOPED_TRACE(testing::Message() << region.Name << ", octant " << octant);
            const TOutcome expected = OneByOne(listed, added, octant);
            const TOutcome outcome = AllAtOnce(listed, added, octant);
            EXPECT_EQ(outcome.Error, "");
            EXPECT_EQ(outcome.Order, expected.Order);
        }
    }
}

std::vector<std::unique_ptr<TBlock>> MadeAll(const std::vector<TPieceBox>& boxes)
{
    std::vector<std::unique_ptr<TBlock>> pieces;
    for (const TPieceBox& box : boxes)
        pieces.push_back(Made(box));
    return pieces;
}

std::vector<const TBlock*> Addresses(const std::vector<std::unique_ptr<TBlock>>& pieces)
{
    std::vector<const TBlock*> addresses;
    for (const auto& piece : pieces)
        addresses.push_back(piece.get());
    return addresses;
}

std::vector<const TBlock*> Addresses(const TBlockList& list)
{
    std::vector<const TBlock*> addresses;
    for (int i = 0; i < list.Count(); ++i)
        addresses.push_back(&list.Items(i));
    return addresses;
}

// The pieces to insert into a list of a few pieces: either all within 16 bits, or with a listed
// piece whose top lies beyond them, which no search reaches (every added piece stands on the base
// plate listed after it) but which takes the insertion one by one.
struct TStopCase {
    const char* Name;
    bool BeyondSixteenBits;
};
const TStopCase StopCases[] = { { "within 16 bits", false }, { "a listed piece beyond 16 bits", true } };

std::vector<TPieceBox> ListedFor(const TStopCase& c)
{
    std::vector<TPieceBox> listed;
    if (c.BeyondSixteenBits)
        listed.push_back({ -20, -20, 32767, 1, 1, 3, 100000 });
    listed.push_back({ -15, -15, -1, 30, 30, 1, 100001 });
    listed.push_back({ 0, 0, 0, 2, 2, 3, 100002 });
    return listed;
}

std::vector<TPieceBox> AddedFor(std::mt19937& random)
{
    std::vector<TPieceBox> added;
    for (int i = 0; i < 10000; ++i)
        added.push_back({ Between(random, -15, 12), Between(random, -15, 12), Between(random, 0, 30),
            Between(random, 1, 3), Between(random, 1, 3), Between(random, 1, 3), i });
    return added;
}

// Stopped at its first report, in the middle or at its last, the insertion leaves the list as it
// was and hands every piece back to the caller's vector, in its place; inserting the same pieces
// again afterwards gives the order of inserting them one by one.
TEST(InsertAllInOrder, StoppedLeavesTheListAsItWasAndThePiecesWithTheCaller)
{
    std::mt19937 random(909);
    for (const TStopCase& c : StopCases) {
        const auto listed = ListedFor(c);
        const auto added = AddedFor(random);
        TStoppingProgress counting;
        {
            TBlockList list;
            Fill(list, listed);
            auto pieces = MadeAll(added);
            list.InsertAllInOrder(pieces, 0, &counting);
        }
        ASSERT_GE(counting.Reports.load(), 3U) << c.Name;
        const uint64_t reports = counting.Reports.load();
        for (const uint64_t stopAt : { uint64_t { 1 }, reports / 2, reports }) {
            SCOPED_TRACE(testing::Message() << c.Name << ", stopped at report " << stopAt << " of " << reports);
            TBlockList list;
            Fill(list, listed);
            list.SortedOctant = 5;
            const auto listOrder = Addresses(list);
            auto pieces = MadeAll(added);
            const auto handedIn = Addresses(pieces);
            TStoppingProgress stopping(stopAt);
            EXPECT_THROW(list.InsertAllInOrder(pieces, 0, &stopping), TWorkCancelled);
            EXPECT_EQ(Addresses(list), listOrder);
            EXPECT_EQ(list.SortedOctant, 5);
            EXPECT_EQ(Addresses(pieces), handedIn);

            list.InsertAllInOrder(pieces, 0);
            EXPECT_EQ(Ids(list), OneByOne(listed, added, 0).Order);
        }
    }
}

// Reports that never stop the insertion change nothing of it.
TEST(InsertAllInOrder, ReportsThatNeverStopItChangeNothing)
{
    std::mt19937 random(910);
    for (const TStopCase& c : StopCases) {
        SCOPED_TRACE(c.Name);
        const auto listed = ListedFor(c);
        const auto added = AddedFor(random);
        TBlockList watched;
        Fill(watched, listed);
        auto pieces = MadeAll(added);
        TStoppingProgress progress;
        watched.InsertAllInOrder(pieces, 0, &progress);
        EXPECT_EQ(Ids(watched), AllAtOnce(listed, added, 0).Order);
        EXPECT_FALSE(progress.Disordered);
        EXPECT_EQ(progress.LastDone, added.size());
        EXPECT_EQ(progress.LastTotal, added.size());
    }
}

} // namespace
} // namespace tegvald
