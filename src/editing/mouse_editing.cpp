// Editing with the mouse: holding a piece and placing it on the stud grid, picking placed pieces
// up, turning and recolouring them, and dragging the view.

#include "editing/piece_editor.h"
#include "model/piece.h"
#include "platform/checked.h"

#include <algorithm>
#include <cmath>

namespace tegvald
{

namespace
{

// Rounds toward minus infinity, except that a whole negative number goes one further: -1.0 gives -2.
int16_t GridFloor(long double value)
{
    const long double floored = value >= 0 ? Trunc(value) : -Trunc(-value) - 1;
    if (!(floored >= INT16_MIN && floored <= INT16_MAX))
        throw RunError::RangeCheck();
    return static_cast<int16_t>(floored);
}

int32_t Trunc32(long double value)
{
    const long double truncated = Trunc(value);
    if (!(truncated >= INT32_MIN && truncated <= INT32_MAX))
        throw RunError::RangeCheck();
    return static_cast<int32_t>(truncated);
}

} // namespace

TPieceEditor::TPieceEditor(Host& host, TConstruction& construction, TSceneView& scene, const TEditingControls& controls)
    : HostServices(host)
    , Construction(construction)
    , Scene(scene)
    , SafeMode(controls.SafeMode)
    , Transparent(controls.Transparent)
    , btnPieceStuds(controls.btnPieceStuds)
    , ListBoxes(controls.ListBoxes)
    , ScrollBar1(controls.ScrollBar1)
    , SpeedButton10(controls.SpeedButton10)
    , SpeedButton11(controls.SpeedButton11)
    , BSizeX(controls.BSizeX)
    , BSizeY(controls.BSizeY)
    , ThickBase(controls.ThickBase)
    , ZLiftOff(controls.ZLiftOff)
    , lblZLiftOff(controls.lblZLiftOff)
    , ScaleBar(controls.ScaleBar)
    , btnStuds(controls.btnStuds)
    , btnWireFrame(controls.btnWireFrame)
    , btnWireBase(controls.btnWireBase)
    , btnOpen(controls.btnOpen)
    , btnSave(controls.btnSave)
    , ActiveControl(controls.ActiveControl)
{
    Scene.DrawOverScene = [this](TCanvas& canvas) { DrawSelection(canvas); };
}

// Every change of the construction here is one edit: should it end with an error, the pieces and
// the held piece are as they were before the click.
void TPieceEditor::PaintBox1MouseDown(TMouseButton button, TShiftState shift, int16_t x, int16_t y)
{
    if (HoldsGroup()) {
        GroupMouseDown(button, x, y);
        return;
    }
    if (CurrentPiece) {
        if (button == TMouseButton::Left) {
            // A piece may not reach above the height cut.
            if (Add16(CurrentPiece->Z(), CurrentPiece->SizeZ()) > Construction.PrevCut)
                return;
            // A moved piece is back and holding ends; a palette piece is placed and a copy of it
            // is held at the same place for the next placement.
            const bool wasPickedUp = PickedUp;
            RunEdit([&] {
                Construction.PlaceHeldPiece(Hand(), Scene.View().ViewOctant, [&] {
                    if (wasPickedUp)
                        HostServices.SetPaintBoxCursor(TCursor::Default);
                    Scene.RedrawPicture();
                    DrawPreview();
                });
            });
        } else if (button == TMouseButton::Right) {
            // The place is recomputed at the next mouse move.
            ErasePreview();
            CurrentPiece->Rotate();
            DrawPreview();
        }
        return;
    }

    LastX = x;
    LastY = y;
    if (shift.Shift)
        return; // only the start of a view drag
    const int index = Construction.Blocks.IndexOfPieceAt(Scene.View(), x, y);
    // A left press where no piece but a base plate is starts a rubber band; Ctrl with a left click
    // on a piece marks it or takes its mark away.
    const bool onPiece = index >= 0 && !Construction.Blocks.Items(index).IsBase;
    if (button == TMouseButton::Left && !onPiece) {
        Band = TBandDrag { x, y, x, y, shift.Ctrl };
        return;
    }
    if (index < 0)
        return;
    TBlock& piece = Construction.Blocks.Items(index);
    if (button == TMouseButton::Left && shift.Ctrl) {
        ToggleSelected(piece);
        return;
    }
    const std::vector<TBlock*> selected = SelectedPieces();
    const bool onSelection = std::find(selected.begin(), selected.end(), &piece) != selected.end();
    if (button == TMouseButton::Right) {
        const auto repaint = [this] { Scene.RedrawPicture(); };
        RunEdit([&] {
            if (onSelection && shift.Alt)
                Construction.ToggleStudsOfPieces(selected, repaint);
            else if (onSelection && shift.Ctrl)
                Construction.TurnPieces(selected, Scene.View().ViewOctant, repaint);
            else if (onSelection)
                Construction.RecolourPieces(selected, CurrentColor, Transparent.Checked(), repaint);
            else if (shift.Alt)
                Construction.ToggleStuds(index, repaint);
            else if (shift.Ctrl)
                Construction.Turn(index, repaint);
            else
                Construction.Recolour(index, CurrentColor, Transparent.Checked(), repaint);
        });
        return;
    }
    if (piece.IsBase)
        return; // the base plate stays
    // A group of one is held as the piece alone.
    if (onSelection && selected.size() > 1) {
        PickUpSelection(piece);
        return;
    }
    if (!Selection.empty()) {
        Selection.clear();
        SelectionChanged();
    }
    PickUp(index);
}

void TPieceEditor::PickUp(int index)
{
    if (CurrentPiece)
        return;
    RunEdit([&] {
        Construction.PickUp(index, Hand(), [this] {
            // The pointer goes onto the piece, so the next mouse move shows it held there.
            const TPoint3 origin = CurrentPiece->GetOrigin();
            const TPoint3 grip { Add16(origin.X, 3), Add16(origin.Y, 3), Add16(origin.Z, 3) };
            HostServices.MovePointerTo(Scene.ProjectPoint(grip, 0));
            Scene.RedrawPicture();
        });
    });
}

void TPieceEditor::PaintBox1MouseMove(TShiftState shift, int16_t x, int16_t y)
{
    Pointer = std::pair { x, y };
    if (HoldsGroup()) {
        HostServices.SetPaintBoxCursor(TCursor::Cross);
        ErasePreview();
        PlaceHeldGroup(x, y);
        return;
    }
    if (Band && shift.Left && !CurrentPiece) {
        Band->X = x;
        Band->Y = y;
        ErasePreview();
        return;
    }
    if (CurrentPiece) {
        HostServices.SetPaintBoxCursor(TCursor::Cross);
        ErasePreview();
        PlaceCurrentPiece(x, y);
        return;
    }
    if (!shift.Shift)
        return;
    HostServices.SetPaintBoxCursor(TCursor::Default);
    ErasePreview();
    Scene.DragView(shift, x, y, LastX, LastY);
    LastX = x;
    LastY = y;
    Scene.UpdateViewOrigin();
}

// From the side, the mouse's horizontal position sets the grid coordinate that runs across the
// screen and its vertical position the height; from anywhere else the mouse is read on the plane at
// height 0 and the piece stands on whatever is under it. A coordinate the placement does not set
// and that is still "not yet placed" starts at 0, on the base plate, where every view can show the
// piece and the height cut lets it be dropped. The piece moves only once its whole place is known.
void TPieceEditor::PlaceCurrentPiece(int16_t x, int16_t y)
{
    if (!CurrentPiece)
        return;
    const TGridPlace place = MousePlaceOf(*CurrentPiece, x, y, SafeMode.Checked());
    CurrentPiece->MoveTo(place.GridX, place.GridY, place.Height);
    DrawPreview();
}

TPieceEditor::TGridPlace TPieceEditor::MousePlaceOf(const TBlock& piece, int16_t x, int16_t y, bool stack) const
{
    const auto placed = [](int16_t kept) { return kept == NotYetPlaced ? int16_t { 0 } : kept; };
    int16_t gridX = piece.X();
    int16_t gridY = piece.Y();
    int16_t gridZ = piece.Z();
    if (IsSideView(Scene.View())) {
        const long double u = x - static_cast<long double>(Scene.View().ViewOriginX);
        const long double v = static_cast<long double>(Scene.View().ViewOriginY) - y;
        const long double scale = Scene.View().ViewScale;
        const long double turn = Scene.View().AngleZ;
        const auto across = [](long double value) { return Range16(Trunc32(value) / StudPitch); };
        if (turn >= 7 * PiL / 4 || turn < PiL / 4) {
            gridX = across(u / scale);
            gridY = placed(gridY);
        } else if (turn < 3 * PiL / 4) {
            gridY = across(u / scale);
            gridX = placed(gridX);
        } else if (turn < 5 * PiL / 4) {
            gridX = across(-u / scale);
            gridY = placed(gridY);
        } else {
            gridY = across(-u / scale);
            gridX = placed(gridX);
        }
        // Heights are read in drawing units as they are; the projection's stretch plays no part.
        gridZ
            = Range16(static_cast<int32_t>((static_cast<int64_t>(Trunc32(v / scale)) * PlatesPerBrick) / BrickHeight));
        if (stack)
            gridZ = StackHeightAt(gridX, gridY, piece.SizeX(), piece.SizeY());
    } else {
        const TGridPlace place = ScreenToGrid(x, y, piece.SizeX(), piece.SizeY());
        gridX = place.GridX;
        gridY = place.GridY;
        gridZ = stack ? place.Height : placed(gridZ);
    }
    return { gridX, gridY, gridZ };
}

// The point of the plane at height 0 that the projection maps onto the canvas point, snapped to
// the grid. Near-zero matrix terms give 0 for their coordinate instead of a division by them.
TPieceEditor::TGridPlace TPieceEditor::ScreenToGrid(int16_t x, int16_t y, int16_t sizeX, int16_t sizeY) const
{
    constexpr long double epsilon = 1e-5L;
    const long double u = x - static_cast<long double>(Scene.View().ViewOriginX);
    const long double w = y - static_cast<long double>(Scene.View().ViewOriginY);
    const long double scale = Scene.View().ViewScale;
    const auto& m = Scene.View().ViewMatrices[0];
    long double modelX = 0;
    long double modelY = 0;
    if (std::fabs(m.M11) > epsilon) {
        const long double d
            = (static_cast<long double>(m.M12) * m.M21 - static_cast<long double>(m.M11) * m.M22) * scale;
        modelY = std::fabs(d) < epsilon ? 0 : (u * m.M21 + w * m.M11) / d;
        modelX = (u / scale - m.M12 * modelY) / m.M11;
    } else {
        modelX = std::fabs(m.M21) < epsilon ? 0 : (-w / scale) / m.M21;
        modelY = std::fabs(m.M12) < epsilon ? 0 : (u / scale) / m.M12;
    }
    const int16_t gridX = GridFloor(modelX / StudPitch);
    const int16_t gridY = GridFloor(modelY / StudPitch);
    return { gridX, gridY, StackHeightAt(gridX, gridY, sizeX, sizeY) };
}

// The highest top among the pieces whose footprints overlap the given one (touching edges do not
// count), and never below 0.
int16_t TPieceEditor::StackHeightAt(int16_t gridX, int16_t gridY, int16_t sizeX, int16_t sizeY) const
{
    return Construction.Blocks.StackHeightAt(gridX, gridY, sizeX, sizeY);
}

// A palette piece the mouse has not yet given a place has none to be shown at.
void TPieceEditor::DrawPreview()
{
    if (HoldsGroup()) {
        DrawGroupPreview();
        return;
    }
    GroupPicture.Forget();
    if (!CurrentPiece || !CurrentPiece->Placed())
        return;
    auto context = Scene.FreshDrawContextFor(HostServices.PaintBoxCanvas());
    CurrentPiece->Draw(context);
}

// The finished scene copied back over the drawing area wipes the preview.
void TPieceEditor::ErasePreview()
{
    Scene.ShowSceneBitmap();
}

void TPieceEditor::SetHoldingColour(TColor color)
{
    CurrentColor = color;
    if (CurrentPiece)
        CurrentPiece->Color = color;
    for (auto& piece : GroupPieces)
        piece->Color = color;
}

void TPieceEditor::Edit7MouseDown(const TEdit& cell, TMouseButton button)
{
    if (button == TMouseButton::Left) {
        ErasePreview();
        SetHoldingColour(cell.Color());
        DrawPreview();
        RepaintPalette();
        // With nothing held, the marked pieces take the colour, as a right click on one of them gives it.
        if (!CurrentPiece && !HoldsGroup() && !Selection.empty()) {
            const std::vector<TBlock*> selected = SelectedPieces();
            RunEdit([&] {
                Construction.RecolourPieces(
                    selected, CurrentColor, Transparent.Checked(), [this] { Scene.RedrawPicture(); });
            });
        }
    } else if (button == TMouseButton::Right) {
        // The window's colour is the scene's background; the window repaints in it.
        Scene.SetBackground(cell.Color());
    }
}

// The box toggles itself when the click completes, after this handler, so the held piece is given
// the state the box is about to take and the box is put back as it was.
void TPieceEditor::TransparentMouseDown(TMouseButton button)
{
    if (button != TMouseButton::Left)
        return;
    ErasePreview();
    Transparent.SetChecked(!Transparent.Checked());
    if (CurrentPiece)
        CurrentPiece->Transparent = Transparent.Checked();
    for (auto& piece : GroupPieces)
        piece->Transparent = Transparent.Checked();
    DrawPreview();
    RepaintPalette();
    Transparent.SetChecked(!Transparent.Checked());
}

void TPieceEditor::btnPieceStudsClick()
{
    if (CurrentPiece)
        CurrentPiece->HasStuds = btnPieceStuds.Down();
    for (auto& piece : GroupPieces)
        piece->HasStuds = btnPieceStuds.Down();
    RepaintPalette();
}

void TPieceEditor::StudsClick()
{
    if (CurrentPiece || HoldsGroup())
        return;
    const auto repaint = [this] { Scene.RedrawPicture(); };
    if (!Selection.empty()) {
        const std::vector<TBlock*> selected = SelectedPieces();
        RunEdit([&] { Construction.ToggleStudsOfPieces(selected, repaint); });
        return;
    }
    if (!Pointer)
        return;
    const int index = Construction.Blocks.IndexOfPieceAt(Scene.View(), Pointer->first, Pointer->second);
    if (index >= 0)
        RunEdit([&] { Construction.ToggleStuds(index, repaint); });
}

// Letting go of the held piece; one that was picked up is thereby gone from the construction.
void TPieceEditor::btnPointerClick()
{
    // A held group goes back where it came from: the pointer is no way to delete a group.
    if (HoldsGroup()) {
        PutBackHeldGroup();
        return;
    }
    Construction.LetGo(Hand(), [this] {
        HostServices.SetPaintBoxCursor(TCursor::Default);
        Scene.RedrawPicture();
    });
}

void TPieceEditor::RepaintPalette()
{
    const int page = ScrollBar1.Position();
    if (page >= 1 && page <= static_cast<int>(ListBoxes.size()))
        HostServices.RepaintPalettePage(page);
}

} // namespace tegvald
