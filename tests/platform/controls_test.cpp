#include "platform/controls.h"

#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

TEST(ScrollBar, PositionIsKeptWithinTheRange)
{
    TScrollBar bar(0, 180, 0);
    bar.SetPosition(200);
    EXPECT_EQ(bar.Position(), 180);
    bar.SetPosition(-5);
    EXPECT_EQ(bar.Position(), 0);
    bar.SetPosition(90);
    EXPECT_EQ(bar.Position(), 90);

    const TScrollBar startsTooHigh(0, 196, 9999);
    EXPECT_EQ(startsTooHigh.Position(), 196);
    const TScrollBar startsTooLow(1, 80, 0);
    EXPECT_EQ(startsTooLow.Position(), 1);
}

TEST(ScrollBar, ChangeHandlerRunsOnlyWhenThePositionChanges)
{
    TScrollBar bar(0, 360, 0);
    std::vector<int> seen;
    bar.OnChange = [&] { seen.push_back(bar.Position()); };

    bar.SetPosition(0); // unchanged
    bar.SetPosition(45);
    bar.SetPosition(45); // unchanged
    bar.SetPosition(400); // clamped to 360: a change
    bar.SetPosition(361); // clamped to 360 again: no change
    bar.SetPosition(-1); // clamped to 0: a change

    EXPECT_EQ(seen, (std::vector<int> { 45, 360, 0 }));
}

struct GroupOfTwo : ::testing::Test {
    TSpeedButton First;
    TSpeedButton Second;
    TSpeedButtonGroup Group;
    int FirstClicks = 0;

    GroupOfTwo()
    {
        Group.Add(First);
        Group.Add(Second);
        First.OnClick = [this] { ++FirstClicks; };
    }
};

TEST_F(GroupOfTwo, PuttingOneDownRaisesTheOther)
{
    First.SetDown(true);
    EXPECT_TRUE(First.Down());
    EXPECT_FALSE(Second.Down());

    Second.SetDown(true);
    EXPECT_FALSE(First.Down());
    EXPECT_TRUE(Second.Down());
}

TEST_F(GroupOfTwo, ClickingTheDownButtonLeavesAllUp)
{
    First.Click();
    EXPECT_TRUE(First.Down());
    EXPECT_FALSE(Second.Down());

    First.Click();
    EXPECT_FALSE(First.Down());
    EXPECT_FALSE(Second.Down());
    EXPECT_EQ(FirstClicks, 2);
}

TEST_F(GroupOfTwo, ClickingTheOtherButtonMovesTheDownStateOver)
{
    First.Click();
    Second.Click();
    EXPECT_FALSE(First.Down());
    EXPECT_TRUE(Second.Down());
    EXPECT_EQ(FirstClicks, 1);
}

TEST(SpeedButton, DisabledButtonIgnoresClicks)
{
    TSpeedButton button;
    button.IsToggle = true;
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    button.SetEnabled(false);
    button.Click();
    EXPECT_FALSE(button.Down());
    EXPECT_EQ(clicks, 0);
}

TEST(SpeedButton, PlainButtonRunsItsClickWithoutStayingDown)
{
    TSpeedButton button;
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    button.Click();
    EXPECT_FALSE(button.Down());
    EXPECT_EQ(clicks, 1);
}

TEST(CheckBox, ClickHandlerRunsOnlyWhenTheStateChanges)
{
    TCheckBox box("Slö", false);
    std::vector<bool> seen;
    box.OnClick = [&] { seen.push_back(box.Checked()); };

    box.SetChecked(false);
    box.SetChecked(true);
    box.SetChecked(true);
    box.SetChecked(false);

    EXPECT_EQ(seen, (std::vector<bool> { true, false }));
}

} // namespace
} // namespace tegvald
