#include "platform/keys.h"
#include "platform/run_error.h"
#include "support/form_fixture.h"
#include "view/projection.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

constexpr TShiftState NoKeys {};
constexpr TShiftState ShiftKey { .Shift = true };
constexpr TShiftState AltKey { .Alt = true };

// From above at scale 1 (the fixture's start) a point (x, y, z) lands on (200 + x, 150 + y), so the
// pointer goes to 3 units inside the held piece's origin corner.
TCanvasPoint PointerOnPieceFromAbove(int16_t gridX, int16_t gridY)
{
    return { static_cast<int16_t>(200 + 20 * gridX + 3), static_cast<int16_t>(150 + 20 * gridY + 3) };
}

std::string Text(TCanvasPoint point)
{
    return std::to_string(point.X) + "," + std::to_string(point.Y);
}

struct Keyboard : FormFixture {
    // Sends a key as the window does and returns what is left of it for the focused control.
    uint16_t Press(uint16_t key, TShiftState shift = NoKeys)
    {
        Form.Editor().FormKeyDown(key, shift);
        return key;
    }

    const TBlock& Hold(std::unique_ptr<TBlock> piece)
    {
        Form.Editor().SetCurrentPiece(std::move(piece));
        return *Form.Editor().HeldPiece();
    }

    // Picks a brick up out of the construction with the mouse, as the user does.
    void PickUpBrickAt(int16_t x, int16_t y)
    {
        TShiftState left;
        left.Left = true;
        Form.Editor().PaintBox1MouseDown(TMouseButton::Left, left, x, y);
    }
};

struct TMoveCase {
    const char* Name;
    uint16_t Key;
    TShiftState Shift;
    int16_t FromX, FromY, FromZ;
    int16_t ToX, ToY, ToZ;
};

TEST_F(Keyboard, HeldPieceMovesByItsOwnSizeOrByOneWithShift)
{
    // The held piece is a 2 × 4 brick three plates high.
    const TMoveCase cases[] = {
        { "RightByTheLength", Key::Right, NoKeys, 5, 3, 0, 7, 3, 0 },
        { "ShiftRightByOne", Key::Right, ShiftKey, 5, 3, 0, 6, 3, 0 },
        { "LeftPastThePlateEdge", Key::Left, NoKeys, 0, 3, 0, -2, 3, 0 },
        { "ShiftLeftByOne", Key::Left, ShiftKey, 0, 3, 0, -1, 3, 0 },
        { "UpByTheWidth", Key::Up, NoKeys, 5, 3, 0, 5, -1, 0 },
        { "ShiftUpByOne", Key::Up, ShiftKey, 5, 3, 0, 5, 2, 0 },
        { "DownByTheWidth", Key::Down, NoKeys, 5, 3, 0, 5, 7, 0 },
        { "ShiftDownByOne", Key::Down, ShiftKey, 5, 3, 0, 5, 4, 0 },
        { "PageUpRaisesByTheHeight", Key::PageUp, NoKeys, 5, 3, 0, 5, 3, 3 },
        { "ShiftPageUpRaisesByOnePlate", Key::PageUp, ShiftKey, 5, 3, 0, 5, 3, 1 },
        { "PageDownAtZeroDoesNothing", Key::PageDown, NoKeys, 5, 3, 0, 5, 3, 0 },
        { "PageDownFromOneGoesBelowZero", Key::PageDown, NoKeys, 5, 3, 1, 5, 3, -2 },
        { "ShiftPageDownFromOne", Key::PageDown, ShiftKey, 5, 3, 1, 5, 3, 0 },
        { "PageDownBelowZeroDoesNothing", Key::PageDown, NoKeys, 5, 3, -2, 5, 3, -2 },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        const TBlock& piece = Hold(Brick(row.FromX, row.FromY, row.FromZ, 2, 4, 3));
        Host.PointerMoves.clear();

        EXPECT_EQ(Press(row.Key, row.Shift), 0);

        EXPECT_EQ(piece.X(), row.ToX);
        EXPECT_EQ(piece.Y(), row.ToY);
        EXPECT_EQ(piece.Z(), row.ToZ);
        // The drawing fields follow: 20 units a stud, 20 × Z div 3 in height (toward zero).
        EXPECT_EQ(piece.Origin(),
            (TPoint3 { static_cast<int16_t>(20 * row.ToX), static_cast<int16_t>(20 * row.ToY),
                static_cast<int16_t>(20 * row.ToZ / 3) }));
        EXPECT_EQ(piece.SizeX(), 2);
        EXPECT_EQ(piece.SizeY(), 4);
        ASSERT_EQ(Host.PointerMoves.size(), 1U);
        EXPECT_EQ(Text(Host.PointerMoves[0]), Text(PointerOnPieceFromAbove(row.ToX, row.ToY)));
        EXPECT_EQ(Form.ShownBlocks().Count(), 1);
    }
}

TEST_F(Keyboard, PointerGoesOntoTheHeldPieceOnThePlaneAtHeightZero)
{
    Form.Scene().SetViewAngles(70, 30);
    const TBlock& piece = Hold(Brick(5, 3, 6, 2, 4, 3));
    Host.PointerMoves.clear();

    Press(Key::Right);
    const TCanvasPoint onTheGround = ProjectPoint(Form.Scene().View(), { 7 * 20 + 3, 3 * 20 + 3, 0 }, 0);
    ASSERT_EQ(Host.PointerMoves.size(), 1U);
    EXPECT_EQ(Text(Host.PointerMoves[0]), Text(onTheGround));
    // At the piece's own height the point would lie elsewhere in this view.
    EXPECT_NE(
        Text(onTheGround), Text(ProjectPoint(Form.Scene().View(), { 7 * 20 + 3, 3 * 20 + 3, piece.Origin().Z }, 0)));

    // After a view key the pointer follows the piece to where the new view shows it.
    Press(Key::F(9));
    ASSERT_EQ(Host.PointerMoves.size(), 2U);
    EXPECT_EQ(Text(Host.PointerMoves[1]), Text(ProjectPoint(Form.Scene().View(), { 7 * 20 + 3, 3 * 20 + 3, 0 }, 0)));
}

struct TNoPieceCase {
    const char* Name;
    uint16_t Key;
    int Page;
    int Cut;
};

TEST_F(Keyboard, WithoutAPieceOnlyThePageKeysAndTheCutKeysDoAnything)
{
    // From palette page 3 and the height cut at 100.
    const TNoPieceCase cases[] = {
        { "PageUpTurnsThePaletteBack", Key::PageUp, 2, 100 },
        { "PageDownTurnsThePaletteOn", Key::PageDown, 4, 100 },
        { "LeftLowersTheCut", Key::Left, 3, 99 },
        { "RightRaisesTheCut", Key::Right, 3, 101 },
        { "Up", Key::Up, 3, 100 },
        { "Down", Key::Down, 3, 100 },
        { "Enter", Key::Return, 3, 100 },
        { "Insert", Key::Insert, 3, 100 },
        { "Escape", Key::Escape, 3, 100 },
        { "Backspace", Key::Back, 3, 100 },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        FakeHost host;
        TForm1 form(host);
        form.PaintBox1 = { 400, 300 };
        form.FormResize();
        form.ScrollBar1.SetPosition(3);
        form.ZLiftOff.SetPosition(100);
        const TViewState view = form.Scene().View();

        uint16_t key = row.Key;
        form.Editor().FormKeyDown(key, NoKeys);

        EXPECT_EQ(key, 0);
        EXPECT_EQ(form.ScrollBar1.Position(), row.Page);
        EXPECT_EQ(form.ZLiftOff.Position(), row.Cut);
        EXPECT_EQ(form.Document().PrevCut, row.Cut);
        EXPECT_EQ(form.ShownBlocks().Count(), 1);
        EXPECT_FALSE(form.Editor().HeldPiece());
        EXPECT_TRUE(form.Scene().View() == view);
        EXPECT_TRUE(host.PointerMoves.empty());
    }
}

TEST_F(Keyboard, EscapeAndBackspaceDeleteAPickedUpPiece)
{
    for (const uint16_t key : { Key::Escape, Key::Back }) {
        SCOPED_TRACE(key);
        FakeHost host;
        TForm1 form(host);
        form.PaintBox1 = { 400, 300 };
        form.FormResize();
        form.Document().Blocks.Add(Brick(2, 2, 0, 2, 2, 3));
        // The brick covers (240, 190) to (280, 230) from above.
        TShiftState left;
        left.Left = true;
        form.Editor().PaintBox1MouseDown(TMouseButton::Left, left, 260, 210);
        ASSERT_TRUE(form.Editor().HeldPieceIsPickedUp());
        ASSERT_EQ(form.ShownBlocks().Count(), 1);
        host.PointerMoves.clear();

        uint16_t pressed = key;
        form.Editor().FormKeyDown(pressed, NoKeys);

        EXPECT_EQ(pressed, 0);
        EXPECT_FALSE(form.Editor().HeldPiece());
        EXPECT_FALSE(form.Editor().HeldPieceIsPickedUp());
        ASSERT_EQ(form.ShownBlocks().Count(), 1);
        EXPECT_TRUE(form.ShownBlocks().Items(0).IsBase);
        EXPECT_EQ(form.LiftedOffBlocks().Count(), 0);
        // Nothing is held, so the pointer stays where it is.
        EXPECT_TRUE(host.PointerMoves.empty());
    }
}

TEST_F(Keyboard, EscapeLetsGoOfAPalettePieceAndLeavesTheConstruction)
{
    Hold(Brick(0, 0, 0, 2, 4, 3));
    EXPECT_EQ(Press(Key::Escape), 0);
    EXPECT_FALSE(Form.Editor().HeldPiece());
    EXPECT_EQ(Form.ShownBlocks().Count(), 1);
}

TEST_F(Keyboard, EnterDropsTheHeldPieceUnlessItsTopWouldPassTheHeightCut)
{
    Hold(Brick(1, 1, 0, 2, 4, 3));
    Form.ZLiftOff.SetPosition(2);

    EXPECT_EQ(Press(Key::Return), 0);
    EXPECT_EQ(Form.ShownBlocks().Count(), 1);
    ASSERT_TRUE(Form.Editor().HeldPiece());

    Form.ZLiftOff.SetPosition(3);
    EXPECT_EQ(Press(Key::Return), 0);
    ASSERT_EQ(Form.ShownBlocks().Count(), 2);
    const TBlock& placed = Form.ShownBlocks().Items(1);
    EXPECT_EQ(placed.X(), 1);
    EXPECT_EQ(placed.Y(), 1);
    EXPECT_EQ(placed.Z(), 0);
    // A palette piece stays in hand for the next placement.
    ASSERT_TRUE(Form.Editor().HeldPiece());
    EXPECT_NE(Form.Editor().HeldPiece(), &placed);
}

TEST_F(Keyboard, InsertTurnsTheHeldPiece)
{
    const TBlock& piece = Hold(Brick(1, 1, 0, 2, 4, 3));
    EXPECT_EQ(Press(Key::Insert), 0);
    EXPECT_EQ(piece.SizeX(), 4);
    EXPECT_EQ(piece.SizeY(), 2);
    EXPECT_EQ(piece.Rotation, 1);
    EXPECT_EQ(Form.ShownBlocks().Count(), 1);
}

// A piece whose place could not be drawn could not be saved and loaded either: it stays put.
TEST_F(Keyboard, MoveBeyondTheDrawingRangeRaisesOverflowAndLeavesThePieceWhereItWas)
{
    const TBlock& piece = Hold(Brick(1637, 0, 0, 2, 4, 3));
    try {
        Press(Key::Right);
        ADD_FAILURE() << "no error";
    } catch (const RunError& error) {
        EXPECT_STREQ(error.what(), "Integer overflow");
    }
    EXPECT_EQ(piece.X(), 1637);
    EXPECT_EQ(piece.Origin().X, 1637 * 20);
}

struct TPassCase {
    const char* Name;
    uint16_t Key;
    bool Swallowed;
};

TEST_F(Keyboard, OtherLettersAreSwallowedAndDigitsSpaceAndPunctuationPassOn)
{
    const TPassCase cases[] = {
        { "A", Key::Letter('A'), true },
        { "D", Key::Letter('D'), true },
        { "I", Key::Letter('I'), true },
        { "N", Key::Letter('N'), true },
        { "R", Key::Letter('R'), true },
        { "Z", Key::Letter('Z'), true },
        { "F11", Key::F(11), true },
        { "Digit0", '0', false },
        { "Digit5", '5', false },
        { "Digit9", '9', false },
        { "Space", ' ', false },
        { "Comma", 188, false },
        { "ShiftItself", 16, false },
        { "Delete", 46, false },
        { "NumpadMultiply", 106, false },
    };
    for (const bool holding : { false, true }) {
        for (const auto& row : cases) {
            SCOPED_TRACE(std::string(row.Name) + (holding ? " holding a piece" : " with nothing held"));
            FakeHost host;
            TForm1 form(host);
            form.PaintBox1 = { 400, 300 };
            form.FormResize();
            if (holding)
                form.Editor().SetCurrentPiece(Brick(5, 3, 0, 2, 4, 3));
            const TViewState view = form.Scene().View();

            uint16_t key = row.Key;
            form.Editor().FormKeyDown(key, NoKeys);

            EXPECT_EQ(key, row.Swallowed ? 0 : row.Key);
            EXPECT_TRUE(form.Scene().View() == view);
            EXPECT_EQ(form.ShownBlocks().Count(), 1);
            EXPECT_TRUE(host.Dialogs.empty());
            EXPECT_TRUE(form.SafeMode.Checked());
            EXPECT_EQ(form.ScaleBar.Position(), 10);
            EXPECT_EQ(static_cast<bool>(form.Editor().HeldPiece()), holding);
            if (holding) {
                EXPECT_EQ(form.Editor().HeldPiece()->X(), 5);
                EXPECT_EQ(form.Editor().HeldPiece()->Y(), 3);
            }
            // A swallowed key still puts the pointer back onto a held piece; a passed one does not.
            EXPECT_EQ(host.PointerMoves.size(), holding && row.Swallowed ? 1U : 0U);
        }
    }
}

// Ctrl+C is a user's reflex to copy: it must not clear the construction as C does, nor open, save or
// toggle as the other letters do. Such a key is left to the menus and the focused control.
TEST_F(Keyboard, LettersWithCtrlOrAltAreNotThePlainLettersCommands)
{
    constexpr TShiftState CtrlKey { .Ctrl = true };
    for (const TShiftState shift : { CtrlKey, AltKey }) {
        for (const char letter : { 'C', 'E', 'F', 'G', 'H', 'S', 'T', 'B', 'O' }) {
            SCOPED_TRACE(std::string(shift.Ctrl ? "Ctrl+" : "Alt+") + letter);
            FakeHost host;
            TForm1 form(host);
            form.PaintBox1 = { 400, 300 };
            form.FormResize();
            form.Document().Blocks.InsertInOrder(Brick(0, 0, 0, 2, 2, 3), form.Scene().View().ViewOctant);
            const std::string before = form.ConstructionText();

            uint16_t key = Key::Letter(letter);
            form.Editor().FormKeyDown(key, shift);

            EXPECT_EQ(key, Key::Letter(letter));
            EXPECT_EQ(form.ConstructionText(), before);
            EXPECT_FALSE(form.History().CanUndo());
            EXPECT_TRUE(host.Dialogs.empty());
            EXPECT_FALSE(form.btnWireFrame.Down() || form.btnWireBase.Down() || form.btnStuds.Down());
        }
    }
}

TEST_F(Keyboard, AltF4IsLeftToTheDesktopAndF4AloneTurnsTheView)
{
    Hold(Brick(5, 3, 0, 2, 4, 3));
    Host.PointerMoves.clear();
    const TViewState view = Form.Scene().View();

    EXPECT_EQ(Press(Key::F(4), AltKey), Key::F(4));
    EXPECT_TRUE(Form.Scene().View() == view);
    EXPECT_EQ(Form.RotZ.Position(), 0);
    EXPECT_TRUE(Host.PointerMoves.empty());
    EXPECT_EQ(Host.CloseRequests, 0);

    EXPECT_EQ(Press(Key::F(4)), 0);
    EXPECT_EQ(Form.RotZ.Position(), 90);
    EXPECT_EQ(Host.PointerMoves.size(), 1U);
}

struct TPresetCase {
    const char* Name;
    uint16_t Key;
    int RotX;
    int RotZ;
};

TEST_F(Keyboard, FunctionKeysChooseThePresetViews)
{
    // From a tilt of 40 and a turn of 200.
    const TPresetCase cases[] = {
        { "F1FromAbove", Key::F(1), 0, 200 },
        { "EndFromAbove", Key::End, 0, 200 },
        { "F2FromTheFront", Key::F(2), 40, 0 },
        { "F3FromTheRight", Key::F(3), 40, 270 },
        { "F4FromTheLeft", Key::F(4), 40, 90 },
        { "F5FromBehind", Key::F(5), 40, 180 },
        { "F6AskewFromTheLeft", Key::F(6), 70, 30 },
        { "F7AskewFromTheLeftBehind", Key::F(7), 70, 150 },
        { "F8AskewFromTheRightBehind", Key::F(8), 70, 210 },
        { "F9AskewFromTheRight", Key::F(9), 70, 330 },
        { "F10FromTheSide", Key::F(10), 90, 200 },
        { "F11Nothing", Key::F(11), 40, 200 },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Name);
        Form.Scene().SetViewAngles(40, 200);
        EXPECT_EQ(Press(row.Key), 0);
        EXPECT_EQ(Form.RotX.Position(), row.RotX);
        EXPECT_EQ(Form.RotZ.Position(), row.RotZ);
        EXPECT_DOUBLE_EQ(Form.Scene().View().AngleX, DegreesToAngle(row.RotX));
        EXPECT_DOUBLE_EQ(Form.Scene().View().AngleZ, DegreesToAngle(row.RotZ));
    }
}

TEST_F(Keyboard, HomeResetsZoomPanAndTheView)
{
    Form.Scene().SetViewAngles(40, 200);
    Form.ScaleBar.SetPosition(5);
    Form.OffsetX.SetPosition(7);
    Form.OffsetY.SetPosition(-9);

    EXPECT_EQ(Press(Key::Home), 0);
    EXPECT_EQ(Form.RotX.Position(), 70);
    EXPECT_EQ(Form.RotZ.Position(), 30);
    EXPECT_EQ(Form.ScaleBar.Position(), 10);
    EXPECT_EQ(Form.OffsetX.Position(), 0);
    EXPECT_EQ(Form.OffsetY.Position(), 0);
    EXPECT_DOUBLE_EQ(Form.Scene().View().ViewScale, 1.0);
    EXPECT_DOUBLE_EQ(Form.Scene().View().ViewOriginX, 200);
    EXPECT_DOUBLE_EQ(Form.Scene().View().ViewOriginY, 150);
}

TEST_F(Keyboard, NumericPadPlusAndMinusZoomInAndOut)
{
    EXPECT_EQ(Press(Key::NumpadAdd), 0);
    EXPECT_EQ(Form.ScaleBar.Position(), 9);
    EXPECT_DOUBLE_EQ(Form.Scene().View().ViewScale, 10.0 / 9);
    EXPECT_EQ(Press(Key::NumpadSubtract), 0);
    EXPECT_EQ(Press(Key::NumpadSubtract), 0);
    EXPECT_EQ(Form.ScaleBar.Position(), 11);
    EXPECT_DOUBLE_EQ(Form.Scene().View().ViewScale, 10.0 / 11);

    // The bar stops at its ends.
    Form.ScaleBar.SetPosition(1);
    EXPECT_EQ(Press(Key::NumpadAdd), 0);
    EXPECT_EQ(Form.ScaleBar.Position(), 1);
    Form.ScaleBar.SetPosition(80);
    EXPECT_EQ(Press(Key::NumpadSubtract), 0);
    EXPECT_EQ(Form.ScaleBar.Position(), 80);
}

TEST_F(Keyboard, F12TogglesSafeMode)
{
    ASSERT_TRUE(Form.SafeMode.Checked());
    EXPECT_EQ(Press(Key::F12), 0);
    EXPECT_FALSE(Form.SafeMode.Checked());
    EXPECT_EQ(Press(Key::F12), 0);
    EXPECT_TRUE(Form.SafeMode.Checked());
}

TEST_F(Keyboard, TBAndOToggleTheDisplayButtonsAndRepaint)
{
    ForgetDrawing();
    EXPECT_EQ(Press(Key::Letter('T')), 0);
    EXPECT_TRUE(Form.btnWireFrame.Down());
    EXPECT_EQ(Paints(), 1);

    // The two wire buttons share a group: one down lets the other up.
    EXPECT_EQ(Press(Key::Letter('B')), 0);
    EXPECT_TRUE(Form.btnWireBase.Down());
    EXPECT_FALSE(Form.btnWireFrame.Down());
    EXPECT_EQ(Paints(), 2);

    EXPECT_EQ(Press(Key::Letter('B')), 0);
    EXPECT_FALSE(Form.btnWireBase.Down());
    EXPECT_FALSE(Form.btnWireFrame.Down());
    EXPECT_EQ(Paints(), 3);

    ASSERT_FALSE(Form.btnStuds.Down());
    EXPECT_EQ(Press(Key::Letter('O')), 0);
    EXPECT_TRUE(Form.btnStuds.Down());
    EXPECT_EQ(Paints(), 4);
    EXPECT_EQ(Press(Key::Letter('O')), 0);
    EXPECT_FALSE(Form.btnStuds.Down());
    EXPECT_EQ(Paints(), 5);
}

TEST_F(Keyboard, TabFocusesTheWindowAndShiftTabTheDrawingPanel)
{
    EXPECT_EQ(Press(Key::Tab), 0);
    EXPECT_EQ(Press(Key::Tab, ShiftKey), 0);
    EXPECT_EQ(Host.Focus, (std::vector<TFocusTarget> { TFocusTarget::MainWindow, TFocusTarget::DrawingPanel }));
}

TEST_F(Keyboard, FileLettersOpenAndSaveAndClearLettersClear)
{
    for (const char letter : { 'F', 'G', 'H', 'S' })
        EXPECT_EQ(Press(Key::Letter(letter)), 0) << letter;
    ASSERT_EQ(Host.Dialogs.size(), 4U);
    EXPECT_EQ(Host.Dialogs[0].Title, "Hämta konstruktion");
    EXPECT_EQ(Host.Dialogs[1].Title, "Hämta konstruktion");
    EXPECT_EQ(Host.Dialogs[2].Title, "Hämta konstruktion");
    EXPECT_EQ(Host.Dialogs[3].Title, "Spara konstruktion");

    for (const char letter : { 'C', 'E' }) {
        SCOPED_TRACE(letter);
        Form.Document().Blocks.Add(Brick(0, 0, 0, 2, 2, 3));
        Form.ZLiftOff.SetPosition(10);
        EXPECT_EQ(Press(Key::Letter(letter)), 0);
        ASSERT_EQ(Form.ShownBlocks().Count(), 1);
        EXPECT_TRUE(Form.ShownBlocks().Items(0).IsBase);
        EXPECT_EQ(Form.ZLiftOff.Position(), 196);
    }
}

// The keys a text box edits with, and whether the size box gets them: only while it has the focus
// and no piece is held. Otherwise the keys do what they always do.
TEST_F(Keyboard, SizeBoxWithTheFocusEditsItsTextWithItsKeysWhileNoPieceIsHeld)
{
    const uint16_t editingKeys[] = { Key::Back, Key::Delete, Key::Left, Key::Right, Key::Home, Key::End };
    for (const TEdit* box : { &Form.BSizeX, &Form.BSizeY }) {
        Form.ActiveControl = box;
        for (const uint16_t key : editingKeys) {
            SCOPED_TRACE(key);
            const int cut = Form.ZLiftOff.Position();
            const int tilt = Form.RotX.Position();
            EXPECT_EQ(Press(key), key);
            EXPECT_EQ(Form.ZLiftOff.Position(), cut);
            EXPECT_EQ(Form.RotX.Position(), tilt);
        }
        // Keys a text box does not edit with still go to the form.
        EXPECT_EQ(Press(Key::F(6)), 0);
        EXPECT_EQ(Form.RotZ.Position(), 30);
        Form.Scene().SetViewAngles(0, 0);
    }

    // Ctrl with a letter is the box's: copy, paste, cut, select all.
    Form.ActiveControl = &Form.BSizeY;
    Form.Document().Blocks.InsertInOrder(Brick(3, 3, 0, 2, 2, 3), Form.Scene().View().ViewOctant);
    for (const char letter : { 'C', 'V', 'X', 'A', 'E' }) {
        const int pieces = Form.ShownBlocks().Count();
        EXPECT_EQ(Press(Key::Letter(letter), { .Ctrl = true }), Key::Letter(letter));
        EXPECT_EQ(Form.ShownBlocks().Count(), pieces);
    }

    // With a piece held, Left moves it, also from the size box.
    Form.ActiveControl = &Form.BSizeX;
    const TBlock& held = Hold(Brick(5, 0, 0, 2, 4, 3));
    EXPECT_EQ(Press(Key::Left), 0);
    EXPECT_EQ(held.X(), 3);
    Form.Editor().btnPointerClick();

    // With the focus elsewhere, End looks from above and Left lowers the height cut.
    Form.ActiveControl = nullptr;
    Form.Scene().SetViewAngles(70, 30);
    EXPECT_EQ(Press(Key::End), 0);
    EXPECT_EQ(Form.RotX.Position(), 0);
    EXPECT_EQ(Press(Key::Left), 0);
    EXPECT_EQ(Form.ZLiftOff.Position(), 195);
}

// A palette piece the mouse has not yet placed has no place on the screen: a key neither draws it
// nor moves the pointer to it, however far in the view is zoomed, and the key's own work stands.
TEST_F(Keyboard, PalettePieceNotYetPlacedIsNeitherDrawnNorPointedAt)
{
    Form.ListBox(6).ItemIndex = 4;
    Form.ListBox(6).OnClick();
    ASSERT_FALSE(Form.Editor().HeldPiece()->Placed());
    Form.ScaleBar.SetPosition(8);
    Form.SpeedButton7.Click();
    Form.Document().Blocks.InsertInOrder(Brick(0, 0, 0, 2, 2, 3), Form.Scene().View().ViewOctant);
    ForgetDrawing();
    Host.PointerMoves.clear();

    EXPECT_EQ(Press(Key::Letter('C')), 0);

    EXPECT_EQ(Form.ShownBlocks().Count(), 1);
    EXPECT_TRUE(Host.PointerMoves.empty());
    for (const auto& call : Host.Screen.Calls)
        EXPECT_EQ(call.Op, TCanvasOp::Draw) << "only the scene is copied onto the drawing area";

    // Once the mouse has placed it, keys show it again.
    Form.Scene().SetViewAngles(0, 0);
    Form.ScaleBar.SetPosition(10);
    Form.Editor().PaintBox1MouseMove({}, 250, 180);
    ForgetDrawing();
    Press(Key::F(6));
    EXPECT_EQ(Host.PointerMoves.size(), 1U);
    EXPECT_GT(Host.Screen.Calls.size(), 1U);
}

} // namespace
} // namespace tegvald
