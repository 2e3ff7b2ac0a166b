#pragma once

#include "platform/color.h"
#include "platform/progress.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tegvald
{

class TBlock;
class TConstruction;

// A construction as an LDraw model: the text of the .ldr file and how many pieces had to be written
// as other standard parts (Approximated) or only as a comment line (LeftOut), and how many were left
// out because they have no size (ZeroSize): a damaged file can hold such pieces.
struct TLDrawExport {
    std::string Text;
    int Approximated = 0;
    int LeftOut = 0;
    int ZeroSize = 0;
};

// The construction's pieces, those lifted off by the height cut included, not the held piece. The
// pieces written are reported to the progress, which may stop the work (TWorkCancelled).
TLDrawExport LDrawExportOf(const TConstruction& construction, const std::string& title, const std::string& author = {},
    TProgress* progress = nullptr);
TLDrawExport LDrawExportOfPieces(const std::vector<const TBlock*>& pieces, const std::string& title,
    const std::string& author = {}, TProgress* progress = nullptr);

// Where a standard part has its own origin, in its own frame (LDraw axes, -y up, the top at y 0).
enum class TPartOrigin {
    // The centre of the top face: bricks, plates, round pieces, ridges, windows.
    TopCentre,
    // The centre of the top stud row, which runs along the part's back (+z) edge; the slope faces -z.
    StudRowAtBack,
    // The one stud at the part's back left (-x, +z) corner; the slopes face +x and -z.
    CornerStud,
    // The middle of a wheel's axle, which runs along the part's own z.
    Axle,
};

// Slope: with a row of studs along its top. BareSlope: the same shape with a smooth top. RidgeEnd: three
// slopes falling to -x, +x and -z meet at the middle of the +z edge. RidgeCorner: ridges from the
// centre to the -x and +z edges, a valley to the -x, +z corner.
enum class TPartFamily { Box, Round, Slope, BareSlope, Ridge, RidgeEnd, RidgeCorner, Corner, Window, Door, Wheel };

// A standard LDraw part: its file, its family, its size in studs along its own x (Length) and z
// (Depth), its height in plates, and its origin. A wheel gives its size in LDraw units instead: the
// tyre's outer diameter and its width along the axle.
struct TLDrawPartShape {
    std::string_view File;
    TPartFamily Family;
    int Length;
    int Depth;
    int Plates;
    TPartOrigin Origin;
    double Diameter = 0;
    double Width = 0;
};

// The shape of a part file this export writes, or nullptr.
const TLDrawPartShape* LDrawPartShapeOf(std::string_view file);
// Every part file this export writes.
std::vector<std::string_view> LDrawPartFiles();

// One type-1 line: colour, position of the part's origin, rotation matrix a … i row by row.
struct TLDrawPart {
    int Colour = 0;
    int X = 0, Y = 0, Z = 0;
    std::array<int, 9> Matrix {};
    std::string_view File;
};

enum class TLDrawFit {
    // One standard part of the piece's shape.
    Exact,
    // Other standard parts inside the piece's box stand in for it.
    Approximated,
    // No standard part: the piece is written as a comment.
    None,
};

struct TLDrawPieceParts {
    TLDrawFit Fit = TLDrawFit::None;
    std::vector<TLDrawPart> Parts;
};

// The standard parts a piece is written as. A base plate is covered with plates and counts as
// exact. A wheel is the wheel with tyre nearest its size, its axle where the disc's centre is drawn,
// and counts as approximated.
TLDrawPieceParts LDrawPartsOf(const TBlock& piece);

} // namespace tegvald
