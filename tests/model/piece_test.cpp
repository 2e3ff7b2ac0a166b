/*
 * Pins down the rules by which a piece keeps two boxes in step: the grid box in studs and plates,
 * and the drawing box in units worked out from it. The constructor, Rotate, the grid setters and
 * ClonePiece each leave a drawing box that matches the grid box, while MarkNotYetPlaced lets the
 * old drawing box stand and RestoreBoxes takes both boxes as given. Values whose conversion leaves
 * 16 bits raise an error, and a setter that fails must change nothing, which is shown by comparing
 * the fields before and after. The tests share no pieces, so they can run in any order.
 */
#include "model/piece.h"
#include "model/piece_family.h"
#include "platform/run_error.h"
#include "support/piece_fields.h"
#include "support/raw_grid_box.h"
#include "support/run_error_text.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// A plate is 20/3 units high and the fraction is dropped toward zero: 2 plates give 40 / 3 = 13,
// and -1 gives -6 where rounding down would give -7. Origin and extent are converted separately,
// so an end can miss the next layer: a plate at Z 1 starts at 6 and is 6 high, ending at 12, while
// Z 2 starts at 13.
TEST(UnitConversion, PlateHeightsTruncateTowardZero)
{
    struct Case {
        int16_t Plates;
        int16_t Units;
    };
    const Case cases[] = {
        { 0, 0 },
        { 1, 6 },
        { 2, 13 },
        { 3, 20 },
        { 4, 26 },
        { 6, 40 },
        { 9, 60 },
        { 12, 80 },
        { -1, -6 },
        { -2, -13 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GridToDrawZ(c.Plates), c.Units) << "Z " << c.Plates;
        // The same number serves as Z and as SizeZ, so the constructor is seen to accept a zero
        // and a negative height as well.
        const TBlock piece(0, 0, c.Plates, 1, 1, c.Plates, clRed, true, false, false);
        EXPECT_EQ(piece.Origin().Z, c.Units) << "Z " << c.Plates;
        EXPECT_EQ(piece.Extent().Z, c.Units) << "SizeZ " << c.Plates;
    }
}

// One stud is 20 units, so 1638 studs give 32760, the last multiple that 16 bits hold; 1639 would
// give 32780, above 32767.
TEST(UnitConversion, StudsAreTwentyUnitsUpToTheSixteenBitLimit)
{
    EXPECT_EQ(GridToDrawXY(1), 20);
    EXPECT_EQ(GridToDrawXY(-10), -200);
    EXPECT_EQ(GridToDrawXY(1638), 32760);
    EXPECT_EQ(GridToDrawXY(-1638), -32760);
    EXPECT_EQ(ErrorTextOf([] { GridToDrawXY(1639); }), "Integer overflow");
    EXPECT_EQ(ErrorTextOf([] { GridToDrawXY(-1639); }), "Integer overflow");
    // 1639 plates come to 10926 units, which would fit. The error arises because the product 1639
    // * 20 = 32780 leaves 16 bits before it is divided by 3.
    EXPECT_EQ(ErrorTextOf([] { GridToDrawZ(1639); }), "Integer overflow");
}

// The constructor converts the grid box itself, so the conversion error leaves the constructor and
// no piece comes into being. A size is held to the same limit as a position.
TEST(UnitConversion, PieceAtGrid1639CannotBeMade)
{
    EXPECT_EQ(ErrorTextOf([] { TBlock(1639, 0, 0, 1, 1, 1, clRed, true, false, false); }), "Integer overflow");
    EXPECT_EQ(ErrorTextOf([] { TBlock(0, 0, 0, 1, 1639, 1, clRed, true, false, false); }), "Integer overflow");
    EXPECT_EQ(ErrorTextOf([] { TBlock(0, 0, 1639, 1, 1, 1, clRed, true, false, false); }), "Integer overflow");
}

TEST(PieceConstruction, DrawingBoxFollowsTheGridFields)
{
    const TBlock plate(0, 0, 0, 1, 1, 1, clRed, true, false, false);
    EXPECT_EQ(plate.Origin(), Point3(0, 0, 0));
    EXPECT_EQ(plate.Extent(), Point3(20, 20, 6));

    const TBlock brick(3, -2, 3, 2, 4, 3, clRed, true, false, false);
    EXPECT_EQ(brick.Origin(), Point3(60, -40, 20));
    EXPECT_EQ(brick.Extent(), Point3(40, 80, 20));

    // The base starts one plate below 0, at -6, and is 6 units high, so its top meets 0, where the
    // pieces of layer 0 begin.
    const TBlock base(-10, -5, -1, 20, 10, 1, clSilver, true, true, false);
    EXPECT_EQ(base.Origin(), Point3(-200, -100, -6));
    EXPECT_EQ(base.Extent(), Point3(400, 200, 6));
}

TEST(PieceConstruction, StoresTheArgumentsAndStartsUnturnedAndUncovered)
{
    // Position and sizes are six different numbers, so two of them stored in each other's place
    // would show.
    const TWindow window(1, 2, 3, 4, 5, 6, clBlue, false, true, true);
    EXPECT_EQ(window.X(), 1);
    EXPECT_EQ(window.Y(), 2);
    EXPECT_EQ(window.Z(), 3);
    EXPECT_EQ(window.SizeX(), 4);
    EXPECT_EQ(window.SizeY(), 5);
    EXPECT_EQ(window.SizeZ(), 6);
    EXPECT_EQ(window.Color, clBlue);
    EXPECT_FALSE(window.HasStuds);
    EXPECT_TRUE(window.IsBase);
    EXPECT_TRUE(window.Transparent);
    EXPECT_EQ(window.Rotation, 0);
    EXPECT_EQ(window.CoverAbove, 0);
    EXPECT_EQ(window.CoverBelow, 0);
}

using TMaker = std::function<std::unique_ptr<TBlock>(TColor)>;

// Hides the class behind a common signature, so one table can hold makers of unrelated branches of
// the tree. Only the colour varies; the box is the same for every class. T needs the ten-argument
// constructor, and its pointer must convert to one to TBlock.
template <typename T> TMaker Maker()
{
    return [](TColor color) { return std::make_unique<T>(2, 3, 0, 4, 2, 3, color, true, false, false); };
}

// No two classes share a letter, and a derived class must replace the one its parent sets: a door
// is also a TWindow but carries 'D', not 'W'.
TEST(PieceConstruction, EachClassHasItsKindLetter)
{
    struct Case {
        const char* Name;
        TMaker Make;
        char Kind;
    };
    const Case cases[] = {
        { "TBlock", Maker<TBlock>(), 'B' },
        { "TRoof", Maker<TRoof>(), 'T' },
        { "TRoofTop", Maker<TRoofTop>(), 'N' },
        { "TRoofTopEnd", Maker<TRoofTopEnd>(), 'E' },
        { "TRoofCorner", Maker<TRoofCorner>(), 'C' },
        { "TRoofTopCorner", Maker<TRoofTopCorner>(), 'I' },
        { "TRoundBlock", Maker<TRoundBlock>(), 'R' },
        { "TWindow", Maker<TWindow>(), 'W' },
        { "TDoor", Maker<TDoor>(), 'D' },
        { "TWheel", Maker<TWheel>(), 'O' },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Make(clBlue)->Kind, c.Kind) << c.Name;
}

TEST(PieceConstruction, ClassesSitInTheirFamilyTree)
{
    const auto topEnd = Maker<TRoofTopEnd>()(clBlue);
    EXPECT_NE(dynamic_cast<TRoofTop*>(topEnd.get()), nullptr);
    EXPECT_NE(dynamic_cast<TRoof*>(topEnd.get()), nullptr);
    const auto topCorner = Maker<TRoofTopCorner>()(clBlue);
    EXPECT_NE(dynamic_cast<TRoofCorner*>(topCorner.get()), nullptr);
    const auto round = Maker<TRoundBlock>()(clBlue);
    EXPECT_NE(dynamic_cast<TRoof*>(round.get()), nullptr);
    const auto door = Maker<TDoor>()(clBlue);
    EXPECT_NE(dynamic_cast<TWindow*>(door.get()), nullptr);
    // The one negative check: a door belongs to the window branch and must not pass for a roof.
    EXPECT_EQ(dynamic_cast<TRoof*>(door.get()), nullptr);
    const auto wheel = Maker<TWheel>()(clBlue);
    EXPECT_NE(dynamic_cast<TWindow*>(wheel.get()), nullptr);
}

// Both ends of the range are allowed: -21 and 0x02FFFFFF are stored unchanged, while the next
// value outward on either side raises the error. The door shows that a derived class does not get
// round the check.
TEST(PieceConstruction, ColourMustLieInTheColourRange)
{
    EXPECT_EQ(TBlock(0, 0, 0, 1, 1, 1, -21, true, false, false).Color, -21);
    EXPECT_EQ(TBlock(0, 0, 0, 1, 1, 1, 0x02FFFFFF, true, false, false).Color, 0x02FFFFFF);
    EXPECT_EQ(ErrorTextOf([] { TBlock(0, 0, 0, 1, 1, 1, -22, true, false, false); }), "Range check error");
    EXPECT_EQ(ErrorTextOf([] { TBlock(0, 0, 0, 1, 1, 1, 0x03000000, true, false, false); }), "Range check error");
    EXPECT_EQ(ErrorTextOf([] { TDoor(0, 0, 0, 1, 1, 1, 0x03000000, true, false, false); }), "Range check error");
}

// The constructor ignores the colour it is given and stores 0x0000FF. The rule holds at
// construction only; a colour assigned later stays, which the ClonePiece tests rely on.
TEST(PieceConstruction, RidgeEndIsAlwaysMadeRed)
{
    for (const TColor color : { clBlue, clBlack, clAqua, clWhite, clRed }) {
        const TRoofTopEnd piece(0, 0, 0, 1, 2, 3, color, true, false, false);
        EXPECT_EQ(piece.Color, 0x0000FF) << color;
    }
}

// The constructor replaces the 3 by 2 footprint with 1 by 1 before the drawing box is settled,
// hence an extent of 20 by 20 and not 60 by 40. The height and colour are kept as passed.
TEST(PieceConstruction, RoundPieceIsAlwaysOneStudAcross)
{
    const TRoundBlock piece(1, 2, 3, 3, 2, 3, clBlue, true, false, false);
    EXPECT_EQ(piece.SizeX(), 1);
    EXPECT_EQ(piece.SizeY(), 1);
    EXPECT_EQ(piece.SizeZ(), 3);
    EXPECT_EQ(piece.Color, clBlue);
    EXPECT_EQ(piece.Origin(), Point3(20, 40, 20));
    EXPECT_EQ(piece.Extent(), Point3(20, 20, 20));
}

// Every field of the record, for comparing whole pieces.
TEST(Rotate, QuarterTurnSwapsSizesAroundTheLowCorner)
{
    // The two sizes differ on purpose of the check: on a square brick the swap of SizeX and SizeY
    // could not be seen. The low corner stays at (3, 5), so the piece turns about that corner and
    // not about its centre.
    TBlock brick(3, 5, 0, 4, 2, 3, clRed, true, false, false);
    brick.Rotate();
    EXPECT_EQ(brick.X(), 3);
    EXPECT_EQ(brick.Y(), 5);
    EXPECT_EQ(brick.Z(), 0);
    EXPECT_EQ(brick.SizeX(), 2);
    EXPECT_EQ(brick.SizeY(), 4);
    EXPECT_EQ(brick.SizeZ(), 3);
    EXPECT_EQ(brick.Rotation, 1);
    EXPECT_EQ(brick.Origin(), Point3(60, 100, 0));
    EXPECT_EQ(brick.Extent(), Point3(40, 80, 20));
}

// Two turns already bring the sizes back, but Rotation counts 1, 2, 3 and returns to 0 only on the
// fourth. The covers are set to non-zero values, so a Rotate that cleared them would fail the
// comparison.
TEST(Rotate, FourTurnsRestoreEveryField)
{
    TRoof roof(3, 5, 2, 4, 2, 3, clBlue, true, false, true);
    roof.CoverAbove = 3;
    roof.CoverBelow = 5;
    const TFields before = FieldsOf(roof);
    const int16_t rotations[] = { 1, 2, 3, 0 };
    for (const int16_t expected : rotations) {
        roof.Rotate();
        EXPECT_EQ(roof.Rotation, expected);
    }
    EXPECT_EQ(FieldsOf(roof), before);
}

// Neither the box nor the turn count may change here, so code that turns a piece cannot count on
// Rotation having moved on.
TEST(Rotate, RoundPieceDoesNotTurn)
{
    TRoundBlock round(3, 5, 0, 1, 1, 3, clBlue, true, false, false);
    const TFields before = FieldsOf(round);
    round.Rotate();
    EXPECT_EQ(FieldsOf(round), before);
    EXPECT_EQ(round.Rotation, 0);
}

TEST(GridBox, SettingTheWholeBoxMovesTheDrawingBoxWithIt)
{
    TBlock brick(0, 0, 0, 1, 1, 1, clRed, true, false, false);
    brick.SetGridBox(3, -2, 3, 2, 4, 3);
    EXPECT_EQ(brick.X(), 3);
    EXPECT_EQ(brick.Y(), -2);
    EXPECT_EQ(brick.Z(), 3);
    EXPECT_EQ(brick.SizeX(), 2);
    EXPECT_EQ(brick.SizeY(), 4);
    EXPECT_EQ(brick.SizeZ(), 3);
    EXPECT_EQ(brick.Origin(), Point3(60, -40, 20));
    EXPECT_EQ(brick.Extent(), Point3(40, 80, 20));
}

// Each of the six values in turn is put out of range while the other five stay valid. A setter
// that stored X before converting SizeZ would fail on the last round, so all conversions have to
// succeed before anything is written.
TEST(GridBox, BoxBeyondTheDrawingRangeRaisesIntegerOverflowAndLeavesThePieceAsItWas)
{
    for (int field = 0; field < 6; ++field) {
        std::array<int16_t, 6> box { 3, -2, 3, 2, 4, 3 };
        box[static_cast<std::size_t>(field)] = 1639;
        TBlock brick(1, 1, 0, 2, 2, 3, clRed, true, false, false);
        const TFields before = FieldsOf(brick);
        EXPECT_EQ(
            ErrorOf([&] { brick.SetGridBox(box[0], box[1], box[2], box[3], box[4], box[5]); }), "Integer overflow")
            << "field " << field;
        EXPECT_EQ(FieldsOf(brick), before) << "field " << field;
    }
}

// The single setters give the same guarantee. In MoveTo the first two coordinates are valid and
// only Z fails, so X and Y must still be 1 afterwards, not 4.
TEST(GridBox, OneValueBeyondTheDrawingRangeRaisesIntegerOverflowAndLeavesThePieceAsItWas)
{
    const struct {
        const char* Name;
        std::function<void(TBlock&)> Set;
    } cases[] = {
        { "SetGridX", [](TBlock& piece) { piece.SetGridX(1639); } },
        { "SetGridY", [](TBlock& piece) { piece.SetGridY(-1639); } },
        { "SetGridZ", [](TBlock& piece) { piece.SetGridZ(1639); } },
        { "MoveTo", [](TBlock& piece) { piece.MoveTo(4, 4, 1639); } },
    };
    for (const auto& c : cases) {
        TBlock brick(1, 1, 0, 2, 2, 3, clRed, true, false, false);
        const TFields before = FieldsOf(brick);
        EXPECT_EQ(ErrorOf([&] { c.Set(brick); }), "Integer overflow") << c.Name;
        EXPECT_EQ(FieldsOf(brick), before) << c.Name;
    }
}

// Only the grid position takes the marker value; the drawing box stays where (2, 1, 3) put it.
// Until the piece is placed its two boxes therefore disagree, and the drawing box must not be
// derived from the grid position.
TEST(GridBox, NotYetPlacedKeepsTheDrawingBoxWhereThePieceWasMade)
{
    TBlock brick(2, 1, 3, 2, 2, 3, clRed, true, false, false);
    ASSERT_TRUE(brick.Placed());
    brick.MarkNotYetPlaced();
    EXPECT_FALSE(brick.Placed());
    EXPECT_EQ(brick.X(), NotYetPlaced);
    EXPECT_EQ(brick.Y(), NotYetPlaced);
    EXPECT_EQ(brick.Z(), NotYetPlaced);
    EXPECT_EQ(brick.Origin(), Point3(40, 20, 20));
    EXPECT_EQ(brick.Extent(), Point3(40, 40, 20));
}

// What undo took from a piece comes back as it was taken, the drawing box not worked out again.
TEST(GridBox, RestoringPutsBackBothBoxesAsTheyWereTaken)
{
    TBlock brick(2, 1, 3, 2, 2, 3, clRed, true, false, false);
    // The marker position could not yield the origin (0, 0, 0), which is why the drawing box is
    // handed over as well. Every value differs from what the constructor stored, apart from none
    // being left over.
    brick.RestoreBoxes(NotYetPlaced, NotYetPlaced, NotYetPlaced, 4, 2, 1, Point3(0, 0, 0), Point3(80, 40, 6));
    EXPECT_EQ(brick.X(), NotYetPlaced);
    EXPECT_EQ(brick.Y(), NotYetPlaced);
    EXPECT_EQ(brick.Z(), NotYetPlaced);
    EXPECT_EQ(brick.SizeX(), 4);
    EXPECT_EQ(brick.SizeY(), 2);
    EXPECT_EQ(brick.SizeZ(), 1);
    EXPECT_EQ(brick.Origin(), Point3(0, 0, 0));
    EXPECT_EQ(brick.Extent(), Point3(80, 40, 6));
}

TEST(ClonePiece, CopyHasEqualFieldsAndClearedCovers)
{
    TWindow source(-4, 7, 6, 3, 1, 6, clLime, false, true, true);
    // The turn makes Rotation 1 and the sizes 1 by 3, so the copy is seen to take over a turned
    // state and not start again from an unturned one.
    source.Rotate();
    source.CoverAbove = 8;
    source.CoverBelow = 2;

    const auto clone = TBlock::ClonePiece(source);

    TFields expected = FieldsOf(source);
    expected.CoverAbove = 0;
    expected.CoverBelow = 0;
    EXPECT_EQ(FieldsOf(*clone), expected);
}

TEST(ClonePiece, CopyIsOfTheSourcesClass)
{
    const TMaker makers[]
        = { Maker<TBlock>(), Maker<TRoof>(), Maker<TRoofTop>(), Maker<TRoofTopEnd>(), Maker<TRoofCorner>(),
              Maker<TRoofTopCorner>(), Maker<TRoundBlock>(), Maker<TWindow>(), Maker<TDoor>(), Maker<TWheel>() };
    for (const auto& make : makers) {
        const auto source = make(clBlue);
        const auto clone = TBlock::ClonePiece(*source);
        // On a reference to a polymorphic object typeid gives the class of the object itself.
        // Applied to the two pointers it would compare their declared types, which are equal
        // whatever was cloned.
        const TBlock& cloned = *clone;
        const TBlock& original = *source;
        EXPECT_EQ(typeid(cloned), typeid(original)) << source->Kind;
        EXPECT_EQ(clone->Kind, source->Kind);
    }

    const TDoor door(0, 0, 0, 2, 1, 9, clBlue, true, false, false);
    const auto doorClone = TBlock::ClonePiece(door);
    EXPECT_NE(dynamic_cast<TDoor*>(doorClone.get()), nullptr);
    EXPECT_EQ(doorClone->Kind, 'D');
}

// The constructor turns blue into red, and the assignment then makes the piece lime. A copy made
// through the ordinary constructor would come out red again.
TEST(ClonePiece, CopyRunsNoConstructorRule)
{
    // A held ridge end takes the current colour after it was made; its copy keeps that colour.
    TRoofTopEnd end(0, 0, 0, 1, 2, 3, clBlue, true, false, false);
    end.Color = clLime;
    EXPECT_EQ(TBlock::ClonePiece(end)->Color, clLime);
}

TEST(ClonePiece, DrawingBoxIsRecomputedFromTheGridFields)
{
    TBlock source(0, 0, 0, 2, 2, 3, clBlue, true, false, false);
    // Writing the raw fields leaves the source's drawing box at origin (0, 0, 0) and extent (40,
    // 40, 20). The copy gets (80, 0, -6) and (40, 40, 6), so it cannot have taken over the old
    // drawing box.
    TRawGridBox::X(source) = 4;
    TRawGridBox::Z(source) = -1;
    TRawGridBox::SizeZ(source) = 1;
    const auto clone = TBlock::ClonePiece(source);
    EXPECT_EQ(clone->Origin(), Point3(80, 0, -6));
    EXPECT_EQ(clone->Extent(), Point3(40, 40, 6));
}

} // namespace
} // namespace tegvald
