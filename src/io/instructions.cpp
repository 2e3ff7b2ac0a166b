/*
 * Turns a set of pieces into numbered building steps, and makes the captions, table rows, pictures
 * and fitted views that present them. TInstructions clones the pieces and works out the order on
 * the clones. The table and picture functions then read its steps, whose numbers start at 1. For a
 * picture, PiecesUpTo gathers what is built so far, PiecesShownForStep may narrow that down, and
 * DrawStepPictureOf copies the result into a sorted list and paints it. Pieces are told apart by
 * address when drawing, but by their written file line when matched to a file.
 */
#include "io/instructions.h"

#include "document/construction.h"
#include "io/construction_file.h"
#include "model/block_list.h"
#include "pieces/box_outline.h"
#include "platform/texts.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <set>
#include <variant>

namespace tegvald
{

TInstructions::TInstructions(const TConstruction& construction, TProgress* progress)
    : TInstructions(construction.AllPieces(), progress)
{
}

TInstructions::TInstructions(const std::vector<const TBlock*>& pieces, TProgress* progress)
{
    Copies.reserve(pieces.size());
    std::vector<const TBlock*> copies;
    copies.reserve(pieces.size());
    // Each clone lives on the heap behind its unique_ptr, so the raw pointers taken here stay good
    // when Copies grows or the whole object is moved.
    for (const TBlock* piece : pieces) {
        Copies.push_back(TBlock::ClonePiece(*piece));
        copies.push_back(Copies.back().get());
    }
    // Has to follow the loop, since the order is worked out on the clones and not on the caller's
    // pieces. If the progress stops the work here, the exception leaves the constructor and the
    // clones are freed with Copies.
    Steps = BuildingOrderOf(copies, progress);
}

const TBuildStep& TInstructions::Step(int number) const
{
    // The caller keeps the number in range: the check is gone in builds without asserts, where 0
    // would wrap to a huge index.
    assert(number >= 1 && number <= StepCount());
    return Steps[static_cast<std::size_t>(number - 1)];
}

std::vector<const TBlock*> TInstructions::PiecesUpTo(int number) const
{
    std::vector<const TBlock*> pieces;
    // Number 0 gives an empty list; a number above StepCount breaks the precondition of Step.
    for (int i = 1; i <= number; ++i) {
        const auto& step = Step(i).Pieces;
        pieces.insert(pieces.end(), step.begin(), step.end());
    }
    return pieces;
}

std::vector<const TBlock*> TInstructions::AllPieces() const
{
    std::vector<const TBlock*> pieces;
    pieces.reserve(Copies.size());
    for (const auto& copy : Copies)
        pieces.push_back(copy.get());
    return pieces;
}

std::string StepCaption(int number, int count)
{
    return FilledIn(Translated("Instructions", "Steg %1 av %2"), { std::to_string(number), std::to_string(count) });
}

std::string CountText(int count)
{
    return std::to_string(count) + "×";
}

TPartsList StepParts(const TBuildStep& step)
{
    return PartsListOfPieces(step.Pieces);
}

std::vector<TStepRow> StepRowsOf(const TInstructions& instructions, const std::string& fileBytes)
{
    // The lines of the file by the piece each reads as, in the file's order.
    std::vector<int> entryLines;
    // View lines take an entry too, so entryLines runs parallel to the whole result and must be
    // indexed by i, not by a count of pieces. An error raised while reading passes on to the
    // caller.
    const std::vector<TFileLine> lines = ReadConstruction(fileBytes, nullptr, &entryLines);
    std::map<std::string, std::deque<int>> linesOfPiece;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto* piece = std::get_if<std::unique_ptr<TBlock>>(&lines[i]))
            linesOfPiece[FormatPieceLine(**piece)].push_back(entryLines[i]);
    }

    std::vector<TStepRow> rows;
    for (int number = 1; number <= instructions.StepCount(); ++number) {
        for (const TBlock* piece : instructions.Step(number).Pieces) {
            TStepRow row;
            row.Step = number;
            auto found = linesOfPiece.find(FormatPieceLine(*piece));
            if (found != linesOfPiece.end() && !found->second.empty()) {
                row.Line = found->second.front();
                found->second.pop_front();
            }
            const TPartsList one = PartsListOfPieces({ piece });
            row.Piece = one.Rows.front().Name;
            row.ColorName = one.Rows.front().ColorName;
            row.X = piece->X();
            row.Y = piece->Y();
            row.Z = piece->Z();
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

std::string StepsCsv(const std::vector<TStepRow>& rows)
{
    // The header and the records below hold the same seven fields in the same order, so a new
    // column has to go into both.
    std::vector<std::vector<std::string>> records { { Translated("Instructions", "Steg"),
        Translated("Instructions", "Rad"), Translated("Instructions", "Bit"), Translated("Instructions", "Färg"), "X",
        "Y", "Z" } };
    for (const TStepRow& row : rows) {
        records.push_back({ std::to_string(row.Step), row.Line > 0 ? std::to_string(row.Line) : std::string(),
            row.Piece, row.ColorName, std::to_string(row.X), std::to_string(row.Y), std::to_string(row.Z) });
    }
    return DelimitedText(records, ',');
}

TColor FadedColor(TColor color)
{
    // System colours and the palette's own values above plain red, green and blue stay as they are.
    if (color < 0 || color > 0xFFFFFF)
        return color;
    // Keeps two fifths of a channel's distance from white, rounded down: 0 becomes 255 - 102 =
    // 153, 128 becomes 255 - 50 = 205, and 255 stays. Thus 0x0000FF turns into 0x9999FF.
    const auto toWhite = [&](int shift) {
        const int channel = (color >> shift) & 0xFF;
        return (255 - (255 - channel) * 2 / 5) << shift;
    };
    return toWhite(0) | toWhite(8) | toWhite(16);
}

namespace
{

// Passes every call on to another canvas with the brush and pen in their faded colours.
class TFadedCanvas final : public TCanvas
{
public:
    explicit TFadedCanvas(TCanvas& target)
        : Target(target)
    {
    }

    void Polygon(std::span<const TCanvasPoint> points) override
    {
        Pass();
        Target.Polygon(points);
    }
    void Polyline(std::span<const TCanvasPoint> points) override
    {
        Pass();
        Target.Polyline(points);
    }
    void Rectangle(const TRect& rect) override
    {
        Pass();
        Target.Rectangle(rect);
    }
    void FillRect(const TRect& rect) override
    {
        Pass();
        Target.FillRect(rect);
    }
    void TextOut(int x, int y, const std::string& text) override
    {
        Pass();
        Target.TextOut(x, y, text);
    }
    // A bitmap passes through with its own colours, unfaded.
    void Draw(int x, int y, TBitmap& bitmap) override { Target.Draw(x, y, bitmap); }

private:
    // Brush and Pen are plain fields that a piece may change without any call, so they are carried
    // over just before each drawing call. The target keeps the faded values afterwards; code that
    // draws on it directly has to set its own.
    void Pass()
    {
        Target.Brush = { FadedColor(Brush.Color), Brush.Style };
        Target.Pen = { FadedColor(Pen.Color) };
    }

    TCanvas& Target;
};

} // namespace

void DrawStepPicture(TCanvas& canvas, const TInstructions& instructions, int number, const TViewState& view,
    const TDisplayOptions& options)
{
    DrawStepPictureOf(canvas, instructions, number, instructions.PiecesUpTo(number), view, options);
}

TShownPieces PiecesShownForStep(const TInstructions& instructions, int number)
{
    TShownPieces shown;
    std::vector<const TBlock*> built = instructions.PiecesUpTo(number);
    const auto& own = instructions.Step(number).Pieces;
    // Counts the whole model, not just what is built so far, so that all steps of one model follow
    // the same rule.
    const bool whole = instructions.PieceCount() <= WholeModelPictureMostPieces;
    // The plates' own step shows them whole.
    const bool onlyPlates = std::all_of(own.begin(), own.end(), [](const TBlock* piece) { return piece->IsBase; });
    // Without pieces of its own a step has no box to measure: the limits below would stay inside
    // out and no piece would pass the overlap test.
    if (whole || own.empty() || onlyPlates) {
        shown.Pieces = std::move(built);
        return shown;
    }
    int left = INT_MAX, right = INT_MIN, front = INT_MAX, back = INT_MIN;
    for (const TBlock* piece : own) {
        left = std::min<int>(left, piece->X());
        right = std::max<int>(right, piece->X() + piece->SizeX());
        front = std::min<int>(front, piece->Y());
        back = std::max<int>(back, piece->Y() + piece->SizeY());
    }
    // A step with one piece at X 20, 4 studs long, spans 20 to 24 and so shows what lies between
    // 12 and 32.
    left -= StepSurroundingsStuds;
    right += StepSurroundingsStuds;
    front -= StepSurroundingsStuds;
    back += StepSurroundingsStuds;
    for (const TBlock* piece : built) {
        const int x = piece->X();
        const int y = piece->Y();
        // The comparisons are strict: with a left limit of 12, a piece ending at 12 is left out
        // and one ending at 13 is kept.
        if (!(x < right && x + piece->SizeX() > left && y < back && y + piece->SizeY() > front))
            continue;
        const bool reachesOut = x < left || y < front || x + piece->SizeX() > right || y + piece->SizeY() > back;
        if (!piece->IsBase || !reachesOut) {
            shown.Pieces.push_back(piece);
            continue;
        }
        // The plate is cut on a clone, as the original belongs to the instructions. A plate from 0
        // to 48 with limits 12 and 32 gets position 12 and size 20. The overlap test above ensures
        // that the cut sizes are positive.
        auto cut = TBlock::ClonePiece(*piece);
        const int cutLeft = std::max(x, left);
        const int cutFront = std::max(y, front);
        cut->SetGridBox(static_cast<int16_t>(cutLeft), static_cast<int16_t>(cutFront), piece->Z(),
            static_cast<int16_t>(std::min(x + piece->SizeX(), right) - cutLeft),
            static_cast<int16_t>(std::min(y + piece->SizeY(), back) - cutFront), piece->SizeZ());
        shown.Pieces.push_back(cut.get());
        // Moving the pointer leaves the plate where it is, so the address in Pieces stays good as
        // long as CutPlates lives.
        shown.CutPlates.push_back(std::move(cut));
    }
    return shown;
}

void DrawStepPictureOf(TCanvas& canvas, const TInstructions& instructions, int number,
    const std::vector<const TBlock*>& shown, const TViewState& view, const TDisplayOptions& options)
{
    // The copies stand in a list of their own, so that their covers are those of the model as far
    // as it is built: a stud shows on a piece that a later step covers.
    TBlockList list;
    // Membership goes by address, so the pieces shown must be the instructions' own pointers. A
    // cut plate is a new object and counts as built earlier.
    std::set<const TBlock*> ofThisStep(
        instructions.Step(number).Pieces.begin(), instructions.Step(number).Pieces.end());
    std::set<const TBlock*> copiesOfThisStep;
    for (const TBlock* piece : shown) {
        auto copy = TBlock::ClonePiece(*piece);
        if (ofThisStep.contains(piece))
            copiesOfThisStep.insert(copy.get());
        list.Add(std::move(copy));
    }
    // From here on the set holds the copies, because the drawing loop meets only those.
    ofThisStep = std::move(copiesOfThisStep);
    list.SortedOctant = TBlockList::NoOctant;
    // Sorting waits until the last piece is added, since the loop below paints in list order and
    // later pieces cover earlier ones.
    list.SortForOctant(view.ViewOctant);

    const TStudValues studs = ComputeStudValues(view);
    TFadedCanvas faded(canvas);
    TDrawContext plain { canvas, view, studs, options };
    TDrawContext earlier { faded, view, studs, options };
    for (int i = 0; i < list.Count(); ++i) {
        const TBlock& piece = list.Items(i);
        if (!ofThisStep.contains(&piece)) {
            piece.Draw(earlier);
            continue;
        }
        piece.Draw(plain);
        const auto outline = ProjectOutline(view, view.ViewOctant, piece.Origin(), piece.Extent());
        // The clear brush keeps the outline from filling over the piece just drawn.
        canvas.Brush = { StepOutlineColor, TBrushStyle::Clear };
        canvas.Pen = { StepOutlineColor };
        canvas.Polygon(outline);
    }
}

TViewState FittedView(const TViewState& view, const std::vector<const TBlock*>& pieces, const TRect& box)
{
    TViewState fitted = view;
    const double centreX = (box.Left + box.Right) / 2.0;
    const double centreY = (box.Top + box.Bottom) / 2.0;
    // Where the corners of every piece's box go across and up the picture at scale 1.
    const TViewMatrix& m = view.ViewMatrices[0];
    double leftmost = std::numeric_limits<double>::max(), rightmost = std::numeric_limits<double>::lowest();
    double lowest = leftmost, highest = rightmost;
    for (const TBlock* piece : pieces) {
        // The three bits of corner choose the far side in X, Y and Z: corner 5 is binary 101 and
        // adds the X and Z extents but not Y.
        for (int corner = 0; corner < 8; ++corner) {
            const double x = piece->Origin().X + ((corner & 1) ? piece->Extent().X : 0);
            const double y = piece->Origin().Y + ((corner & 2) ? piece->Extent().Y : 0);
            const double z = piece->Origin().Z + ((corner & 4) ? piece->Extent().Z : 0);
            const double across = x * m.M11 + y * m.M12 + z * m.M13;
            const double up = x * m.M21 + y * m.M22 + z * m.M23;
            leftmost = std::min(leftmost, across);
            rightmost = std::max(rightmost, across);
            lowest = std::min(lowest, up);
            highest = std::max(highest, up);
        }
    }
    // Must come before the limits are used, as without pieces they still hold their extreme
    // starting values. The scale stays as given.
    if (pieces.empty()) {
        fitted.ViewOriginX = centreX;
        fitted.ViewOriginY = centreY;
        return fitted;
    }
    // A tenth is left free round the model for its studs and some air.
    constexpr double used = 0.9;
    // At least 1, so that a model with no width or height in this view does not divide by zero.
    const double width = std::max(rightmost - leftmost, 1.0);
    const double height = std::max(highest - lowest, 1.0);
    // The tighter direction decides: a model 200 by 100 in a box 400 by 300 gives 0.9 * min(2, 3)
    // = 1.8.
    fitted.ViewScale = used * std::min((box.Right - box.Left) / width, (box.Bottom - box.Top) / height);
    // Whole pixels, as the drawing area's own origin is.
    fitted.ViewOriginX = std::round(centreX - fitted.ViewScale * (leftmost + rightmost) / 2);
    // Added here but subtracted for X, because up grows upwards while picture rows grow downwards.
    // With heights 0 to 100, scale 1.8 and centre 150, the origin is 240 and the model spans rows
    // 60 to 240.
    fitted.ViewOriginY = std::round(centreY + fitted.ViewScale * (lowest + highest) / 2);
    return fitted;
}

} // namespace tegvald
