#include "io/colour_cells.h"
#include "io/ldraw_export.h"
#include "model/catalogue.h"
#include "model/piece_family.h"
#include "support/form_fixture.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

std::unique_ptr<TBlock> Made(const std::string& text, int16_t x, int16_t y, int16_t z, TColor color, int turns = 0)
{
    auto piece = PieceFromText(text);
    piece->MoveTo(x, y, z);
    piece->Color = color;
    for (int i = 0; i < turns; ++i)
        piece->Rotate();
    return piece;
}

using LDrawExportFixture = FormFixture;

TEST_F(LDrawExportFixture, WritesEachPieceAsItsPartWithItsTurnColourAndPlace)
{
    // The default base plate, a brick in each of the four turns, a slope on the lifted list, a
    // brick two bricks high that has no part of its own, and a wheel that has none at all.
    AddPiece(Made("  4x2x3", 0, 0, 0, clRed));
    AddPiece(Made("  4x2x3", 0, 3, 0, clWhite, 1));
    auto seeThrough = Made("  4x2x3", 5, 0, 0, clRed, 2);
    seeThrough->Transparent = true;
    AddPiece(std::move(seeThrough));
    AddPiece(Made("  4x2x3", 5, 3, 0, clAqua, 3));
    AddPiece(Made(" 4x1x6", 0, -3, 0, clBlack));
    AddPiece(Made("O 3x1x9", 10, 0, 0, clYellow));
    Form.Document().LiftedBlocks.Add(Made("T 4x2x3", 0, 8, 0, clRed, 1));
    Form.Editor().SetCurrentPiece(Made("  4x2x3", 999, 999, 999, clRed));

    const TLDrawExport result = LDrawExportOf(Form.Document(), "Hus");

    EXPECT_EQ(result.Text,
        "0 Hus\r\n"
        "0 Name: Hus.ldr\r\n"
        "0 Author:\r\n"
        "0 // Tegvald " TEGVALD_VERSION "\r\n"
        // The 20 x 10 base plate, its top at height 0, covered with four plates.
        "1 71 -40 0 20 1 0 0 0 1 0 0 0 1 92438.dat\r\n"
        "1 71 160 0 20 0 0 -1 0 1 0 1 0 0 3035.dat\r\n"
        "1 71 -40 0 -80 1 0 0 0 1 0 0 0 1 4282.dat\r\n"
        "1 71 160 0 -80 1 0 0 0 1 0 0 0 1 3020.dat\r\n"
        // Tegvald's +Y is LDraw's -Z: the row at Y -3 lies at z 50.
        "1 0 40 -24 50 1 0 0 0 1 0 0 0 1 3010.dat\r\n"
        "1 0 40 -48 50 1 0 0 0 1 0 0 0 1 3010.dat\r\n"
        "1 4 40 -24 -20 1 0 0 0 1 0 0 0 1 3001.dat\r\n"
        "1 36 140 -24 -20 -1 0 0 0 1 0 0 0 -1 3001.dat\r\n"
        "0 // no standard part: O 3x1x9 at 10 0 0\r\n"
        "1 15 20 -24 -100 0 0 -1 0 1 0 1 0 0 3001.dat\r\n"
        "1 43 120 -24 -100 0 0 1 0 1 0 -1 0 0 3001.dat\r\n"
        // The slope's origin is the middle of its stud row, which lies along the low-X edge once
        // turned, so that the slope falls towards +X.
        "1 4 10 -24 -200 0 0 -1 0 1 0 1 0 0 3037.dat\r\n");
    EXPECT_EQ(result.Approximated, 1);
    EXPECT_EQ(result.LeftOut, 1);
}

TEST(LDrawExport, NameAndAuthorLines)
{
    const TLDrawExport result = LDrawExportOfPieces({}, "bil.ldr", "Anna");
    EXPECT_EQ(result.Text, "0 bil.ldr\r\n0 Name: bil.ldr\r\n0 Author: Anna\r\n0 // Tegvald " TEGVALD_VERSION "\r\n");
}

// The box a placed part fills, in LDraw units, worked out from its own frame and its line.
struct TBox {
    int X0, X1, Y0, Y1, Z0, Z1;
    bool operator==(const TBox&) const = default;
};

TBox PartBox(const TLDrawPart& part)
{
    const TLDrawPartShape* shape = LDrawPartShapeOf(part.File);
    EXPECT_NE(shape, nullptr) << part.File;
    // The part's own box about its origin.
    int x0 = -10 * shape->Length, x1 = 10 * shape->Length;
    int z0 = -10 * shape->Depth, z1 = 10 * shape->Depth;
    if (shape->Origin == TPartOrigin::StudRowAtBack) {
        z0 = 10 - 20 * shape->Depth;
        z1 = 10;
    } else if (shape->Origin == TPartOrigin::CornerStud) {
        x0 = -10;
        x1 = 20 * shape->Length - 10;
        z0 = 10 - 20 * shape->Depth;
        z1 = 10;
    }
    const auto& m = part.Matrix;
    TBox box { 1 << 20, -(1 << 20), part.Y, part.Y + 8 * shape->Plates, 1 << 20, -(1 << 20) };
    for (int x : { x0, x1 }) {
        for (int z : { z0, z1 }) {
            const int worldX = part.X + m[0] * x + m[2] * z;
            const int worldZ = part.Z + m[6] * x + m[8] * z;
            box.X0 = std::min(box.X0, worldX);
            box.X1 = std::max(box.X1, worldX);
            box.Z0 = std::min(box.Z0, worldZ);
            box.Z1 = std::max(box.Z1, worldZ);
        }
    }
    return box;
}

TBox PieceBox(const TBlock& piece)
{
    return { 20 * piece.X(), 20 * (piece.X() + piece.SizeX()), -8 * (piece.Z() + piece.SizeZ()), -8 * piece.Z(),
        -20 * (piece.Y() + piece.SizeY()), -20 * piece.Y() };
}

long Volume(const TBox& box)
{
    return static_cast<long>(box.X1 - box.X0) * (box.Y1 - box.Y0) * (box.Z1 - box.Z0);
}

bool Overlap(const TBox& a, const TBox& b)
{
    return a.X0 < b.X1 && b.X0 < a.X1 && a.Y0 < b.Y1 && b.Y0 < a.Y1 && a.Z0 < b.Z1 && b.Z0 < a.Z1;
}

int Determinant(const std::array<int, 9>& m)
{
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
}

// Pieces of the catalogue written as a comment only: no standard part has their shape.
const std::set<std::string> LeftOutItems { "W 3x1x6", "W 4x1x6", "D 2x1x9", "W 1x1x3", "W 1x1x6", "W 2x1x3", "O 3x1x9",
    "O 2x1x6", "O 4x2x12" };
// Pieces written as other parts inside their box.
const std::set<std::string> ApproximatedItems { " 4x1x6", " 3x1x6", "N 4x4x3", "N 3x4x3", "N 2x4x3", "N 1x4x3",
    "I 2x2x3", "I 4x4x3", "E 1x2x3", "E 2x4x3" };

TEST(LDrawExportCatalogue, EveryItemInEveryTurnFillsItsGridBoxOrIsReported)
{
    for (const TCataloguePage& page : CataloguePages()) {
        for (std::string_view item : page.Items) {
            const std::string text(item);
            auto piece = Made(text, 3, -2, 4, clRed);
            for (int turn = 0; turn < 4; ++turn) {
                const TLDrawPieceParts parts = LDrawPartsOf(*piece);
                const std::string label = text + " turn " + std::to_string(turn);
                if (LeftOutItems.contains(text)) {
                    EXPECT_EQ(parts.Fit, TLDrawFit::None) << label;
                    EXPECT_TRUE(parts.Parts.empty()) << label;
                } else {
                    EXPECT_EQ(parts.Fit, ApproximatedItems.contains(text) ? TLDrawFit::Approximated : TLDrawFit::Exact)
                        << label;
                    ASSERT_FALSE(parts.Parts.empty()) << label;
                    // Proper rotations only: the model is not mirrored.
                    long volume = 0;
                    const TBox pieceBox = PieceBox(*piece);
                    for (std::size_t i = 0; i < parts.Parts.size(); ++i) {
                        EXPECT_EQ(Determinant(parts.Parts[i].Matrix), 1) << label;
                        const TBox box = PartBox(parts.Parts[i]);
                        EXPECT_TRUE(box.X0 >= pieceBox.X0 && box.X1 <= pieceBox.X1 && box.Y0 >= pieceBox.Y0
                            && box.Y1 <= pieceBox.Y1 && box.Z0 >= pieceBox.Z0 && box.Z1 <= pieceBox.Z1)
                            << label << " part " << i;
                        for (std::size_t j = 0; j < i; ++j)
                            EXPECT_FALSE(Overlap(box, PartBox(parts.Parts[j]))) << label << " parts " << i << j;
                        volume += Volume(box);
                    }
                    // Together the parts fill the piece's whole box.
                    EXPECT_EQ(volume, Volume(pieceBox)) << label;
                }
                piece->Rotate();
            }
        }
    }
}

// The way a part's slope faces in Tegvald's plan: LDraw's -z is Tegvald's +Y.
std::pair<int, int> PlanDirection(const std::array<int, 9>& m, int localX, int localZ)
{
    const int x = m[0] * localX + m[2] * localZ;
    const int z = m[6] * localX + m[8] * localZ;
    return { x, -z };
}

TEST(LDrawExportCatalogue, SlopesFaceWhereTheRoofPieceFalls)
{
    // A roof piece falls towards +Y at turn 0, +X at 1, -Y at 2 and -X at 3; a corner also falls
    // the way one turn further back (-X at turn 0). In their own frames the slope parts face -z,
    // the corner parts +x and -z.
    const std::pair<int, int> falls[] = { { 0, 1 }, { 1, 0 }, { 0, -1 }, { -1, 0 } };
    for (const char* text : { "T 4x2x3", "T 1x2x3", "T 3x3x3", "C 2x2x3", "C 3x3x3" }) {
        auto piece = PieceFromText(text);
        const bool corner = piece->Kind == 'C';
        for (int turn = 0; turn < 4; ++turn) {
            const TLDrawPieceParts parts = LDrawPartsOf(*piece);
            ASSERT_EQ(parts.Parts.size(), 1u) << text;
            const auto& m = parts.Parts[0].Matrix;
            std::set<std::pair<int, int>> faces { PlanDirection(m, 0, -1) };
            std::set<std::pair<int, int>> expected { falls[turn] };
            if (corner) {
                faces.insert(PlanDirection(m, 1, 0));
                expected.insert(falls[(turn + 3) % 4]);
            }
            EXPECT_EQ(faces, expected) << text << " turn " << turn;
            piece->Rotate();
        }
    }
}

TEST(LDrawExportCatalogue, CornerStudStandsWhereTheCornerPieceHasIt)
{
    // The corner part's origin is its stud. Tegvald draws the stud of a corner in the cell at high
    // X, low Y at turn 0, low X, low Y at 1, low X, high Y at 2 and high X, high Y at 3.
    for (const char* text : { "C 2x2x3", "C 3x3x3" }) {
        auto piece = Made(text, 2, -5, 3, clRed);
        const int size = piece->SizeX();
        const std::pair<int, int> cells[]
            = { { 2 + size - 1, -5 }, { 2, -5 }, { 2, -5 + size - 1 }, { 2 + size - 1, -5 + size - 1 } };
        for (int turn = 0; turn < 4; ++turn) {
            const TLDrawPieceParts parts = LDrawPartsOf(*piece);
            ASSERT_EQ(parts.Parts.size(), 1u) << text;
            const TLDrawPart& part = parts.Parts[0];
            EXPECT_EQ(part.X, 20 * cells[turn].first + 10) << text << " turn " << turn;
            EXPECT_EQ(part.Z, -(20 * cells[turn].second + 10)) << text << " turn " << turn;
            EXPECT_EQ(part.Y, -8 * (3 + 3)) << text << " turn " << turn;
            piece->Rotate();
        }
    }
    // At turn 0 the part is turned a quarter so that its +x slope falls towards Tegvald's +Y.
    auto corner = Made("C 2x2x3", 0, 0, 0, clRed);
    const TLDrawExport result = LDrawExportOfPieces({ corner.get() }, "Hörn");
    EXPECT_TRUE(result.Text.ends_with("\r\n1 4 30 -24 -10 0 0 1 0 1 0 -1 0 0 3045.dat\r\n")) << result.Text;
}

TEST(LDrawExportCatalogue, FourDeepRidgesAreTwoSlopesBackToBack)
{
    auto ridge = Made("N 4x4x3", 0, 0, 0, clRed);
    const TLDrawPieceParts parts = LDrawPartsOf(*ridge);
    ASSERT_EQ(parts.Parts.size(), 2u);
    EXPECT_EQ(parts.Parts[0].File, "3037.dat");
    EXPECT_EQ(parts.Parts[1].File, "3037.dat");
    // The back half falls towards -Y, the front half towards +Y.
    EXPECT_EQ(PlanDirection(parts.Parts[0].Matrix, 0, -1), std::pair(0, -1));
    EXPECT_EQ(PlanDirection(parts.Parts[1].Matrix, 0, -1), std::pair(0, 1));
}

TEST(LDrawExportColours, CellsMapByNameAndOtherColoursToTheNearestCell)
{
    struct TCase {
        TColor Color;
        bool Transparent;
        int Code;
    };
    const TCase cases[] = {
        { clWhite, false, 15 },
        { clWhite, true, 47 },
        { clSilver, false, 71 },
        { clSilver, true, 47 },
        { clGray, false, 72 },
        { clGray, true, 40 },
        { clBlack, false, 0 },
        { clBlack, true, 40 },
        { clRed, false, 4 },
        { clRed, true, 36 },
        { clGreen, false, 2 },
        { clGreen, true, 34 },
        { 0x00808040, false, 3 },
        { 0x00808040, true, 43 },
        { clYellow, false, 14 },
        { clYellow, true, 46 },
        { clOlive, false, 330 },
        { clOlive, true, 54 },
        { 0x00A00000, false, 1 },
        { 0x00A00000, true, 33 },
        { 0x000080FF, false, 25 },
        { 0x000080FF, true, 57 },
        { 0x00404080, false, 320 },
        { 0x00404080, true, 36 },
        { clLime, false, 10 },
        { clLime, true, 35 },
        { clAqua, false, 43 },
        { clAqua, true, 43 },
        // Colours of no cell: near red, near black, maroon nearest the dark red, navy the blue.
        { 0x000010F0, false, 4 },
        { 0x00101010, false, 0 },
        { clMaroon, false, 320 },
        { clNavy, true, 33 },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(LDrawColourCodeOf(c.Color, c.Transparent), c.Code) << std::hex << c.Color << " " << c.Transparent;
}

} // namespace
} // namespace tegvald
