#include "document/construction.h"
#include "io/colour_cells.h"
#include "io/ldraw_export.h"
#include "io/ldraw_import.h"
#include "model/catalogue.h"
#include "platform/run_error.h"
#include "platform/text_conversion.h"
#include "support/form_fixture.h"
#include "support/stored_pieces.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

TLDrawImport Import(const std::string& text, const std::map<std::string, std::string>& folder = {})
{
    return ImportLDraw(text, [&folder](const std::string& name) -> std::optional<std::string> {
        const auto found = folder.find(name);
        return found == folder.end() ? std::nullopt : std::optional(found->second);
    });
}

std::unique_ptr<TBlock> Turned(const std::string& text, int turns, int16_t x, int16_t y, int16_t z, TColor color)
{
    auto piece = PieceFromText(text);
    for (int i = 0; i < turns; ++i)
        piece->Rotate();
    piece->MoveTo(x, y, z);
    piece->Color = color;
    return piece;
}

// Every catalogue piece the export writes as one standard part comes back from its export as the
// same piece, in each turn and each colour cell.
TEST(LDrawImport, EveryPieceWrittenAsOnePartComesBackTheSame)
{
    std::set<char> kindsSeen;
    int roundTrips = 0;
    for (const TCataloguePage& page : CataloguePages()) {
        for (const auto& item : page.Items) {
            const std::string text = TrimLeadingSpaces(std::string(item));
            const auto probe = PieceFromText(text);
            const TLDrawPieceParts parts = LDrawPartsOf(*probe);
            if (parts.Fit != TLDrawFit::Exact || parts.Parts.size() != 1)
                continue;
            for (int turns = 0; turns < 4; ++turns) {
                for (const TColourCell& cell : ColourCells()) {
                    SCOPED_TRACE(text + " turned " + std::to_string(turns) + " in " + std::string(cell.Name));
                    const auto piece = Turned(text, turns, 3, -2, 6, cell.Color);
                    const TLDrawExport model = LDrawExportOfPieces({ piece.get() }, "ett");
                    const TLDrawImport back = Import(model.Text);
                    ASSERT_EQ(back.Pieces.size(), 1u);
                    EXPECT_FALSE(back.LeftOutAny());
                    EXPECT_EQ(StoredPieceOf(*back.Pieces[0]), StoredPieceOf(*piece));
                    ++roundTrips;
                }
            }
            kindsSeen.insert(probe->Kind);
        }
    }
    // Bricks and plates, slopes, ridges, corners, round pieces and windows at least.
    for (char kind : { 'B', 'T', 'N', 'C', 'R', 'W' })
        EXPECT_TRUE(kindsSeen.contains(kind)) << kind;
    EXPECT_GE(roundTrips, 25 * 4 * 14);
}

// The base plate is written as plates that cover it; they come back as those plates, side by side
// over exactly its rectangle, with its top at height 0, and none of them is a base plate.
TEST(LDrawImport, BasePlateComesBackAsThePlatesThatCoveredIt)
{
    TConstruction construction;
    const TBlock& plate = construction.Blocks.Items(0);
    ASSERT_TRUE(plate.IsBase);
    const TLDrawImport back = Import(LDrawExportOf(construction, "platta").Text);
    ASSERT_GT(back.Pieces.size(), 1u);
    // How many plates cover each stud of the rectangle: exactly one each.
    std::vector<int> cover(static_cast<std::size_t>(plate.SizeX() * plate.SizeY()));
    for (const auto& piece : back.Pieces) {
        EXPECT_FALSE(piece->IsBase);
        EXPECT_EQ(piece->Z(), plate.Z());
        EXPECT_EQ(piece->SizeZ(), 1);
        EXPECT_EQ(piece->Color, plate.Color);
        for (int x = piece->X(); x < piece->X() + piece->SizeX(); ++x) {
            for (int y = piece->Y(); y < piece->Y() + piece->SizeY(); ++y) {
                ASSERT_TRUE(
                    x >= plate.X() && x < plate.X() + plate.SizeX() && y >= plate.Y() && y < plate.Y() + plate.SizeY());
                ++cover[static_cast<std::size_t>((y - plate.Y()) * plate.SizeX() + (x - plate.X()))];
            }
        }
    }
    EXPECT_EQ(cover, std::vector<int>(cover.size(), 1));
}

// A brick of the export's table that no palette page has becomes a box of its size.
TEST(LDrawImport, OtherBrickOfTheTableBecomesABoxOfItsSize)
{
    const TLDrawImport back = Import("1 4 160 -24 -10 1 0 0 0 1 0 0 0 1 2465.dat\n");
    ASSERT_EQ(back.Pieces.size(), 1u);
    const TBlock& brick = *back.Pieces[0];
    EXPECT_EQ(brick.Kind, 'B');
    EXPECT_EQ(std::vector<int>({ brick.SizeX() * brick.SizeY(), brick.SizeZ() }), std::vector<int>({ 16, 3 }));
    EXPECT_EQ(brick.Color, clRed);
}

// A hand-written MPD file in the way other programs write it: headers and meta lines, a sub-model
// placed twice, once as it is and once a quarter turn round and raised a brick, its bricks taking
// the placing line's colour where they say 16.
TEST(LDrawImport, SubModelPlacedTwiceAtDifferentTurnsGivesItsPiecesTwice)
{
    const std::string mpd = "0 FILE main.ldr\r\n"
                            "0 Main model\r\n"
                            "0 Name: main.ldr\r\n"
                            "0 Author: Someone\r\n"
                            "0 !LEOCAD MODEL NAME Main\r\n"
                            "0 !LPUB PAGE SIZE A4\r\n"
                            "1 4 0 0 0 1 0 0 0 1 0 0 0 1 wall.ldr\r\n"
                            "0 STEP\r\n"
                            "0 ROTSTEP 0 45 0 ABS\r\n"
                            "1 14 200 -24 0 0 0 -1 0 1 0 1 0 0 Wall.ldr\r\n"
                            "0 NOFILE\r\n"
                            "0 FILE wall.ldr\r\n"
                            "0 Wall\r\n"
                            "1 16 40 -24 0 1 0 0 0 1 0 0 0 1 3001.dat\r\n"
                            "1 1 40 -48 0 1 0 0 0 1 0 0 0 1 3001.dat\r\n"
                            "2 24 0 0 0 1 1 1\r\n"
                            "0 NOFILE\r\n";
    const TLDrawImport back = Import(mpd);
    EXPECT_FALSE(back.LeftOutAny()) << DescribeLDrawImport(back);
    ASSERT_EQ(back.Pieces.size(), 4u);
    std::vector<TStoredPiece> pieces;
    for (const auto& piece : back.Pieces)
        pieces.push_back(StoredPieceOf(*piece));
    const std::vector<TStoredPiece> expected {
        StoredPieceOf(*Turned("4x2x3", 0, 0, -1, 0, clRed)),
        StoredPieceOf(*Turned("4x2x3", 0, 0, -1, 3, 0x00A00000)),
        StoredPieceOf(*Turned("4x2x3", 1, 9, -4, 3, clYellow)),
        StoredPieceOf(*Turned("4x2x3", 1, 9, -4, 6, 0x00A00000)),
    };
    EXPECT_EQ(pieces, expected);
    EXPECT_EQ(DescribeLDrawImport(back), "4 delar blev bitar.");
}

// Another model file of the same folder is read by its plain name; a name that reaches elsewhere
// is never asked for.
TEST(LDrawImport, ModelFilesAreReadFromTheModelsOwnFolderOnly)
{
    std::vector<std::string> asked;
    const std::string model = "0 Two\n"
                              "1 4 0 0 0 1 0 0 0 1 0 0 0 1 brick.ldr\n"
                              "1 4 0 0 0 1 0 0 0 1 0 0 0 1 ../secret.ldr\n"
                              "1 4 0 0 0 1 0 0 0 1 0 0 0 1 /etc/passwd.dat\n";
    const TLDrawImport back = ImportLDraw(model, [&](const std::string& name) -> std::optional<std::string> {
        asked.push_back(name);
        if (name == "brick.ldr")
            return std::string("1 15 20 -24 0 0 0 1 0 1 0 -1 0 0 3003.dat\n");
        return std::nullopt;
    });
    EXPECT_EQ(asked, std::vector<std::string>({ "brick.ldr" }));
    ASSERT_EQ(back.Pieces.size(), 1u);
    EXPECT_EQ(back.Pieces[0]->Color, clWhite);
    EXPECT_EQ(back.Unknown, (std::map<std::string, int> { { "../secret.ldr", 1 }, { "/etc/passwd.dat", 1 } }));
}

// What is no piece is left out and counted by part and reason; the rest of the model still comes.
TEST(LDrawImport, UnknownTiltedAndOffGridPartsAreLeftOutAndCounted)
{
    const std::string model = "0 Mixed\n"
                              "1 4 0 -24 0 1 0 0 0 1 0 0 0 1 3001.dat\n"
                              "1 4 0 -24 0 1 0 0 0 1 0 0 0 1 3626b.dat\n"
                              "1 4 0 -24 0 1 0 0 0 1 0 0 0 1 3626B.DAT\n"
                              // Lying on its side, and a turn of 45 degrees about the vertical.
                              "1 4 0 -24 0 1 0 0 0 0 -1 0 1 0 3001.dat\n"
                              "1 4 0 -24 0 0.7071 0 0.7071 0 1 0 -0.7071 0 0.7071 3003.dat\n"
                              // Seven units off the stud grid, and half a unit off it.
                              "1 4 47 -24 0 1 0 0 0 1 0 0 0 1 3001.dat\n"
                              "1 4 40.5 -24 0 1 0 0 0 1 0 0 0 1 3001.dat\n"
                              // Too short to be a part line, and a number that is none.
                              "1 4 0 0 0 1 0 0 3001.dat\n"
                              "1 4 0 x 0 1 0 0 0 1 0 0 0 1 3001.dat\n";
    const TLDrawImport back = Import(model);
    EXPECT_EQ(back.Pieces.size(), 2u);
    EXPECT_EQ(back.Unknown, (std::map<std::string, int> { { "3626b.dat", 2 } }));
    EXPECT_EQ(back.Tilted, (std::map<std::string, int> { { "3001.dat", 1 }, { "3003.dat", 1 } }));
    EXPECT_EQ(back.OffGrid, (std::map<std::string, int> { { "3001.dat", 1 } }));
    EXPECT_EQ(back.DamagedLines, 2);
    EXPECT_EQ(DescribeLDrawImport(back),
        "2 delar blev bitar. Utelämnade: okända delar: 3626b.dat × 2; delar som inte är vridna i kvarts varv kring "
        "lodlinjen: 3001.dat × 1, 3003.dat × 1; delar utanför rutnätet: 3001.dat × 1; oläsliga rader: 2.");
}

// Numbers far beyond any model, or that overflow as transforms multiply, are no turn and no place.
TEST(LDrawImport, NumbersBeyondAnyModelAreLeftOutNotReadAsPlaces)
{
    const std::string mpd = "0 FILE main.ldr\n"
                            "1 4 0 -24 0 -1.2e73 0 0 0 1 0 0 0 1 3001.dat\n"
                            "1 4 1e308 0 0 1 0 0 0 1 0 0 0 1 far.ldr\n"
                            "0 FILE far.ldr\n"
                            "1 4 1e308 -24 0 1 0 0 0 1 0 0 0 1 3001.dat\n";
    const TLDrawImport back = Import(mpd);
    EXPECT_TRUE(back.Pieces.empty());
    EXPECT_EQ(back.Tilted, (std::map<std::string, int> { { "3001.dat", 1 } }));
    EXPECT_EQ(back.OffGrid, (std::map<std::string, int> { { "3001.dat", 1 } }));
}

// Codes of the export come back as their cells; other codes, direct colours among them, go to the
// nearest cell, see-through codes see-through.
TEST(LDrawImport, ColoursComeBackAsTheirCellsOrTheNearest)
{
    struct TColourCase {
        const char* Code;
        TColor Color;
        bool Transparent;
    };
    const TColourCase cases[] = {
        { "4", clRed, false },
        { "71", clSilver, false },
        { "46", clYellow, true },
        { "43", clAqua, false },
        { "0x2FF0000", clRed, false },
        { "320", 0x00404080, false },
        { "6", 0x00404080, false },
        { "9999", clSilver, false },
    };
    for (const TColourCase& row : cases) {
        SCOPED_TRACE(row.Code);
        const TLDrawImport back = Import(std::string("1 ") + row.Code + " 10 -24 -10 1 0 0 0 1 0 0 0 1 3005.dat\n");
        ASSERT_EQ(back.Pieces.size(), 1u);
        EXPECT_EQ(back.Pieces[0]->Color, row.Color);
        EXPECT_EQ(back.Pieces[0]->Transparent, row.Transparent);
    }
}

TEST(LDrawImport, WhatIsNoLDrawTextIsRefused)
{
    for (const std::string& junk : { std::string("Hej hopp\ngummisnopp\n"), std::string(""),
             std::string("1 4 0 0 0 1 0 0 0 1 0 0 0 1 3001.dat\n\0\xff", 40) }) {
        try {
            Import(junk);
            FAIL() << "read as a model";
        } catch (const RunError& error) {
            EXPECT_STREQ(error.what(), "filen är ingen LDraw-modell");
        }
    }
}

// A model that refers to itself, directly or through another, ends there instead of running on.
TEST(LDrawImport, ModelThatRefersToItselfEndsThere)
{
    const std::string mpd = "0 FILE a.ldr\n"
                            "1 4 0 -24 0 1 0 0 0 1 0 0 0 1 3001.dat\n"
                            "1 4 0 -24 0 1 0 0 0 1 0 0 0 1 b.ldr\n"
                            "0 FILE b.ldr\n"
                            "1 4 0 -24 0 1 0 0 0 1 0 0 0 1 a.ldr\n";
    const TLDrawImport back = Import(mpd);
    EXPECT_EQ(back.Pieces.size(), 1u);
    EXPECT_EQ(back.DamagedLines, 1);
}

// Through the form: an LDraw file opens as an untitled construction that a save does not write
// over the model, the user is told what became of it, and undo gives back what was there.
TEST_F(FormFixture, OpenedLDrawModelIsAnUntitledConstructionThatUndoTakesBack)
{
    const std::string before = Form.ConstructionText();
    Host.Files->Contents["/hem/bil.ldr"]
        = std::string("0 Bil\r\n1 4 0 -24 0 1 0 0 0 1 0 0 0 1 3001.dat\r\n1 4 0 0 0 1 0 0 0 1 0 0 0 1 "
                      "wheel.dat\r\n");
    Form.LoadConstruction("/hem/bil.ldr");

    ASSERT_EQ(Form.ShownBlocks().Count(), 1);
    EXPECT_EQ(Form.ShownBlocks().Items(0).Kind, 'B');
    EXPECT_EQ(Form.LastFile(), "");
    EXPECT_EQ(Form.Document().File.ImportedFrom, "/hem/bil.ldr");
    EXPECT_EQ(Form.Document().Name(), "Namnlös");
    EXPECT_FALSE(Form.Document().Modified());
    ASSERT_EQ(Host.Notices.size(), 1u);
    EXPECT_EQ(Host.Notices[0], "1 del blev en bit. Utelämnade: okända delar: wheel.dat × 1.");
    EXPECT_EQ(Form.History().UndoName(), StepKindName(TStepKind::Open));

    Form.Editor().UndoClick();
    EXPECT_EQ(Form.ConstructionText(), before);
}

} // namespace
} // namespace tegvald
