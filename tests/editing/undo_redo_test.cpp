#include "app/form.h"
#include "platform/keys.h"
#include "platform/run_error.h"
#include "support/fake_host.h"
#include "support/piece_fixture.h"

#include <functional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// A user at the fixture's drawing area, seen from above at scale 1, where grid (x, y) lies under
// canvas (200 + 20x, 150 + 20y).
struct TUser {
    FakeHost Host;
    TForm1 Form { Host };

    TUser()
    {
        Form.PaintBox1 = { 400, 300 };
        Form.FormResize();
    }

    static int16_t CanvasX(int gridX) { return static_cast<int16_t>(200 + 20 * gridX + 5); }
    static int16_t CanvasY(int gridY) { return static_cast<int16_t>(150 + 20 * gridY + 5); }

    void Choose(int page, int item)
    {
        Form.ListBox(page).ItemIndex = item;
        Form.ListBox(page).OnClick();
    }
    void Click(TMouseButton button, int gridX, int gridY, TShiftState keys = {})
    {
        keys.Left = button == TMouseButton::Left;
        keys.Right = button == TMouseButton::Right;
        Form.Editor().PaintBox1MouseDown(button, keys, CanvasX(gridX), CanvasY(gridY));
    }
    void MoveTo(int gridX, int gridY) { Form.Editor().PaintBox1MouseMove({}, CanvasX(gridX), CanvasY(gridY)); }
    // Places the palette's first page item at the grid place and goes back to the pointer.
    void Place(int item, int gridX, int gridY)
    {
        Choose(1, item);
        MoveTo(gridX, gridY);
        Click(TMouseButton::Left, gridX, gridY);
        Form.Editor().btnPointerClick();
    }
    void Key(uint16_t key)
    {
        uint16_t pressed = key;
        Form.Editor().FormKeyDown(pressed, {});
    }
    std::string Saved() const { return Form.ConstructionText(); }
    std::string LoadableFile(const std::string& name, const std::string& text)
    {
        const std::string path = "/home/builder/" + name;
        Host.Files->Contents[path] = text;
        return path;
    }
};

struct UndoRedo : ::testing::Test, TUser {
};

struct TStepCase {
    const char* Name;
    std::function<void(TUser&)> Before;
    std::function<void(TUser&)> Step;
    const char* StepName;
};

TEST_F(UndoRedo, EveryKindOfStepIsUndoneAndRedoneExactly)
{
    const auto twoBricks = [](TUser& user) {
        user.Place(0, 1, 1);
        user.Place(2, -4, -2);
    };
    const TStepCase cases[] = {
        { "PlaceAPalettePiece", twoBricks,
            [](TUser& user) {
                user.Choose(1, 6);
                user.MoveTo(3, 3);
                user.Click(TMouseButton::Left, 3, 3);
            },
            "Placera bit" },
        { "MoveAPiece", twoBricks,
            [](TUser& user) {
                user.Click(TMouseButton::Left, 1, 1);
                user.MoveTo(5, -3);
                user.Click(TMouseButton::Right, 5, -3);
                user.Click(TMouseButton::Left, 5, -3);
            },
            "Flytta bit" },
        // Each of the two bricks lies beyond the other along some axis, so only the list's own
        // layout tells where the second one stands; with the height cut at their tops, the moved
        // one must still come back to its own place, not to where inserting it anew would put it.
        { "MoveAPieceWhoseTopIsAtTheHeightCut",
            [](TUser& user) {
                user.Place(2, 0, -3);
                user.Place(2, 3, 0);
                user.Form.ZLiftOff.SetPosition(3);
            },
            [](TUser& user) {
                user.Click(TMouseButton::Left, 0, -3);
                user.MoveTo(-8, 2);
                user.Click(TMouseButton::Left, -8, 2);
            },
            "Flytta bit" },
        { "PickUpAPiece", twoBricks, [](TUser& user) { user.Click(TMouseButton::Left, -4, -2); }, "Lyft bit" },
        { "DeleteWithEscape", twoBricks,
            [](TUser& user) {
                user.Click(TMouseButton::Left, 1, 1);
                user.Key(Key::Escape);
            },
            "Ta bort bit" },
        { "DeleteWithThePointerButton", twoBricks,
            [](TUser& user) {
                user.Click(TMouseButton::Left, 1, 1);
                user.Form.btnPointer.Click();
            },
            "Ta bort bit" },
        { "DeleteByChoosingFromThePalette", twoBricks,
            [](TUser& user) {
                user.Click(TMouseButton::Left, 1, 1);
                user.Choose(2, 0);
            },
            "Ta bort bit" },
        { "TurnAPlacedPiece", twoBricks, [](TUser& user) { user.Click(TMouseButton::Right, 1, 1, { .Ctrl = true }); },
            "Vrid bit" },
        { "RecolourAPlacedPiece", twoBricks,
            [](TUser& user) {
                user.Form.Editor().SetHoldingColour(clYellow);
                user.Form.Transparent.SetChecked(true);
                user.Click(TMouseButton::Right, 1, 1);
            },
            "Byt färg" },
        { "StudsOfThePlate", twoBricks, [](TUser& user) { user.Click(TMouseButton::Right, 8, 4, { .Alt = true }); },
            "Ändra knoppar" },
        { "BasePlateSize", twoBricks,
            [](TUser& user) {
                user.Form.BSizeX.SetText("31");
                user.Form.BSizeX.OnKeyPress('\r');
            },
            "Ändra bottenplatta" },
        { "BasePlateThickness", twoBricks, [](TUser& user) { user.Form.ThickBase.SetChecked(true); },
            "Ändra bottenplatta" },
        { "Clear", twoBricks, [](TUser& user) { user.Form.btnClear.Click(); }, "Sudda allt" },
        { "ClearWithTheCutLowered",
            [&](TUser& user) {
                twoBricks(user);
                user.Form.ZLiftOff.SetPosition(0);
            },
            [](TUser& user) { user.Form.btnClear.Click(); }, "Sudda allt" },
        { "Load", twoBricks,
            [](TUser& user) {
                user.Host.FileToOpen = user.LoadableFile(
                    "other.LGO", "= 0 0 10 0 0 0\r\nB -3 -3 -3 6 6 3 255 1 1 0 0\r\nT 0 0 0 4 2 3 255 1 0 1 0\r\n");
                user.Host.SaveAnswer = TSaveAnswer::Discard;
                user.Form.btnOpenClick();
            },
            "Öppna" },
    };
    for (const TStepCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TUser user;
        c.Before(user);
        const std::string before = user.Saved();
        const auto fields
            = std::make_tuple(user.Form.BSizeX.Text(), user.Form.BSizeY.Text(), user.Form.ThickBase.Checked());
        c.Step(user);
        const std::string after = user.Saved();
        ASSERT_TRUE(user.Form.History().CanUndo());
        EXPECT_EQ(user.Form.History().UndoName(), c.StepName);

        user.Form.Editor().UndoClick();
        EXPECT_EQ(user.Saved(), before);
        EXPECT_EQ(
            std::make_tuple(user.Form.BSizeX.Text(), user.Form.BSizeY.Text(), user.Form.ThickBase.Checked()), fields);
        ASSERT_TRUE(user.Form.History().CanRedo());
        EXPECT_EQ(user.Form.History().RedoName(), c.StepName);

        user.Form.Editor().RedoClick();
        EXPECT_EQ(user.Saved(), after);
        EXPECT_FALSE(user.Form.History().CanRedo());
    }
}

// The menu tells steps apart only by their names: two kinds of the same name, or one without,
// would leave the user unsure what "Ångra" undoes.
TEST(StepKind, EveryKindHasANameOfItsOwn)
{
    std::set<std::string> names;
    for (std::size_t i = 0; i < StepKindCount; ++i) {
        SCOPED_TRACE(testing::Message() << "kind " << i);
        const char* name = StepKindName(static_cast<TStepKind>(i));
        ASSERT_NE(name, nullptr);
        EXPECT_STRNE(name, "");
        EXPECT_TRUE(names.insert(name).second) << "\"" << name << "\" names another kind too";
    }
}

TEST_F(UndoRedo, PickedUpPieceComesBackToItsPlaceWithItsFields)
{
    Place(0, 1, 1);
    const TBlock* brick = &Form.ShownBlocks().Items(Form.ShownBlocks().Count() - 1);
    const std::string before = Saved();
    Click(TMouseButton::Left, 1, 1);
    Click(TMouseButton::Right, 1, 1);
    ASSERT_EQ(Form.Editor().HeldPiece(), brick);

    Form.Editor().UndoClick();

    EXPECT_EQ(Form.Editor().HeldPiece(), nullptr);
    EXPECT_FALSE(Form.Editor().HeldPieceIsPickedUp());
    EXPECT_EQ(&Form.ShownBlocks().Items(Form.ShownBlocks().Count() - 1), brick);
    EXPECT_EQ(Saved(), before);
}

// Other steps between the pick-up and the drop keep them apart, and undoing the drop gives the
// piece back to the hand.
TEST_F(UndoRedo, StepsBetweenPickUpAndDropKeepThemApart)
{
    Place(0, 1, 1);
    const std::string before = Saved();
    Click(TMouseButton::Left, 1, 1);
    const TBlock* held = Form.Editor().HeldPiece();
    Form.ThickBase.SetChecked(true);
    MoveTo(4, 2);
    Click(TMouseButton::Left, 4, 2);
    EXPECT_EQ(Form.History().UndoName(), "Placera bit");

    Form.Editor().UndoClick();
    EXPECT_EQ(Form.Editor().HeldPiece(), held);
    EXPECT_TRUE(Form.Editor().HeldPieceIsPickedUp());
    Form.Editor().UndoClick();
    EXPECT_EQ(Form.History().UndoName(), "Lyft bit");
    Form.Editor().UndoClick();
    EXPECT_EQ(Form.Editor().HeldPiece(), nullptr);
    EXPECT_EQ(Saved(), before);
}

// Random edits through the form's handlers, as a user makes them: undoing them all gives back, byte
// for byte, the file saved before the first; redoing them all the file saved after the last.
TEST_F(UndoRedo, UndoingAndRedoingAllOfRandomEditsGivesTheFilesBeforeAndAfter)
{
    for (const int turn : { 0, 180 }) {
        for (const unsigned seed : { 1U, 2U, 3U, 4U, 5U }) {
            SCOPED_TRACE(testing::Message() << "turn " << turn << " seed " << seed);
            TUser user;
            user.Form.Scene().SetViewAngles(0, turn);
            std::mt19937 random(seed);
            const auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
            const auto cell = [&] { return pick(16) - 8; };
            // From above turned half round, grid (x, y) lies under the canvas point of (−x − 1, −y − 1).
            const auto at = [&](int grid) { return turn == 0 ? grid : -grid - 1; };
            std::vector<std::string> files;
            const std::string first = user.Saved();
            for (int event = 0; event < 120; ++event) {
                try {
                    switch (pick(12)) {
                    case 0:
                    case 1:
                    case 2: {
                        const int x = cell(), y = cell();
                        user.Choose(1 + pick(6), pick(6));
                        if (!user.Form.Editor().HeldPiece())
                            break;
                        user.MoveTo(at(x), at(y));
                        user.Click(TMouseButton::Left, at(x), at(y));
                        break;
                    }
                    case 3:
                        user.Form.Editor().btnPointerClick();
                        user.Click(TMouseButton::Left, at(cell()), at(cell()));
                        if (user.Form.Editor().HeldPiece()) {
                            user.MoveTo(at(cell()), at(cell()));
                            if (pick(2) == 0)
                                user.Click(TMouseButton::Right, 0, 0);
                            user.Click(TMouseButton::Left, 0, 0);
                        }
                        break;
                    case 4:
                        user.Form.Editor().btnPointerClick();
                        user.Click(TMouseButton::Left, at(cell()), at(cell()));
                        user.Key(pick(2) == 0 ? Key::Escape : Key::Back);
                        break;
                    case 5:
                    case 6: {
                        user.Form.Editor().btnPointerClick();
                        const TShiftState keys[] = { {}, { .Alt = true }, { .Ctrl = true } };
                        user.Form.Editor().SetHoldingColour(pick(2) == 0 ? clYellow : clBlue);
                        user.Click(TMouseButton::Right, at(cell()), at(cell()), keys[pick(3)]);
                        break;
                    }
                    case 7:
                        user.Form.BSizeX.SetText(std::to_string(10 + pick(20)));
                        user.Form.BSizeY.SetText(std::to_string(6 + pick(12)));
                        user.Form.BSizeX.OnKeyPress('\r');
                        break;
                    case 8:
                        user.Form.ThickBase.SetChecked(!user.Form.ThickBase.Checked());
                        break;
                    case 9:
                        if (pick(4) == 0)
                            user.Form.Editor().btnClearClick();
                        break;
                    case 10:
                        files.push_back(user.Saved());
                        break;
                    case 11:
                        if (!files.empty() && pick(3) == 0) {
                            user.Host.FileToOpen
                                = user.LoadableFile("file.LGO", files[pick(static_cast<int>(files.size()))]);
                            user.Form.btnOpenClick();
                        }
                        break;
                    }
                } catch (const RunError&) {
                    // The event boundary shows the error; the edit left everything as it was.
                }
            }
            const std::string last = user.Saved();
            int steps = 0;
            while (user.Form.History().CanUndo()) {
                user.Form.Editor().UndoClick();
                ++steps;
            }
            EXPECT_EQ(user.Saved(), first);
            EXPECT_GT(steps, 20);
            while (user.Form.History().CanRedo())
                user.Form.Editor().RedoClick();
            EXPECT_EQ(user.Saved(), last);
        }
    }
}

TEST_F(UndoRedo, ModifiedAfterEveryStepAndCleanWhereTheFileStands)
{
    EXPECT_FALSE(Form.Document().Modified());
    EXPECT_EQ(Form.Document().Name(), "Namnlös");
    Place(0, 1, 1);
    EXPECT_TRUE(Form.Document().Modified());

    Host.FileToSave = "/home/builder/house.LGO";
    Form.btnSaveClick();
    EXPECT_FALSE(Form.Document().Modified());
    EXPECT_EQ(Form.Document().Name(), "house.LGO");

    for (const auto& step : std::vector<std::function<void()>> {
             [&] { Place(2, 3, 3); },
             [&] { Click(TMouseButton::Right, 1, 1, { .Ctrl = true }); },
             [&] { Click(TMouseButton::Left, 1, 1); },
             [&] { Form.ThickBase.SetChecked(!Form.ThickBase.Checked()); },
             [&] { Form.Editor().btnClearClick(); },
         }) {
        step();
        EXPECT_TRUE(Form.Document().Modified());
        // Undo back to the saved state is clean again; redo is not.
        Form.Editor().UndoClick();
        EXPECT_FALSE(Form.Document().Modified());
        Form.Editor().RedoClick();
        EXPECT_TRUE(Form.Document().Modified());
        Form.Editor().UndoClick();
    }

    // A view change is no step.
    Form.Scene().SetViewAngles(70, 30);
    EXPECT_FALSE(Form.Document().Modified());

    Host.FileToOpen = LoadableFile("other.LGO", "= 0 0 10 0 0 0\r\nB 0 0 0 2 2 3 255 1 0 0 0\r\n");
    Place(0, 4, 4);
    Host.SaveAnswer = TSaveAnswer::Discard;
    Form.btnOpenClick();
    EXPECT_FALSE(Form.Document().Modified());
    EXPECT_EQ(Form.Document().Name(), "other.LGO");
    Form.Editor().UndoClick();
    EXPECT_TRUE(Form.Document().Modified());
}

TEST_F(UndoRedo, MemoryBudgetDropsTheOldestStepsFirst)
{
    Place(0, 0, 0);
    const std::size_t oneStep = Form.History().Bytes();
    Form.Document().History.Budget = oneStep * 3;
    const std::string afterFirst = Saved();
    std::vector<std::string> files;
    for (int i = 1; i <= 6; ++i) {
        Place(0, i, 0);
        files.push_back(Saved());
    }
    EXPECT_EQ(Form.History().Steps(), 3U);
    EXPECT_LE(Form.History().Bytes(), Form.History().Budget);
    while (Form.History().CanUndo())
        Form.Editor().UndoClick();
    // Back to the state after the last step the budget dropped, and no further.
    EXPECT_EQ(Saved(), files[2]);
    EXPECT_NE(Saved(), afterFirst);

    // The newest step stays, however large.
    Form.Document().History.Budget = 1;
    Place(0, -5, 0);
    EXPECT_EQ(Form.History().Steps(), 1U);
    Form.Editor().UndoClick();
    EXPECT_EQ(Saved(), files[2]);
}

TEST_F(UndoRedo, ANewStepEndsTheRedoing)
{
    Place(0, 1, 1);
    Place(0, 3, 3);
    Form.Editor().UndoClick();
    ASSERT_TRUE(Form.History().CanRedo());
    Place(0, -3, -3);
    EXPECT_FALSE(Form.History().CanRedo());
    // With nothing to undo or redo, both do nothing.
    Form.Editor().UndoClick();
    Form.Editor().UndoClick();
    EXPECT_FALSE(Form.History().CanUndo());
    const std::string empty = Saved();
    Form.Editor().UndoClick();
    EXPECT_EQ(Saved(), empty);
}

// Closing asks only while there is work to lose, and closes only when nothing is lost.
TEST_F(UndoRedo, ClosingAsksBeforeUnsavedWorkIsLost)
{
    EXPECT_TRUE(Form.QueryClose());
    EXPECT_TRUE(Host.SaveQuestions.empty());

    Place(0, 1, 1);
    Host.SaveAnswer = TSaveAnswer::Cancel;
    EXPECT_FALSE(Form.QueryClose());
    EXPECT_EQ(Host.SaveQuestions, std::vector<std::string> { "Namnlös" });
    Host.SaveAnswer = TSaveAnswer::Discard;
    EXPECT_TRUE(Form.QueryClose());

    // "Spara" without a file name asks for one; cancelling that keeps the window.
    Host.SaveAnswer = TSaveAnswer::Save;
    Host.FileToSave.reset();
    EXPECT_FALSE(Form.QueryClose());
    Host.FileToSave = "/home/builder/house.LGO";
    EXPECT_TRUE(Form.QueryClose());
    EXPECT_EQ(Host.Files->Contents.at("/home/builder/house.LGO"), Saved());
    EXPECT_FALSE(Form.Document().Modified());

    // Once there is a name, "Spara" writes there without a dialog; a failure keeps the window.
    Place(0, 3, 3);
    const std::size_t dialogs = Host.Dialogs.size();
    Host.Files->Failures["/home/builder/house.LGO"] = "Disk full";
    EXPECT_THROW(Form.QueryClose(), RunError);
    EXPECT_TRUE(Form.Document().Modified());
    Host.Files->Failures.clear();
    EXPECT_TRUE(Form.QueryClose());
    EXPECT_EQ(Host.Dialogs.size(), dialogs);
    EXPECT_EQ(Host.Files->Contents.at("/home/builder/house.LGO"), Saved());
    EXPECT_EQ(Host.SaveQuestions.back(), "house.LGO");
}

// Undoing gives back a construction that must paint in the view shown now; where it cannot, the
// undo is no undo, and the step can still be undone once the view allows it.
TEST_F(UndoRedo, UndoWhoseConstructionCannotPaintInThisViewChangesNothing)
{
    Form.Document().Blocks.InsertInOrder(Brick(1000, 0, 0, 2, 2, 3), Form.Scene().View().ViewOctant);
    Form.Scene().RedrawPicture();
    Form.Editor().btnClearClick();
    Form.ScaleBar.SetPosition(1);
    const std::string cleared = Saved();

    EXPECT_THROW(Form.Editor().UndoClick(), RunError);
    EXPECT_EQ(Saved(), cleared);
    EXPECT_EQ(Form.History().UndoName(), "Sudda allt");
    EXPECT_FALSE(Form.History().CanRedo());

    Form.ScaleBar.SetPosition(10);
    Form.Editor().UndoClick();
    EXPECT_EQ(Form.ShownBlocks().Count(), 2);
    EXPECT_TRUE(Form.History().CanRedo());
}

// A move may end where it began in the list; undoing it still recomputes what covers what.
TEST_F(UndoRedo, UndoingAMoveRecomputesTheCoversAlsoAtTheSameIndex)
{
    Place(2, 0, 0);
    Place(6, 0, 0);
    const TBlock& lower = Form.ShownBlocks().Items(Form.ShownBlocks().Count() - 2);
    ASSERT_EQ(lower.CoverAbove, 1);
    const int index = Form.ShownBlocks().Count() - 1;
    Click(TMouseButton::Left, 0, 0);
    MoveTo(-6, 4);
    Click(TMouseButton::Left, -6, 4);
    ASSERT_EQ(&Form.ShownBlocks().Items(index), &Form.ShownBlocks().Items(Form.ShownBlocks().Count() - 1));
    ASSERT_EQ(lower.CoverAbove, 0);

    Form.Editor().UndoClick();
    EXPECT_EQ(lower.CoverAbove, 1);
    Form.Editor().RedoClick();
    EXPECT_EQ(lower.CoverAbove, 0);
}

// Undoing a load gives back the construction and the file it belonged to, so that "Spara" then
// cannot write the old construction over the file that was opened.
TEST_F(UndoRedo, UndoingALoadGivesBackTheFileNameToo)
{
    Place(0, 1, 1);
    const std::string opened = LoadableFile("a.LGO", "= 0 0 10 0 0 0\r\nB 0 0 0 2 2 3 255 1 0 0 0\r\n");
    Host.FileToOpen = opened;
    Host.SaveAnswer = TSaveAnswer::Discard;
    Form.btnOpenClick();
    EXPECT_EQ(Form.Document().Name(), "a.LGO");

    Form.Editor().UndoClick();
    EXPECT_EQ(Form.Document().Name(), "Namnlös");
    Host.FileToSave.reset();
    Form.SaveClick();
    EXPECT_EQ(Host.Files->Contents.at(opened), "= 0 0 10 0 0 0\r\nB 0 0 0 2 2 3 255 1 0 0 0\r\n");

    Form.Editor().RedoClick();
    EXPECT_EQ(Form.Document().Name(), "a.LGO");
}

} // namespace
} // namespace tegvald
