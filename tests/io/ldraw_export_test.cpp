#include "io/colour_cells.h"
#include "io/construction_file.h"
#include "io/ldraw_export.h"
#include "model/catalogue.h"
#include "model/piece_family.h"
#include "support/form_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <map>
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
    // brick two bricks high that has no part of its own, and a wheel that stands for its nearest
    // wheel with tyre.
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
        // The wheel's axle where the disc's centre is drawn: on the piece's low-X edge, half way
        // across, 10 units above its bottom.
        "1 14 200 -10 -10 1 0 0 0 1 0 0 0 1 6014c03.dat\r\n"
        "1 15 20 -24 -100 0 0 -1 0 1 0 1 0 0 3001.dat\r\n"
        "1 43 120 -24 -100 0 0 1 0 1 0 -1 0 0 3001.dat\r\n"
        // The slope's origin is the middle of its stud row, which lies along the low-X edge once
        // turned, so that the slope falls towards +X.
        "1 4 10 -24 -200 0 0 -1 0 1 0 1 0 0 3037.dat\r\n");
    EXPECT_EQ(result.Approximated, 2);
    EXPECT_EQ(result.LeftOut, 0);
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

bool InsideBox(const TBox& box, const TBox& outer)
{
    return box.X0 >= outer.X0 && box.X1 <= outer.X1 && box.Y0 >= outer.Y0 && box.Y1 <= outer.Y1 && box.Z0 >= outer.Z0
        && box.Z1 <= outer.Z1;
}

std::string FilesOf(const TLDrawPieceParts& parts)
{
    std::string files;
    for (const TLDrawPart& part : parts.Parts)
        files += (files.empty() ? "" : " ") + std::string(part.File);
    return files;
}

// Every catalogue item: the part files it is written as, the same in every turn, and the fit.
struct TCatalogueCase {
    const char* Item;
    const char* Files;
    TLDrawFit Fit;
};

constexpr TLDrawFit Exact = TLDrawFit::Exact;
constexpr TLDrawFit Approximated = TLDrawFit::Approximated;

const TCatalogueCase CatalogueCases[] = {
    { "  4x2x3", "3001.dat", Exact },
    { "  3x2x3", "3002.dat", Exact },
    { "  2x2x3", "3003.dat", Exact },
    { "  4x1x3", "3010.dat", Exact },
    { "  3x1x3", "3622.dat", Exact },
    { "  2x1x3", "3004.dat", Exact },
    { "  1x1x3", "3005.dat", Exact },
    { "  6x2x3", "2456.dat", Exact },
    { "  6x1x3", "3009.dat", Exact },
    { "  4x2x1", "3020.dat", Exact },
    { "  3x2x1", "3021.dat", Exact },
    { "  2x2x1", "3022.dat", Exact },
    { "  4x1x1", "3710.dat", Exact },
    { "  3x1x1", "3623.dat", Exact },
    { "  2x1x1", "3023.dat", Exact },
    { "  1x1x1", "3024.dat", Exact },
    { "  10x2x3", "3006.dat", Exact },
    { "  8x2x3", "3007.dat", Exact },
    { "  10x1x3", "6111.dat", Exact },
    { "  8x1x3", "3008.dat", Exact },
    { "  8x6x1", "3036.dat", Exact },
    { "  8x4x1", "3035.dat", Exact },
    { "  4x4x1", "3031.dat", Exact },
    { "  8x2x1", "3034.dat", Exact },
    { "  8x1x1", "3460.dat", Exact },
    { "  6x1x1", "3666.dat", Exact },
    { "T 4x2x3", "3037.dat", Exact },
    { "T 3x2x3", "3038.dat", Exact },
    { "T 2x2x3", "3039.dat", Exact },
    { "C 2x2x3", "3045.dat", Exact },
    { "T 1x2x3", "3040b.dat", Exact },
    { "N 4x2x3", "3041.dat", Exact },
    { "N 3x2x3", "3042.dat", Exact },
    { "N 2x2x3", "3043.dat", Exact },
    { "N 1x2x3", "3044b.dat", Exact },
    { "I 2x2x3", "962.dat", Exact },
    { "E 1x2x3", "3048b.dat", Exact },
    { "R 1x1x3", "3062b.dat", Exact },
    { "R 1x1x1", "6141.dat", Exact },
    { " 4x1x6", "3010.dat 3010.dat", Approximated },
    { " 3x1x6", "3622.dat 3622.dat", Approximated },
    { " 2x1x6", "3245c.dat", Exact },
    { " 2x1x9", "22886.dat", Exact },
    { "T 4x3x3", "3297.dat", Exact },
    { "T 3x3x3", "4161.dat", Exact },
    { "C 3x3x3", "3675.dat", Exact },
    { "T 2x3x3", "3298.dat", Exact },
    { "T 1x3x3", "4286.dat", Exact },
    // Four studs deep: smooth slopes back to back, with no studs on the roof.
    { "N 4x4x3", "5540.dat 5540.dat", Approximated },
    { "N 3x4x3", "28192.dat 28192.dat 28192.dat 28192.dat 28192.dat 28192.dat", Approximated },
    { "N 2x4x3", "28192.dat 28192.dat 28192.dat 28192.dat", Approximated },
    { "N 1x4x3", "28192.dat 28192.dat", Approximated },
    { "I 4x4x3", "28192.dat 28192.dat 28192.dat 28192.dat 5540.dat", Approximated },
    { "E 2x4x3", "28192.dat 28192.dat 28192.dat 28192.dat", Approximated },
    { "W 2x1x6", "3081cc01.dat", Exact },
    { "W 3x1x6", "31cc01.dat", Exact },
    { "W 4x1x6", "453cc01.dat", Exact },
    { "D 2x1x9", "33cc01.dat", Exact },
    { "W 1x1x3", "3087cc01.dat", Exact },
    { "W 1x1x6", "29cc01.dat", Exact },
    { "W 2x1x3", "27cc01.dat", Exact },
    // The wheels with tyres nearest in diameter (60, 43.8 and 76 units for discs of 60, 40 and 80),
    // then in width.
    { "O 3x1x9", "6014c03.dat", Approximated },
    { "O 2x1x6", "50944c01.dat", Approximated },
    { "O 4x2x12", "55981c01.dat", Approximated },
};

TEST(LDrawExportCatalogue, EveryItemInEveryTurnIsWrittenAsItsPartsInsideItsGridBox)
{
    std::set<std::string> covered;
    for (const TCatalogueCase& row : CatalogueCases) {
        auto piece = Made(row.Item, 3, -2, 4, clRed);
        covered.insert(row.Item);
        for (int turn = 0; turn < 4; ++turn) {
            const TLDrawPieceParts parts = LDrawPartsOf(*piece);
            const std::string label = std::string(row.Item) + " turn " + std::to_string(turn);
            EXPECT_EQ(FilesOf(parts), row.Files) << label;
            EXPECT_EQ(parts.Fit, row.Fit) << label;
            ASSERT_FALSE(parts.Parts.empty()) << label;
            // Proper rotations only: the model is not mirrored.
            for (const TLDrawPart& part : parts.Parts)
                EXPECT_EQ(Determinant(part.Matrix), 1) << label;
            // A wheel's disc is centred on an edge of its box, so the wheel stands out of it
            // (LDrawExportWheels).
            if (piece->Kind != 'O') {
                long volume = 0;
                const TBox pieceBox = PieceBox(*piece);
                for (std::size_t i = 0; i < parts.Parts.size(); ++i) {
                    const TBox box = PartBox(parts.Parts[i]);
                    EXPECT_TRUE(InsideBox(box, pieceBox)) << label << " part " << i;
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
    // The table holds the whole catalogue.
    for (const TCataloguePage& page : CataloguePages()) {
        for (std::string_view item : page.Items)
            EXPECT_TRUE(covered.contains(std::string(item))) << item;
    }
}

// The import finds a piece again by its one part: no two pieces of the catalogue, in any turn, may
// be written as the same single part in the same place and orientation, whether it is the piece's
// own part or stands in for it.
TEST(LDrawExportCatalogue, APieceWrittenAsOnePartIsTheOnlyPieceWrittenSo)
{
    std::map<std::string, std::string> seen;
    for (const TCataloguePage& page : CataloguePages()) {
        for (std::string_view item : page.Items) {
            auto piece = Made(std::string(item), 0, 0, 0, clRed);
            std::set<int> turnsSeen;
            for (int turn = 0; turn < 4; ++turn, piece->Rotate()) {
                // A round piece does not turn: its four turns are one piece.
                if (!turnsSeen.insert(piece->Rotation).second)
                    continue;
                const TLDrawPieceParts parts = LDrawPartsOf(*piece);
                if (parts.Parts.size() != 1)
                    continue;
                const TLDrawPart& part = parts.Parts[0];
                std::string key = std::string(part.File) + " " + std::to_string(part.X) + " " + std::to_string(part.Y)
                    + " " + std::to_string(part.Z);
                for (int value : part.Matrix)
                    key += " " + std::to_string(value);
                const std::string name = std::string(item) + " turn " + std::to_string(turn);
                const auto [where, added] = seen.emplace(key, name);
                EXPECT_TRUE(added) << name << " is written as " << where->second << " is: " << key;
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

TEST(LDrawExportCatalogue, FourDeepRidgesAreSmoothSlopesBackToBackAlongTheirRidge)
{
    // The ridge runs along the piece's own length: along X at turns 0 and 2, along Y at 1 and 3, so
    // the ridge end's ridge lies across its four-stud side when it is turned an odd number of times,
    // as Tegvald draws it. Each half falls away from the ridge, and no part carries studs.
    for (const char* text : { "N 4x4x3", "N 1x4x3", "E 2x4x3" }) {
        auto piece = Made(text, 0, 0, 0, clRed);
        for (int turn = 0; turn < 4; ++turn) {
            const TLDrawPieceParts parts = LDrawPartsOf(*piece);
            const std::string label = std::string(text) + " turn " + std::to_string(turn);
            ASSERT_FALSE(parts.Parts.empty()) << label;
            const TBox pieceBox = PieceBox(*piece);
            // The ridge in LDraw units along Tegvald's plan: its middle across the piece.
            const bool alongX = turn % 2 == 0;
            const int middle = alongX ? (pieceBox.Z0 + pieceBox.Z1) / 2 : (pieceBox.X0 + pieceBox.X1) / 2;
            for (const TLDrawPart& part : parts.Parts) {
                EXPECT_EQ(LDrawPartShapeOf(part.File)->Family, TPartFamily::BareSlope) << label << " " << part.File;
                const TBox box = PartBox(part);
                const auto falls = PlanDirection(part.Matrix, 0, -1);
                if (alongX) {
                    // Tegvald's +Y is LDraw's -z: the half below the middle in z falls towards +Y.
                    EXPECT_EQ(falls, std::pair(0, box.Z1 <= middle ? 1 : -1)) << label;
                    EXPECT_TRUE(box.Z1 <= middle || box.Z0 >= middle) << label;
                } else {
                    EXPECT_EQ(falls, std::pair(box.X1 <= middle ? -1 : 1, 0)) << label;
                    EXPECT_TRUE(box.X1 <= middle || box.X0 >= middle) << label;
                }
            }
            piece->Rotate();
        }
    }
}

TEST(LDrawExportCatalogue, RidgeEndAndRidgeCornerPointWhereTegvaldDrawsThem)
{
    // The ridge end's apex lies at the piece's high-X end at turn 0, low-Y at 1, low-X at 2 and high-Y
    // at 3; the part's apex is the middle of its +z edge. The ridge corner's valley runs to the
    // corner at high X, low Y at turn 0, then low X, low Y; low X, high Y; high X, high Y; the
    // part's valley runs to its -x, +z corner.
    const std::pair<int, int> apex[] = { { 1, 0 }, { 0, -1 }, { -1, 0 }, { 0, 1 } };
    const std::pair<int, int> valley[] = { { 1, -1 }, { -1, -1 }, { -1, 1 }, { 1, 1 } };
    auto end = Made("E 1x2x3", 0, 0, 0, clRed);
    auto corner = Made("I 2x2x3", 0, 0, 0, clRed);
    for (int turn = 0; turn < 4; ++turn) {
        const TLDrawPieceParts endParts = LDrawPartsOf(*end);
        ASSERT_EQ(endParts.Parts.size(), 1u);
        EXPECT_EQ(endParts.Parts[0].File, "3048b.dat");
        EXPECT_EQ(PlanDirection(endParts.Parts[0].Matrix, 0, 1), apex[turn]) << "turn " << turn;
        const TLDrawPieceParts cornerParts = LDrawPartsOf(*corner);
        ASSERT_EQ(cornerParts.Parts.size(), 1u);
        EXPECT_EQ(cornerParts.Parts[0].File, "962.dat");
        EXPECT_EQ(PlanDirection(cornerParts.Parts[0].Matrix, -1, 1), valley[turn]) << "turn " << turn;
        end->Rotate();
        corner->Rotate();
    }
}

TEST(LDrawExportWheels, TheAxleIsWhereTheDiscsCentreIsDrawn)
{
    // Tegvald centres the disc on the own frame's low-X edge, which lies at the world's low-X edge
    // at turn 0, high Y at 1, high X at 2 and low Y at 3, half way across the piece's depth and 10
    // units above its bottom, heights unstretched. The axle runs across the disc.
    auto wheel = Made("O 3x1x9", 2, -5, 3, clYellow);
    struct TCase {
        int X, Z;
        std::pair<int, int> Axle;
    };
    const TCase cases[] = {
        { 40, 90, { 0, 1 } },
        { 50, 40, { 1, 0 } },
        { 100, 90, { 0, 1 } },
        { 50, 100, { 1, 0 } },
    };
    for (int turn = 0; turn < 4; ++turn) {
        const TLDrawPieceParts parts = LDrawPartsOf(*wheel);
        ASSERT_EQ(parts.Parts.size(), 1u);
        const TLDrawPart& part = parts.Parts[0];
        EXPECT_EQ(part.X, cases[turn].X) << "turn " << turn;
        EXPECT_EQ(part.Z, cases[turn].Z) << "turn " << turn;
        EXPECT_EQ(part.Y, -(GridToDrawZ(3) + 10)) << "turn " << turn;
        auto axle = PlanDirection(part.Matrix, 0, 1);
        axle = { std::abs(axle.first), std::abs(axle.second) };
        EXPECT_EQ(axle, cases[turn].Axle) << "turn " << turn;
        wheel->Rotate();
    }
}

// A construction whose second line ends in a bare CR: the reader takes the CR as the next piece's
// kind letter, and that piece and the short one after it have no size.
constexpr const char* DamagedConstruction = "= 0 0 10 0 0 0\r\n"
                                            "B 0 0 0 2 2 3 255 1 0 0 0\r\r\n"
                                            "B 1 2\r\n";

std::vector<std::unique_ptr<TBlock>> PiecesOf(const std::string& text)
{
    std::vector<std::unique_ptr<TBlock>> pieces;
    for (auto& line : ReadConstruction(text)) {
        if (auto* piece = std::get_if<std::unique_ptr<TBlock>>(&line))
            pieces.push_back(std::move(*piece));
    }
    return pieces;
}

// Every byte below 32 is a CR starting a line end.
bool OnlyLineEndsAreControlCharacters(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n' && i > 0 && text[i - 1] == '\r')
            continue;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (c < 32 || c == 127)
            return false;
    }
    return true;
}

TEST(LDrawExportDamagedInput, PiecesWithoutASizeAreCountedAndNoControlCharacterIsWritten)
{
    const auto pieces = PiecesOf(DamagedConstruction);
    ASSERT_EQ(pieces.size(), 3u);
    ASSERT_EQ(pieces[1]->Kind, '\r');
    std::vector<const TBlock*> all;
    for (const auto& piece : pieces)
        all.push_back(piece.get());

    const TLDrawExport result = LDrawExportOfPieces(all, "hus\tett", "Anna\x01");
    EXPECT_TRUE(OnlyLineEndsAreControlCharacters(result.Text)) << result.Text;
    EXPECT_EQ(result.Text,
        "0 hus?ett\r\n"
        "0 Name: hus?ett.ldr\r\n"
        "0 Author: Anna?\r\n"
        "0 // Tegvald " TEGVALD_VERSION "\r\n"
        "1 4 20 -24 -20 1 0 0 0 1 0 0 0 1 3003.dat\r\n");
    EXPECT_EQ(result.ZeroSize, 2);
    EXPECT_EQ(result.LeftOut, 0);
    EXPECT_EQ(result.Approximated, 0);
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
