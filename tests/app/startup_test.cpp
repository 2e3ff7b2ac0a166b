#include "app/form.h"
#include "support/fake_host.h"

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

TEST(StartUp, BlocksHoldsOnlyTheDefaultBasePlate)
{
    FakeHost host;
    TForm1 form(host);
    ASSERT_EQ(form.ShownBlocks().Count(), 1);
    const TBlock& plate = form.ShownBlocks().Items(0);
    EXPECT_TRUE(plate.IsBase);
    EXPECT_EQ(plate.Origin(), Point3(-200, -100, -6));
    EXPECT_EQ(plate.Extent(), Point3(400, 200, 6));
    EXPECT_EQ(form.LiftedOffBlocks().Count(), 0);
    EXPECT_EQ(form.Editor().HeldPiece(), nullptr);
    EXPECT_EQ(form.Editor().HoldingColour(), clWhite);
    EXPECT_EQ(form.Document().PrevCut, 196);
    EXPECT_EQ(form.lblZLiftOff.Caption(), "196");
}

} // namespace
} // namespace tegvald
