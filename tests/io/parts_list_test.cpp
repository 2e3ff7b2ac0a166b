#include "io/colour_cells.h"
#include "io/construction_file.h"
#include "io/parts_list.h"
#include "model/catalogue.h"
#include "model/piece_family.h"
#include "support/form_fixture.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

std::unique_ptr<TBlock> Turned(std::unique_ptr<TBlock> piece, int turns)
{
    for (int i = 0; i < turns; ++i)
        piece->Rotate();
    return piece;
}

std::unique_ptr<TBlock> Placed(const std::string& text, int16_t x, int16_t y, int16_t z, TColor color)
{
    auto piece = PieceFromText(text);
    piece->MoveTo(x, y, z);
    piece->Color = color;
    return piece;
}

struct TRowText {
    std::string Name, Size, PieceText, ColorName;
    int Count;
    bool IsBase;

    bool operator==(const TRowText&) const = default;
};

std::vector<TRowText> RowsOf(const TPartsList& list)
{
    std::vector<TRowText> rows;
    for (const TPartsListRow& row : list.Rows)
        rows.push_back({ row.Name, row.Size, row.PieceText, row.ColorName, row.Count, row.IsBase });
    return rows;
}

void PrintTo(const TRowText& row, std::ostream* out)
{
    *out << row.Name << " / " << row.Size << " / " << row.PieceText << " / " << row.ColorName << " / " << row.Count;
}

using PartsListFixture = FormFixture;

TEST_F(PartsListFixture, CountsEachKindAndColourWithLiftedPiecesAndWithoutTheHeldOne)
{
    AddPiece(Placed("  4x2x3", 0, 0, 0, clRed));
    AddPiece(Turned(Placed("  4x2x3", 5, 0, 0, clRed), 1));
    AddPiece(Placed("  4x2x3", 0, 3, 0, clWhite));
    AddPiece(Placed("  4x2x1", 0, 0, 3, clRed));
    AddPiece(Turned(Placed("T 4x2x3", 0, 6, 0, clRed), 3));
    auto glassy = Placed("  2x2x3", 8, 0, 0, clRed);
    glassy->Transparent = true;
    AddPiece(std::move(glassy));
    Form.Document().LiftedBlocks.Add(Placed("  4x2x3", 0, 0, 6, clRed));
    Form.Editor().SetCurrentPiece(Placed("  4x2x3", 999, 999, 999, clRed));

    const TPartsList list = PartsListOf(Form.Document());

    const std::vector<TRowText> expected {
        { "Bottenplatta 20x10", "20x10", "B 20x10x1", "Ljusgrå", 1, true },
        { "Kloss 4x2x3", "4x2x3", "B 4x2x3", "Röd", 3, false },
        { "Kloss 4x2x3", "4x2x3", "B 4x2x3", "Vit", 1, false },
        { "Kloss 2x2x3", "2x2x3", "B 2x2x3", "Genomskinlig röd", 1, false },
        { "Platta 4x2x1", "4x2x1", "B 4x2x1", "Röd", 1, false },
        { "Tak 4x2x3", "4x2x3", "T 4x2x3", "Röd", 1, false },
    };
    EXPECT_EQ(RowsOf(list), expected);
    EXPECT_EQ(list.Total, 8);
}

TEST(PartsList, SizesOutsideThePaletteAndOtherColoursAreListedByTheirOwnSizeAndNearestCell)
{
    // A brick read from a file lying across its palette item, a size the palette lacks, a colour of
    // no cell, and a roof piece turned twice.
    auto across = std::make_unique<TBlock>(0, 0, 0, 2, 4, 3, clRed, true, false, false);
    auto odd = std::make_unique<TBlock>(0, 0, 0, 5, 1, 3, 0x000010F0, true, false, false);
    auto navy = std::make_unique<TBlock>(0, 0, 0, 1, 1, 1, clNavy, true, false, false);
    auto ridge = Turned(PieceFromText("N 3x4x3"), 2);
    ridge->Color = clBlack;
    auto end = PieceFromText("E 2x4x3");
    const std::vector<const TBlock*> pieces { odd.get(), ridge.get(), across.get(), navy.get(), end.get() };

    const std::vector<TRowText> expected {
        { "Kloss 4x2x3", "4x2x3", "B 4x2x3", "Röd", 1, false },
        { "Platta 1x1x1", "1x1x1", "B 1x1x1", "Blå", 1, false },
        { "Nock 3x4x3", "3x4x3", "N 3x4x3", "Svart", 1, false },
        { "Nockände 2x4x3", "2x4x3", "E 2x4x3", "Röd", 1, false },
        { "Kloss 5x1x3", "5x1x3", "B 5x1x3", "Röd", 1, false },
    };
    EXPECT_EQ(RowsOf(PartsListOfPieces(pieces)), expected);
}

TEST(PartsList, EveryPaletteItemIsNamedByItsFamilyAndItsOwnText)
{
    for (const TCataloguePage& page : CataloguePages()) {
        for (std::string_view text : page.Items) {
            auto piece = PieceFromText(std::string(text));
            for (int turn = 0; turn < 4; ++turn) {
                const TPartsList list = PartsListOfPieces({ piece.get() });
                ASSERT_EQ(list.Rows.size(), 1u);
                // The item text without its letter and blanks is the size the list shows.
                std::string size(text.substr(text.find_first_not_of(" ABCDEFGHIJKLMNOPQRSTUVWXYZ")));
                EXPECT_EQ(list.Rows[0].Size, size) << text << " turn " << turn;
                EXPECT_EQ(list.Rows[0].Name.substr(list.Rows[0].Name.size() - size.size()), size) << text;
                // The row's picture text makes the same kind of piece again.
                const auto again = PieceFromText(list.Rows[0].PieceText);
                EXPECT_EQ(again->Kind, piece->Kind) << text;
                piece->Rotate();
            }
        }
    }
}

TEST(PartsListNames, FamiliesHaveTheirBuildersNames)
{
    struct TCase {
        const char* Text;
        const char* Name;
    };
    const TCase cases[] = {
        { "  6x2x3", "Kloss 6x2x3" },
        { "  8x6x1", "Platta 8x6x1" },
        { "T 3x3x3", "Tak 3x3x3" },
        { "N 1x2x3", "Nock 1x2x3" },
        { "E 1x2x3", "Nockände 1x2x3" },
        { "C 2x2x3", "Hörn 2x2x3" },
        { "I 4x4x3", "Innerhörn 4x4x3" },
        { "R 1x1x1", "Rund 1x1x1" },
        { "W 2x1x6", "Fönster 2x1x6" },
        { "D 2x1x9", "Dörr 2x1x9" },
        { "O 4x2x12", "Hjul 4x2x12" },
    };
    for (const TCase& c : cases) {
        auto piece = PieceFromText(c.Text);
        EXPECT_EQ(PartsListOfPieces({ piece.get() }).Rows.at(0).Name, c.Name);
    }
}

TEST_F(PartsListFixture, ColourCellsAreTheWindowsCellsInOrder)
{
    for (std::size_t i = 0; i < Form.ColorCells.size(); ++i) {
        EXPECT_EQ(ColourCells()[i].Color, Form.ColorCells[i].Color()) << i;
        EXPECT_EQ(ColourCellOf(Form.ColorCells[i].Color()), static_cast<int>(i));
    }
}

TEST(PartsListColours, TransparentPiecesAreCalledSeeThroughButGlassStaysGlass)
{
    EXPECT_EQ(ColourNameOf(clYellow, false), "Gul");
    EXPECT_EQ(ColourNameOf(clYellow, true), "Genomskinlig gul");
    EXPECT_EQ(ColourNameOf(clAqua, false), "Glas");
    EXPECT_EQ(ColourNameOf(clAqua, true), "Glas");
    EXPECT_EQ(ColourNameOf(0x00FEFEFE, false), "Vit");
    EXPECT_EQ(ColourNameOf(clBtnFace, false), "Ljusgrå");
}

TEST(PartsListCsv, FieldsWithSeparatorsQuotesOrLineBreaksAreQuotedWithDoubledQuotes)
{
    const std::vector<std::vector<std::string>> records {
        { "Bit", "Färg", "Antal" },
        { "Kloss \"stor\"", "Röd, mörk", "2" },
        { "två\r\nrader", "", "1" },
        { "tab\there", "enkel", "3" },
    };
    EXPECT_EQ(DelimitedText(records, ','),
        "Bit,Färg,Antal\r\n"
        "\"Kloss \"\"stor\"\"\",\"Röd, mörk\",2\r\n"
        "\"två\r\nrader\",,1\r\n"
        "tab\there,enkel,3\r\n");
    EXPECT_EQ(DelimitedText(records, '\t'),
        "Bit\tFärg\tAntal\r\n"
        "\"Kloss \"\"stor\"\"\"\tRöd, mörk\t2\r\n"
        "\"två\r\nrader\"\t\t1\r\n"
        "\"tab\there\"\tenkel\t3\r\n");
}

TEST(PartsListCsv, HasAHeaderARowPerKindAndColourAndATotal)
{
    auto base = BasePlate();
    auto brick = Brick(0, 0, 0, 4, 2, 3, clRed);
    auto brick2 = Brick(4, 0, 0, 4, 2, 3, clRed);
    const TPartsList list = PartsListOfPieces({ brick.get(), base.get(), brick2.get() });
    EXPECT_EQ(PartsListCsv(list),
        "Bit,Färg,Antal\r\n"
        "Bottenplatta 20x10,Ljusgrå,1\r\n"
        "Kloss 4x2x3,Röd,2\r\n"
        "Totalt,,3\r\n");
    EXPECT_EQ(PartsListClipboardText(list),
        "Bit\tFärg\tAntal\r\n"
        "Bottenplatta 20x10\tLjusgrå\t1\r\n"
        "Kloss 4x2x3\tRöd\t2\r\n"
        "Totalt\t\t3\r\n");
}

TEST(PartsListDamagedInput, PiecesWithoutASizeAreCountedAfterTheTotalNotListed)
{
    // The second line ends in a bare CR, which the reader takes as the next piece's kind letter;
    // that piece and the short one after it have no size.
    std::vector<std::unique_ptr<TBlock>> pieces;
    for (auto& line : ReadConstruction("= 0 0 10 0 0 0\r\n"
                                       "B 0 0 0 2 2 3 255 1 0 0 0\r\r\n"
                                       "B 1 2\r\n")) {
        if (auto* piece = std::get_if<std::unique_ptr<TBlock>>(&line))
            pieces.push_back(std::move(*piece));
    }
    ASSERT_EQ(pieces.size(), 3u);
    ASSERT_EQ(pieces[1]->Kind, '\r');
    const TPartsList list = PartsListOfPieces({ pieces[0].get(), pieces[1].get(), pieces[2].get() });
    EXPECT_EQ(list.Total, 1);
    EXPECT_EQ(list.ZeroSize, 2);
    EXPECT_EQ(PartsListCsv(list),
        "Bit,Färg,Antal\r\n"
        "Kloss 2x2x3,Röd,1\r\n"
        "Totalt,,1\r\n"
        "Utelämnade bitar utan storlek,,2\r\n");
}

// What the palette's and the colour cells' tips say.

TEST(PaletteItemHint, NamesThePieceItsKindAndTheStudsItCovers)
{
    struct Case {
        const char* Item;
        const char* Hint;
    };
    const Case cases[] = {
        { "T 4x2x3", "Tak 4x2x3: lutande tak, 4 × 2 knoppar" },
        { "  4x2x3", "Kloss 4x2x3: kloss, 4 × 2 knoppar" },
        { "  1x1x3", "Kloss 1x1x3: kloss, 1 knopp" },
        { "  4x2x1", "Platta 4x2x1: platta, en tredjedels kloss hög, 4 × 2 knoppar" },
        { "N 2x4x3", "Nock 2x4x3: taknock, lutar åt båda hållen, 2 × 4 knoppar" },
        { "O 4x2x12", "Hjul 4x2x12: hjul, 4 × 2 knoppar" },
        { "D 2x1x9", "Dörr 2x1x9: dörr, 2 × 1 knoppar" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaletteItemHint(c.Item), c.Hint) << c.Item;
    // Every palette item has one that begins with its name in the parts list.
    for (const TCataloguePage& page : CataloguePages()) {
        for (std::string_view text : page.Items) {
            const std::string hint = PaletteItemHint(std::string(text));
            EXPECT_NE(hint.find(": "), std::string::npos) << text;
            EXPECT_NE(hint.find("knopp"), std::string::npos) << text;
        }
    }
}

TEST(ColourCellHint, IsTheColoursNameAndGlassSaysItIsSeeThrough)
{
    EXPECT_EQ(ColourCellHint(0), "Röd");
    EXPECT_EQ(ColourCellHint(4), "Svart");
    EXPECT_EQ(ColourCellHint(ColourCellOf(clAqua)), "Glas – genomskinlig");
}

TEST(PartsListCsv, FileOfItBeginsWithAByteOrderMark)
{
    TPartsList list;
    list.Rows.push_back({ 'B', false, "2x2x3", "Kloss \"2\"", "  2x2x3", clRed, false, "Röd", 3 });
    list.Total = 3;
    EXPECT_EQ(PartsListCsvFile(list), "\xEF\xBB\xBF" + PartsListCsv(list));
    EXPECT_EQ(PartsListCsv(list).substr(0, 3), "Bit");
}

} // namespace
} // namespace tegvald
