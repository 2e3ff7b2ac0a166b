#include "io/ldraw_export.h"

#include "document/construction.h"
#include "io/colour_cells.h"
#include "model/piece.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

namespace tegvald
{

namespace
{

constexpr std::string_view ProgramVersion = TEGVALD_VERSION;

// LDraw units: 20 per stud across, 8 per plate height, so 24 per brick.
constexpr int LduPerStud = 20;
constexpr int LduPerPlate = 8;

constexpr int BrickPlates = 3;

// How far above its bottom Tegvald draws a wheel's centre, in drawing units.
constexpr int WheelAxleHeight = 10;

using enum TPartOrigin;
using enum TPartFamily;

// Every part the export writes. Length is the longer side; a part lies with it along its own x.
constexpr auto PartShapes = std::to_array<TLDrawPartShape>({
    // Bricks.
    { "3005.dat", Box, 1, 1, 3, TopCentre },
    { "3004.dat", Box, 2, 1, 3, TopCentre },
    { "3622.dat", Box, 3, 1, 3, TopCentre },
    { "3010.dat", Box, 4, 1, 3, TopCentre },
    { "3009.dat", Box, 6, 1, 3, TopCentre },
    { "3008.dat", Box, 8, 1, 3, TopCentre },
    { "6111.dat", Box, 10, 1, 3, TopCentre },
    { "6112.dat", Box, 12, 1, 3, TopCentre },
    { "2465.dat", Box, 16, 1, 3, TopCentre },
    { "3003.dat", Box, 2, 2, 3, TopCentre },
    { "3002.dat", Box, 3, 2, 3, TopCentre },
    { "3001.dat", Box, 4, 2, 3, TopCentre },
    { "2456.dat", Box, 6, 2, 3, TopCentre },
    { "3007.dat", Box, 8, 2, 3, TopCentre },
    { "3006.dat", Box, 10, 2, 3, TopCentre },
    // Bricks two and three bricks high.
    { "3245c.dat", Box, 2, 1, 6, TopCentre },
    { "22886.dat", Box, 2, 1, 9, TopCentre },
    // Plates.
    { "3024.dat", Box, 1, 1, 1, TopCentre },
    { "3023.dat", Box, 2, 1, 1, TopCentre },
    { "3623.dat", Box, 3, 1, 1, TopCentre },
    { "3710.dat", Box, 4, 1, 1, TopCentre },
    { "3666.dat", Box, 6, 1, 1, TopCentre },
    { "3460.dat", Box, 8, 1, 1, TopCentre },
    { "4477.dat", Box, 10, 1, 1, TopCentre },
    { "60479.dat", Box, 12, 1, 1, TopCentre },
    { "3022.dat", Box, 2, 2, 1, TopCentre },
    { "3021.dat", Box, 3, 2, 1, TopCentre },
    { "3020.dat", Box, 4, 2, 1, TopCentre },
    { "3795.dat", Box, 6, 2, 1, TopCentre },
    { "3034.dat", Box, 8, 2, 1, TopCentre },
    { "3832.dat", Box, 10, 2, 1, TopCentre },
    { "2445.dat", Box, 12, 2, 1, TopCentre },
    { "4282.dat", Box, 16, 2, 1, TopCentre },
    { "3031.dat", Box, 4, 4, 1, TopCentre },
    { "3032.dat", Box, 6, 4, 1, TopCentre },
    { "3035.dat", Box, 8, 4, 1, TopCentre },
    { "3030.dat", Box, 10, 4, 1, TopCentre },
    { "3029.dat", Box, 12, 4, 1, TopCentre },
    { "3958.dat", Box, 6, 6, 1, TopCentre },
    { "3036.dat", Box, 8, 6, 1, TopCentre },
    { "3033.dat", Box, 10, 6, 1, TopCentre },
    { "3028.dat", Box, 12, 6, 1, TopCentre },
    { "3027.dat", Box, 16, 6, 1, TopCentre },
    { "41539.dat", Box, 8, 8, 1, TopCentre },
    { "92438.dat", Box, 16, 8, 1, TopCentre },
    { "91405.dat", Box, 16, 16, 1, TopCentre },
    // Round pieces.
    { "3062b.dat", Round, 1, 1, 3, TopCentre },
    { "6141.dat", Round, 1, 1, 1, TopCentre },
    // 45° slopes two studs deep, by length along the ridge.
    { "3040b.dat", Slope, 1, 2, 3, StudRowAtBack },
    { "3039.dat", Slope, 2, 2, 3, StudRowAtBack },
    { "3038.dat", Slope, 3, 2, 3, StudRowAtBack },
    { "3037.dat", Slope, 4, 2, 3, StudRowAtBack },
    // 33° slopes three studs deep.
    { "4286.dat", Slope, 1, 3, 3, StudRowAtBack },
    { "3298.dat", Slope, 2, 3, 3, StudRowAtBack },
    { "4161.dat", Slope, 3, 3, 3, StudRowAtBack },
    { "3297.dat", Slope, 4, 3, 3, StudRowAtBack },
    // 45° slopes two studs deep with a smooth top, for roofs that carry no studs.
    { "28192.dat", BareSlope, 1, 2, 3, StudRowAtBack },
    { "5540.dat", BareSlope, 4, 2, 3, StudRowAtBack },
    // 45° ridges, a slope on either side of a ridge along the part's x.
    { "3044b.dat", Ridge, 1, 2, 3, TopCentre },
    { "3043.dat", Ridge, 2, 2, 3, TopCentre },
    { "3042.dat", Ridge, 3, 2, 3, TopCentre },
    { "3041.dat", Ridge, 4, 2, 3, TopCentre },
    // Outside corners, their stud at the part's -x, +z corner.
    { "3045.dat", Corner, 2, 2, 3, CornerStud },
    { "3675.dat", Corner, 3, 3, 3, CornerStud },
    // The end of a ridge two studs deep, its apex at the middle of its +z edge.
    { "3048b.dat", RidgeEnd, 2, 1, 3, TopCentre },
    // Where two ridges two studs deep meet.
    { "962.dat", RidgeCorner, 2, 2, 3, TopCentre },
    // Windows with the sill inside the part's depth, along its -z side, glass included.
    { "3087cc01.dat", Window, 1, 1, 3, TopCentre },
    { "29cc01.dat", Window, 1, 1, 6, TopCentre },
    { "27cc01.dat", Window, 2, 1, 3, TopCentre },
    { "3081cc01.dat", Window, 2, 1, 6, TopCentre },
    { "31cc01.dat", Window, 3, 1, 6, TopCentre },
    { "453cc01.dat", Window, 4, 1, 6, TopCentre },
    // The door with its frame and glass, the leaf along its -z side.
    { "33cc01.dat", Door, 2, 1, 9, TopCentre },
    // Wheels with tyres, by diameter and width in LDraw units.
    { "4624c01.dat", Wheel, 0, 0, 0, Axle, 36, 16 },
    { "50944c01.dat", Wheel, 0, 0, 0, Axle, 43.8, 16 },
    { "6014c01.dat", Wheel, 0, 0, 0, Axle, 50, 28 },
    { "6014c03.dat", Wheel, 0, 0, 0, Axle, 60, 28 },
    { "3482c01.dat", Wheel, 0, 0, 0, Axle, 62, 20 },
    { "3482c03.dat", Wheel, 0, 0, 0, Axle, 76, 20 },
    { "55981c01.dat", Wheel, 0, 0, 0, Axle, 76, 40 },
    { "44293.dat", Wheel, 0, 0, 0, Axle, 92, 40 },
});

const TLDrawPartShape& Shape(std::string_view file)
{
    const TLDrawPartShape* shape = LDrawPartShapeOf(file);
    assert(shape != nullptr);
    return *shape;
}

// A part in a piece's own unturned frame: its low corner in studs along the piece's length (U) and
// width (V), its bottom in plates above the piece's bottom (W), and its quarter turns in that frame.
struct TSubPart {
    const TLDrawPartShape* Part;
    int U, V, W;
    int Turn;
};

struct TPlan {
    TLDrawFit Fit = TLDrawFit::None;
    std::vector<TSubPart> Parts;
};

// The part of a family with this length, depth and height, or nullptr.
const TLDrawPartShape* FindPart(TPartFamily family, int length, int depth, int plates)
{
    for (const TLDrawPartShape& shape : PartShapes) {
        if (shape.Family == family && shape.Length == length && shape.Depth == depth && shape.Plates == plates)
            return &shape;
    }
    return nullptr;
}

// A box part of this footprint and height, lying along whichever side fits it.
std::optional<TSubPart> BoxPart(int lengthU, int lengthV, int plates, int u, int v, int w)
{
    if (const auto* part = FindPart(Box, lengthU, lengthV, plates); part != nullptr)
        return TSubPart { part, u, v, w, 0 };
    if (const auto* part = FindPart(Box, lengthV, lengthU, plates); part != nullptr)
        return TSubPart { part, u, v, w, 1 };
    return std::nullopt;
}

// Covers a footprint with parts of one height, the largest part that fits first, then the strip
// beside it and the strip beyond it in the same way. Every footprint can be covered: the 1 × 1
// brick and plate exist.
void Cover(int u, int v, int lengthU, int lengthV, int w, int plates, std::vector<TSubPart>& parts)
{
    if (lengthU <= 0 || lengthV <= 0)
        return;
    std::optional<TSubPart> best;
    int bestArea = 0;
    for (const TLDrawPartShape& shape : PartShapes) {
        if (shape.Family != Box || shape.Plates != plates)
            continue;
        const int area = shape.Length * shape.Depth;
        if (area <= bestArea)
            continue;
        if (shape.Length <= lengthU && shape.Depth <= lengthV)
            best = TSubPart { &shape, u, v, w, 0 };
        else if (shape.Length <= lengthV && shape.Depth <= lengthU)
            best = TSubPart { &shape, u, v, w, 1 };
        else
            continue;
        bestArea = area;
    }
    assert(best.has_value());
    parts.push_back(*best);
    const int footU = best->Turn == 0 ? best->Part->Length : best->Part->Depth;
    const int footV = best->Turn == 0 ? best->Part->Depth : best->Part->Length;
    Cover(u + footU, v, lengthU - footU, footV, w, plates, parts);
    Cover(u, v + footV, lengthU, lengthV - footV, w, plates, parts);
}

// A brick or plate: its own part, else layers of bricks and then plates, each layer covered.
TPlan BoxPlan(int lengthU, int lengthV, int plates)
{
    TPlan plan;
    if (lengthU <= 0 || lengthV <= 0 || plates <= 0)
        return plan;
    if (auto part = BoxPart(lengthU, lengthV, plates, 0, 0, 0)) {
        plan.Fit = TLDrawFit::Exact;
        plan.Parts.push_back(*part);
        return plan;
    }
    plan.Fit = TLDrawFit::Approximated;
    int w = 0;
    for (; w + BrickPlates <= plates; w += BrickPlates)
        Cover(0, 0, lengthU, lengthV, w, BrickPlates, plan.Parts);
    for (; w < plates; ++w)
        Cover(0, 0, lengthU, lengthV, w, 1, plan.Parts);
    return plan;
}

// Parts of one family, four studs long at most, laid end to end along the piece's length from u.
void AlongLength(TPartFamily family, int u, int length, int depth, int v, int turn, std::vector<TSubPart>& parts)
{
    for (const int end = u + length; u < end;) {
        int piece = std::min(end - u, 4);
        while (FindPart(family, piece, depth, BrickPlates) == nullptr)
            --piece;
        parts.push_back({ FindPart(family, piece, depth, BrickPlates), u, v, 0, turn });
        u += piece;
    }
}

// A roof four studs deep with its ridge along U: slopes with a smooth top back to back, so that no
// studs stand where the roof has none. The back half falls towards -V, so it is turned half round.
void BackToBack(int length, std::vector<TSubPart>& parts)
{
    AlongLength(BareSlope, 0, length, 2, 0, 2, parts);
    AlongLength(BareSlope, 0, length, 2, 2, 0, parts);
}

// A ridge corner four studs square: its ridges run from the centre to the high-U and the low-V edge.
// The quarter left of the low-V ridge falls towards -U, the one between the ridges towards -V, and
// the half beyond the high-U ridge towards +V; each is covered with smooth slopes.
void FourSquareRidgeCorner(std::vector<TSubPart>& parts)
{
    const TLDrawPartShape* one = FindPart(BareSlope, 1, 2, BrickPlates);
    parts.push_back({ one, 0, 0, 0, 3 });
    parts.push_back({ one, 0, 1, 0, 3 });
    AlongLength(BareSlope, 2, 2, 2, 0, 2, parts);
    AlongLength(BareSlope, 0, 4, 2, 2, 0, parts);
}

// Ridges, ridge ends and ridge corners two studs deep have parts of their own shape; a ridge end
// longer than one stud is a ridge with the end part at its apex. Four studs deep no part has the
// shape, and smooth slopes stand in for it.
TPlan RidgePlan(char kind, int length, int depth)
{
    TPlan plan;
    if (length <= 0)
        return plan;
    if (depth == 2) {
        // The end part's apex is on its +z edge and the corner part's ridges reach its -x and +z
        // edges: turned a quarter back, the apex comes to the high-U end and the ridges to the
        // high-U and low-V edges, as Tegvald draws them.
        if (kind == 'E') {
            AlongLength(Ridge, 0, length - 1, 2, 0, 0, plan.Parts);
            plan.Parts.push_back({ &Shape("3048b.dat"), length - 1, 0, 0, 3 });
            plan.Fit = length == 1 ? TLDrawFit::Exact : TLDrawFit::Approximated;
        } else if (kind == 'I' && length == 2) {
            plan.Parts.push_back({ &Shape("962.dat"), 0, 0, 0, 3 });
            plan.Fit = TLDrawFit::Exact;
        } else {
            AlongLength(Ridge, 0, length, 2, 0, 0, plan.Parts);
            plan.Fit = kind == 'N' && length <= 4 ? TLDrawFit::Exact : TLDrawFit::Approximated;
        }
    } else if (depth == 4) {
        if (kind == 'I' && length == 4)
            FourSquareRidgeCorner(plan.Parts);
        else
            BackToBack(length, plan.Parts);
        plan.Fit = TLDrawFit::Approximated;
    }
    return plan;
}

// How a piece is built of standard parts, in its own unturned frame: length along U, width along
// V. At turn 0 the frame is the world's: U along +X, V along +Y. Wheels are placed by their axle
// instead (WheelPart).
TPlan PlanOf(char kind, int lengthU, int lengthV, int plates, bool isBase)
{
    TPlan plan;
    switch (kind) {
    case 'T':
        // The slope falls towards +V, the stud row lies along the low-V edge.
        if (plates == BrickPlates && (lengthV == 2 || lengthV == 3) && lengthU > 0) {
            AlongLength(Slope, 0, lengthU, lengthV, 0, 0, plan.Parts);
            plan.Fit = lengthU <= 4 ? TLDrawFit::Exact : TLDrawFit::Approximated;
        }
        return plan;
    case 'N':
    case 'E':
    case 'I':
        if (plates == BrickPlates)
            return RidgePlan(kind, lengthU, lengthV);
        return plan;
    case 'C':
        // The slopes fall towards +V and -U; the stud stands at the high-U, low-V corner. The part
        // has its slopes facing its own +x and -z: turned a quarter back, its +x slope falls towards
        // +V, its -z slope towards -U and its stud comes to the high-U, low-V corner.
        if (plates == BrickPlates && lengthU == lengthV) {
            if (const auto* part = FindPart(Corner, lengthU, lengthV, plates); part != nullptr) {
                plan.Fit = TLDrawFit::Exact;
                plan.Parts.push_back({ part, 0, 0, 0, 3 });
            }
        }
        return plan;
    case 'R':
        if (lengthU == 1 && lengthV == 1 && plates > 0) {
            int w = 0;
            for (; w + BrickPlates <= plates; w += BrickPlates)
                plan.Parts.push_back({ &Shape("3062b.dat"), 0, 0, w, 0 });
            for (; w < plates; ++w)
                plan.Parts.push_back({ &Shape("6141.dat"), 0, 0, w, 0 });
            plan.Fit = plates == 1 || plates == BrickPlates ? TLDrawFit::Exact : TLDrawFit::Approximated;
        }
        return plan;
    case 'W':
    case 'D':
        // Sill and leaf lie along the part's -z side, which is Tegvald's +V: the back, where the
        // sill and the leaves are drawn.
        if (const auto* part = FindPart(kind == 'W' ? Window : Door, lengthU, lengthV, plates); part != nullptr) {
            plan.Fit = TLDrawFit::Exact;
            plan.Parts.push_back({ part, 0, 0, 0, 0 });
        }
        return plan;
    case 'O':
        return plan;
    default: {
        TPlan box = BoxPlan(lengthU, lengthV, plates);
        // The base plate is meant to be covered with plates.
        if (isBase && box.Fit == TLDrawFit::Approximated)
            box.Fit = TLDrawFit::Exact;
        return box;
    }
    }
}

// A quarter turn as the piece's turn makes it in Tegvald's plan: +X goes to -Y, +Y to +X.
std::pair<int, int> TurnInPlan(int turn, int x, int y)
{
    switch (turn & 3) {
    case 1:
        return { y, -x };
    case 2:
        return { -x, -y };
    case 3:
        return { -y, x };
    default:
        return { x, y };
    }
}

// The rotation matrix of a part turned like a piece. Tegvald's +X is LDraw's +X and its +Y is
// LDraw's -Z, so a turn that takes +X to -Y in Tegvald takes +x to +z in LDraw.
std::array<int, 9> TurnMatrix(int turn)
{
    switch (turn & 3) {
    case 1:
        return { 0, 0, -1, 0, 1, 0, 1, 0, 0 };
    case 2:
        return { -1, 0, 0, 0, 1, 0, 0, 0, -1 };
    case 3:
        return { 0, 0, 1, 0, 1, 0, -1, 0, 0 };
    default:
        return { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
    }
}

// Where a part's own origin lies from the centre of its top face, in its own frame (x, z).
std::pair<int, int> OriginFromTopCentre(const TLDrawPartShape& part)
{
    const int halfStud = LduPerStud / 2;
    switch (part.Origin) {
    case StudRowAtBack:
        return { 0, halfStud * (part.Depth - 1) };
    case CornerStud:
        return { -halfStud * (part.Length - 1), halfStud * (part.Depth - 1) };
    default:
        return { 0, 0 };
    }
}

// A point of the piece's own frame, in LDraw units from the frame's low corner, in the world's plan:
// turned with the piece and moved so that the turned own frame fills the piece's grid box. The
// result is in LDraw units along Tegvald's X and Y.
std::pair<int, int> PlanPointOf(const TBlock& piece, int lengthU, int lengthV, int u, int v)
{
    const int turn = piece.Rotation & 3;
    const auto [turnedX, turnedY] = TurnInPlan(turn, u, v);
    int lowX = 0;
    int lowY = 0;
    for (const auto& [cornerU, cornerV] :
        { std::pair { 0, 0 }, { lengthU, 0 }, { 0, lengthV }, { lengthU, lengthV } }) {
        const auto [x, y] = TurnInPlan(turn, LduPerStud * cornerU, LduPerStud * cornerV);
        lowX = std::min(lowX, x);
        lowY = std::min(lowY, y);
    }
    return { LduPerStud * piece.X() + turnedX - lowX, LduPerStud * piece.Y() + turnedY - lowY };
}

TLDrawPart Place(const TBlock& piece, int lengthU, int lengthV, const TSubPart& sub, int colour)
{
    const int turn = piece.Rotation & 3;
    const TLDrawPartShape& shape = *sub.Part;
    const int footU = sub.Turn % 2 == 0 ? shape.Length : shape.Depth;
    const int footV = sub.Turn % 2 == 0 ? shape.Depth : shape.Length;

    // The centre of the part's footprint in the piece's own frame, in LDraw units.
    const int centreU = LduPerStud * sub.U + LduPerStud * footU / 2;
    const int centreV = LduPerStud * sub.V + LduPerStud * footV / 2;
    const auto [worldX, worldY] = PlanPointOf(piece, lengthU, lengthV, centreU, centreV);

    TLDrawPart part;
    part.Colour = colour;
    part.File = shape.File;
    part.Matrix = TurnMatrix(turn + sub.Turn);
    // From the centre of the top face to the part's origin, turned with the part.
    const auto [offsetX, offsetZ] = OriginFromTopCentre(shape);
    const auto& m = part.Matrix;
    part.X = worldX + m[0] * offsetX + m[2] * offsetZ;
    part.Y = -LduPerPlate * (piece.Z() + sub.W + shape.Plates);
    part.Z = -worldY + m[6] * offsetX + m[8] * offsetZ;
    return part;
}

// The wheel with tyre nearest the disc in diameter, then in width.
const TLDrawPartShape& NearestWheel(double diameter, double width)
{
    const TLDrawPartShape* best = nullptr;
    for (const TLDrawPartShape& shape : PartShapes) {
        if (shape.Family != Wheel)
            continue;
        const auto distance = [&](const TLDrawPartShape& s) {
            return std::pair { std::abs(s.Diameter - diameter), std::abs(s.Width - width) };
        };
        if (best == nullptr || distance(shape) < distance(*best))
            best = &shape;
    }
    assert(best != nullptr);
    return *best;
}

// Tegvald draws a wheel's disc as wide as the piece is long, centred on the own frame's low-U edge
// half way across its depth, 10 units above its bottom, with the heights unstretched: a drawing
// unit of height there is one LDraw unit. The part's axle runs along its own z, which the piece's
// turn lays along the own frame's V, the disc's axis.
TLDrawPart WheelPart(const TBlock& piece, int lengthU, int lengthV, int colour)
{
    const TLDrawPartShape& shape = NearestWheel(LduPerStud * lengthU, LduPerStud * lengthV);
    const auto [worldX, worldY] = PlanPointOf(piece, lengthU, lengthV, 0, LduPerStud * lengthV / 2);
    TLDrawPart part;
    part.Colour = colour;
    part.File = shape.File;
    part.Matrix = TurnMatrix(piece.Rotation & 3);
    part.X = worldX;
    part.Y = -(piece.Origin().Z + WheelAxleHeight);
    part.Z = -worldY;
    return part;
}

// Control characters would break the LDraw line they stand in; a damaged file can give a piece one
// as its kind letter.
std::string Printable(std::string text)
{
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            c = '?';
    }
    return text;
}

std::string PartLine(const TLDrawPart& part)
{
    // Appended piece by piece: g++ 12 at -O3 warns falsely about "1 " + a temporary.
    std::string line = "1 ";
    line += std::to_string(part.Colour) + " " + std::to_string(part.X) + " " + std::to_string(part.Y) + " "
        + std::to_string(part.Z);
    for (int value : part.Matrix) {
        line += ' ';
        line += std::to_string(value);
    }
    line += " ";
    line += part.File;
    return line;
}

std::string CommentLine(const TBlock& piece)
{
    return "0 // no standard part: " + Printable(std::string(1, piece.Kind)) + " " + std::to_string(piece.SizeX()) + "x"
        + std::to_string(piece.SizeY()) + "x" + std::to_string(piece.SizeZ()) + " at " + std::to_string(piece.X()) + " "
        + std::to_string(piece.Y()) + " " + std::to_string(piece.Z());
}

} // namespace

const TLDrawPartShape* LDrawPartShapeOf(std::string_view file)
{
    for (const TLDrawPartShape& shape : PartShapes) {
        if (shape.File == file)
            return &shape;
    }
    return nullptr;
}

std::vector<std::string_view> LDrawPartFiles()
{
    std::vector<std::string_view> files;
    for (const TLDrawPartShape& shape : PartShapes)
        files.push_back(shape.File);
    return files;
}

TLDrawPieceParts LDrawPartsOf(const TBlock& piece)
{
    // The piece's own frame has its unturned sizes: a turn swaps length and width.
    const bool turned = (piece.Rotation & 1) != 0;
    const int lengthU = turned ? piece.SizeY() : piece.SizeX();
    const int lengthV = turned ? piece.SizeX() : piece.SizeY();
    const TPlan plan = PlanOf(piece.Kind, lengthU, lengthV, piece.SizeZ(), piece.IsBase);

    TLDrawPieceParts result;
    const int colour = LDrawColourCodeOf(piece.Color, piece.Transparent);
    if (piece.Kind == 'O' && lengthU > 0 && lengthV > 0 && piece.SizeZ() > 0) {
        result.Fit = TLDrawFit::Approximated;
        result.Parts.push_back(WheelPart(piece, lengthU, lengthV, colour));
        return result;
    }
    result.Fit = plan.Fit;
    for (const TSubPart& sub : plan.Parts)
        result.Parts.push_back(Place(piece, lengthU, lengthV, sub, colour));
    return result;
}

TLDrawExport LDrawExportOfPieces(
    const std::vector<const TBlock*>& pieces, const std::string& title, const std::string& author, TProgress* progress)
{
    TProgress& watcher = ProgressOrNone(progress);
    // Base plates first, then from the bottom up, row by row, so that the file reads like a build.
    std::vector<const TBlock*> order = pieces;
    std::stable_sort(order.begin(), order.end(), [](const TBlock* a, const TBlock* b) {
        return std::tuple(!a->IsBase, a->Z(), a->Y(), a->X()) < std::tuple(!b->IsBase, b->Z(), b->Y(), b->X());
    });

    const std::string name = title.ends_with(".ldr") ? title : title + ".ldr";
    TLDrawExport result;
    std::string& text = result.Text;
    text += "0 " + Printable(title) + "\r\n";
    text += "0 Name: " + Printable(name) + "\r\n";
    text += author.empty() ? std::string("0 Author:\r\n") : "0 Author: " + Printable(author) + "\r\n";
    text += "0 // Tegvald " + std::string(ProgramVersion) + "\r\n";
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i % ReportEveryUnits == 0)
            watcher.Report(i, order.size());
        const TBlock* piece = order[i];
        // Nothing to build: a piece without a size is only counted.
        if (piece->SizeX() <= 0 || piece->SizeY() <= 0 || piece->SizeZ() <= 0) {
            ++result.ZeroSize;
            continue;
        }
        const TLDrawPieceParts parts = LDrawPartsOf(*piece);
        if (parts.Fit == TLDrawFit::None) {
            text += CommentLine(*piece) + "\r\n";
            ++result.LeftOut;
            continue;
        }
        if (parts.Fit == TLDrawFit::Approximated)
            ++result.Approximated;
        for (const TLDrawPart& part : parts.Parts)
            text += PartLine(part) + "\r\n";
    }
    return result;
}

TLDrawExport LDrawExportOf(
    const TConstruction& construction, const std::string& title, const std::string& author, TProgress* progress)
{
    return LDrawExportOfPieces(construction.AllPieces(), title, author, progress);
}

} // namespace tegvald
