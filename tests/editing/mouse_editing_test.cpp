#include "editing/key_commands.h"
#include "model/footprint_index.h"
#include "model/piece_family.h"
#include "platform/keys.h"
#include "platform/run_error.h"
#include "support/failing_block.h"
#include "support/form_fixture.h"
#include "support/watched_block.h"
#include "view/projection.h"

#include <memory>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

using TPoints = std::vector<TCanvasPoint>;

// Palette items used below (page, index).
struct TPaletteItem {
    int Page;
    int Index;
};
// The page is the number given to Form.ListBox and the one that comes back in
// RepaintedPalettePages. The name gives the unturned size, X before Y: 4 studs along X and 2 along
// Y, which a quarter turn swaps.
constexpr TPaletteItem Brick4x2 { 1, 0 };
constexpr TPaletteItem Brick2x2 { 1, 2 };
constexpr TPaletteItem Brick1x1 { 1, 6 };
constexpr TPaletteItem Roof2x2 { 3, 2 };

// The keys and buttons an event reports while the given button is pressed.
TShiftState Pressing(TMouseButton button, TShiftState keys = {})
{
    // The three button flags are overwritten and the key flags pass through, so Pressing(Right,
    // ShiftKey) reports Shift and Right together and neither of the other buttons.
    keys.Left = button == TMouseButton::Left;
    keys.Right = button == TMouseButton::Right;
    keys.Middle = button == TMouseButton::Middle;
    return keys;
}

constexpr TShiftState ShiftKey { .Shift = true };
constexpr TShiftState AltKey { .Alt = true };
constexpr TShiftState CtrlKey { .Ctrl = true };
constexpr TShiftState AltCtrlKeys { .Alt = true, .Ctrl = true };

// From above at scale 1 (the fixture's start), the drawing area's events as the front end sends them.
struct MouseEditing : FormFixture {
    void Choose(TPaletteItem item)
    {
        Form.ListBox(item.Page).ItemIndex = item.Index;
        Form.ListBox(item.Page).OnClick();
    }
    void Move(int16_t x, int16_t y, TShiftState shift = {}) { Form.Editor().PaintBox1MouseMove(shift, x, y); }
    void Press(TMouseButton button, int16_t x, int16_t y, TShiftState keys = {})
    {
        Form.Editor().PaintBox1MouseDown(button, Pressing(button, keys), x, y);
    }
    void Drag(TMouseButton button, int16_t fromX, int16_t fromY, int16_t toX, int16_t toY)
    {
        Press(button, fromX, fromY, ShiftKey);
        Move(toX, toY, Pressing(button, ShiftKey));
    }

    bool InBlocks(const TBlock* piece) const
    {
        for (int i = 0; i < Form.ShownBlocks().Count(); ++i) {
            if (&Form.ShownBlocks().Items(i) == piece)
                return true;
        }
        return false;
    }

    // The first polygon drawn on the drawing area after the scene was last copied onto it: the
    // preview's outline.
    const TCanvasCall* PreviewPolygon() const
    {
        const TCanvasCall* found = nullptr;
        for (const auto& call : Host.Screen.Calls) {
            // Each copy of the scene wipes what was drawn before it, so the search starts over
            // there. For Draw, A, Draw, B, C the result is B. The pointer refers into Calls and
            // holds only until that list changes.
            if (call.Op == TCanvasOp::Draw)
                found = nullptr;
            else if (call.Op == TCanvasOp::Polygon && !found)
                found = &call;
        }
        return found;
    }
    // Without a preview the result is an empty list, so a comparison fails with a readable
    // difference instead of going through a null pointer.
    TPoints PreviewOutline() const
    {
        const TCanvasCall* polygon = PreviewPolygon();
        return polygon ? polygon->Points : TPoints {};
    }
};

// Compares the run-time class as well as the fields. The grid position and origin are included, so
// a copy passes only until one of the two blocks is moved.
void ExpectSameFields(const TBlock& a, const TBlock& b)
{
    EXPECT_TRUE(typeid(a) == typeid(b));
    EXPECT_EQ(a.Kind, b.Kind);
    EXPECT_EQ(a.X(), b.X());
    EXPECT_EQ(a.Y(), b.Y());
    EXPECT_EQ(a.Z(), b.Z());
    EXPECT_EQ(a.SizeX(), b.SizeX());
    EXPECT_EQ(a.SizeY(), b.SizeY());
    EXPECT_EQ(a.SizeZ(), b.SizeZ());
    EXPECT_EQ(a.Color, b.Color);
    EXPECT_EQ(a.Rotation, b.Rotation);
    EXPECT_EQ(a.Transparent, b.Transparent);
    EXPECT_EQ(a.HasStuds, b.HasStuds);
    EXPECT_EQ(a.IsBase, b.IsBase);
    EXPECT_EQ(a.Origin(), b.Origin());
    EXPECT_EQ(a.Extent(), b.Extent());
}

// Canvas points to the stud grid.

TEST_F(MouseEditing, ScreenToGridSnapsThePointOnTheGroundPlaneToTheCellBelowIt)
{
    struct Case {
        const char* Name;
        int16_t X;
        int16_t Y;
        int16_t GridX;
        int16_t GridY;
    };
    struct View {
        const char* Name;
        int RotX;
        int RotZ;
        int ScalePosition;
        std::vector<Case> Cases;
    };
    const View views[] = {
        // Straight from above at scale 2: canvas (200 + 2x, 150 + 2y). A whole negative number of
        // studs goes one cell further down.
        { "above", 0, 0, 5,
            {
                { "origin", 200, 150, 0, 0 },
                { "half a unit left", 199, 150, -1, 0 },
                { "0.4 studs left and up", 184, 134, -1, -1 },
                { "one stud left and up", 160, 110, -2, -2 },
                { "two studs left and up", 120, 70, -3, -3 },
                { "just short of two studs", 279, 229, 1, 1 },
                { "two studs", 280, 230, 2, 2 },
                { "2.7 studs", 308, 258, 2, 2 },
            } },
        // Tilted 60° and turned 30° at scale 1: model (x, y) appears at
        // (200 + 0.866x + 0.5y, 150 − 0.25x + 0.433y).
        { "oblique", 60, 30, 10,
            {
                { "model (50.2, 29)", 258, 150, 2, 1 },
                { "model (-29.9, 49.7)", 199, 179, -2, 2 },
                { "model (-13.3, -77)", 150, 120, -1, -4 },
            } },
        // Turned a quarter from above: model (x, y) appears at (200 + y, 150 − x).
        { "quarter turn", 0, 90, 10,
            {
                { "model (45, 50)", 250, 105, 2, 2 },
                { "model (-25, -10)", 190, 175, -2, -1 },
            } },
    };
    for (const View& view : views) {
        Form.ScaleBar.SetPosition(view.ScalePosition);
        Form.Scene().SetViewAngles(view.RotX, view.RotZ);
        for (const Case& c : view.Cases) {
            SCOPED_TRACE(testing::Message() << view.Name << ", " << c.Name);
            const auto place = Form.Editor().ScreenToGrid(c.X, c.Y, 2, 2);
            EXPECT_EQ(place.GridX, c.GridX);
            EXPECT_EQ(place.GridY, c.GridY);
            EXPECT_EQ(place.Height, 0);
        }
    }
}

// Turning a placed piece, and undoing and redoing the turn, change the piece in place; the stack
// heights must follow each time, the heights of every place having been read just before.
TEST_F(MouseEditing, StackHeightFollowsATurnItsUndoAndItsRedo)
{
    AddPiece(Brick(2, 1, 0, 4, 2, 3));
    AddPiece(Brick(-6, -3, 0, 1, 1, 9));
    const auto expectPlainHeights = [&](const char* after) {
        for (int16_t y = -4; y <= 6; ++y) {
            for (int16_t x = -7; x <= 7; ++x) {
                EXPECT_EQ(Form.Editor().StackHeightAt(x, y, 1, 1), PlainStackHeightAt(Form.ShownBlocks(), x, y, 1, 1))
                    << after << ", at " << x << ", " << y;
            }
        }
    };
    expectPlainHeights("before the turn");
    const TBlock& brick = Form.ShownBlocks().Items(1);
    Press(TMouseButton::Right, 260, 190, CtrlKey);
    ASSERT_EQ(brick.SizeX(), 2);
    expectPlainHeights("after the turn");
    Form.Editor().UndoClick();
    ASSERT_EQ(brick.SizeX(), 4);
    expectPlainHeights("after the undo");
    Form.Editor().RedoClick();
    ASSERT_EQ(brick.SizeX(), 2);
    expectPlainHeights("after the redo");
}

TEST_F(MouseEditing, StackHeightIsTheHighestTopUnderTheFootprint)
{
    AddPiece(Brick(0, 0, 0, 2, 2, 3));
    AddPiece(Brick(3, 0, 0, 1, 1, 3));
    AddPiece(Brick(3, 0, 3, 1, 1, 3));
    struct Case {
        const char* Name;
        int16_t X, Y, SizeX, SizeY;
        int16_t Height;
    };
    const Case cases[] = {
        { "1 × 1 on the brick", 1, 1, 1, 1, 3 },
        { "1 × 1 touching its right edge", 2, 1, 1, 1, 0 },
        { "1 × 1 touching its far edge", 1, 2, 1, 1, 0 },
        { "1 × 1 touching its left edge", -1, 1, 1, 1, 0 },
        { "1 × 1 touching its near edge", 1, -1, 1, 1, 0 },
        { "1 × 1 touching its corner", -1, -1, 1, 1, 0 },
        { "2 × 2 overlapping one cell", -1, -1, 2, 2, 3 },
        { "1 × 1 on the two-brick tower", 3, 0, 1, 1, 6 },
        { "3 × 1 over the brick and the tower", 1, 0, 3, 1, 6 },
        { "2 × 4 on the bare plate", 5, 1, 2, 4, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Form.Editor().StackHeightAt(c.X, c.Y, c.SizeX, c.SizeY), c.Height) << c.Name;

    // The tower's top is above a cut at 3: its upper brick no longer counts.
    Form.ZLiftOff.SetPosition(3);
    EXPECT_EQ(Form.Editor().StackHeightAt(3, 0, 1, 1), 3);
}

// Holding a piece.

TEST_F(MouseEditing, HeldPieceFollowsTheMouseAsAPreviewOnTheGrid)
{
    Choose(Brick2x2);
    ForgetDrawing();

    Move(250, 180);

    const TBlock& held = *Form.Editor().HeldPiece();
    EXPECT_EQ(held.X(), 2);
    EXPECT_EQ(held.Y(), 1);
    EXPECT_EQ(held.Z(), 0);
    EXPECT_EQ(held.Origin(), Point3(40, 20, 0));
    EXPECT_EQ(Host.PaintBoxCursors, std::vector<TCursor> { TCursor::Cross });
    // The last scene wipes the old preview, then the piece is drawn at its new place.
    ASSERT_FALSE(Host.Screen.Calls.empty());
    EXPECT_EQ(Host.Screen.Calls[0].Op, TCanvasOp::Draw);
    EXPECT_EQ(Host.Screen.Calls[0].Bitmap, Host.Bitmaps[0]);
    EXPECT_EQ(Host.Screen.Calls[0].Rect, (TRect { 0, 0, 400, 300 }));
    EXPECT_EQ(PreviewOutline(),
        (TPoints { { 240, 170 }, { 240, 170 }, { 280, 170 }, { 280, 210 }, { 280, 210 }, { 240, 210 } }));
    // Only the preview moved: the scene was not repainted.
    EXPECT_EQ(Paints(), 0);
}

TEST_F(MouseEditing, SafeModeStacksTheHeldPieceAndWithoutItTheHeightStays)
{
    AddPiece(Brick(0, 0, 0, 2, 2, 3));
    Choose(Brick1x1);

    Move(230, 180);
    EXPECT_EQ(Form.Editor().HeldPiece()->Z(), 3);
    Move(250, 180);
    EXPECT_EQ(Form.Editor().HeldPiece()->Z(), 0);

    Move(230, 180);
    Form.SafeMode.SetChecked(false);
    Move(250, 180);
    const TBlock& held = *Form.Editor().HeldPiece();
    EXPECT_EQ(held.X(), 2);
    EXPECT_EQ(held.Y(), 1);
    EXPECT_EQ(held.Z(), 3);
    EXPECT_EQ(held.Origin(), Point3(40, 20, 20));
}

TEST_F(MouseEditing, FromTheSideTheMouseSetsTheCoordinateAcrossTheScreenAndTheHeight)
{
    // u = X − 200 and v = 150 − Y. At canvas (255, 113) u = 55, v = 37; at (145, 113) u = −55. The
    // grid value is Trunc(±u) div 20, rounded toward zero; the height (37 × 3) div 20 = 5.
    struct Case {
        int RotZ;
        int16_t XRight, YRight; // after a move to (255, 113)
        int16_t XLeft, YLeft; // after a move to (145, 113)
    };
    const Case cases[] = {
        { 0, 2, 4, -2, 4 },
        { 90, 3, 2, 3, -2 },
        { 180, -2, 4, 2, 4 },
        { 270, 3, -2, 3, 2 },
        { 360, 2, 4, -2, 4 },
    };
    Choose(Brick1x1);
    Form.SafeMode.SetChecked(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "RotZ " << c.RotZ);
        for (const bool right : { true, false }) {
            // Back to grid (3, 4) from above; the height is left alone.
            Form.Scene().SetViewAngles(0, 0);
            Move(270, 240);
            ASSERT_EQ(Form.Editor().HeldPiece()->X(), 3);
            ASSERT_EQ(Form.Editor().HeldPiece()->Y(), 4);

            Form.Scene().SetViewAngles(90, c.RotZ);
            Move(right ? 255 : 145, 113);
            const TBlock& held = *Form.Editor().HeldPiece();
            EXPECT_EQ(held.X(), right ? c.XRight : c.XLeft);
            EXPECT_EQ(held.Y(), right ? c.YRight : c.YLeft);
            EXPECT_EQ(held.Z(), 5);
            EXPECT_EQ(held.Origin(), Point3(20 * held.X(), 20 * held.Y(), 33));
        }
    }
}

TEST_F(MouseEditing, SideViewReachesAboutSixDegreesEitherSideOfHorizontal)
{
    Choose(Brick1x1);
    Form.SafeMode.SetChecked(false);
    Move(270, 240);

    Form.Scene().SetViewAngles(85, 0);
    Move(255, 113);
    EXPECT_EQ(Form.Editor().HeldPiece()->X(), 2);
    EXPECT_EQ(Form.Editor().HeldPiece()->Y(), 4);
    EXPECT_EQ(Form.Editor().HeldPiece()->Z(), 5);

    // At 84° the ground plane is read: model y = −37 / cos 84° ≈ −354, grid −18; the height stays.
    Form.Scene().SetViewAngles(84, 0);
    Move(255, 113);
    EXPECT_EQ(Form.Editor().HeldPiece()->X(), 2);
    EXPECT_EQ(Form.Editor().HeldPiece()->Y(), -18);
    EXPECT_EQ(Form.Editor().HeldPiece()->Z(), 5);
}

TEST_F(MouseEditing, FromTheSideSafeModeStillStacksOnWhatIsUnderTheFootprint)
{
    AddPiece(Brick(2, 4, 0, 1, 1, 6));
    Choose(Brick1x1);
    Move(270, 240);
    Form.Scene().SetViewAngles(90, 0);

    Move(255, 113);

    EXPECT_EQ(Form.Editor().HeldPiece()->X(), 2);
    EXPECT_EQ(Form.Editor().HeldPiece()->Y(), 4);
    EXPECT_EQ(Form.Editor().HeldPiece()->Z(), 6);
    EXPECT_EQ(Form.Editor().HeldPiece()->Origin(), Point3(40, 80, 40));
}

// A coordinate a placement does not set, still "not yet placed" (999), starts at 0: on the plate's
// first row across the screen, or on its top. Coordinates the placement sets are its own.
TEST_F(MouseEditing, NewPieceNeverStaysNotYetPlacedWhereNoViewShowsIt)
{
    struct Case {
        const char* Name;
        int Tilt, Turn;
        bool Safe;
        int16_t X, Y, Z; // after a move to (255, 113)
    };
    const Case cases[] = {
        // From the side at turn 0 the mouse sets X and the height; Y runs into the screen.
        { "SideViewFromTheFront", 90, 0, false, 2, 0, 5 },
        { "SideViewFromTheFrontSafe", 90, 0, true, 2, 0, 0 },
        // At turn 90 the mouse sets Y; X runs into the screen.
        { "SideViewFromTheLeft", 90, 90, false, 0, 2, 5 },
        // Without "Säker" the height is not the mouse's to set from above.
        { "AboveWithoutSafeMode", 0, 0, false, 2, -2, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeDesk desk;
        desk.Form.SafeMode.SetChecked(c.Safe);
        desk.Form.ListBox(Brick1x1.Page).ItemIndex = Brick1x1.Index;
        desk.Form.ListBox(Brick1x1.Page).OnClick();
        ASSERT_EQ(desk.Form.Editor().HeldPiece()->Y(), NotYetPlaced);
        desk.Form.Scene().SetViewAngles(c.Tilt, c.Turn);
        desk.Form.Editor().PaintBox1MouseMove({}, 255, 113);
        const TBlock& held = *desk.Form.Editor().HeldPiece();
        EXPECT_EQ(held.X(), c.X);
        EXPECT_EQ(held.Y(), c.Y);
        EXPECT_EQ(held.Z(), c.Z);
        EXPECT_EQ(held.Origin(), Point3(20 * c.X, 20 * c.Y, 20 * c.Z / 3));

        // Under the height cut, the click places it.
        desk.Form.Editor().PaintBox1MouseDown(TMouseButton::Left, Pressing(TMouseButton::Left), 255, 113);
        ASSERT_EQ(desk.Form.ShownBlocks().Count(), 2);
    }
}

TEST_F(MouseEditing, CoordinatePlacedOnceIsKeptByTheNextSideViewPlacement)
{
    Choose(Brick1x1);
    Move(270, 240);
    ASSERT_EQ(Form.Editor().HeldPiece()->Y(), 4);
    Form.Scene().SetViewAngles(90, 0);
    Move(255, 113);
    EXPECT_EQ(Form.Editor().HeldPiece()->Y(), 4);
}

TEST_F(MouseEditing, DroppingAPalettePiecePlacesItAndHoldsACopyOfIt)
{
    Form.Edit(13).OnMouseDown(TMouseButton::Left, Pressing(TMouseButton::Left), 2, 2);
    Form.Transparent.SetChecked(true);
    Choose(Roof2x2);
    Press(TMouseButton::Right, 0, 0);
    Move(250, 180);
    const TBlock* dropped = Form.Editor().HeldPiece();
    ForgetDrawing();

    Press(TMouseButton::Left, 250, 180);

    ASSERT_EQ(Form.ShownBlocks().Count(), 2);
    EXPECT_EQ(&Form.ShownBlocks().Items(1), dropped);
    EXPECT_TRUE(typeid(*dropped) == typeid(TRoof));
    EXPECT_EQ(dropped->X(), 2);
    EXPECT_EQ(dropped->Y(), 1);
    EXPECT_EQ(dropped->Z(), 0);
    EXPECT_EQ(dropped->Rotation, 1);
    EXPECT_EQ(dropped->Color, TColor { 0x00808040 });
    EXPECT_TRUE(dropped->Transparent);

    ASSERT_NE(Form.Editor().HeldPiece(), nullptr);
    EXPECT_NE(Form.Editor().HeldPiece(), dropped);
    ExpectSameFields(*Form.Editor().HeldPiece(), *dropped);
    EXPECT_FALSE(Form.Editor().HeldPieceIsPickedUp());
    EXPECT_EQ(Host.PaintBoxCursors.back(), TCursor::Cross);
    EXPECT_EQ(Paints(), 1);

    // The copy goes down as a piece of its own.
    const TBlock* copy = Form.Editor().HeldPiece();
    Move(290, 180);
    Press(TMouseButton::Left, 290, 180);
    EXPECT_EQ(Form.ShownBlocks().Count(), 3);
    EXPECT_TRUE(InBlocks(copy));
    EXPECT_TRUE(InBlocks(dropped));
    EXPECT_EQ(copy->X(), 4);
}

TEST_F(MouseEditing, DropReachingAboveTheHeightCutIsRefused)
{
    AddPiece(Brick(0, 0, 0, 2, 2, 3));
    Form.ZLiftOff.SetPosition(3);
    ASSERT_EQ(Form.Document().PrevCut, 3);
    Choose(Brick2x2);
    Move(210, 160);
    ASSERT_EQ(Form.Editor().HeldPiece()->Z(), 3);
    const TBlock* held = Form.Editor().HeldPiece();
    ForgetDrawing();

    Press(TMouseButton::Left, 210, 160);

    EXPECT_EQ(Form.ShownBlocks().Count(), 2);
    EXPECT_EQ(Form.Editor().HeldPiece(), held);
    EXPECT_EQ(Paints(), 0);

    // Beside the brick its top is at the cut, which is allowed.
    Move(250, 180);
    Press(TMouseButton::Left, 250, 180);
    EXPECT_EQ(Form.ShownBlocks().Count(), 3);
    EXPECT_TRUE(InBlocks(held));
}

TEST_F(MouseEditing, RightClickTurnsTheHeldPieceWhereItIs)
{
    Choose(Brick4x2);
    Move(250, 180);
    const TBlock* held = Form.Editor().HeldPiece();
    ForgetDrawing();

    Press(TMouseButton::Right, 400, 0);

    EXPECT_EQ(Form.Editor().HeldPiece(), held);
    EXPECT_EQ(held->Rotation, 1);
    EXPECT_EQ(held->SizeX(), 2);
    EXPECT_EQ(held->SizeY(), 4);
    EXPECT_EQ(held->X(), 2);
    EXPECT_EQ(held->Y(), 1);
    EXPECT_EQ(held->Extent(), Point3(40, 80, 20));
    EXPECT_EQ(Form.ShownBlocks().Count(), 1);
    EXPECT_EQ(PreviewOutline(),
        (TPoints { { 240, 170 }, { 240, 170 }, { 280, 170 }, { 280, 250 }, { 280, 250 }, { 240, 250 } }));

    // The middle button does nothing to a held piece.
    Press(TMouseButton::Middle, 250, 180);
    EXPECT_EQ(held->Rotation, 1);
    EXPECT_EQ(Form.ShownBlocks().Count(), 1);
}

// Picking placed pieces up.

TEST(MouseEditingPickUp, TakesThePieceOutAndPutsThePointerOnIt)
{
    struct Case {
        const char* Name;
        int RotX;
        int16_t BrickZ;
        TCanvasPoint Click;
        // The projection of the piece's low corner plus 3 units on each axis.
        TCanvasPoint Pointer;
        // Where the move that follows puts the piece, reading the pointer on the ground plane.
        int16_t LandX, LandY;
    };
    const Case cases[] = {
        // (43, 23, 3) from above.
        { "from above", 0, 0, { 250, 180 }, { 243, 173 }, 2, 1 },
        // Tilted 60°, (43, 23, 23) lands at y 150 + 0.5 × 23 − 1.039 × 23 = 137.6; that canvas point
        // reads as model y −24 on the ground plane, so the raised piece lands two rows nearer.
        { "tilted, raised brick", 60, 3, { 260, 140 }, { 243, 138 }, 2, -2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeDesk desk;
        auto& host = desk.Host;
        auto& form = desk.Form;
        form.Scene().SetViewAngles(c.RotX, 0);
        auto owned = Brick(2, 1, c.BrickZ, 2, 2, 3);
        const TBlock* brick = owned.get();
        form.Document().Blocks.Add(std::move(owned));
        auto& sceneCalls = host.Bitmaps[0]->Picture.Calls;
        sceneCalls.clear();

        form.Editor().PaintBox1MouseDown(TMouseButton::Left, Pressing(TMouseButton::Left), c.Click.X, c.Click.Y);

        EXPECT_EQ(form.Editor().HeldPiece(), brick);
        EXPECT_TRUE(form.Editor().HeldPieceIsPickedUp());
        ASSERT_EQ(form.ShownBlocks().Count(), 1);
        EXPECT_TRUE(form.ShownBlocks().Items(0).IsBase);
        EXPECT_EQ(host.PointerMoves, std::vector<TCanvasPoint> { c.Pointer });
        // The scene is repainted without the piece.
        EXPECT_FALSE(sceneCalls.empty());

        form.Editor().PaintBox1MouseMove({}, c.Pointer.X, c.Pointer.Y);
        EXPECT_EQ(brick->X(), c.LandX);
        EXPECT_EQ(brick->Y(), c.LandY);
        EXPECT_EQ(brick->Z(), 0);
        EXPECT_EQ(host.PaintBoxCursors.back(), TCursor::Cross);
    }
}

TEST_F(MouseEditing, DroppingAPickedUpPieceEndsHolding)
{
    const TBlock* brick = AddPiece(Brick(2, 1, 0, 2, 2, 3));
    Press(TMouseButton::Left, 250, 180);
    Move(283, 213);

    Press(TMouseButton::Left, 283, 213);

    EXPECT_EQ(Form.Editor().HeldPiece(), nullptr);
    EXPECT_FALSE(Form.Editor().HeldPieceIsPickedUp());
    ASSERT_EQ(Form.ShownBlocks().Count(), 2);
    EXPECT_TRUE(InBlocks(brick));
    EXPECT_EQ(brick->X(), 4);
    EXPECT_EQ(brick->Y(), 3);
    EXPECT_EQ(Host.PaintBoxCursors.back(), TCursor::Default);
}

TEST_F(MouseEditing, MiddleButtonPicksUpToo)
{
    const TBlock* brick = AddPiece(Brick(2, 1, 0, 2, 2, 3));
    Press(TMouseButton::Middle, 250, 180);
    EXPECT_EQ(Form.Editor().HeldPiece(), brick);
    EXPECT_TRUE(Form.Editor().HeldPieceIsPickedUp());
    EXPECT_EQ(Form.ShownBlocks().Count(), 1);
}

TEST_F(MouseEditing, BasePlateAndEmptySpaceCannotBePickedUp)
{
    ForgetDrawing();
    Press(TMouseButton::Left, 20, 60);
    Press(TMouseButton::Left, 5, 5);

    EXPECT_EQ(Form.Editor().HeldPiece(), nullptr);
    EXPECT_FALSE(Form.Editor().HeldPieceIsPickedUp());
    EXPECT_EQ(Form.ShownBlocks().Count(), 1);
    EXPECT_TRUE(Host.PointerMoves.empty());
    EXPECT_EQ(Paints(), 0);
    EXPECT_EQ(Form.Editor().LastMouseX(), 5);
    EXPECT_EQ(Form.Editor().LastMouseY(), 5);
}

TEST_F(MouseEditing, PointerButtonDeletesAPickedUpPiece)
{
    bool freed = false;
    AddPiece(std::make_unique<TWatchedBlock>(freed));
    Press(TMouseButton::Left, 250, 180);
    Move(250, 180);
    ForgetDrawing();

    Form.btnPointer.Click();

    // The undo history keeps it until it lets go of the step.
    EXPECT_FALSE(freed);
    EXPECT_EQ(Form.History().UndoName(), "Ta bort bit");
    Form.Document().History = TUndoStack {};
    EXPECT_TRUE(freed);
    EXPECT_EQ(Form.Editor().HeldPiece(), nullptr);
    EXPECT_FALSE(Form.Editor().HeldPieceIsPickedUp());
    EXPECT_EQ(Form.ShownBlocks().Count(), 1);
    EXPECT_EQ(Host.PaintBoxCursors.back(), TCursor::Default);
    EXPECT_EQ(Paints(), 1);
}

TEST_F(MouseEditing, PointerButtonLetsGoOfAPalettePiece)
{
    Choose(Brick2x2);
    Move(250, 180);

    Form.btnPointer.Click();

    EXPECT_EQ(Form.Editor().HeldPiece(), nullptr);
    EXPECT_EQ(Form.ShownBlocks().Count(), 1);
    EXPECT_EQ(Host.PaintBoxCursors.back(), TCursor::Default);
    // Back in pointer mode a plain move does nothing.
    Host.PaintBoxCursors.clear();
    ForgetDrawing();
    Move(260, 190);
    EXPECT_TRUE(Host.PaintBoxCursors.empty());
    EXPECT_TRUE(Host.Screen.Calls.empty());
}

struct DropWithFailingRepaint : MouseEditing {
    TFailingBlock* Failing = nullptr;

    DropWithFailingRepaint()
    {
        auto failing = std::make_unique<TFailingBlock>();
        Failing = failing.get();
        Form.Document().Blocks.Add(std::move(failing));
    }
};

// A drop whose repaint fails is no drop: the construction is as it was, and the same piece is
// still held.
TEST_F(DropWithFailingRepaint, PickedUpPieceIsStillHeldAndTheConstructionAsItWas)
{
    const TBlock* brick = AddPiece(Brick(2, 1, 0, 2, 2, 3));
    Press(TMouseButton::Left, 250, 180);
    ASSERT_EQ(Form.Editor().HeldPiece(), brick);
    Move(243, 173);
    const auto before = BlocksOrder();
    Failing->Armed = true;

    EXPECT_THROW(Press(TMouseButton::Left, 243, 173), RunError);

    EXPECT_FALSE(InBlocks(brick));
    EXPECT_EQ(BlocksOrder(), before);
    EXPECT_EQ(Form.Editor().HeldPiece(), brick);
    EXPECT_TRUE(Form.Editor().HeldPieceIsPickedUp());

    Failing->Armed = false;
    Press(TMouseButton::Left, 243, 173);
    EXPECT_TRUE(InBlocks(brick));
    EXPECT_EQ(Form.Editor().HeldPiece(), nullptr);
}

TEST_F(DropWithFailingRepaint, PalettePieceIsNotPlacedAndStaysHeld)
{
    Choose(Brick2x2);
    Move(250, 180);
    const TBlock* held = Form.Editor().HeldPiece();
    const auto before = BlocksOrder();
    Failing->Armed = true;

    EXPECT_THROW(Press(TMouseButton::Left, 250, 180), RunError);

    EXPECT_EQ(BlocksOrder(), before);
    EXPECT_EQ(Form.Editor().HeldPiece(), held);
    EXPECT_FALSE(Form.Editor().HeldPieceIsPickedUp());
}

TEST_F(DropWithFailingRepaint, PickUpAndRecolourWhoseRepaintFailsChangeNothing)
{
    const TBlock* brick = AddPiece(Brick(2, 1, 0, 2, 2, 3));
    const auto before = BlocksOrder();
    Failing->Armed = true;

    EXPECT_THROW(Press(TMouseButton::Left, 250, 180), RunError);
    EXPECT_EQ(BlocksOrder(), before);
    EXPECT_EQ(Form.Editor().HeldPiece(), nullptr);
    EXPECT_FALSE(Form.Editor().HeldPieceIsPickedUp());

    Form.Editor().SetHoldingColour(clYellow);
    EXPECT_THROW(Press(TMouseButton::Right, 250, 180), RunError);
    EXPECT_EQ(brick->Color, clRed);
    EXPECT_THROW(Press(TMouseButton::Right, 250, 180, CtrlKey), RunError);
    EXPECT_EQ(brick->Rotation, 0);
    EXPECT_EQ(brick->SizeX(), 2);
    EXPECT_EQ(brick->Extent(), Point3(40, 40, 20));
}

// Right clicks on placed pieces.

TEST(MouseEditingRightClick, RecoloursTurnsOrTogglesStudsOfBricksAndTheBasePlate)
{
    enum class Change { Recolour, Turn, Studs, Nothing };
    struct Case {
        const char* Name;
        TShiftState Keys;
        Change Expected;
    };
    const Case cases[] = {
        { "plain", {}, Change::Recolour },
        { "Ctrl", CtrlKey, Change::Turn },
        { "Alt", AltKey, Change::Studs },
        { "Alt and Ctrl", AltCtrlKeys, Change::Studs },
        { "Shift starts a view drag", ShiftKey, Change::Nothing },
    };
    struct Target {
        const char* Name;
        bool Plate;
        TCanvasPoint Click;
    };
    // From above the 4 × 2 brick at grid (2, 1) covers canvas 240 … 320 × 170 … 210; the plate
    // 0 … 400 × 50 … 250.
    const Target targets[] = { { "brick", false, { 260, 190 } }, { "base plate", true, { 20, 60 } } };

    for (const Target& target : targets) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << target.Name << ", " << c.Name);
            TFakeDesk desk;
            auto& host = desk.Host;
            auto& form = desk.Form;
            form.Document().Blocks.Add(Brick(2, 1, 0, 4, 2, 3));
            form.Edit(6).OnMouseDown(TMouseButton::Left, Pressing(TMouseButton::Left), 1, 1);
            form.Transparent.SetChecked(true);
            const TBlock& piece = form.ShownBlocks().Items(target.Plate ? 0 : 1);
            ASSERT_EQ(piece.IsBase, target.Plate);
            const TColor color = piece.Color;
            const int16_t sizeX = piece.SizeX();
            const int16_t sizeY = piece.SizeY();
            auto& sceneCalls = host.Bitmaps[0]->Picture.Calls;
            sceneCalls.clear();

            form.Editor().PaintBox1MouseDown(
                TMouseButton::Right, Pressing(TMouseButton::Right, c.Keys), target.Click.X, target.Click.Y);

            const bool recoloured = c.Expected == Change::Recolour;
            const bool turned = c.Expected == Change::Turn;
            EXPECT_EQ(piece.Color, recoloured ? clYellow : color);
            EXPECT_EQ(piece.Transparent, recoloured);
            EXPECT_EQ(piece.Rotation, turned ? 1 : 0);
            EXPECT_EQ(piece.SizeX(), turned ? sizeY : sizeX);
            EXPECT_EQ(piece.SizeY(), turned ? sizeX : sizeY);
            EXPECT_EQ(piece.HasStuds, c.Expected != Change::Studs);
            EXPECT_EQ(form.ShownBlocks().Count(), 2);
            EXPECT_EQ(form.Editor().HeldPiece(), nullptr);
            EXPECT_EQ(sceneCalls.empty(), c.Expected == Change::Nothing);
        }
    }
}

// Studs on and off without Alt: the menu's command and its key act as Alt with a right click does.

TEST(MouseEditingStudsCommand, TogglesThePieceUnderTheMouseOrElseTheSelectionAsOneStep)
{
    struct Way {
        const char* Name;
        void (*Run)(TForm1&);
    };
    const Way ways[] = {
        { "menu", [](TForm1& form) { form.Editor().StudsClick(); } },
        { "key K",
            [](TForm1& form) {
                uint16_t key = Key::Letter('K');
                form.Editor().FormKeyDown(key, {});
                EXPECT_EQ(key, 0);
            } },
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        TFakeDesk desk;
        TForm1& form = desk.Form;
        // From above the 4 × 2 brick at grid (2, 1) covers canvas 240 … 320 × 170 … 210, the 2 × 2
        // at grid (-6, -3) covers 80 … 120 × 90 … 130.
        form.Document().Blocks.Add(Brick(2, 1, 0, 4, 2, 3));
        form.Document().Blocks.Add(Brick(-6, -3, 0, 2, 2, 3));
        TBlock& big = form.Document().Blocks.Items(1);
        TBlock& small = form.Document().Blocks.Items(2);
        ASSERT_EQ(big.SizeX(), 4);

        // Before the mouse has been on the drawing area there is no piece under it.
        way.Run(form);
        EXPECT_FALSE(form.History().CanUndo());

        form.Editor().PaintBox1MouseMove({}, 260, 190);
        way.Run(form);
        EXPECT_FALSE(big.HasStuds);
        EXPECT_TRUE(small.HasStuds);
        ASSERT_EQ(form.History().Steps(), 1u);
        EXPECT_EQ(form.History().UndoName(), "Ändra knoppar");
        form.Editor().UndoClick();
        EXPECT_TRUE(big.HasStuds);

        // The same as Alt with a right click there.
        form.Editor().PaintBox1MouseDown(TMouseButton::Right, Pressing(TMouseButton::Right, AltKey), 260, 190);
        EXPECT_FALSE(big.HasStuds);
        way.Run(form);
        EXPECT_TRUE(big.HasStuds);
        EXPECT_EQ(form.History().Steps(), 2u);

        // Off the plate nothing is under the mouse.
        form.Editor().PaintBox1MouseMove({}, 5, 5);
        way.Run(form);
        EXPECT_EQ(form.History().Steps(), 2u);

        // With a selection, the marked pieces change wherever the mouse is: one step for them all.
        form.Editor().ToggleSelected(big);
        form.Editor().ToggleSelected(small);
        way.Run(form);
        EXPECT_FALSE(big.HasStuds);
        EXPECT_FALSE(small.HasStuds);
        ASSERT_EQ(form.History().Steps(), 3u);
        EXPECT_EQ(form.History().UndoName(), "Ändra knoppar på 2 bitar");
        form.Editor().UndoClick();
        EXPECT_TRUE(big.HasStuds);
        EXPECT_TRUE(small.HasStuds);

        // A held piece is turned or dropped, not given studs: nothing changes.
        form.Editor().ClearSelection();
        form.Editor().PaintBox1MouseMove({}, 260, 190);
        form.ListBox(1).ItemIndex = 0;
        form.ListBox(1).OnClick();
        way.Run(form);
        EXPECT_TRUE(big.HasStuds);
        EXPECT_EQ(form.History().Steps(), 2u);
        EXPECT_TRUE(form.History().CanRedo());
    }
}

TEST(MouseEditingStudsCommand, KIsTheKeyOfNoOtherCommand)
{
    int listed = 0;
    for (const TKeyCommand& command : KeyCommands()) {
        if (command.Keys == "K")
            ++listed;
        EXPECT_EQ(command.Keys.find("K,"), std::string::npos) << command.Keys;
    }
    EXPECT_EQ(listed, 1);
}

// The scene's background goes back to the window's own colour.
TEST_F(MouseEditing, StandardBackgroundGivesTheSceneTheWindowsColourAgain)
{
    Form.Edit(5).OnMouseDown(TMouseButton::Right, Pressing(TMouseButton::Right), 3, 3);
    ASSERT_EQ(Form.Scene().Background(), clBlack);
    ForgetDrawing();
    Form.StandardBackgroundClick();
    EXPECT_EQ(Form.Scene().Background(), clBtnFace);
    EXPECT_EQ(Form.Color, clBtnFace);
    ASSERT_EQ(Paints(), 1);
    EXPECT_EQ(Scene().Calls[0].Brush.Color, clBtnFace);
}

// The palette's pictures are drawn as wire frames while T is down: they are drawn again each time
// it goes down or up, also when B raises it.
TEST_F(MouseEditing, PalettePicturesAreDrawnAgainWhenTheWireFrameGoesDownOrUp)
{
    Form.SpeedButton11.Click();
    const auto press = [this](char letter) {
        Host.RepaintedPalettePages.clear();
        uint16_t key = Key::Letter(letter);
        Form.Editor().FormKeyDown(key, {});
        return Host.RepaintedPalettePages;
    };
    EXPECT_EQ(press('T'), std::vector<int> { 2 });
    ASSERT_TRUE(Form.btnWireFrame.Down());
    EXPECT_EQ(press('T'), std::vector<int> { 2 });
    ASSERT_FALSE(Form.btnWireFrame.Down());
    press('T');
    EXPECT_EQ(press('B'), std::vector<int> { 2 });
    EXPECT_FALSE(Form.btnWireFrame.Down());
}

// Dragging the view with Shift held.

TEST_F(MouseEditing, ShiftDragWithTheRightButtonTurnsAndTiltsTheView)
{
    struct Case {
        const char* Name;
        int RotX, RotZ;
        int16_t Dx, Dy;
        int ExpectedRotX, ExpectedRotZ;
    };
    const Case cases[] = {
        { "right and up", 40, 100, 10, -5, 45, 110 },
        { "left and down", 40, 100, -30, 20, 20, 70 },
        { "up to 360 exactly", 40, 350, 10, 0, 40, 360 },
        { "past 360 wraps to 0", 40, 355, 10, 0, 40, 0 },
        { "below 0 wraps to 360", 40, 5, -10, 0, 40, 360 },
        { "tilt stops at 180", 175, 100, 0, -10, 180, 100 },
        { "tilt stops at 0", 5, 100, 0, 10, 0, 100 },
    };
    // A brick under the press: a Shift press never picks up.
    AddPiece(Brick(-5, -3, 0, 2, 2, 3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Form.Scene().SetViewAngles(c.RotX, c.RotZ);
        Host.PaintBoxCursors.clear();

        Drag(TMouseButton::Right, 110, 110, static_cast<int16_t>(110 + c.Dx), static_cast<int16_t>(110 + c.Dy));

        EXPECT_EQ(Form.RotX.Position(), c.ExpectedRotX);
        EXPECT_EQ(Form.RotZ.Position(), c.ExpectedRotZ);
        EXPECT_EQ(Form.Scene().View().AngleX, DegreesToAngle(c.ExpectedRotX));
        EXPECT_EQ(Form.Scene().View().AngleZ, DegreesToAngle(c.ExpectedRotZ));
        EXPECT_EQ(Host.PaintBoxCursors, std::vector<TCursor> { TCursor::Default });
        EXPECT_EQ(Form.Editor().HeldPiece(), nullptr);
        EXPECT_EQ(Form.ShownBlocks().Count(), 2);
    }
}

TEST_F(MouseEditing, EachDragStepCountsFromTheLastOne)
{
    Form.Scene().SetViewAngles(40, 100);
    Drag(TMouseButton::Right, 110, 110, 120, 105);
    Move(125, 105, Pressing(TMouseButton::Right, ShiftKey));
    EXPECT_EQ(Form.RotZ.Position(), 115);
    EXPECT_EQ(Form.RotX.Position(), 45);
    EXPECT_EQ(Form.Editor().LastMouseX(), 125);
    EXPECT_EQ(Form.Editor().LastMouseY(), 105);

    // A move without Shift in pointer mode is no drag step.
    Move(200, 200, Pressing(TMouseButton::Right));
    Move(205, 105, Pressing(TMouseButton::Right, ShiftKey));
    EXPECT_EQ(Form.RotZ.Position(), 195);
}

TEST_F(MouseEditing, ShiftDragWithTheLeftButtonPansTheView)
{
    struct Case {
        const char* Name;
        int OffsetX, OffsetY;
        int16_t Dx, Dy;
        int ExpectedOffsetX, ExpectedOffsetY;
    };
    const Case cases[] = {
        { "the picture follows the mouse", 0, 0, 30, -20, -30, 20 },
        { "stops at the ends", 490, -490, -30, 30, 500, -500 },
        { "stops at the other ends", -490, 490, 30, -30, -500, 500 },
    };
    AddPiece(Brick(-5, -3, 0, 2, 2, 3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Form.OffsetX.SetPosition(c.OffsetX);
        Form.OffsetY.SetPosition(c.OffsetY);

        Drag(TMouseButton::Left, 110, 110, static_cast<int16_t>(110 + c.Dx), static_cast<int16_t>(110 + c.Dy));

        EXPECT_EQ(Form.OffsetX.Position(), c.ExpectedOffsetX);
        EXPECT_EQ(Form.OffsetY.Position(), c.ExpectedOffsetY);
        EXPECT_EQ(Form.Scene().View().ViewOriginX, 200 - c.ExpectedOffsetX);
        EXPECT_EQ(Form.Scene().View().ViewOriginY, 150 - c.ExpectedOffsetY);
        EXPECT_EQ(Form.Editor().HeldPiece(), nullptr);
        EXPECT_EQ(Form.ShownBlocks().Count(), 2);
    }
}

// The colour cells, the glass box and the studs button.

TEST_F(MouseEditing, LeftClickOnAColourCellSetsTheColourOfNewAndHeldPieces)
{
    Choose(Brick2x2);
    Move(250, 180);
    ForgetDrawing();
    Host.RepaintedPalettePages.clear();

    Form.Edit(13).OnMouseDown(TMouseButton::Left, Pressing(TMouseButton::Left), 3, 3);

    EXPECT_EQ(Form.Editor().HoldingColour(), TColor { 0x00808040 });
    EXPECT_EQ(Form.Editor().HeldPiece()->Color, TColor { 0x00808040 });
    EXPECT_EQ(Form.Color, clBtnFace);
    EXPECT_EQ(Host.RepaintedPalettePages, std::vector<int> { 1 });
    const TCanvasCall* preview = PreviewPolygon();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Brush.Color, TColor { 0x00808040 });

    // The page shown is the one repainted.
    Form.SpeedButton11.Click();
    Form.SpeedButton11.Click();
    Host.RepaintedPalettePages.clear();
    Form.Edit(6).OnMouseDown(TMouseButton::Left, Pressing(TMouseButton::Left), 3, 3);
    EXPECT_EQ(Form.Editor().HoldingColour(), clYellow);
    EXPECT_EQ(Host.RepaintedPalettePages, std::vector<int> { 3 });
}

TEST_F(MouseEditing, RightClickOnAColourCellChangesOnlyTheBackground)
{
    Choose(Brick2x2);
    Move(250, 180);
    ForgetDrawing();
    Host.RepaintedPalettePages.clear();

    Form.Edit(5).OnMouseDown(TMouseButton::Right, Pressing(TMouseButton::Right), 3, 3);

    EXPECT_EQ(Form.Color, clBlack);
    EXPECT_EQ(Form.Editor().HoldingColour(), clWhite);
    EXPECT_EQ(Form.Editor().HeldPiece()->Color, clWhite);
    EXPECT_TRUE(Host.RepaintedPalettePages.empty());
    ASSERT_EQ(Paints(), 1);
    EXPECT_EQ(Scene().Calls[0].Brush.Color, clBlack);

    ForgetDrawing();
    Form.Scene().RedrawPicture();
    ASSERT_FALSE(Scene().Calls.empty());
    EXPECT_EQ(Scene().Calls[0].Op, TCanvasOp::FillRect);
    EXPECT_EQ(Scene().Calls[0].Brush.Color, clBlack);

    // The middle button does nothing.
    Form.Edit(1).OnMouseDown(TMouseButton::Middle, Pressing(TMouseButton::Middle), 3, 3);
    EXPECT_EQ(Form.Color, clBlack);
    EXPECT_EQ(Form.Editor().HoldingColour(), clWhite);
}

TEST_F(MouseEditing, ClickOnTheGlassBoxLeavesBoxAndHeldPieceInTheSameToggledState)
{
    Choose(Brick2x2);
    Move(250, 180);
    // Press, then the box's own toggle as the click completes.
    const auto click = [this] {
        Form.Transparent.OnMouseDown(TMouseButton::Left, Pressing(TMouseButton::Left), 4, 4);
        Form.Transparent.SetChecked(!Form.Transparent.Checked());
    };

    ForgetDrawing();
    Host.RepaintedPalettePages.clear();
    click();
    EXPECT_TRUE(Form.Transparent.Checked());
    EXPECT_TRUE(Form.Editor().HeldPiece()->Transparent);
    EXPECT_EQ(Host.RepaintedPalettePages, std::vector<int> { 1 });
    const TCanvasCall* preview = PreviewPolygon();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Brush.Style, TBrushStyle::DiagCross);

    click();
    EXPECT_FALSE(Form.Transparent.Checked());
    EXPECT_FALSE(Form.Editor().HeldPiece()->Transparent);

    // A right press neither toggles the box nor touches the piece.
    Host.RepaintedPalettePages.clear();
    Form.Transparent.OnMouseDown(TMouseButton::Right, Pressing(TMouseButton::Right), 4, 4);
    EXPECT_FALSE(Form.Transparent.Checked());
    EXPECT_FALSE(Form.Editor().HeldPiece()->Transparent);
    EXPECT_TRUE(Host.RepaintedPalettePages.empty());
}

TEST_F(MouseEditing, PieceStudsButtonSetsTheHeldPiecesStuds)
{
    Choose(Brick2x2);
    ASSERT_TRUE(Form.Editor().HeldPiece()->HasStuds);
    Host.RepaintedPalettePages.clear();

    Form.btnPieceStuds.Click();
    EXPECT_FALSE(Form.btnPieceStuds.Down());
    EXPECT_FALSE(Form.Editor().HeldPiece()->HasStuds);
    EXPECT_EQ(Host.RepaintedPalettePages, std::vector<int> { 1 });

    Form.btnPieceStuds.Click();
    EXPECT_TRUE(Form.Editor().HeldPiece()->HasStuds);

    // Without a held piece only the palette is repainted.
    Form.btnPointer.Click();
    Host.RepaintedPalettePages.clear();
    Form.btnPieceStuds.Click();
    EXPECT_EQ(Host.RepaintedPalettePages, std::vector<int> { 1 });
}

} // namespace
} // namespace tegvald
