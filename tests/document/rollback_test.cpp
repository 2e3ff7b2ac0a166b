#include "app/form.h"
#include "document/construction.h"
#include "document/rollback.h"
#include "platform/run_error.h"
#include "support/fake_desk.h"
#include "support/piece_fixture.h"
#include "support/stored_pieces.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// An edit of a construction alone, without a window: pieces moved between the lists and the hand,
// one made anew, fields changed in two stages. Put back, everything is where and as it was, the
// piece kept twice with the fields it had before the edit.
TEST(ConstructionRollback, PutsEveryPieceBackWhereAndAsItWas)
{
    TConstruction construction;
    construction.Blocks.InsertInOrder(Brick(2, 1, 0, 2, 2, 3), 0);
    construction.Blocks.InsertInOrder(Brick(-4, 1, 0, 2, 2, 3, clYellow), 0);
    construction.LiftedBlocks.InsertInOrder(Brick(-4, 1, 3, 2, 2, 3, clBlue), 0);
    std::unique_ptr<TBlock> hand = Brick(0, 0, 9, 1, 1, 3);
    bool pickedUp = true;
    const TBlock* held = hand.get();
    const std::vector<TStoredPiece> blocks = RecordsOf(construction.Blocks);
    const std::vector<TStoredPiece> lifted = RecordsOf(construction.LiftedBlocks);
    const TBlock* first = &construction.Blocks.Items(0);

    TConstructionRollback rollback(construction, { hand, pickedUp });
    TBlock& brick = construction.Blocks.Items(1);
    rollback.KeepFieldsOf(brick);
    brick.Color = clBlue;
    brick.SetGridBox(4, 1, 0, 2, 2, 3);
    rollback.KeepFieldsOf(brick);
    brick.Color = clYellow;
    brick.SetGridBox(6, 1, 3, 2, 2, 3);
    construction.Blocks.InsertInOrder(std::move(hand), 0);
    hand = construction.Blocks.Extract(0);
    pickedUp = false;
    construction.LiftedBlocks.InsertInOrder(Brick(8, 8, 0, 1, 1, 3), 0);
    rollback.PutBack();

    EXPECT_EQ(RecordsOf(construction.Blocks), blocks);
    EXPECT_EQ(RecordsOf(construction.LiftedBlocks), lifted);
    EXPECT_EQ(&construction.Blocks.Items(0), first);
    EXPECT_EQ(hand.get(), held);
    EXPECT_TRUE(pickedUp);
}

} // namespace
} // namespace tegvald
