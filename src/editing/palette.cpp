// The palette: its six pages, the pictures of its items, and choosing the piece to hold.

#include "editing/piece_editor.h"
#include "model/catalogue.h"
#include "model/units.h"
#include "platform/checked.h"
#include "platform/text_conversion.h"

#include <algorithm>
#include <span>

namespace tegvald
{

void TPieceEditor::ScrollBar1Change()
{
    for (auto& listBox : ListBoxes)
        listBox->SetVisible(false);
    const int page = ScrollBar1.Position();
    if (page >= 1 && page <= static_cast<int>(ListBoxes.size()))
        ListBox(page).SetVisible(true);
    SpeedButton10.SetEnabled(page > ScrollBar1.Min);
    SpeedButton11.SetEnabled(page < ScrollBar1.Max);
}

void TPieceEditor::SpeedButton10Click()
{
    ScrollBar1.SetPosition(ScrollBar1.Position() - 1);
}

void TPieceEditor::SpeedButton11Click()
{
    ScrollBar1.SetPosition(ScrollBar1.Position() + 1);
}

int TPieceEditor::ListBox1MeasureItem(const TListBox& control) const
{
    return Range16(control.Tag);
}

namespace
{

// The small fixed view the palette pictures are drawn in; the turn and tilt are in radians. The
// third angle stays the main view's.
TViewState PreviewView(const TViewState& mainView)
{
    TViewState preview = mainView;
    preview.ViewOriginX = 0.0;
    preview.ViewOriginY = 0.0;
    preview.ViewScale = 0.5;
    preview.AngleX = 1.02;
    preview.AngleZ = 0.424;
    ComputeViewMatrices(preview);
    return preview;
}

// Draws nothing; keeps the smallest box round every point drawn, right and bottom included.
class TBoundsCanvas final : public TCanvas
{
public:
    bool Any = false;
    TRect Bounds;

    void Polygon(std::span<const TCanvasPoint> points) override { AddAll(points); }
    void Polyline(std::span<const TCanvasPoint> points) override { AddAll(points); }
    void Rectangle(const TRect& rect) override { AddRect(rect); }
    void FillRect(const TRect& rect) override { AddRect(rect); }
    void TextOut(int, int, const std::string&) override { }
    void Draw(int, int, TBitmap&) override { }

    // Whether every point drawn lies inside the box, whose right and bottom edges are outside it.
    bool Within(const TRect& box) const
    {
        return !Any
            || (Bounds.Left >= box.Left && Bounds.Right < box.Right && Bounds.Top >= box.Top
                && Bounds.Bottom < box.Bottom);
    }

private:
    void Add(int x, int y)
    {
        if (!Any) {
            Bounds = { x, y, x, y };
            Any = true;
            return;
        }
        Bounds = { std::min(Bounds.Left, x), std::min(Bounds.Top, y), std::max(Bounds.Right, x),
            std::max(Bounds.Bottom, y) };
    }
    void AddAll(std::span<const TCanvasPoint> points)
    {
        for (const TCanvasPoint& point : points)
            Add(point.X, point.Y);
    }
    void AddRect(const TRect& rect)
    {
        Add(rect.Left, rect.Top);
        Add(rect.Right - 1, rect.Bottom - 1);
    }
};

// The pixels a picture that does not fit keeps clear of the box's edges once it is made smaller.
constexpr int FittedMargin = 2;
// Making a picture smaller rounds its points anew; a few tries make it fit whatever the rounding.
constexpr int FittingTries = 8;

} // namespace

// The item's picture is the piece as a newly placed one would look, centred in the item's row, then
// its text at the top left corner.
void TPieceEditor::ListBox1DrawItem(TListBox& control, int index, const TRect& rect, bool selected, TCanvas& canvas)
{
    const std::string& text
        = control.Items[static_cast<std::size_t>(RangeChecked(index, 0, static_cast<long>(control.Items.size()) - 1))];
    canvas.Brush.Color = selected ? clGray : clSilver;
    canvas.FillRect(rect);
    canvas.Pen.Color = clGray;
    canvas.Rectangle(rect);
    canvas.Pen.Color = clBlack;

    // The row's place in the list box, whatever the rectangle the item is asked to fill.
    const int top = (index - control.TopIndex) * control.Tag;
    DrawPiecePicture(
        text, CurrentColor, Transparent.Checked(), { 0, top, control.ClientWidth, top + control.Tag }, canvas);

    canvas.TextOut(rect.Left + 1, rect.Top + 2, TrimLeadingSpaces(text));
}

void TPieceEditor::DrawPiecePicture(
    const std::string& pieceText, TColor color, bool transparent, const TRect& box, TCanvas& canvas) const
{
    const auto piece = PieceFromText(pieceText);
    piece->HasStuds = true;
    piece->Color = color;
    piece->Transparent = transparent;

    TViewState preview = PreviewView(Scene.View());
    const TPoint3 centre { Add16(Mul16(StudPitch, piece->X()),
                               static_cast<int16_t>(Mul16(StudPitch, piece->SizeX()) / 2)),
        Add16(Mul16(StudPitch, piece->Y()), static_cast<int16_t>(Mul16(StudPitch, piece->SizeY()) / 2)),
        static_cast<int16_t>(
            Add16(Mul16(BrickHeight, piece->Z()), static_cast<int16_t>(Mul16(BrickHeight, piece->SizeZ()) / 2))
            / PlatesPerBrick) };
    const TCanvasPoint projected = tegvald::ProjectPoint(preview, centre, 0);
    preview.ViewOriginX = box.Left + std::max(1, (box.Right - box.Left) / 2 - projected.X);
    preview.ViewOriginY = box.Top + std::max(2, (box.Bottom - box.Top) / 2 - projected.Y);

    // Studs show exactly when a new piece would get them, whatever the scene shows.
    const TDisplayOptions options { btnPieceStuds.Down(), Scene.SceneDisplayOptions().WireFrame,
        Scene.SceneDisplayOptions().WireBase, Scene.SceneDisplayOptions().TurnPosition };
    const auto drawIn = [&](TCanvas& target, const TViewState& view) {
        const TStudValues studs = ComputeStudValues(view);
        TDrawContext context { target, view, studs, options };
        piece->Draw(context);
    };
    const auto boundsIn = [&](const TViewState& view) {
        TBoundsCanvas bounds;
        drawIn(bounds, view);
        return bounds;
    };

    // A picture larger than its box is drawn smaller, in its own proportions, and centred; one
    // that fits is drawn as it is.
    TBoundsCanvas bounds = boundsIn(preview);
    const int roomX = box.Right - box.Left - 2 * FittedMargin;
    const int roomY = box.Bottom - box.Top - 2 * FittedMargin;
    for (int tries = 0; tries < FittingTries && !bounds.Within(box) && roomX > 0 && roomY > 0; ++tries) {
        const long double across = static_cast<long double>(roomX) / (bounds.Bounds.Right - bounds.Bounds.Left + 1);
        const long double down = static_cast<long double>(roomY) / (bounds.Bounds.Bottom - bounds.Bounds.Top + 1);
        // Each further try is a little smaller again, for a picture that rounding keeps too large.
        const long double shrink = std::min({ 1.0L, across, down }) * (tries == 0 ? 1.0L : 0.95L);
        preview.ViewScale = static_cast<double>(preview.ViewScale * shrink);
        preview.ViewOriginX = 0;
        preview.ViewOriginY = 0;
        const TRect unplaced = boundsIn(preview).Bounds;
        preview.ViewOriginX = (box.Left + box.Right) / 2 - (unplaced.Left + unplaced.Right + 1) / 2;
        preview.ViewOriginY = (box.Top + box.Bottom) / 2 - (unplaced.Top + unplaced.Bottom + 1) / 2;
        bounds = boundsIn(preview);
    }
    drawIn(canvas, preview);
}

// Within about 5.7 degrees of the side view a click chooses nothing: the grid cannot be reached
// from there.
void TPieceEditor::ListBox1Click(TListBox& sender)
{
    if (IsSideView(Scene.View()))
        return;
    if (sender.ItemIndex < 0 || sender.ItemIndex >= static_cast<int>(sender.Items.size()))
        return;
    SetCurrentPiece(PieceFromText(sender.Items[sender.ItemIndex]));
    // Not yet placed: the mouse gives it its place.
    CurrentPiece->MarkNotYetPlaced();
    CurrentPiece->HasStuds = btnPieceStuds.Down();
    CurrentPiece->Color = CurrentColor;
    CurrentPiece->Transparent = Transparent.Checked();
}

// Letting go of a held piece frees it; one that was picked up out of the construction is gone.
void TPieceEditor::SetCurrentPiece(std::unique_ptr<TBlock> piece)
{
    PutBackHeldGroup();
    Construction.LetGo(Hand(), [&] { CurrentPiece = std::move(piece); });
}

} // namespace tegvald
