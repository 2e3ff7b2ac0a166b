#include "support/form_fixture.h"

#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

using TOrder = std::vector<const TBlock*>;

// A small tower on the plate. Tops, in plate heights: plate 0, A 3, B 6, C 6, D 9.
struct HeightCut : FormFixture {
    const TBlock* Plate = &Form.ShownBlocks().Items(0);
    const TBlock* A = AddPiece(Brick(0, 0, 0, 2, 2, 3));
    const TBlock* B = AddPiece(Brick(0, 0, 3, 2, 2, 3));
    const TBlock* C = AddPiece(Brick(4, 0, 0, 2, 2, 6));
    const TBlock* D = AddPiece(Brick(0, 0, 6, 2, 2, 3));
};

TEST_F(HeightCut, StartsAtTheTopWithNothingLifted)
{
    EXPECT_EQ(Form.ZLiftOff.Position(), 196);
    EXPECT_EQ(Form.Document().PrevCut, 196);
    EXPECT_EQ(Form.LiftedOffBlocks().Count(), 0);
}

TEST_F(HeightCut, LoweringLiftsEveryPieceWhoseTopIsAboveTheCut)
{
    Form.ZLiftOff.SetPosition(3);

    EXPECT_EQ(BlocksOrder(), (TOrder { Plate, A }));
    // Taken from the end of Blocks (D, C, B) and put into painting order for octant 0: C lies beyond
    // D along X, B lies below D and is not beyond C.
    EXPECT_EQ(LiftedOrder(), (TOrder { C, B, D }));
    EXPECT_EQ(Form.lblZLiftOff.Caption(), "3");
    EXPECT_EQ(Form.Document().PrevCut, 3);
    EXPECT_EQ(Paints(), 1);
}

TEST_F(HeightCut, RaisingReturnsPiecesAfterTheRemainingOnesInTheirLiftedOrder)
{
    Form.ZLiftOff.SetPosition(3);
    ForgetDrawing();

    Form.ZLiftOff.SetPosition(196);

    EXPECT_EQ(BlocksOrder(), (TOrder { Plate, A, C, B, D }));
    EXPECT_EQ(Form.LiftedOffBlocks().Count(), 0);
    EXPECT_EQ(Form.lblZLiftOff.Caption(), "196");
    EXPECT_EQ(Paints(), 1);
}

TEST_F(HeightCut, PartlyRaisedCutReturnsOnlyThePiecesBelowIt)
{
    Form.ZLiftOff.SetPosition(3);
    Form.ZLiftOff.SetPosition(6);
    EXPECT_EQ(BlocksOrder(), (TOrder { Plate, A, C, B }));
    EXPECT_EQ(LiftedOrder(), (TOrder { D }));
    EXPECT_EQ(Form.lblZLiftOff.Caption(), "6");
}

TEST_F(HeightCut, BasePlateStaysAtTheLowestCut)
{
    Form.ZLiftOff.SetPosition(0);
    EXPECT_EQ(BlocksOrder(), (TOrder { Plate }));
    EXPECT_EQ(Form.LiftedOffBlocks().Count(), 4);
    EXPECT_EQ(Form.lblZLiftOff.Caption(), "0");
}

TEST_F(HeightCut, RepaintsOnlyWhenSomethingMoved)
{
    Form.ZLiftOff.SetPosition(150);
    EXPECT_EQ(Form.lblZLiftOff.Caption(), "150");
    EXPECT_EQ(Form.Document().PrevCut, 150);
    EXPECT_EQ(Paints(), 0);

    Form.ZLiftOff.SetPosition(160);
    EXPECT_EQ(Paints(), 0);

    Form.ZLiftOff.SetPosition(8);
    EXPECT_EQ(Paints(), 1);
    EXPECT_EQ(LiftedOrder(), (TOrder { D }));
}

TEST_F(HeightCut, SameCutAgainLiftsPiecesPlacedAboveItMeanwhile)
{
    Form.ZLiftOff.SetPosition(6);
    ForgetDrawing();

    // Nothing has changed: nothing moves and nothing is painted.
    Form.Scene().ZLiftOffChange();
    EXPECT_EQ(Paints(), 0);
    EXPECT_EQ(LiftedOrder(), (TOrder { D }));

    const TBlock* onC = AddPiece(Brick(4, 0, 6, 2, 2, 1));
    Form.Scene().ZLiftOffChange();
    EXPECT_EQ(BlocksOrder(), (TOrder { Plate, A, B, C }));
    // On top of C, and in octant 0 beyond D along X.
    EXPECT_EQ(LiftedOrder(), (TOrder { onC, D }));
    EXPECT_EQ(Paints(), 1);
}

TEST_F(HeightCut, ReturnedPiecesWaitForTheRefreshToBeSorted)
{
    Form.ZLiftOff.SetPosition(3);
    Form.ZLiftOff.SetPosition(196);
    ASSERT_EQ(BlocksOrder(), (TOrder { Plate, A, C, B, D }));
    Form.Scene().RedrawPicture();
    EXPECT_EQ(BlocksOrder(), (TOrder { Plate, A, C, B, D }));

    Form.Scene().btnRefreshClick();
    // Octant 0: C (high X) is farthest of the bricks, then the tower bottom up.
    EXPECT_EQ(BlocksOrder(), (TOrder { Plate, C, A, B, D }));
}

} // namespace
} // namespace tegvald
