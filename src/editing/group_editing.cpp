// Editing many pieces at once: marking them with a rubber band, Ctrl+click or Ctrl+A, holding the
// marked group and moving it with the mouse, and the clipboard's construction text.

#include "editing/piece_editor.h"
#include "io/construction_file.h"
#include "pieces/box_outline.h"
#include "platform/checked.h"
#include "platform/texts.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <unordered_set>

namespace tegvald
{

namespace
{

// Magenta and orange are no colour cell's, so the marks stand out on every piece.
constexpr TColor SelectionColour = 0x00FF00FF;
// Red is the low byte: FF red, 80 green and no blue make the orange.
constexpr TColor BandColour = 0x000080FF;

// A vector of TBlock* does not convert to one of const TBlock*, so the pointers are copied over.
std::vector<const TBlock*> ReadOnly(const std::vector<TBlock*>& pieces)
{
    return { pieces.begin(), pieces.end() };
}

} // namespace

// Gives the marked pieces in the order of Blocks, not the order they were marked in. A mark whose
// piece is not in Blocks is passed over, and is only compared by address, not followed.
std::vector<TBlock*> TPieceEditor::SelectedPieces() const
{
    if (Selection.empty())
        return {};
    const std::unordered_set<const TBlock*> marked(Selection.begin(), Selection.end());
    std::vector<TBlock*> pieces;
    TBlockList& blocks = Construction.Blocks;
    for (int i = 0; i < blocks.Count(); ++i) {
        if (marked.contains(&blocks.Items(i)))
            pieces.push_back(&blocks.Items(i));
    }
    return pieces;
}

std::string TPieceEditor::SelectionText() const
{
    // Counts what is marked and in the construction, which can be less than Selection.size().
    const std::size_t count = SelectedPieces().size();
    if (count == 0)
        return {};
    if (count == 1)
        return Translated("Editing", "1 bit markerad");
    return FilledIn(Translated("Editing", "%1 bitar markerade"), { std::to_string(count) });
}

// To be called after each change to Selection or the band. While a single piece is held the
// preview is left alone, but the listener is told either way.
void TPieceEditor::SelectionChanged()
{
    if (!CurrentPiece) {
        ErasePreview();
        DrawPreview();
    }
    if (OnSelectionChanged)
        OnSelectionChanged();
}

// Base plates are the ground the model stands on, not part of it.
void TPieceEditor::SelectAllClick()
{
    Selection.clear();
    for (int i = 0; i < Construction.Blocks.Count(); ++i) {
        TBlock& piece = Construction.Blocks.Items(i);
        if (!piece.IsBase)
            Selection.push_back(&piece);
    }
    SelectionChanged();
}

void TPieceEditor::ClearSelection()
{
    // With no marks there is neither a redraw nor a notice to the listener.
    if (Selection.empty())
        return;
    Selection.clear();
    SelectionChanged();
}

void TPieceEditor::ToggleSelected(TBlock& piece)
{
    const auto marked = std::find(Selection.begin(), Selection.end(), &piece);
    if (marked == Selection.end())
        Selection.push_back(&piece);
    else
        Selection.erase(marked);
    SelectionChanged();
}

std::optional<TRect> TPieceEditor::RubberBand() const
{
    if (!Band)
        return std::nullopt;
    // The drag may go in any direction, so the corners are sorted: a press at (50, 40) with the
    // pointer at (20, 90) gives left 20, top 40, right 50, bottom 90.
    return TRect { std::min(Band->StartX, Band->X), std::min(Band->StartY, Band->Y), std::max(Band->StartX, Band->X),
        std::max(Band->StartY, Band->Y) };
}

std::vector<TBlock*> TPieceEditor::PiecesInside(const TRect& rect) const
{
    std::vector<TBlock*> inside;
    const TViewState& view = Scene.View();
    TBlockList& blocks = Construction.Blocks;
    for (int i = 0; i < blocks.Count(); ++i) {
        TBlock& piece = blocks.Items(i);
        if (piece.IsBase)
            continue;
        const auto outline = ProjectOutline(view, view.ViewOctant, piece.Origin(), piece.Extent());
        // Each corner of the projected outline must lie in the band, edges included; a piece the
        // band merely crosses is not taken.
        const bool whollyInside = std::all_of(outline.begin(), outline.end(), [&rect](const TCanvasPoint& point) {
            return point.X >= rect.Left && point.X <= rect.Right && point.Y >= rect.Top && point.Y <= rect.Bottom;
        });
        if (whollyInside)
            inside.push_back(&piece);
    }
    return inside;
}

// A release where the press was is a click on empty space: it clears the marks, unless Ctrl adds.
void TPieceEditor::PaintBox1MouseUp(TMouseButton button, TShiftState, int16_t x, int16_t y)
{
    if (!Band || button != TMouseButton::Left)
        return;
    Band->X = x;
    Band->Y = y;
    // Taken before Band.reset(), as RubberBand reads Band and gives nothing once it is gone.
    const TRect rect = *RubberBand();
    const bool adds = Band->Adds;
    const bool dragged = Band->StartX != x || Band->StartY != y;
    Band.reset();
    if (!dragged) {
        if (!adds && !Selection.empty())
            Selection.clear();
        // Called even if no mark changed, because the band itself has ended.
        SelectionChanged();
        return;
    }
    if (!adds)
        Selection.clear();
    for (TBlock* piece : PiecesInside(rect)) {
        // With Ctrl an already marked piece stays marked. It must not be entered twice:
        // ToggleSelected erases one entry, and the other would keep the piece marked.
        if (std::find(Selection.begin(), Selection.end(), piece) == Selection.end())
            Selection.push_back(piece);
    }
    SelectionChanged();
}

// Over the finished scene, so that the picture of the construction stays what it is.
void TPieceEditor::DrawSelection(TCanvas& canvas) const
{
    if (CurrentPiece || HoldsGroup() || (Selection.empty() && !Band))
        return;
    // The canvas belongs to the caller, so its brush and pen are put back at the end.
    const TBrush brush = canvas.Brush;
    const TPen pen = canvas.Pen;
    // A clear brush leaves the polygons unfilled, so the pieces show through their marks.
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Pen.Color = SelectionColour;
    const TViewState& view = Scene.View();
    for (const TBlock* piece : SelectedPieces()) {
        const auto outline = ProjectOutline(view, view.ViewOctant, piece->Origin(), piece->Extent());
        canvas.Polygon(outline);
    }
    if (const auto band = RubberBand()) {
        canvas.Pen.Color = BandColour;
        // The first corner is repeated as the fifth because a polyline does not close itself.
        const std::array<TCanvasPoint, 5> corners {
            { { static_cast<int16_t>(band->Left), static_cast<int16_t>(band->Top) },
                { static_cast<int16_t>(band->Right), static_cast<int16_t>(band->Top) },
                { static_cast<int16_t>(band->Right), static_cast<int16_t>(band->Bottom) },
                { static_cast<int16_t>(band->Left), static_cast<int16_t>(band->Bottom) },
                { static_cast<int16_t>(band->Left), static_cast<int16_t>(band->Top) } }
        };
        canvas.Polyline(corners);
    }
    canvas.Brush = brush;
    canvas.Pen = pen;
}

void TPieceEditor::PickUpSelection(TBlock& anchor)
{
    if (CurrentPiece || HoldsGroup())
        return;
    const std::vector<TBlock*> selected = SelectedPieces();
    // Set before the edit, since the callback that moves the pointer reads GroupAnchor. Should an
    // error leave this method, the anchor is cleared again.
    GroupAnchor = &anchor;
    const TScopeFail noAnchor([this] { GroupAnchor = nullptr; });
    RunEdit([&] {
        Construction.PickUpPieces(selected, GroupHand(), Scene.View().ViewOctant, [this] {
            // The pointer goes onto the piece clicked, as for one piece picked up.
            const TPoint3 origin = GroupAnchor->GetOrigin();
            const TPoint3 grip { Add16(origin.X, 3), Add16(origin.Y, 3), Add16(origin.Z, 3) };
            HostServices.MovePointerTo(Scene.ProjectPoint(grip, 0));
            Scene.RedrawPicture();
        });
    });
    if (OnSelectionChanged)
        OnSelectionChanged();
}

void TPieceEditor::GroupMouseDown(TMouseButton button, int16_t, int16_t)
{
    if (button == TMouseButton::Left) {
        // Noted before the edit, so that the callback goes by how the group was held when the
        // button was pressed.
        const bool wasPickedUp = GroupPickedUp;
        RunEdit([&] {
            Construction.PlaceHeldGroup(GroupHand(), Scene.View().ViewOctant, [&] {
                if (wasPickedUp)
                    HostServices.SetPaintBoxCursor(TCursor::Default);
                Scene.RedrawPicture();
                DrawPreview();
            });
        });
        // While a group is still held after placing, the preview and the next move need the
        // anchor, so it is dropped only once the hand is empty.
        if (!HoldsGroup()) {
            GroupAnchor = nullptr;
            if (OnSelectionChanged)
                OnSelectionChanged();
        }
    } else if (button == TMouseButton::Right) {
        // The place is recomputed at the next mouse move, as for one piece.
        ErasePreview();
        // TurnGroup gets plain pointers; GroupPieces goes on owning the pieces.
        std::vector<TBlock*> pieces;
        for (auto& piece : GroupPieces)
            pieces.push_back(piece.get());
        TurnGroup(pieces);
        DrawPreview();
    }
}

// Moves the whole group or none of it. The fields are noted first, so an error at the third piece
// also takes back the first two and the pieces keep their offsets from each other. The sums are
// made in int, so they cannot wrap before Range16 gets them.
void TPieceEditor::MoveHeldGroupBy(int dx, int dy, int dz)
{
    std::vector<TPieceFields> before;
    before.reserve(GroupPieces.size());
    for (const auto& piece : GroupPieces)
        before.push_back(TPieceFields::Of(*piece));
    const TScopeFail putBack([&] {
        for (std::size_t i = 0; i < GroupPieces.size(); ++i)
            before[i].ApplyTo(*GroupPieces[i]);
    });
    for (auto& piece : GroupPieces)
        piece->MoveTo(Range16(piece->X() + dx), Range16(piece->Y() + dy), Range16(piece->Z() + dz));
}

// The piece clicked goes where the mouse places one piece; the others keep their offsets from it.
// With "Säker" the group rests as a whole on the highest of what stands under any of its pieces.
void TPieceEditor::PlaceHeldGroup(int16_t x, int16_t y)
{
    // Needs a held group: GroupAnchor is followed without a test.
    const TBlock& anchor = *GroupAnchor;
    const TGridPlace place = MousePlaceOf(anchor, x, y, false);
    // The distance the anchor has to go is used for each piece: an anchor at X 10 with the mouse
    // place at 14 moves them by 4.
    const int dx = place.GridX - anchor.X();
    const int dy = place.GridY - anchor.Y();
    int dz = place.Height - anchor.Z();
    if (SafeMode.Checked()) {
        // The bottom of the group, from which each piece's height within the group is measured.
        int lowest = INT_MAX;
        for (const auto& piece : GroupPieces)
            lowest = std::min<int>(lowest, piece->Z());
        int rest = INT_MIN;
        for (const auto& piece : GroupPieces) {
            const int16_t stack
                = StackHeightAt(Range16(piece->X() + dx), Range16(piece->Y() + dy), piece->SizeX(), piece->SizeY());
            // Finds the height the group's bottom needs for this piece to clear its stack; the
            // largest wins. Take pieces at Z 2 and 5 over stacks of 3 and 9: they ask for 3 - 0 =
            // 3 and 9 - 3 = 6, so rest is 6, dz is 6 - 2 = 4, and the pieces end at 6 and 9.
            rest = std::max(rest, stack - (piece->Z() - lowest));
        }
        // Replaces the height from the mouse; dx and dy stay as the mouse gave them.
        dz = rest - lowest;
    }
    MoveHeldGroupBy(dx, dy, dz);
    DrawPreview();
}

void TPieceEditor::DrawGroupPreview()
{
    auto context = Scene.FreshDrawContextFor(HostServices.PaintBoxCanvas());
    GroupPicture.DrawGroup(GroupPieces, *GroupAnchor, context);
}

void TPieceEditor::PutBackHeldGroup()
{
    if (!HoldsGroup())
        return;
    RunEdit([&] {
        Construction.PutBackHeldGroup(GroupHand(), Scene.View().ViewOctant, [this] {
            HostServices.SetPaintBoxCursor(TCursor::Default);
            Scene.RedrawPicture();
        });
    });
    // The anchor points into the group without owning the piece, so it must not outlast the hold.
    GroupAnchor = nullptr;
    SelectionChanged();
}

// The keys a held piece moves and drops with move and drop the group; the step is the clicked piece's.
bool TPieceEditor::GroupKeyDown(uint16_t key, TShiftState shift)
{
    const TBlock& anchor = *GroupAnchor;
    // With Shift the step is one unit, otherwise the anchor's own size: an anchor 4 wide moves the
    // group by 4, or by 1 with Shift.
    const auto step = [&](int16_t size) { return shift.Shift ? 1 : static_cast<int>(size); };
    switch (key) {
    case Key::PageUp:
        MoveHeldGroupBy(0, 0, step(anchor.SizeZ()));
        break;
    case Key::PageDown:
        if (anchor.Z() > 0)
            MoveHeldGroupBy(0, 0, -step(anchor.SizeZ()));
        break;
    case Key::Left:
        MoveHeldGroupBy(-step(anchor.SizeX()), 0, 0);
        break;
    case Key::Right:
        MoveHeldGroupBy(step(anchor.SizeX()), 0, 0);
        break;
    case Key::Up:
        MoveHeldGroupBy(0, -step(anchor.SizeY()), 0);
        break;
    case Key::Down:
        MoveHeldGroupBy(0, step(anchor.SizeY()), 0);
        break;
    case Key::Escape:
        PutBackHeldGroup();
        return true;
    case Key::Back:
        RunEdit([&] {
            Construction.DeleteHeldGroup(GroupHand(), [this] {
                HostServices.SetPaintBoxCursor(TCursor::Default);
                Scene.RedrawPicture();
            });
        });
        GroupAnchor = nullptr;
        // Cleared here as well, so that no mark is left on a piece just deleted.
        Selection.clear();
        SelectionChanged();
        return true;
    case Key::Return:
        // GroupMouseDown does not use its coordinates, so zeros will do.
        GroupMouseDown(TMouseButton::Left, 0, 0);
        break;
    case Key::Insert:
        GroupMouseDown(TMouseButton::Right, 0, 0);
        break;
    default:
        return false;
    }
    // Return may have put the group down and cleared GroupAnchor, so the hold is tested again
    // before the anchor is followed.
    if (HoldsGroup()) {
        const TPoint3 origin = GroupAnchor->GetOrigin();
        HostServices.MovePointerTo(Scene.ProjectPoint({ Add16(origin.X, 3), Add16(origin.Y, 3), 0 }, 0));
    }
    return true;
}

// Also the condition for deleting, cutting and duplicating.
bool TPieceEditor::CanCopy() const
{
    return !CurrentPiece && !HoldsGroup() && !SelectedPieces().empty();
}

// A piece or group picked up must be put down first: pasting would otherwise delete it.
bool TPieceEditor::CanPaste() const
{
    // A piece or group held but not picked up does not stand in the way; the paste takes its
    // place.
    if ((CurrentPiece && PickedUp) || (HoldsGroup() && GroupPickedUp))
        return false;
    // Tests only that there is text. If no piece can be read from it, HoldPastedGroup gets an
    // empty list and does nothing.
    return !HostServices.ReadClipboard().empty();
}

void TPieceEditor::CopyClick()
{
    if (!CanCopy())
        return;
    // With no CurrentViewLine set, the text gets a default view line.
    const TViewLine view = CurrentViewLine ? CurrentViewLine() : TViewLine {};
    HostServices.WriteClipboard(PiecesText(ReadOnly(SelectedPieces()), view));
}

void TPieceEditor::DeleteClick()
{
    if (!CanCopy())
        return;
    const std::vector<TBlock*> selected = SelectedPieces();
    RunEdit([&] { Construction.DeletePieces(selected, Scene.View().ViewOctant, [this] { Scene.RedrawPicture(); }); });
    // The undo history may bring the same pieces back at the same addresses, and marks left here
    // would then show on them again.
    Selection.clear();
    SelectionChanged();
}

void TPieceEditor::CutClick()
{
    if (!CanCopy())
        return;
    // The copy comes first, because deleting empties the selection it is made from.
    CopyClick();
    DeleteClick();
}

// A single piece is held as a palette piece is, so that it behaves exactly as one.
void TPieceEditor::HoldPastedGroup(std::vector<std::unique_ptr<TBlock>> pieces)
{
    // Returns before anything is touched, so what is held stays held.
    if (pieces.empty())
        return;
    // Done while the old hold still stands, before the pieces it shows are replaced.
    ErasePreview();
    if (HoldsGroup())
        PutBackHeldGroup();
    if (pieces.size() == 1) {
        SetCurrentPiece(std::move(pieces.front()));
    } else {
        if (CurrentPiece)
            SetCurrentPiece(nullptr);
        // Drawn from the end, so the copy's preview paints in the order of its lines.
        std::reverse(pieces.begin(), pieces.end());
        GroupPieces = std::move(pieces);
        GroupPickedUp = false;
        // After the reversal the last piece is the first of the text: A, B, C are held as C, B, A
        // with A as the anchor. Moving the vector does not move the pieces, so the pointer stays
        // good.
        GroupAnchor = GroupPieces.back().get();
    }
    HostServices.SetPaintBoxCursor(TCursor::Cross);
    // One of the two is set by now: the single piece just taken, or the anchor, CurrentPiece
    // having been emptied for a group.
    const TBlock& grip = CurrentPiece ? *CurrentPiece : *GroupAnchor;
    const TPoint3 origin = grip.GetOrigin();
    HostServices.MovePointerTo(Scene.ProjectPoint({ Add16(origin.X, 3), Add16(origin.Y, 3), 0 }, 0));
    DrawPreview();
    if (OnSelectionChanged)
        OnSelectionChanged();
}

void TPieceEditor::PasteClick()
{
    if (!CanPaste())
        return;
    HoldPastedGroup(ReadPiecesText(HostServices.ReadClipboard()));
}

void TPieceEditor::DuplicateClick()
{
    if (!CanCopy())
        return;
    std::vector<std::unique_ptr<TBlock>> copies;
    // Clones go into the hand and the originals stay where they are. The clipboard is not used, so
    // what was copied earlier can still be pasted.
    for (const TBlock* piece : SelectedPieces())
        copies.push_back(TBlock::ClonePiece(*piece));
    HoldPastedGroup(std::move(copies));
}

} // namespace tegvald
