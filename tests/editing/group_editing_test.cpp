// Marking groups of pieces and editing them as a whole: every group edit is one step, undone and
// redone to the exact bytes of the saved file, and one that fails leaves everything as it was.

#include "editing/group_picture.h"
#include "io/construction_file.h"
#include "model/catalogue.h"
#include "platform/keys.h"
#include "platform/run_error.h"
#include "support/form_fixture.h"

#include <algorithm>
#include <set>
#include <string>

namespace tegvald
{

namespace
{

constexpr TShiftState LeftHeld { .Left = true };
constexpr TShiftState CtrlKey { .Ctrl = true };
constexpr TShiftState AltKey { .Alt = true };

struct GroupEditing : FormFixture {
    // The calls of the held group's picture when it was last drawn.
    std::vector<TCanvasCall> LastPicture;

    // Straight from above at scale 1, the middle of a stud cell.
    static std::pair<int16_t, int16_t> CellMiddle(int gridX, int gridY)
    {
        return { static_cast<int16_t>(200 + gridX * 20 + 10), static_cast<int16_t>(150 + gridY * 20 + 10) };
    }
    TBlock* Add(std::unique_ptr<TBlock> piece)
    {
        TBlock* address = piece.get();
        Form.Document().Blocks.InsertInOrder(std::move(piece), Form.Scene().View().ViewOctant);
        return address;
    }
    void Click(TMouseButton button, TShiftState shift, std::pair<int16_t, int16_t> at)
    {
        Form.Editor().PaintBox1MouseDown(button, shift, at.first, at.second);
    }
    void Drag(int16_t x0, int16_t y0, int16_t x1, int16_t y1, TShiftState shift = {})
    {
        Form.Editor().PaintBox1MouseDown(TMouseButton::Left, shift, x0, y0);
        TShiftState held = shift;
        held.Left = true;
        Form.Editor().PaintBox1MouseMove(held, x1, y1);
        Form.Editor().PaintBox1MouseUp(TMouseButton::Left, shift, x1, y1);
    }
    std::set<const TBlock*> Selected() const
    {
        const auto pieces = Form.Editor().SelectedPieces();
        return { pieces.begin(), pieces.end() };
    }
    // The canvas box round the projection of the piece's eight corners.
    TRect ScreenBoxOf(const TBlock& piece) const
    {
        TRect box { INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN };
        const TPoint3 low = piece.Origin();
        const TPoint3 extent = piece.Extent();
        for (int corner = 0; corner < 8; ++corner) {
            const TPoint3 point { static_cast<int16_t>(low.X + (corner & 1 ? extent.X : 0)),
                static_cast<int16_t>(low.Y + (corner & 2 ? extent.Y : 0)),
                static_cast<int16_t>(low.Z + (corner & 4 ? extent.Z : 0)) };
            const TCanvasPoint at = Form.Scene().ProjectPoint(point, 0);
            box = { std::min<int>(box.Left, at.X), std::min<int>(box.Top, at.Y), std::max<int>(box.Right, at.X),
                std::max<int>(box.Bottom, at.Y) };
        }
        return box;
    }
};

// A second window of its own, for cases that each need a fresh one.
struct TFreshWindow final : GroupEditing {
    void TestBody() override { }
};

} // namespace

// A band a little larger than a piece's outline marks it, whichever corner it is dragged from; one
// that cuts a pixel into the outline on any side does not. Seen from every octant and from the side.
TEST_F(GroupEditing, RubberBandMarksThePiecesWhollyInsideItFromEveryOctantAndTheSide)
{
    TBlock* near = Add(Brick(1, 1, 0, 2, 4, 3));
    TBlock* far = Add(Brick(-9, -4, 0, 2, 2, 3));
    std::set<int> octants;
    bool sideView = false;
    for (const int rx : { 60, 90, 120 }) {
        for (int rz = 20; rz < 360; rz += 45) {
            Form.Scene().SetViewAngles(rx, rz);
            SCOPED_TRACE("view " + std::to_string(rx) + ", " + std::to_string(rz));
            octants.insert(Form.Scene().View().ViewOctant);
            sideView |= IsSideView(Form.Scene().View());
            const TRect box = ScreenBoxOf(*near);
            const auto left = static_cast<int16_t>(box.Left - 2), top = static_cast<int16_t>(box.Top - 2);
            const auto right = static_cast<int16_t>(box.Right + 2), bottom = static_cast<int16_t>(box.Bottom + 2);
            // The press must find no piece but the plate, or the press would pick one up.
            for (const auto& [x, y] : { std::pair { left, top }, std::pair { right, bottom } }) {
                const int hit = Form.ShownBlocks().IndexOfPieceAt(Form.Scene().View(), x, y);
                ASSERT_TRUE(hit < 0 || Form.ShownBlocks().Items(hit).IsBase) << x << ", " << y;
            }
            Drag(left, top, right, bottom);
            EXPECT_EQ(Selected(), std::set<const TBlock*> { near });
            Drag(right, bottom, left, top);
            EXPECT_EQ(Selected(), std::set<const TBlock*> { near });
            const int16_t inset = 3; // two pixels of margin and one into the outline
            for (int side = 0; side < 4; ++side) {
                Drag(static_cast<int16_t>(left + (side == 0 ? inset : 0)),
                    static_cast<int16_t>(top + (side == 1 ? inset : 0)),
                    static_cast<int16_t>(right - (side == 2 ? inset : 0)),
                    static_cast<int16_t>(bottom - (side == 3 ? inset : 0)));
                EXPECT_TRUE(Selected().empty()) << "side " << side;
            }
        }
    }
    EXPECT_EQ(octants.size(), 8U);
    EXPECT_TRUE(sideView);
    EXPECT_FALSE(Selected().contains(far));
}

TEST_F(GroupEditing, CtrlClickCtrlAEscAndAClickOnEmptySpaceMarkAndUnmark)
{
    TBlock* a = Add(Brick(-8, -6, 0, 2, 2, 3));
    TBlock* b = Add(Brick(-4, -6, 0, 2, 2, 3));
    TBlock* high = Add(Brick(4, 4, 0, 1, 1, 9));

    Click(TMouseButton::Left, CtrlKey, CellMiddle(-8, -6));
    Click(TMouseButton::Left, CtrlKey, CellMiddle(-4, -6));
    EXPECT_EQ(Selected(), (std::set<const TBlock*> { a, b }));
    EXPECT_EQ(Form.Editor().SelectionText(), "2 bitar markerade");
    EXPECT_EQ(Form.Editor().HeldPiece(), nullptr);
    Click(TMouseButton::Left, CtrlKey, CellMiddle(-8, -6));
    EXPECT_EQ(Selected(), std::set<const TBlock*> { b });
    EXPECT_EQ(Form.Editor().SelectionText(), "1 bit markerad");

    // A click without a drag on empty space takes the marks away.
    Click(TMouseButton::Left, {}, { 5, 5 });
    Form.Editor().PaintBox1MouseUp(TMouseButton::Left, {}, 5, 5);
    EXPECT_TRUE(Selected().empty());

    // Ctrl+A marks all but the base plate, and not what the height cut lifted off.
    Form.ZLiftOff.SetPosition(6);
    Form.Editor().SelectAllClick();
    EXPECT_EQ(Selected(), (std::set<const TBlock*> { a, b }));
    EXPECT_FALSE(Selected().contains(high));

    uint16_t key = Key::Escape;
    Form.Editor().FormKeyDown(key, {});
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(Form.Editor().SelectionText(), "");
}

// The selection is drawn over the scene on the drawing area; the scene bitmap is painted as before.
TEST_F(GroupEditing, MarksAreDrawnOverTheSceneAndNotIntoIt)
{
    Add(Brick(-8, -6, 0, 2, 2, 3));
    Form.Scene().RedrawPicture();
    const auto sceneBefore = Scene().Calls;
    ForgetDrawing();
    Form.Scene().RedrawPicture();
    const auto sceneAgain = Scene().Calls;
    Form.Editor().SelectAllClick();
    ForgetDrawing();
    Form.Scene().RedrawPicture();
    EXPECT_EQ(Scene().Calls.size(), sceneAgain.size());
    const auto& screen = Host.Screen.Calls;
    ASSERT_FALSE(screen.empty());
    EXPECT_EQ(screen.back().Op, TCanvasOp::Polygon);
    EXPECT_EQ(screen.back().Pen.Color, 0x00FF00FF);
    EXPECT_EQ(screen.back().Brush.Style, TBrushStyle::Clear);
}

// The clicked piece goes where the mouse is; with "Säker" the group rests on the highest piece under
// The held group is drawn once into a picture, which then follows the moves; a change of the group,
// of the view or of the toggles draws it again. What reaches the drawing area is the group drawn
// afresh in its own painting order, every point within a pixel.
TEST_F(GroupEditing, AHeldGroupIsShownFromOnePictureThatFollowsItAndIsDrawnAgainWhenItChanges)
{
    Add(Brick(-8, -6, 0, 2, 2, 3, clYellow));
    Add(Brick(-7, -5, 0, 2, 4, 6, clGreen));
    Add(Brick(-3, -6, 0, 1, 1, 3, clRed));
    Form.Editor().SelectAllClick();
    Form.Editor().CopyClick();
    Form.SafeMode.SetChecked(false);
    Form.Editor().PasteClick();
    ASSERT_EQ(Form.Editor().HeldGroup().size(), 3U);

    // The picture shown by the last move, moved to where it was drawn, against the group drawn now.
    const auto expectShownAsDrawnAfresh = [&](const std::string& when, bool drawnAgain) {
        SCOPED_TRACE(when);
        const auto& screen = Host.Screen.Calls;
        ASSERT_GE(screen.size(), 2U);
        ASSERT_EQ(screen.back().Op, TCanvasOp::Draw);
        const auto* picture = dynamic_cast<const TRecordingBitmap*>(screen.back().Bitmap);
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture, Host.Bitmaps.at(0));
        EXPECT_EQ(!picture->Picture.Calls.empty(), drawnAgain);
        if (drawnAgain)
            LastPicture = picture->Picture.Calls;
        TRecordingCanvas fresh;
        auto context = Form.Scene().FreshDrawContextFor(fresh);
        PaintingOrderOf(Form.Editor().HeldGroup(), Form.Scene().View().ViewOctant)->DrawPieces(context);
        ASSERT_EQ(LastPicture.size(), fresh.Calls.size());
        for (std::size_t i = 0; i < fresh.Calls.size(); ++i) {
            const TCanvasCall& shown = LastPicture[i];
            const TCanvasCall& wanted = fresh.Calls[i];
            EXPECT_EQ(shown.Op, wanted.Op) << i;
            EXPECT_EQ(shown.Brush.Color, wanted.Brush.Color) << i;
            EXPECT_EQ(shown.Brush.Style, wanted.Brush.Style) << i;
            EXPECT_EQ(shown.Pen.Color, wanted.Pen.Color) << i;
            ASSERT_EQ(shown.Points.size(), wanted.Points.size()) << i;
            for (std::size_t k = 0; k < wanted.Points.size(); ++k) {
                const int x = shown.Points[k].X + screen.back().Rect.Left;
                const int y = shown.Points[k].Y + screen.back().Rect.Top;
                EXPECT_LE(std::abs(x - wanted.Points[k].X), 1) << i << ", " << k;
                EXPECT_LE(std::abs(y - wanted.Points[k].Y), 1) << i << ", " << k;
            }
        }
    };
    // Drawing forgotten first, so that a picture drawn again is seen by its calls.
    const auto forget = [&] {
        ForgetDrawing();
        for (auto* bitmap : Host.Bitmaps)
            bitmap->Picture.Calls.clear();
    };
    const auto moveTo
        = [&](std::pair<int16_t, int16_t> at) { Form.Editor().PaintBox1MouseMove({}, at.first, at.second); };

    expectShownAsDrawnAfresh("pasted", true);
    forget();
    moveTo(CellMiddle(0, 0));
    expectShownAsDrawnAfresh("moved", false);
    forget();
    moveTo(CellMiddle(3, -2));
    expectShownAsDrawnAfresh("moved again", false);

    forget();
    Form.Editor().Edit7MouseDown(Form.Edit(5), TMouseButton::Left);
    moveTo(CellMiddle(2, -2));
    expectShownAsDrawnAfresh("recoloured", true);

    forget();
    Form.Editor().PaintBox1MouseDown(TMouseButton::Right, {}, CellMiddle(2, -2).first, CellMiddle(2, -2).second);
    moveTo(CellMiddle(1, 1));
    expectShownAsDrawnAfresh("turned", true);

    forget();
    uint16_t key = Key::Letter('T');
    Form.Editor().FormKeyDown(key, {});
    ASSERT_TRUE(Form.btnWireFrame.Down());
    moveTo(CellMiddle(1, 2));
    expectShownAsDrawnAfresh("wireframe", true);

    // Turned and tilted the points no longer land on whole pixels: the shown picture may lie a pixel
    // off a fresh drawing, never more.
    for (const auto& [rx, rz] : { std::pair { 40, 30 }, std::pair { 70, 200 }, std::pair { 130, 300 } }) {
        forget();
        Form.Scene().SetViewAngles(rx, rz);
        moveTo(CellMiddle(0, 0));
        expectShownAsDrawnAfresh("view " + std::to_string(rx) + ", " + std::to_string(rz), true);
        forget();
        moveTo(CellMiddle(2, 1));
        expectShownAsDrawnAfresh("view moved " + std::to_string(rx) + ", " + std::to_string(rz), false);
    }
}

// A group whose picture would be too large to keep (zoomed far in) is drawn afresh at every move,
// in its painting order, straight onto the drawing area.
TEST_F(GroupEditing, AGroupTooLargeForAPictureIsDrawnAfreshAtEveryMove)
{
    Add(Brick(-8, -6, 0, 2, 2, 3, clYellow));
    Host.WriteClipboard("B 0 0 0 40 40 3 255 1 0 0 0\r\nB 2 2 3 30 30 3 65280 1 0 0 0\r\n");
    Form.SafeMode.SetChecked(false);
    Form.Editor().PasteClick();
    ASSERT_EQ(Form.Editor().HeldGroup().size(), 2U);
    Form.ScaleBar.SetPosition(Form.ScaleBar.Min);
    for (const auto& at : { CellMiddle(0, 0), CellMiddle(1, 0), CellMiddle(1, 1) }) {
        ForgetDrawing();
        Form.Editor().PaintBox1MouseMove({}, at.first, at.second);
        TRecordingCanvas fresh;
        auto context = Form.Scene().FreshDrawContextFor(fresh);
        PaintingOrderOf(Form.Editor().HeldGroup(), Form.Scene().View().ViewOctant)->DrawPieces(context);
        const auto& screen = Host.Screen.Calls;
        ASSERT_GT(screen.size(), fresh.Calls.size());
        // The scene copied over the drawing area first, then the group's own calls, and no picture.
        const std::size_t first = screen.size() - fresh.Calls.size();
        for (std::size_t i = first; i < screen.size(); ++i) {
            EXPECT_NE(screen[i].Op, TCanvasOp::Draw) << i;
            EXPECT_EQ(screen[i].Op, fresh.Calls[i - first].Op) << i;
            EXPECT_EQ(screen[i].Points, fresh.Calls[i - first].Points) << i;
            EXPECT_EQ(screen[i].Brush.Color, fresh.Calls[i - first].Brush.Color) << i;
        }
    }
}

// any of its members, and the drop is one step that undoes and redoes to the exact bytes.
TEST_F(GroupEditing, GroupMovedWithSafeModeRestsOnTheHighestPieceUnderItAndIsOneStep)
{
    Add(Brick(0, 0, 0, 2, 2, 3));
    Add(Brick(4, 0, 0, 2, 2, 6));
    TBlock* a = Add(Brick(-8, -6, 0, 2, 2, 3));
    TBlock* b = Add(Brick(-4, -6, 1, 2, 2, 3));
    ASSERT_TRUE(Form.SafeMode.Checked());
    const std::string before = Form.ConstructionText();
    const auto steps = Form.History().Steps();

    Click(TMouseButton::Left, CtrlKey, CellMiddle(-8, -6));
    Click(TMouseButton::Left, CtrlKey, CellMiddle(-4, -6));
    Click(TMouseButton::Left, {}, CellMiddle(-8, -6));
    ASSERT_EQ(Form.Editor().HeldGroup().size(), 2U);
    EXPECT_EQ(Form.Editor().HeldGroupAnchor(), a);
    EXPECT_EQ(Form.ShownBlocks().Count(), 3);

    const auto [x, y] = CellMiddle(0, 0);
    Form.Editor().PaintBox1MouseMove({}, x, y);
    // b stands one plate above a: the group rests where b meets the 6-plate brick under it.
    EXPECT_EQ((std::array { a->X(), a->Y(), a->Z() }), (std::array<int16_t, 3> { 0, 0, 5 }));
    EXPECT_EQ((std::array { b->X(), b->Y(), b->Z() }), (std::array<int16_t, 3> { 4, 0, 6 }));
    Click(TMouseButton::Left, {}, { x, y });
    EXPECT_TRUE(Form.Editor().HeldGroup().empty());
    EXPECT_EQ(Form.ShownBlocks().Count(), 5);
    EXPECT_EQ(Form.History().Steps(), steps + 1);
    EXPECT_EQ(Form.History().UndoName(), "Flytta 2 bitar");
    const std::string after = Form.ConstructionText();

    Form.Editor().UndoClick();
    EXPECT_EQ(Form.ConstructionText(), before);
    Form.Editor().RedoClick();
    EXPECT_EQ(Form.ConstructionText(), after);
}

TEST_F(GroupEditing, EscPutsAPickedUpGroupBackAsThoughItHadNeverBeenPickedUp)
{
    Add(Brick(-8, -6, 0, 2, 2, 3));
    Add(Brick(-4, -6, 0, 2, 2, 3));
    const std::string before = Form.ConstructionText();
    Form.Editor().SelectAllClick();
    Click(TMouseButton::Left, {}, CellMiddle(-8, -6));
    ASSERT_EQ(Form.Editor().HeldGroup().size(), 2U);
    Form.Editor().PaintBox1MouseMove({}, CellMiddle(3, 3).first, CellMiddle(3, 3).second);
    Click(TMouseButton::Right, {}, CellMiddle(3, 3));
    uint16_t key = Key::Escape;
    Form.Editor().FormKeyDown(key, {});
    EXPECT_TRUE(Form.Editor().HeldGroup().empty());
    EXPECT_EQ(Form.ConstructionText(), before);
    EXPECT_FALSE(Form.History().CanUndo());
    EXPECT_FALSE(Form.Document().Modified());
}

// The group turns about the middle of its box, each piece with its own turn; four turns are none.
TEST_F(GroupEditing, FourQuarterTurnsOfAGroupBringEveryPieceBack)
{
    TBlock* a = Add(Brick(0, 0, 0, 2, 4, 3));
    TBlock* b = Add(Brick(2, 0, 0, 1, 1, 3));
    TBlock* roof = Add(PieceFromText("T 3x2x3"));
    roof->MoveTo(0, 4, 0);
    const std::string before = Form.ConstructionText();
    Form.Editor().SelectAllClick();
    // Each time on the piece a, wherever it is now.
    const auto turn = [&] { Click(TMouseButton::Right, CtrlKey, CellMiddle(a->X(), a->Y())); };
    turn();
    // The 3 × 6 box turns into a 6 × 3 box about the same middle.
    EXPECT_EQ((std::array { a->X(), a->Y(), a->SizeX(), a->SizeY() }), (std::array<int16_t, 4> { -1, 2, 4, 2 }));
    EXPECT_EQ((std::array { b->X(), b->Y() }), (std::array<int16_t, 2> { -1, 1 }));
    EXPECT_EQ(roof->Rotation, 1);
    EXPECT_EQ(Form.History().UndoName(), "Vrid 3 bitar");
    for (int i = 0; i < 3; ++i)
        turn();
    EXPECT_EQ(Form.ConstructionText(), before);
}

// A box whose sides differ by an odd number of studs cannot turn about its exact middle; the
// rounding of one turn must be taken back by the next.
TEST_F(GroupEditing, GroupOfOddSidesComesBackAfterFourTurns)
{
    const TBlock* a = Add(Brick(0, 0, 0, 2, 3, 3));
    Add(Brick(2, 1, 0, 2, 2, 3));
    const std::string before = Form.ConstructionText();
    Form.Editor().SelectAllClick();
    std::set<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        Click(TMouseButton::Right, CtrlKey, CellMiddle(a->X(), a->Y()));
        seen.insert(Form.ConstructionText());
    }
    EXPECT_EQ(seen.size(), 4U);
    EXPECT_EQ(Form.ConstructionText(), before);
}

// Each group edit is one step named by its count, and undo and redo give the exact saved bytes.
TEST_F(GroupEditing, EveryGroupEditUndoesAndRedoesToTheExactBytes)
{
    const struct {
        const char* Name;
        const char* StepName;
        void (*Edit)(GroupEditing&);
    } edits[] = {
        { "delete", "Ta bort 2 bitar",
            [](GroupEditing& t) {
                uint16_t key = Key::Back;
                t.Form.Editor().FormKeyDown(key, {});
            } },
        { "recolour by a colour cell", "Byt färg på 2 bitar",
            [](GroupEditing& t) { t.Form.Editor().Edit7MouseDown(t.Form.Edit(5), TMouseButton::Left); } },
        { "recolour by a right click", "Byt färg på 2 bitar",
            [](GroupEditing& t) {
                t.Form.Editor().SetHoldingColour(clLime);
                t.Click(TMouseButton::Right, {}, CellMiddle(-8, -6));
            } },
        { "studs", "Ändra knoppar på 2 bitar",
            [](GroupEditing& t) { t.Click(TMouseButton::Right, AltKey, CellMiddle(-8, -6)); } },
        { "turn", "Vrid 2 bitar", [](GroupEditing& t) { t.Click(TMouseButton::Right, CtrlKey, CellMiddle(-8, -6)); } },
        { "cut", "Ta bort 2 bitar", [](GroupEditing& t) { t.Form.Editor().CutClick(); } },
        { "move", "Flytta 2 bitar",
            [](GroupEditing& t) {
                t.Click(TMouseButton::Left, {}, CellMiddle(-8, -6));
                t.Form.Editor().PaintBox1MouseMove({}, CellMiddle(2, 2).first, CellMiddle(2, 2).second);
                t.Click(TMouseButton::Left, {}, CellMiddle(2, 2));
            } },
        { "paste", "Placera 2 bitar",
            [](GroupEditing& t) {
                t.Form.Editor().CopyClick();
                t.Form.Editor().PasteClick();
                t.Form.Editor().PaintBox1MouseMove({}, CellMiddle(2, 2).first, CellMiddle(2, 2).second);
                t.Click(TMouseButton::Left, {}, CellMiddle(2, 2));
                t.Form.Editor().PutBackHeldGroup();
            } },
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.Name);
        TFreshWindow t;
        t.Add(Brick(0, 0, 0, 2, 2, 3));
        t.Add(Brick(-8, -6, 0, 2, 2, 3, clRed));
        t.Add(Brick(-6, -6, 0, 1, 2, 3, clRed));
        t.Form.Editor().ToggleSelected(t.Form.Document().Blocks.Items(t.Form.ShownBlocks().Count() - 1));
        t.Form.Editor().ToggleSelected(t.Form.Document().Blocks.Items(t.Form.ShownBlocks().Count() - 2));
        const std::string before = t.Form.ConstructionText();
        edit.Edit(t);
        const std::string after = t.Form.ConstructionText();
        EXPECT_NE(after, before);
        ASSERT_TRUE(t.Form.History().CanUndo());
        EXPECT_EQ(t.Form.History().Steps(), 1U);
        EXPECT_EQ(t.Form.History().UndoName(), edit.StepName);
        t.Form.Editor().UndoClick();
        EXPECT_EQ(t.Form.ConstructionText(), before);
        t.Form.Editor().RedoClick();
        EXPECT_EQ(t.Form.ConstructionText(), after);
        t.Form.Editor().UndoClick();
        EXPECT_EQ(t.Form.ConstructionText(), before);
    }
}

// The clipboard holds the file's own lines: pasted back, the copy keeps its pieces' offsets, every
// drop leaves a copy and the group stays held until Esc.
TEST_F(GroupEditing, CopyAndPasteGoThroughTheClipboardsConstructionText)
{
    TBlock* a = Add(Brick(-8, -6, 0, 2, 2, 3, clYellow));
    TBlock* b = Add(Brick(-5, -4, 3, 1, 2, 3, clGreen));
    Form.Editor().SelectAllClick();
    Form.Editor().CopyClick();
    const std::string& text = *Host.Clipboard;
    EXPECT_EQ(text.substr(0, 1), "=");
    EXPECT_NE(text.find(FormatPieceLine(*a) + "\r\n"), std::string::npos);
    EXPECT_NE(text.find(FormatPieceLine(*b) + "\r\n"), std::string::npos);

    // Into another window of the program, through the same clipboard.
    FakeHost otherHost;
    otherHost.Clipboard = Host.Clipboard;
    TForm1 other(otherHost);
    other.PaintBox1 = { 400, 300 };
    other.FormResize();
    other.SafeMode.SetChecked(false);
    other.Editor().PasteClick();
    ASSERT_EQ(other.Editor().HeldGroup().size(), 2U);
    EXPECT_FALSE(other.Editor().HeldGroupIsPickedUp());
    for (const auto& cell : { CellMiddle(0, 0), CellMiddle(3, 1) }) {
        other.Editor().PaintBox1MouseMove({}, cell.first, cell.second);
        other.Editor().PaintBox1MouseDown(TMouseButton::Left, {}, cell.first, cell.second);
    }
    EXPECT_EQ(other.Editor().HeldGroup().size(), 2U);
    uint16_t key = Key::Escape;
    other.Editor().FormKeyDown(key, {});
    EXPECT_TRUE(other.Editor().HeldGroup().empty());
    ASSERT_EQ(other.ShownBlocks().Count(), 5);
    // Each drop is the copy moved by one offset: the first piece's line goes to the mouse.
    std::multiset<std::string> lines;
    for (int i = 0; i < other.ShownBlocks().Count(); ++i)
        lines.insert(FormatPieceLine(other.ShownBlocks().Items(i)));
    const auto pasted = ReadPiecesText(text);
    const TBlock& anchor = *pasted.front();
    for (const auto& [dx, dy] :
        { std::pair { -anchor.X(), -anchor.Y() }, std::pair { 3 - anchor.X(), 1 - anchor.Y() } }) {
        auto movedA = TBlock::ClonePiece(*a);
        movedA->MoveTo(static_cast<int16_t>(a->X() + dx), static_cast<int16_t>(a->Y() + dy), a->Z());
        auto movedB = TBlock::ClonePiece(*b);
        movedB->MoveTo(static_cast<int16_t>(b->X() + dx), static_cast<int16_t>(b->Y() + dy), b->Z());
        EXPECT_EQ(lines.count(FormatPieceLine(*movedA)), 1U) << dx;
        EXPECT_EQ(lines.count(FormatPieceLine(*movedB)), 1U) << dx;
    }
}

TEST_F(GroupEditing, PastedFileLinesLeaveTheirBasePlateAndTextThatIsNoConstructionIsRefused)
{
    TBlock* a = Add(Brick(-8, -6, 0, 2, 2, 3, clYellow));
    TBlock* b = Add(Brick(-5, -4, 0, 1, 2, 3, clGreen));
    *Host.Clipboard = Form.ConstructionText();
    Form.Editor().PasteClick();
    ASSERT_EQ(Form.Editor().HeldGroup().size(), 2U);
    std::set<std::string> held;
    for (const auto& piece : Form.Editor().HeldGroup())
        held.insert(FormatPieceLine(*piece));
    EXPECT_EQ(held, (std::set { FormatPieceLine(*a), FormatPieceLine(*b) }));
    Form.Editor().PutBackHeldGroup();

    const std::string before = Form.ConstructionText();
    *Host.Clipboard = "Hej på dig\n";
    EXPECT_THROW(Form.Editor().PasteClick(), RunError);
    EXPECT_TRUE(Form.Editor().HeldGroup().empty());
    EXPECT_EQ(Form.Editor().HeldPiece(), nullptr);
    EXPECT_EQ(Form.ConstructionText(), before);
}

// A group that cannot be turned or dropped changes nothing and says why.
TEST_F(GroupEditing, AGroupEditThatFailsLeavesEverythingAsItWas)
{
    Form.ScaleBar.SetPosition(80);
    Add(Brick(1630, 0, 0, 1, 1, 3));
    Add(Brick(1630, 20, 0, 1, 1, 3));
    Form.Editor().SelectAllClick();
    const std::string before = Form.ConstructionText();
    const auto order = BlocksOrder();
    // The turned box would reach grid 1640, beyond the drawing range.
    std::vector<TBlock*> selected = Form.Editor().SelectedPieces();
    ASSERT_EQ(selected.size(), 2U);
    EXPECT_THROW(Form.Document().TurnPieces(selected, Form.Scene().View().ViewOctant, nullptr), RunError);
    EXPECT_EQ(Form.ConstructionText(), before);
    EXPECT_EQ(BlocksOrder(), order);
    EXPECT_FALSE(Form.History().CanUndo());
}

TEST_F(GroupEditing, AHeldGroupReachingAboveTheHeightCutIsNotDroppedAndSaysWhy)
{
    Add(Brick(-8, -6, 0, 2, 2, 3));
    Add(Brick(-4, -6, 6, 2, 2, 3));
    Form.Editor().SelectAllClick();
    Click(TMouseButton::Left, {}, CellMiddle(-8, -6));
    ASSERT_EQ(Form.Editor().HeldGroup().size(), 2U);
    const std::string whileHeld = Form.ConstructionText();
    Form.ZLiftOff.SetPosition(6);
    try {
        Click(TMouseButton::Left, {}, CellMiddle(-8, -6));
        ADD_FAILURE() << "the drop went through";
    } catch (const RunError& error) {
        EXPECT_NE(std::string(error.what()).find("höjdsnittet"), std::string::npos);
    }
    EXPECT_EQ(Form.Editor().HeldGroup().size(), 2U);
    EXPECT_EQ(Form.ConstructionText(), whileHeld);
}

// One marked piece clicked is held as that piece alone: the same file after the same move.
TEST_F(GroupEditing, AGroupOfOnePieceIsHeldAndDroppedExactlyAsThatPiece)
{
    std::string saved[2];
    for (const bool marked : { false, true }) {
        TFreshWindow t;
        t.Add(Brick(0, 0, 0, 2, 2, 6));
        t.Add(Brick(-8, -6, 0, 2, 4, 3));
        if (marked)
            t.Click(TMouseButton::Left, CtrlKey, CellMiddle(-8, -6));
        t.Click(TMouseButton::Left, {}, CellMiddle(-8, -6));
        ASSERT_NE(t.Form.Editor().HeldPiece(), nullptr);
        EXPECT_TRUE(t.Form.Editor().HeldGroup().empty());
        t.Form.Editor().PaintBox1MouseMove({}, CellMiddle(0, 0).first, CellMiddle(0, 0).second);
        t.Click(TMouseButton::Right, {}, CellMiddle(0, 0));
        t.Form.Editor().PaintBox1MouseMove({}, CellMiddle(0, 0).first, CellMiddle(0, 0).second);
        t.Click(TMouseButton::Left, {}, CellMiddle(0, 0));
        saved[marked] = t.Form.ConstructionText();
        EXPECT_EQ(t.Form.History().UndoName(), "Flytta bit");
    }
    EXPECT_EQ(saved[0], saved[1]);
}

} // namespace tegvald
