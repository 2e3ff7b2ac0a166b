#include "platform/run_error.h"
#include "support/failing_block.h"
#include "support/form_fixture.h"
#include "support/run_error_text.h"

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

struct BasePlate : FormFixture {
    TBlock& Plate = Form.Document().Blocks.Items(0);

    void SetSizes(const std::string& length, const std::string& width)
    {
        Form.BSizeX.SetText(length);
        Form.BSizeY.SetText(width);
    }

    // The message of the error a key press raises, or "" when it raises none.
    static std::string ErrorOf(const std::function<void()>& action) { return ErrorTextOf(action); }
};

struct TPlateShape {
    int16_t X, Y, Z, SizeX, SizeY, SizeZ;
    TPoint3 Origin;
    TPoint3 Extent;
};

void ExpectShape(const TBlock& plate, const TPlateShape& shape)
{
    EXPECT_EQ(plate.X(), shape.X);
    EXPECT_EQ(plate.Y(), shape.Y);
    EXPECT_EQ(plate.Z(), shape.Z);
    EXPECT_EQ(plate.SizeX(), shape.SizeX);
    EXPECT_EQ(plate.SizeY(), shape.SizeY);
    EXPECT_EQ(plate.SizeZ(), shape.SizeZ);
    EXPECT_EQ(plate.Origin(), shape.Origin);
    EXPECT_EQ(plate.Extent(), shape.Extent);
}

constexpr TPlateShape DefaultShape { -10, -5, -1, 20, 10, 1, { -200, -100, -6 }, { 400, 200, 6 } };

TEST_F(BasePlate, EnterShapesThePlateFromTheBoxesWithItsTopAtHeightZero)
{
    struct Case {
        const char* Name;
        const char* Length;
        const char* Width;
        bool Thick;
        TPlateShape Shape;
    };
    const Case cases[] = {
        { "default boxes", "20", "10", false, DefaultShape },
        // Halving rounds toward zero, so the odd stud goes to the positive side.
        { "odd length", "21", "10", false, { -10, -5, -1, 21, 10, 1, { -200, -100, -6 }, { 420, 200, 6 } } },
        { "odd width", "20", "7", false, { -10, -3, -1, 20, 7, 1, { -200, -60, -6 }, { 400, 140, 6 } } },
        { "one stud", "1", "1", false, { 0, 0, -1, 1, 1, 1, { 0, 0, -6 }, { 20, 20, 6 } } },
        { "thick", "20", "10", true, { -10, -5, -3, 20, 10, 3, { -200, -100, -20 }, { 400, 200, 20 } } },
        // No bounds: −(−3 div 2) = 1, and a width of 0 leaves nothing to draw.
        { "negative length, no width", "-3", "0", false, { 1, 0, -1, -3, 0, 1, { 20, 0, -6 }, { -60, 0, 6 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetSizes(c.Length, c.Width);
        Form.ThickBase.SetChecked(c.Thick);
        Form.BSizeX.OnKeyPress('\r');

        ExpectShape(Plate, c.Shape);
        EXPECT_EQ(Plate.Z() + Plate.SizeZ(), 0);
        EXPECT_EQ(Plate.Origin().Z + Plate.Extent().Z, 0);
    }
}

TEST_F(BasePlate, ThickBoxReshapesAtOnceWithTheSizesTyped)
{
    SetSizes("30", "12");

    Form.ThickBase.SetChecked(true);
    ExpectShape(Plate, { -15, -6, -3, 30, 12, 3, { -300, -120, -20 }, { 600, 240, 20 } });

    Form.ThickBase.SetChecked(false);
    ExpectShape(Plate, { -15, -6, -1, 30, 12, 1, { -300, -120, -6 }, { 600, 240, 6 } });
}

TEST_F(BasePlate, OnlyEnterReshapes)
{
    SetSizes("30", "12");
    for (const char key : { '3', 'a', '\n', '\t', ' ', '\b' }) {
        Form.BSizeX.OnKeyPress(key);
        Form.BSizeY.OnKeyPress(key);
    }
    ExpectShape(Plate, DefaultShape);
    EXPECT_EQ(Paints(), 0);
}

TEST_F(BasePlate, EnterInEitherBoxReshapesEveryBasePlateAndNothingElse)
{
    AddPiece(std::make_unique<TBlock>(5, 5, -1, 4, 4, 1, clGreen, false, true, true));
    TBlock& second = Form.Document().Blocks.Items(1);
    second.Rotation = 1;
    const TBlock* brick = AddPiece(Brick(0, 0, 0, 2, 2, 3));

    SetSizes("16", "8");
    Form.BSizeX.OnKeyPress('\r');

    const TPlateShape shape { -8, -4, -1, 16, 8, 1, { -160, -80, -6 }, { 320, 160, 6 } };
    ExpectShape(Plate, shape);
    ExpectShape(second, shape);
    // One repaint for each plate reshaped.
    EXPECT_EQ(Paints(), 2);
    // Colour, studs, glass and turn of a plate stay as they were.
    EXPECT_EQ(second.Color, clGreen);
    EXPECT_FALSE(second.HasStuds);
    EXPECT_TRUE(second.Transparent);
    EXPECT_EQ(second.Rotation, 1);
    ExpectShape(*brick, { 0, 0, 0, 2, 2, 3, { 0, 0, 0 }, { 40, 40, 20 } });

    SetSizes("12", "6");
    Form.BSizeY.OnKeyPress('\r');
    ExpectShape(Plate, { -6, -3, -1, 12, 6, 1, { -120, -60, -6 }, { 240, 120, 6 } });
    ExpectShape(second, { -6, -3, -1, 12, 6, 1, { -120, -60, -6 }, { 240, 120, 6 } });
}

// A size box that cannot give the plates their shape, and the error it raises: the edit ends before
// any plate changes, so the next save still writes plates that load again.
TEST_F(BasePlate, SizeThatCannotShapeThePlatesLeavesEveryPlateAsItWas)
{
    struct Case {
        const char* Name;
        const char* Length;
        const char* Width;
        const char* Error;
    };
    const Case cases[] = {
        { "WidthNoInteger", "12", "1O", "'1O' is not a valid integer value" },
        { "LengthNoInteger", "abc", "10", "'abc' is not a valid integer value" },
        // 1639 studs are 32780 units.
        { "LengthBeyondTheDrawingRange", "1639", "10", "Integer overflow" },
        // 40000 does not fit a size at all, though its half fits a position.
        { "LengthBeyondSixteenBits", "40000", "10", "Range check error" },
        { "WidthBeyondTheDrawingRange", "20", "-1700", "Integer overflow" },
    };
    AddPiece(std::make_unique<TBlock>(5, 5, -1, 4, 4, 1, clGreen, false, true, false));
    TBlock& second = Form.Document().Blocks.Items(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ForgetDrawing();
        SetSizes(c.Length, c.Width);
        EXPECT_EQ(ErrorOf([this] { Form.BSizeX.OnKeyPress('\r'); }), c.Error);
        ExpectShape(Plate, DefaultShape);
        ExpectShape(second, { 5, 5, -1, 4, 4, 1, { 100, 100, -6 }, { 80, 80, 6 } });
        EXPECT_EQ(Paints(), 0);
    }
}

TEST_F(BasePlate, RepaintThatFailsPutsThePlatesBackAndPaintsThemAsTheyWere)
{
    AddPiece(std::make_unique<TBlock>(5, 5, -1, 4, 4, 1, clGreen, false, true, false));
    TBlock& second = Form.Document().Blocks.Items(1);
    auto failing = std::make_unique<TFailingBlock>();
    TFailingBlock& brick = *failing;
    AddPiece(std::move(failing));
    brick.Armed = true;
    ForgetDrawing();

    SetSizes("12", "6");
    EXPECT_EQ(ErrorOf([this] { Form.BSizeX.OnKeyPress('\r'); }), "Integer overflow");

    ExpectShape(Plate, DefaultShape);
    ExpectShape(second, { 5, 5, -1, 4, 4, 1, { 100, 100, -6 }, { 80, 80, 6 } });
    EXPECT_EQ(Form.ShownBlocks().Count(), 3);
    // The failed paint, then the one that puts the old picture back; it fails on the same brick.
    EXPECT_EQ(Paints(), 2);
}

// Tells when it is freed.
class TWatchedBlock final : public TBlock
{
public:
    TWatchedBlock(int16_t z, bool& freed)
        : TBlock(0, 0, z, 2, 2, 3, clBlue, true, false, false)
        , Freed(freed)
    {
    }
    ~TWatchedBlock() override { Freed = true; }

private:
    bool& Freed;
};

struct Clearing : BasePlate {
    bool PlacedFreed = false;
    bool LiftedFreed = false;

    // A brick on the plate, one above a cut at 60 and a held palette piece.
    Clearing()
    {
        AddPiece(std::make_unique<TWatchedBlock>(0, PlacedFreed));
        AddPiece(std::make_unique<TWatchedBlock>(60, LiftedFreed));
        Form.ZLiftOff.SetPosition(60);
        Form.ListBox(1).ItemIndex = 0;
        Form.ListBox(1).OnClick();
    }
};

TEST_F(Clearing, LeavesOneFreshPlateShapedFromTheBoxesAndRaisesTheCut)
{
    ASSERT_EQ(Form.LiftedOffBlocks().Count(), 1);
    ASSERT_EQ(Form.Document().PrevCut, 60);
    const TBlock* held = Form.Editor().HeldPiece();
    Form.RotZ.SetPosition(30);
    SetSizes("16", "8");
    Form.ThickBase.SetChecked(true);
    Form.btnPieceStuds.Click();
    ASSERT_FALSE(Form.btnPieceStuds.Down());
    ForgetDrawing();

    Form.btnClear.Click();

    ASSERT_EQ(Form.ShownBlocks().Count(), 1);
    const TBlock& plate = Form.ShownBlocks().Items(0);
    EXPECT_TRUE(plate.IsBase);
    ExpectShape(plate, { -8, -4, -3, 16, 8, 3, { -160, -80, -20 }, { 320, 160, 20 } });
    EXPECT_EQ(plate.Color, clSilver);
    EXPECT_FALSE(plate.HasStuds);
    EXPECT_FALSE(plate.Transparent);
    EXPECT_EQ(plate.Rotation, 0);
    // The undo history keeps the old pieces until it lets go of the step.
    EXPECT_FALSE(PlacedFreed);
    EXPECT_EQ(Form.History().UndoName(), "Sudda allt");
    Form.Document().History = TUndoStack {};
    EXPECT_TRUE(PlacedFreed);
    EXPECT_TRUE(LiftedFreed);
    EXPECT_EQ(Form.LiftedOffBlocks().Count(), 0);
    EXPECT_EQ(Form.ZLiftOff.Position(), 196);
    EXPECT_EQ(Form.Document().PrevCut, 196);
    EXPECT_EQ(Form.lblZLiftOff.Caption(), "196");
    EXPECT_GE(Paints(), 1);
    // The held piece and the view stay.
    EXPECT_EQ(Form.Editor().HeldPiece(), held);
    EXPECT_EQ(Form.RotZ.Position(), 30);
}

TEST_F(Clearing, BadSizeLeavesTheConstructionAndTheCutAsTheyWere)
{
    const auto before = BlocksOrder();
    const auto liftedBefore = LiftedOrder();
    SetSizes("x", "8");

    EXPECT_EQ(ErrorOf([this] { Form.btnClear.Click(); }), "'x' is not a valid integer value");

    EXPECT_EQ(BlocksOrder(), before);
    EXPECT_EQ(LiftedOrder(), liftedBefore);
    ExpectShape(Plate, DefaultShape);
    EXPECT_FALSE(PlacedFreed);
    EXPECT_FALSE(LiftedFreed);
    EXPECT_EQ(Form.ZLiftOff.Position(), 60);
    EXPECT_EQ(Form.Document().PrevCut, 60);

    // A good size clears after all.
    SetSizes("20", "10");
    Form.btnClear.Click();
    Form.Document().History = TUndoStack {};
    EXPECT_TRUE(PlacedFreed);
    EXPECT_TRUE(LiftedFreed);
    EXPECT_EQ(Form.ShownBlocks().Count(), 1);
}

} // namespace
} // namespace tegvald
