/*
 * Checks the path from a size text such as "T 4x2x3" to a finished piece, and the catalogue pages
 * that supply such texts. PieceFromText is fed tables of good and bad texts; the good ones are
 * judged by class, sizes, extent and starting state, the bad ones by the message of the error they
 * raise. CataloguePages is compared with a written-out list, and then its items go back through
 * PieceFromText, so a page cannot offer a text that the parser refuses. The tests share no pieces
 * and can run in any order.
 */
#include "model/catalogue.h"
#include "model/piece_family.h"
#include "platform/run_error.h"
#include "support/run_error_text.h"

#include <cstdio>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// The piece is of class T itself, not of a class derived from it.
template <typename T> bool IsExactly(const TBlock* piece)
{
    // Applied to a dereferenced pointer, typeid gives the run-time class only if TBlock is
    // polymorphic. A dynamic_cast would not do: it also accepts derived classes, so the TBlock
    // rows would pass for a roof or a window. A null pointer throws std::bad_typeid here.
    return typeid(*piece) == typeid(T);
}

TEST(Catalogue, ClassLetterChoosesTheClassAndTheTextTheSizes)
{
    struct Case {
        const char* Text;
        char Kind;
        // Each row stores its own instantiation of IsExactly, which lets one loop check a
        // different class per row.
        bool (*IsClass)(const TBlock*);
        // Used only in the failure message, because the text of typeid's name() differs between
        // compilers.
        const char* ClassName;
        int16_t SizeX, SizeY, SizeZ;
        // In drawing units: 20 per stud along X and Y, and 20 for every three plates of height,
        // cut to a whole number. A height of 1 gives 20 / 3 = 6, and 12 gives 80.
        TPoint3 Extent;
    };
    const Case cases[] = {
        { "  4x2x3", 'B', IsExactly<TBlock>, "TBlock", 4, 2, 3, { 80, 40, 20 } },
        { "  1x1x1", 'B', IsExactly<TBlock>, "TBlock", 1, 1, 1, { 20, 20, 6 } },
        { " 2x1x9", 'B', IsExactly<TBlock>, "TBlock", 2, 1, 9, { 40, 20, 60 } },
        { "  10x2x3", 'B', IsExactly<TBlock>, "TBlock", 10, 2, 3, { 200, 40, 20 } },
        { "B 2x4x3", 'B', IsExactly<TBlock>, "TBlock", 2, 4, 3, { 40, 80, 20 } },
        { "T 3x2x3", 'T', IsExactly<TRoof>, "TRoof", 3, 2, 3, { 60, 40, 20 } },
        { "N 4x4x3", 'N', IsExactly<TRoofTop>, "TRoofTop", 4, 4, 3, { 80, 80, 20 } },
        { "E 2x4x3", 'E', IsExactly<TRoofTopEnd>, "TRoofTopEnd", 2, 4, 3, { 40, 80, 20 } },
        { "C 3x3x3", 'C', IsExactly<TRoofCorner>, "TRoofCorner", 3, 3, 3, { 60, 60, 20 } },
        { "I 2x2x3", 'I', IsExactly<TRoofTopCorner>, "TRoofTopCorner", 2, 2, 3, { 40, 40, 20 } },
        { "R 1x1x1", 'R', IsExactly<TRoundBlock>, "TRoundBlock", 1, 1, 1, { 20, 20, 6 } },
        // A round piece ignores the length and width it is given.
        { "R 3x3x3", 'R', IsExactly<TRoundBlock>, "TRoundBlock", 1, 1, 3, { 20, 20, 20 } },
        { "W 3x1x6", 'W', IsExactly<TWindow>, "TWindow", 3, 1, 6, { 60, 20, 40 } },
        { "D 2x1x9", 'D', IsExactly<TDoor>, "TDoor", 2, 1, 9, { 40, 20, 60 } },
        { "O 4x2x12", 'O', IsExactly<TWheel>, "TWheel", 4, 2, 12, { 80, 40, 80 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const auto piece = PieceFromText(c.Text);
        // A null result ends the whole test here, before the piece is dereferenced below.
        ASSERT_NE(piece, nullptr);
        const TBlock& made = *piece;
        EXPECT_TRUE(c.IsClass(piece.get())) << "expected " << c.ClassName << ", got " << typeid(made).name();
        EXPECT_EQ(piece->Kind, c.Kind);
        EXPECT_EQ(piece->SizeX(), c.SizeX);
        EXPECT_EQ(piece->SizeY(), c.SizeY);
        EXPECT_EQ(piece->SizeZ(), c.SizeZ);
        EXPECT_EQ(piece->Extent(), c.Extent);
    }
}

TEST(Catalogue, NewPieceIsARedTemplateWithStudsAtTheGridOrigin)
{
    // The ridge end is red by its own rule; every other class is red because the text gives no colour.
    for (const char* text : { "  4x2x3", "E 2x4x3", "T 4x3x3", "R 1x1x3", "W 2x1x6", "O 3x1x9" }) {
        SCOPED_TRACE(text);
        const auto piece = PieceFromText(text);
        // Red sits in the low byte of the colour value.
        EXPECT_EQ(piece->Color, 0x0000FF);
        EXPECT_TRUE(piece->HasStuds);
        EXPECT_FALSE(piece->IsBase);
        EXPECT_FALSE(piece->Transparent);
        EXPECT_EQ(piece->X(), 0);
        EXPECT_EQ(piece->Y(), 0);
        EXPECT_EQ(piece->Z(), 0);
        EXPECT_EQ(piece->Origin(), Point3(0, 0, 0));
        EXPECT_EQ(piece->Rotation, 0);
        // The covers depend on neighbouring pieces and are filled in by a list's ComputeCovers, so
        // a piece outside a list has none.
        EXPECT_EQ(piece->CoverAbove, 0);
        EXPECT_EQ(piece->CoverBelow, 0);
    }
}

TEST(Catalogue, UnreadableTextRaisesTheConversionErrorForThePartThatFailed)
{
    struct Case {
        const char* Text;
        const char* Error;
    };
    // The parts are converted from left to right and the first failure is reported. "4y2x3" also
    // lacks a second "x", yet the message names the length; in "  4x2xz" the length and width are
    // read before the "z" fails.
    const Case cases[] = {
        // The length is everything before the first "x".
        { "4y2x3", "'4y2' is not a valid integer value" },
        // Without a second "x" the width has no characters.
        { "4x2", "'' is not a valid integer value" },
        { "4x2x", "'' is not a valid integer value" },
        { "  4x2xz", "'z' is not a valid integer value" },
        { "x2x3", "'' is not a valid integer value" },
        // A lower-case letter is no class letter: it stays part of the length.
        { "t 4x2x3", "'t 4' is not a valid integer value" },
        // Blanks are allowed before a number, not after it.
        { "  4 x2x3", "'  4 ' is not a valid integer value" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // The lambda delays the call, so the error is raised inside ErrorTextOf, which hands back
        // its message.
        EXPECT_EQ(ErrorTextOf([&] { PieceFromText(c.Text); }), c.Error);
    }
}

TEST(Catalogue, SizeOutsideSixteenBitsIsARangeError)
{
    // One case for each of the three sizes. The 16-bit range is -32768 to 32767, so 32768 and
    // -32769 are the nearest values outside it; the last case also shows that a minus sign is read
    // as part of the number.
    EXPECT_EQ(ErrorTextOf([] { PieceFromText("  40000x2x3"); }), "Range check error");
    EXPECT_EQ(ErrorTextOf([] { PieceFromText("  4x32768x3"); }), "Range check error");
    EXPECT_EQ(ErrorTextOf([] { PieceFromText("  4x2x-32769"); }), "Range check error");
    // Beyond 32 bits the text is no integer at all.
    EXPECT_EQ(ErrorTextOf([] { PieceFromText("  4294967296x2x3"); }), "'  4294967296' is not a valid integer value");
    // Within 16 bits the size is taken, and the piece's own conversion to drawing units decides.
    EXPECT_EQ(ErrorTextOf([] { PieceFromText("  1639x1x1"); }), "Integer overflow");
    // The largest length that still fits: 1638 * 20 = 32760, while 1639 * 20 = 32780 passes the
    // 16-bit limit of 32767.
    EXPECT_EQ(PieceFromText("  1638x1x1")->Extent().X, 32760);
}

TEST(Catalogue, PagesHoldTheItemsOfEachListBoxInListOrder)
{
    struct Page {
        const char* Hint;
        int ItemHeight;
        // Leading blanks belong to the text and must match exactly; some items have one blank,
        // others two.
        std::vector<std::string> Items;
    };
    const Page expected[] = {
        { "Standardbitar", 45,
            { "  4x2x3", "  3x2x3", "  2x2x3", "  4x1x3", "  3x1x3", "  2x1x3", "  1x1x3", "  6x2x3", "  6x1x3",
                "  4x2x1", "  3x2x1", "  2x2x1", "  4x1x1", "  3x1x1", "  2x1x1", "  1x1x1" } },
        { "Större bitar", 65,
            { "  10x2x3", "  8x2x3", "  10x1x3", "  8x1x3", "  8x6x1", "  8x4x1", "  4x4x1", "  8x2x1", "  8x1x1",
                "  6x1x1" } },
        { "Standard takbitar", 45,
            { "T 4x2x3", "T 3x2x3", "T 2x2x3", "C 2x2x3", "T 1x2x3", "N 4x2x3", "N 3x2x3", "N 2x2x3", "N 1x2x3",
                "I 2x2x3", "E 1x2x3" } },
        { "Diverse", 50, { "R 1x1x3", "R 1x1x1", " 4x1x6", " 3x1x6", " 2x1x6", " 2x1x9" } },
        { "Breda takbitar", 50,
            { "T 4x3x3", "T 3x3x3", "C 3x3x3", "T 2x3x3", "T 1x3x3", "N 4x4x3", "N 3x4x3", "N 2x4x3", "N 1x4x3",
                "I 4x4x3", "E 2x4x3" } },
        { "Fönster, dörrar", 56,
            { "W 2x1x6", "W 3x1x6", "W 4x1x6", "D 2x1x9", "W 1x1x3", "W 1x1x6", "W 2x1x3", "O 3x1x9", "O 2x1x6",
                "O 4x2x12" } },
    };
    const auto& pages = CataloguePages();
    // Must stop the test on a mismatch, since the loop indexes expected by the page count and
    // would read past its end.
    ASSERT_EQ(pages.size(), std::size(expected));
    for (std::size_t page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(expected[page].Hint);
        EXPECT_EQ(pages[page].Hint, expected[page].Hint);
        EXPECT_EQ(pages[page].ItemHeight, expected[page].ItemHeight);
        // Copying into strings gives both sides the same type, so one comparison covers the text,
        // order and number of items.
        const std::vector<std::string> items(pages[page].Items.begin(), pages[page].Items.end());
        EXPECT_EQ(items, expected[page].Items);
    }
}

TEST(Catalogue, EveryPageItemMakesAPieceOfTheSizesItNames)
{
    for (const auto& page : CataloguePages()) {
        for (const auto item : page.Items) {
            const std::string text(item);
            SCOPED_TRACE(text);
            // Without a capital letter in front, the item is a plain block of kind 'B'.
            const bool hasLetter = text[0] >= 'A' && text[0] <= 'Z';
            int sizeX = 0, sizeY = 0, sizeZ = 0;
            // Reads the sizes independently of PieceFromText. %d skips leading blanks, so only the
            // class letter has to be stepped over, and a result of 3 means that all three numbers
            // were found.
            ASSERT_EQ(std::sscanf(text.c_str() + (hasLetter ? 1 : 0), "%dx%dx%d", &sizeX, &sizeY, &sizeZ), 3);
            // Declared outside the macro, because the statement inside ASSERT_NO_THROW has a scope
            // of its own.
            std::unique_ptr<TBlock> piece;
            ASSERT_NO_THROW(piece = PieceFromText(text));
            EXPECT_EQ(piece->Kind, hasLetter ? text[0] : 'B');
            // Holds for the round items too, because the pages list them only as 1x1; one named "R
            // 3x3x3" would come back with length 1 and fail.
            EXPECT_EQ(piece->SizeX(), sizeX);
            EXPECT_EQ(piece->SizeY(), sizeY);
            EXPECT_EQ(piece->SizeZ(), sizeZ);
            // The multiplication must come before the division: a height of 1 gives 20 / 3 = 6,
            // whereas 1 / 3 first would give 0.
            EXPECT_EQ(piece->Extent(), Point3(20 * sizeX, 20 * sizeY, 20 * sizeZ / 3));
        }
    }
}

} // namespace
} // namespace tegvald
