#include "app/form.h"
#include "model/catalogue.h"
#include "model/piece_family.h"
#include "support/fake_host.h"
#include "support/watched_block.h"
#include "view/draw_context.h"
#include "view/projection.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// Palette pages.

TEST(PalettePages, StartOnPageOneWithOnlyTheNextPageButtonEnabled)
{
    FakeHost host;
    TForm1 form(host);
    EXPECT_EQ(form.ScrollBar1.Position(), 1);
    for (int page = 1; page <= 6; ++page)
        EXPECT_EQ(form.ListBox(page).Visible(), page == 1) << "ListBox" << page;
    EXPECT_FALSE(form.SpeedButton10.Enabled());
    EXPECT_TRUE(form.SpeedButton11.Enabled());
}

TEST(PalettePages, PageButtonsStepThroughTheSixListBoxesAndBack)
{
    FakeHost host;
    TForm1 form(host);
    const auto expectPage = [&form](int page) {
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_EQ(form.ScrollBar1.Position(), page);
        int visible = 0;
        for (int box = 1; box <= 6; ++box) {
            EXPECT_EQ(form.ListBox(box).Visible(), box == page) << "ListBox" << box;
            visible += form.ListBox(box).Visible() ? 1 : 0;
        }
        EXPECT_EQ(visible, 1);
        EXPECT_EQ(form.SpeedButton10.Enabled(), page > 1);
        EXPECT_EQ(form.SpeedButton11.Enabled(), page < 6);
    };

    for (int page = 2; page <= 6; ++page) {
        form.SpeedButton11.Click();
        expectPage(page);
    }
    // The next-page button is disabled on the last page, and the bar holds there anyway.
    form.SpeedButton11.Click();
    form.Editor().SpeedButton11Click();
    expectPage(6);

    for (int page = 5; page >= 1; --page) {
        form.SpeedButton10.Click();
        expectPage(page);
    }
    form.Editor().SpeedButton10Click();
    expectPage(1);
}

TEST(PalettePages, EveryItemOfAPageIsAsHighAsThePageSays)
{
    FakeHost host;
    TForm1 form(host);
    const int heights[] = { 45, 65, 45, 50, 50, 56 };
    for (int page = 1; page <= 6; ++page)
        EXPECT_EQ(form.Editor().ListBox1MeasureItem(form.ListBox(page)), heights[page - 1]) << "ListBox" << page;
}

// Choosing the piece to hold.

class PaletteChoice : public ::testing::Test
{
protected:
    FakeHost host;
    TForm1 form { host };

    void Choose(int page, int index)
    {
        form.ListBox(page).ItemIndex = index;
        form.ListBox(page).OnClick();
    }
};

TEST_F(PaletteChoice, HeldPieceTakesColourStudsAndGlassFromTheControls)
{
    form.Editor().SetHoldingColour(0x0000FF00);
    form.btnPieceStuds.Click();
    ASSERT_FALSE(form.btnPieceStuds.Down());
    form.Transparent.SetChecked(true);

    Choose(1, 0);

    ASSERT_NE(form.Editor().HeldPiece(), nullptr);
    const TBlock& piece = *form.Editor().HeldPiece();
    EXPECT_TRUE(typeid(piece) == typeid(TBlock));
    EXPECT_EQ(piece.SizeX(), 4);
    EXPECT_EQ(piece.SizeY(), 2);
    EXPECT_EQ(piece.SizeZ(), 3);
    EXPECT_EQ(piece.Color, 0x0000FF00);
    EXPECT_FALSE(piece.HasStuds);
    EXPECT_TRUE(piece.Transparent);
    EXPECT_EQ(piece.X(), 999);
    EXPECT_EQ(piece.Y(), 999);
    EXPECT_EQ(piece.Z(), 999);
    // Not placed yet: the drawing box stays at the grid origin until the mouse places the piece.
    EXPECT_EQ(piece.Origin(), Point3(0, 0, 0));
    EXPECT_FALSE(form.Editor().HeldPieceIsPickedUp());
}

TEST_F(PaletteChoice, RidgeEndTakesTheCurrentColourAndStudsByDefault)
{
    form.Editor().SetHoldingColour(clYellow);
    form.SpeedButton11.Click();
    form.SpeedButton11.Click();
    Choose(3, 10);

    ASSERT_NE(form.Editor().HeldPiece(), nullptr);
    EXPECT_NE(dynamic_cast<const TRoofTopEnd*>(form.Editor().HeldPiece()), nullptr);
    EXPECT_EQ(form.Editor().HeldPiece()->Kind, 'E');
    EXPECT_EQ(form.Editor().HeldPiece()->Color, clYellow);
    EXPECT_TRUE(form.Editor().HeldPiece()->HasStuds);
    EXPECT_FALSE(form.Editor().HeldPiece()->Transparent);
}

TEST_F(PaletteChoice, ClickNearTheSideViewChoosesNothing)
{
    struct Case {
        int Tilt;
        bool Chooses;
    };
    const Case cases[] = {
        { 90, false },
        { 85, false },
        { 95, false },
        { 84, true },
        { 96, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("RotX " + std::to_string(c.Tilt));
        form.RotX.SetPosition(0);
        Choose(1, 0);
        const TBlock* held = form.Editor().HeldPiece();
        ASSERT_NE(held, nullptr);

        form.RotX.SetPosition(c.Tilt);
        Choose(1, 1);

        if (c.Chooses) {
            EXPECT_NE(form.Editor().HeldPiece(), held);
            EXPECT_EQ(form.Editor().HeldPiece()->SizeX(), 3);
        } else {
            EXPECT_EQ(form.Editor().HeldPiece(), held);
            EXPECT_EQ(form.Editor().HeldPiece()->SizeX(), 4);
        }
    }
}

TEST_F(PaletteChoice, ChoosingAgainFreesAPickedUpPieceAndItLeavesTheConstruction)
{
    bool freed = false;
    form.Document().Blocks.InsertInOrder(std::make_unique<TWatchedBlock>(freed), form.Scene().View().ViewOctant);
    ASSERT_EQ(form.ShownBlocks().Count(), 2);
    // Pick it up as the mouse does: out of Blocks into the held slot.
    int index = 0;
    while (form.ShownBlocks().Items(index).IsBase)
        ++index;
    form.Editor().PickUp(index);

    Choose(1, 1);

    // The undo history keeps it until it lets go of the step.
    EXPECT_FALSE(freed);
    EXPECT_EQ(form.History().UndoName(), "Ta bort bit");
    form.Document().History = TUndoStack {};
    EXPECT_TRUE(freed);
    EXPECT_FALSE(form.Editor().HeldPieceIsPickedUp());
    ASSERT_NE(form.Editor().HeldPiece(), nullptr);
    EXPECT_EQ(form.Editor().HeldPiece()->SizeX(), 3);
    ASSERT_EQ(form.ShownBlocks().Count(), 1);
    EXPECT_TRUE(form.ShownBlocks().Items(0).IsBase);
}

TEST_F(PaletteChoice, ClickWithoutASelectionKeepsTheHeldPiece)
{
    bool freed = false;
    form.Editor().SetCurrentPiece(std::make_unique<TWatchedBlock>(freed));
    const TBlock* held = form.Editor().HeldPiece();
    for (int index : { -1, 16 }) {
        SCOPED_TRACE(index);
        Choose(1, index);
        EXPECT_EQ(form.Editor().HeldPiece(), held);
        EXPECT_FALSE(freed);
    }
}

// Item pictures.

// The small fixed view the pictures are drawn in, with the origin the item is drawn at.
TViewState PreviewViewAt(double originX, double originY)
{
    TViewState view;
    view.ViewScale = 0.5;
    view.AngleX = 1.02;
    view.AngleZ = 0.424;
    ComputeViewMatrices(view);
    view.ViewOriginX = originX;
    view.ViewOriginY = originY;
    return view;
}

// Box corners of a piece at the grid origin: "101" is (Extent.X, 0, Extent.Z).
std::vector<TCanvasPoint> ProjectedCorners(const TViewState& view, TPoint3 extent, std::vector<const char*> corners)
{
    std::vector<TCanvasPoint> points;
    for (const char* digits : corners) {
        const TPoint3 corner { static_cast<int16_t>(digits[0] == '1' ? extent.X : 0),
            static_cast<int16_t>(digits[1] == '1' ? extent.Y : 0),
            static_cast<int16_t>(digits[2] == '1' ? extent.Z : 0) };
        points.push_back(ProjectPoint(view, corner, 0));
    }
    return points;
}

class PalettePicture : public ::testing::Test
{
protected:
    FakeHost host;
    TForm1 form { host };
    TRecordingCanvas canvas;

    void DrawItem(int page, int index, const TRect& rect, bool selected = false)
    {
        form.Editor().ListBox1DrawItem(form.ListBox(page), index, rect, selected, canvas);
    }

    std::vector<const TCanvasCall*> CallsOf(TCanvasOp op) const
    {
        std::vector<const TCanvasCall*> calls;
        for (const auto& call : canvas.Calls) {
            if (call.Op == op)
                calls.push_back(&call);
        }
        return calls;
    }

    int StudCount() const
    {
        int studs = 0;
        for (const auto* call : CallsOf(TCanvasOp::Polyline))
            studs += call->Points.size() == 20 ? 1 : 0;
        return studs;
    }
};

TEST_F(PalettePicture, PieceCentreFallsOnTheMiddleOfItsRow)
{
    // The centre's projection with origin 0 is worked out by hand from the preview angles:
    // "  4x2x3" (40, 20, 10) → (22, -5); "  2x2x3" (20, 20, 10) → (13, -2); " 2x1x9" (20, 10, 30) → (11, -15).
    struct Case {
        const char* Name;
        int Page;
        int Index;
        int TopIndex;
        int ClientWidth;
        TPoint3 Extent;
        double OriginX;
        double OriginY;
    };
    const Case cases[] = {
        { "first brick, first row", 1, 0, 0, 120, { 80, 40, 20 }, 38, 27 },
        { "third row", 1, 2, 0, 120, { 40, 40, 20 }, 47, 24 + 2 * 45 },
        { "third item scrolled by one", 1, 2, 1, 120, { 40, 40, 20 }, 47, 24 + 1 * 45 },
        // Half the client width is taken by integer division.
        { "odd width", 1, 0, 0, 123, { 80, 40, 20 }, 39, 27 },
        { "tall brick of page 4", 4, 5, 0, 120, { 40, 20, 60 }, 49, 40 + 5 * 50 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        canvas.Calls.clear();
        TListBox& box = form.ListBox(c.Page);
        box.ClientWidth = c.ClientWidth;
        box.TopIndex = c.TopIndex;
        const int top = (c.Index - c.TopIndex) * box.Tag;
        DrawItem(c.Page, c.Index, { 0, top, c.ClientWidth, top + box.Tag });

        const TViewState view = PreviewViewAt(c.OriginX, c.OriginY);
        const auto polygons = CallsOf(TCanvasOp::Polygon);
        const auto polylines = CallsOf(TCanvasOp::Polyline);
        ASSERT_EQ(polygons.size(), 1u);
        ASSERT_GE(polylines.size(), 2u);
        EXPECT_EQ(polygons[0]->Points, ProjectedCorners(view, c.Extent, { "000", "001", "101", "111", "110", "010" }));
        EXPECT_EQ(polylines[0]->Points, ProjectedCorners(view, c.Extent, { "001", "011", "111" }));
        EXPECT_EQ(polylines[1]->Points, ProjectedCorners(view, c.Extent, { "011", "010" }));
    }
}

TEST_F(PalettePicture, StudsAreDrawnWithThePreviewStudSizes)
{
    TListBox& box = form.ListBox(1);
    box.ClientWidth = 120;
    DrawItem(1, 0, { 0, 0, 120, 45 });

    // Radius Round(5 × 0.5) = 2 across and Round(|cos 1.02| × 2.5) = 1 up, halves 1 and 0; a stud's
    // rise of 3 units is 1.53 pixels up, which moves the rounded point 2 rows up.
    const TViewState view = PreviewViewAt(38, 27);
    const int radiusX = 2, radiusY = 1, halfX = 1, halfY = 0, riseX = 0, riseY = -2;
    std::vector<std::vector<TCanvasPoint>> expected;
    for (int i = 1; i <= 4; ++i) {
        for (int j = 1; j <= 2; ++j) {
            const TCanvasPoint c = ProjectPoint(view, Point3(10 + 20 * (i - 1), 10 + 20 * (j - 1), 20), 0);
            const auto at = [c](int dx, int dy) {
                return TCanvasPoint { static_cast<int16_t>(c.X + dx), static_cast<int16_t>(c.Y + dy) };
            };
            const std::array<TCanvasPoint, 8> k { at(-radiusX, halfY), at(-radiusX, -halfY), at(-halfX, -radiusY),
                at(halfX, -radiusY), at(radiusX, -halfY), at(radiusX, halfY), at(halfX, radiusY), at(-halfX, radiusY) };
            std::array<TCanvasPoint, 8> lid;
            for (std::size_t n = 0; n < 8; ++n)
                lid[n] = { static_cast<int16_t>(k[n].X + riseX), static_cast<int16_t>(k[n].Y + riseY) };
            expected.push_back({ k[0], k[1], k[2], k[3], k[4], lid[4], k[4], k[5], k[6], k[7], k[0], lid[0], lid[1],
                lid[2], lid[3], lid[4], lid[5], lid[6], lid[7], lid[0] });
        }
    }

    std::vector<std::vector<TCanvasPoint>> studs;
    for (const auto* call : CallsOf(TCanvasOp::Polyline)) {
        if (call->Points.size() == 20)
            studs.push_back(call->Points);
    }
    EXPECT_EQ(studs, expected);
}

TEST_F(PalettePicture, StudsFollowThePieceStudsButtonAndLeaveTheSceneButtonAlone)
{
    struct Case {
        bool SceneStuds;
        bool PieceStuds;
        int Studs;
    };
    const Case cases[] = {
        { true, false, 0 },
        { false, false, 0 },
        { false, true, 8 },
        { true, true, 8 },
    };
    int studButtonChanges = 0;
    form.btnStuds.OnStateChanged = [&studButtonChanges] { ++studButtonChanges; };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("btnStuds ") + (c.SceneStuds ? "down" : "up") + ", btnPieceStuds "
            + (c.PieceStuds ? "down" : "up"));
        form.btnStuds.SetDown(c.SceneStuds);
        form.btnPieceStuds.SetDown(c.PieceStuds);
        studButtonChanges = 0;
        canvas.Calls.clear();

        DrawItem(1, 0, { 0, 0, 120, 45 });

        EXPECT_EQ(StudCount(), c.Studs);
        EXPECT_EQ(form.btnStuds.Down(), c.SceneStuds);
        EXPECT_EQ(studButtonChanges, 0);
    }
}

TEST_F(PalettePicture, BackgroundFrameAndTextAroundThePicture)
{
    struct Case {
        bool Selected;
        TColor Background;
    };
    for (const Case c : { Case { false, 0xC0C0C0 }, Case { true, 0x808080 } }) {
        SCOPED_TRACE(c.Selected ? "selected" : "not selected");
        canvas.Calls.clear();
        form.ListBox(1).ClientWidth = 120;
        const TRect rect { 3, 90, 123, 135 };
        DrawItem(1, 2, rect, c.Selected);

        ASSERT_GE(canvas.Calls.size(), 4u);
        const TCanvasCall& fill = canvas.Calls[0];
        EXPECT_EQ(fill.Op, TCanvasOp::FillRect);
        EXPECT_EQ(fill.Rect, rect);
        EXPECT_EQ(fill.Brush.Color, c.Background);
        EXPECT_EQ(fill.Brush.Style, TBrushStyle::Solid);

        const TCanvasCall& frame = canvas.Calls[1];
        EXPECT_EQ(frame.Op, TCanvasOp::Rectangle);
        EXPECT_EQ(frame.Rect, rect);
        EXPECT_EQ(frame.Brush.Color, c.Background);
        EXPECT_EQ(frame.Pen.Color, 0x808080);

        // The piece is outlined in black, not in the frame's grey.
        const TCanvasCall& body = canvas.Calls[2];
        EXPECT_EQ(body.Op, TCanvasOp::Polygon);
        EXPECT_EQ(body.Pen.Color, clBlack);

        const TCanvasCall& text = canvas.Calls.back();
        EXPECT_EQ(text.Op, TCanvasOp::TextOut);
        EXPECT_EQ(text.Rect.Left, 4);
        EXPECT_EQ(text.Rect.Top, 92);
        EXPECT_EQ(text.Text, "2x2x3");
        EXPECT_EQ(text.Brush.Color, clSilver);
        EXPECT_EQ(text.Brush.Style, TBrushStyle::Solid);
        EXPECT_EQ(text.Pen.Color, clBlack);
        EXPECT_EQ(CallsOf(TCanvasOp::TextOut).size(), 1u);
    }
}

TEST_F(PalettePicture, TextIsTheItemWithoutItsLeadingBlanks)
{
    struct Case {
        int Page;
        int Index;
        const char* Text;
    };
    const Case cases[] = {
        { 1, 0, "4x2x3" },
        { 2, 0, "10x2x3" },
        { 3, 3, "C 2x2x3" },
        { 4, 5, "2x1x9" },
        { 6, 9, "O 4x2x12" },
    };
    for (const auto& c : cases) {
        canvas.Calls.clear();
        DrawItem(c.Page, c.Index, { 0, 0, 120, 45 });
        const auto texts = CallsOf(TCanvasOp::TextOut);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->Text, c.Text);
    }
}

TEST_F(PalettePicture, PictureShowsTheColourAndGlassANewPieceWouldGet)
{
    struct Case {
        const char* Name;
        TColor Color;
        bool Transparent;
        TBrushStyle Style;
        TColor Pen;
    };
    const Case cases[] = {
        { "yellow", clYellow, false, TBrushStyle::Solid, clBlack },
        { "transparent yellow", clYellow, true, TBrushStyle::DiagCross, clBlack },
        { "glass colour", clAqua, false, TBrushStyle::DiagCross, clBlack },
        { "black, outlined in grey", clBlack, false, TBrushStyle::Solid, clGray },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        form.Editor().SetHoldingColour(c.Color);
        form.Transparent.SetChecked(c.Transparent);
        canvas.Calls.clear();
        DrawItem(1, 0, { 0, 0, 120, 45 });
        const auto polygons = CallsOf(TCanvasOp::Polygon);
        ASSERT_EQ(polygons.size(), 1u);
        EXPECT_EQ(polygons[0]->Brush.Color, c.Color);
        EXPECT_EQ(polygons[0]->Brush.Style, c.Style);
        EXPECT_EQ(polygons[0]->Pen.Color, c.Pen);
    }
}

TEST_F(PalettePicture, WheelOfPageSixIsDrawnThroughThePreviewViewAtItsRow)
{
    TListBox& box = form.ListBox(6);
    box.ClientWidth = 120;
    box.TopIndex = 4;
    const int top = (8 - 4) * 56;
    DrawItem(6, 8, { 0, top, 120, top + 56 });

    // Centre (20, 10, 20) projects to (11, -10) with origin 0, so the origin is
    // (max(1, 60 - 11), 38 + 56 × (8 - 4)).
    const TViewState view = PreviewViewAt(49, 38 + 56 * 4);
    ASSERT_EQ(ProjectPoint(view, Point3(20, 10, 20), 0), (TCanvasPoint { 60, 252 }));

    // The same piece drawn by hand under that view gives the same calls.
    auto wheel = PieceFromText("O 2x1x6");
    wheel->HasStuds = true;
    wheel->Color = form.Editor().HoldingColour();
    wheel->Transparent = false;
    TRecordingCanvas reference;
    const TStudValues studs = ComputeStudValues(view);
    TDrawContext context { reference, view, studs, { true, false, false, form.RotZ.Position() } };
    wheel->Draw(context);

    ASSERT_GE(canvas.Calls.size(), 3u);
    const std::vector<TCanvasCall> picture(canvas.Calls.begin() + 2, canvas.Calls.end() - 1);
    ASSERT_EQ(picture.size(), reference.Calls.size());
    ASSERT_FALSE(picture.empty());
    for (std::size_t i = 0; i < picture.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i));
        EXPECT_EQ(picture[i].Op, reference.Calls[i].Op);
        EXPECT_EQ(picture[i].Points, reference.Calls[i].Points);
        EXPECT_EQ(picture[i].Brush.Color, reference.Calls[i].Brush.Color);
        EXPECT_EQ(picture[i].Brush.Style, reference.Calls[i].Brush.Style);
        EXPECT_EQ(picture[i].Pen.Color, reference.Calls[i].Pen.Color);
    }
}

// The smallest box round every point of the calls, right and bottom included.
TRect BoundsOf(const std::vector<TCanvasCall>& calls)
{
    TRect bounds { INT16_MAX, INT16_MAX, INT16_MIN, INT16_MIN };
    for (const TCanvasCall& call : calls) {
        for (const TCanvasPoint& point : call.Points) {
            bounds.Left = std::min<int>(bounds.Left, point.X);
            bounds.Top = std::min<int>(bounds.Top, point.Y);
            bounds.Right = std::max<int>(bounds.Right, point.X);
            bounds.Bottom = std::max<int>(bounds.Bottom, point.Y);
        }
    }
    return bounds;
}

bool Inside(const TRect& bounds, const TRect& box)
{
    return bounds.Left >= box.Left && bounds.Right < box.Right && bounds.Top >= box.Top && bounds.Bottom < box.Bottom;
}

// Every item of every page at a real palette's width: a picture that fits its row is drawn exactly
// as the preview view draws it; one that does not (the large wheel reaches below its row) is drawn
// smaller, wholly inside the row, centred and in the same proportions.
TEST_F(PalettePicture, PictureLargerThanItsRowIsDrawnSmallerInsideItAndEveryOtherAsBefore)
{
    constexpr int width = 134;
    int kept = 0;
    std::vector<std::string> fitted;
    for (int page = 1; page <= 6; ++page) {
        TListBox& box = form.ListBox(page);
        box.ClientWidth = width;
        box.TopIndex = 0;
        for (int index = 0; index < static_cast<int>(box.Items.size()); ++index) {
            const std::string& text = box.Items[static_cast<std::size_t>(index)];
            SCOPED_TRACE(text);
            const TRect row { 0, index * box.Tag, width, (index + 1) * box.Tag };
            canvas.Calls.clear();
            form.Editor().DrawPiecePicture(text, clRed, false, row, canvas);

            auto piece = PieceFromText(text);
            piece->HasStuds = true;
            piece->Color = clRed;
            const TPoint3 centre { static_cast<int16_t>(10 * piece->SizeX()), static_cast<int16_t>(10 * piece->SizeY()),
                static_cast<int16_t>(10 * piece->SizeZ() / 3) };
            const TCanvasPoint projected = ProjectPoint(PreviewViewAt(0, 0), centre, 0);
            const TViewState view
                = PreviewViewAt(std::max(1, width / 2 - projected.X), row.Top + std::max(2, box.Tag / 2 - projected.Y));
            TRecordingCanvas reference;
            const TStudValues studs = ComputeStudValues(view);
            TDrawContext context { reference, view, studs, { true, false, false, form.RotZ.Position() } };
            piece->Draw(context);

            const TRect asBefore = BoundsOf(reference.Calls);
            if (Inside(asBefore, row)) {
                ++kept;
                ASSERT_EQ(canvas.Calls.size(), reference.Calls.size());
                for (std::size_t i = 0; i < canvas.Calls.size(); ++i)
                    EXPECT_EQ(canvas.Calls[i].Points, reference.Calls[i].Points) << "call " << i;
                continue;
            }
            fitted.push_back(text);
            ASSERT_EQ(canvas.Calls.size(), reference.Calls.size());
            const TRect now = BoundsOf(canvas.Calls);
            EXPECT_TRUE(Inside(now, row)) << now.Left << " " << now.Top << " " << now.Right << " " << now.Bottom;
            const double before = double(asBefore.Right - asBefore.Left) / (asBefore.Bottom - asBefore.Top);
            const double after = double(now.Right - now.Left) / (now.Bottom - now.Top);
            EXPECT_NEAR(after, before, 0.1);
            EXPECT_LE(std::abs((now.Left + now.Right) - (row.Left + row.Right)), 2);
            EXPECT_LE(std::abs((now.Top + now.Bottom) - (row.Top + row.Bottom)), 2);
        }
    }
    EXPECT_GT(kept, 50);
    EXPECT_NE(std::find(fitted.begin(), fitted.end(), "O 4x2x12"), fitted.end());
}

// The parts list draws a base plate in a box far smaller than the plate at the palette's scale.
TEST_F(PalettePicture, BasePlateIsDrawnWhollyInsideASmallBox)
{
    const TRect box { 0, 0, 120, 60 };
    form.Editor().DrawPiecePicture("B 20x10x1", clSilver, false, box, canvas);
    ASSERT_FALSE(canvas.Calls.empty());
    const TRect drawn = BoundsOf(canvas.Calls);
    EXPECT_TRUE(Inside(drawn, box)) << drawn.Left << " " << drawn.Top << " " << drawn.Right << " " << drawn.Bottom;
    // Made smaller only as far as it must be: it fills the box one way.
    EXPECT_TRUE(drawn.Right - drawn.Left >= 100 || drawn.Bottom - drawn.Top >= 48);
}

TEST_F(PalettePicture, MainViewIsExactlyAsBeforeAfterEveryItem)
{
    const auto drawEveryItem = [this] {
        const TViewState before = form.Scene().View();
        for (int page = 1; page <= 6; ++page) {
            TListBox& box = form.ListBox(page);
            box.ClientWidth = 120;
            for (int index = 0; index < static_cast<int>(box.Items.size()); ++index) {
                SCOPED_TRACE(box.Items[index]);
                DrawItem(page, index, { 0, index * box.Tag, 120, (index + 1) * box.Tag }, index == 1);
                EXPECT_TRUE(form.Scene().View() == before);
            }
        }
    };
    {
        SCOPED_TRACE("start view");
        drawEveryItem();
    }
    {
        SCOPED_TRACE("turned, tilted from below, zoomed and panned");
        form.PaintBox1 = { 475, 351 };
        form.FormResize();
        form.RotX.SetPosition(120);
        form.RotZ.SetPosition(200);
        form.ScaleBar.SetPosition(4);
        form.OffsetX.SetPosition(35);
        form.OffsetY.SetPosition(-20);
        ASSERT_EQ(form.Scene().View().ViewOctant, 6);
        drawEveryItem();
    }
}

} // namespace
} // namespace tegvald
