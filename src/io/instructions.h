#pragma once

#include "document/building_order.h"
#include "io/parts_list.h"
#include "platform/canvas.h"
#include "platform/texts.h"
#include "view/draw_context.h"
#include "view/projection.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tegvald
{

class TConstruction;

// The building instructions of a construction: copies of its pieces and the steps they are built
// in. The copies keep the instructions whole while the construction is edited or freed.
class TInstructions
{
public:
    // The construction's pieces, those lifted off by the height cut included. The building order's
    // work is reported to the progress, which may stop it (TWorkCancelled).
    explicit TInstructions(const TConstruction& construction, TProgress* progress = nullptr);
    explicit TInstructions(const std::vector<const TBlock*>& pieces, TProgress* progress = nullptr);

    int StepCount() const { return static_cast<int>(Steps.size()); }
    std::size_t PieceCount() const { return Copies.size(); }
    // Steps count from 1.
    const TBuildStep& Step(int number) const;
    // The pieces of steps 1 … number, in building order.
    std::vector<const TBlock*> PiecesUpTo(int number) const;
    // Every piece, in the construction's order.
    std::vector<const TBlock*> AllPieces() const;

private:
    std::vector<std::unique_ptr<TBlock>> Copies;
    std::vector<TBuildStep> Steps;
};

// "Steg 3 av 41".
std::string StepCaption(int number, int count);
// What a step of floating pieces says of itself.
inline constexpr const char* FloatingStepNote = QT_TRANSLATE_NOOP("Instructions", "Lösa bitar");
// How many of a part a step takes: "2×".
std::string CountText(int count);

// The parts a step adds, one row per kind, size and colour with its count, in parts-list order.
TPartsList StepParts(const TBuildStep& step);

// One piece of the building order as --steps writes it.
struct TStepRow {
    int Step = 0;
    // The line of the construction file the piece was read from, counting from 1; 0 where no line
    // of the file gives the piece as it is (a model imported from another format).
    int Line = 0;
    // As the parts list names them: "Kloss 4x2x3", "Röd".
    std::string Piece;
    std::string ColorName;
    int16_t X = 0;
    int16_t Y = 0;
    int16_t Z = 0;

    friend bool operator==(const TStepRow&, const TStepRow&) = default;
};

// Every piece of the instructions once, step by step in building order. Each piece is given the
// line of the file that reads as exactly that piece; pieces alike in every field share their lines
// out in the file's order, since nothing tells them apart.
std::vector<TStepRow> StepRowsOf(const TInstructions& instructions, const std::string& fileBytes);

// The header "Steg,Rad,Bit,Färg,X,Y,Z" and one record per row, CR LF after each, UTF-8. A row of
// no line has an empty Rad.
std::string StepsCsv(const std::vector<TStepRow>& rows);

// Colours of the pieces built before the step: halfway and more toward white, so that the step's
// own pieces stand out in their full colours.
TColor FadedColor(TColor color);
// The outline drawn round each of the step's own pieces.
inline constexpr TColor StepOutlineColor = 0x0080FF; // orange

// Draws the pieces of steps 1 … number as the scene draws a construction, in the view given: a list
// of copies sorted for the view's octant, each piece drawn by its own code. The pieces built in
// earlier steps are drawn in faded colours; each piece of the step itself in its own, its outline
// traced round it right after it, so that nearer pieces still hide what they hide. Nothing is
// drawn for the background. A view the pieces do not fit raises the range or overflow error.
void DrawStepPicture(TCanvas& canvas, const TInstructions& instructions, int number, const TViewState& view,
    const TDisplayOptions& options);

// A model of more pieces than this is shown step by step around each step's own pieces: drawn
// whole at every step, its booklet would grow with the square of its size.
inline constexpr std::size_t WholeModelPictureMostPieces = 1000;
// Around a step: the pieces built so far whose footprints come within the margin, in studs, of
// the box round the step's own footprints.
inline constexpr int StepSurroundingsStuds = 8;
// The pieces of steps 1 … number that a picture of the step shows: all of them, or for a large
// model those round the step's own pieces, a base plate that reaches further cut to what is round
// them (its copy is kept here).
struct TShownPieces {
    std::vector<const TBlock*> Pieces;
    std::vector<std::unique_ptr<TBlock>> CutPlates;
};
TShownPieces PiecesShownForStep(const TInstructions& instructions, int number);
// The same picture as DrawStepPicture, drawing only the pieces given of those built so far.
void DrawStepPictureOf(TCanvas& canvas, const TInstructions& instructions, int number,
    const std::vector<const TBlock*>& shown, const TViewState& view, const TDisplayOptions& options);

// The view turned and tilted as given, with its scale and origin chosen so that the pieces fill
// the box (less a margin) and stand at its centre. Pieces the view cannot project at all raise
// the range or overflow error.
TViewState FittedView(const TViewState& view, const std::vector<const TBlock*>& pieces, const TRect& box);

} // namespace tegvald
