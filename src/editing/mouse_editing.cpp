// Editing with the mouse: holding a piece and placing it on the stud grid, picking placed pieces
// up, turning and recolouring them, and dragging the view.

#include "app/edit_rollback.h"
#include "app/form.h"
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

// Every change of the construction here is one edit: should it end with an error, the pieces and
// the held piece are as they were before the click.
void TForm1::PaintBox1MouseDown(TMouseButton button, TShiftState shift, int16_t x, int16_t y)
{
    if (CurrentPiece) {
        if (button == TMouseButton::Left) {
            // A piece may not reach above the height cut.
            if (Add16(CurrentPiece->Z(), CurrentPiece->SizeZ()) > Construction.PrevCut)
                return;
            const TEditScope edit(*this);
            const TEditRollback rollback(*this);
            TBlock* placed = CurrentPiece.get();
            const bool wasPickedUp = PickedUp;
            int index = Construction.Blocks.InsertInOrder(std::move(CurrentPiece), View.ViewOctant);
            // A moved piece is back and holding ends; a palette piece is placed and a copy of it
            // is held at the same place for the next placement.
            if (PickedUp) {
                PickedUp = false;
                HostServices.SetPaintBoxCursor(TCursor::Default);
            } else {
                CurrentPiece = TBlock::ClonePiece(*placed);
            }
            Construction.Blocks.SortForOctant(View.ViewOctant);
            // Only a list sorted for another octant moves its pieces here.
            if (&Construction.Blocks.Items(index) != placed)
                index = Construction.Blocks.IndexOf(placed);
            RedrawPicture();
            DrawPreview();
            Construction.RecordDropOfHeldPiece(*placed, index, wasPickedUp);
        } else if (button == TMouseButton::Right) {
            // The place is recomputed at the next mouse move.
            ErasePreview();
            CurrentPiece->Rotate();
            DrawPreview();
        }
        return;
    }

    LastMouseX = x;
    LastMouseY = y;
    if (shift.Shift)
        return; // only the start of a view drag
    const int index = Construction.Blocks.IndexOfPieceAt(View, x, y);
    if (index < 0)
        return;
    const TEditScope edit(*this);
    TEditRollback rollback(*this);
    TBlock& piece = Construction.Blocks.Items(index);
    const TPieceFields before = TPieceFields::Of(piece);
    const auto here = TPiecePlace::InConstruction(index);
    if (button == TMouseButton::Right) {
        rollback.KeepFieldsOf(piece);
        TStepKind step = TStepKind::Recolour;
        if (shift.Alt) {
            piece.HasStuds = !piece.HasStuds;
            step = TStepKind::Studs;
        } else if (shift.Ctrl) {
            piece.Rotate();
            step = TStepKind::Turn;
        } else {
            piece.Color = CurrentColor;
            piece.Transparent = Transparent.Checked();
        }
        RedrawPicture();
        TUndoStep fieldStep = TConstruction::PieceStep(step, piece, here, here, before);
        fieldStep.Transfers[0].FieldsOnly = true;
        Construction.Record(std::move(fieldStep));
        return;
    }
    if (piece.IsBase)
        return; // the base plate stays
    CurrentPiece = Construction.Blocks.Extract(index);
    PickedUp = true;
    // The pointer goes onto the piece, so the next mouse move shows it held there.
    const TPoint3 origin = CurrentPiece->GetOrigin();
    const TPoint3 grip { Add16(origin.X, 3), Add16(origin.Y, 3), Add16(origin.Z, 3) };
    HostServices.MovePointerTo(ProjectPoint(grip, 0));
    RedrawPicture();
    Construction.RecordPickUp(*CurrentPiece, index, before);
}

void TForm1::PaintBox1MouseMove(TShiftState shift, int16_t x, int16_t y)
{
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
    if (shift.Right) {
        // Turning wraps round at the ends; tilting stops there.
        int turn = Add16(RotZ.Position(), Sub16(x, LastMouseX));
        if (turn < RotZ.Min)
            turn = RotZ.Max;
        else if (turn > RotZ.Max)
            turn = RotZ.Min;
        const int tilt = std::clamp<int>(Sub16(RotX.Position(), Sub16(y, LastMouseY)), RotX.Min, RotX.Max);
        SetViewAngles(tilt, turn);
    } else if (shift.Left) {
        OffsetX.SetPosition(Sub16(OffsetX.Position(), Sub16(x, LastMouseX)));
        OffsetY.SetPosition(Sub16(OffsetY.Position(), Sub16(y, LastMouseY)));
    }
    LastMouseX = x;
    LastMouseY = y;
    UpdateViewOrigin();
}

// From the side, the mouse's horizontal position sets the grid coordinate that runs across the
// screen and its vertical position the height; from anywhere else the mouse is read on the plane at
// height 0 and the piece stands on whatever is under it. A coordinate the placement does not set
// and that is still "not yet placed" starts at 0, on the base plate, where every view can show the
// piece and the height cut lets it be dropped. The piece moves only once its whole place is known.
void TForm1::PlaceCurrentPiece(int16_t x, int16_t y)
{
    if (!CurrentPiece)
        return;
    TBlock& piece = *CurrentPiece;
    const auto placed = [](int16_t kept) { return kept == NotYetPlaced ? int16_t { 0 } : kept; };
    int16_t gridX = piece.X();
    int16_t gridY = piece.Y();
    int16_t gridZ = piece.Z();
    if (IsSideView(View)) {
        const long double u = x - static_cast<long double>(View.ViewOriginX);
        const long double v = static_cast<long double>(View.ViewOriginY) - y;
        const long double scale = View.ViewScale;
        const long double turn = View.AngleZ;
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
        if (SafeMode.Checked())
            gridZ = StackHeightAt(gridX, gridY, piece.SizeX(), piece.SizeY());
    } else {
        const TGridPlace place = ScreenToGrid(x, y, piece.SizeX(), piece.SizeY());
        gridX = place.GridX;
        gridY = place.GridY;
        gridZ = SafeMode.Checked() ? place.Height : placed(gridZ);
    }
    piece.MoveTo(gridX, gridY, gridZ);
    DrawPreview();
}

// The point of the plane at height 0 that the projection maps onto the canvas point, snapped to
// the grid. Near-zero matrix terms give 0 for their coordinate instead of a division by them.
TForm1::TGridPlace TForm1::ScreenToGrid(int16_t x, int16_t y, int16_t sizeX, int16_t sizeY) const
{
    constexpr long double epsilon = 1e-5L;
    const long double u = x - static_cast<long double>(View.ViewOriginX);
    const long double w = y - static_cast<long double>(View.ViewOriginY);
    const long double scale = View.ViewScale;
    const auto& m = View.ViewMatrices[0];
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
int16_t TForm1::StackHeightAt(int16_t gridX, int16_t gridY, int16_t sizeX, int16_t sizeY) const
{
    return Construction.Blocks.StackHeightAt(gridX, gridY, sizeX, sizeY);
}

// A palette piece the mouse has not yet given a place has none to be shown at.
void TForm1::DrawPreview()
{
    if (!CurrentPiece || !CurrentPiece->Placed())
        return;
    Studs = ComputeStudValues(View);
    auto context = DrawContextFor(HostServices.PaintBoxCanvas());
    CurrentPiece->Draw(context);
}

// The finished scene copied back over the drawing area wipes the preview.
void TForm1::ErasePreview()
{
    HostServices.PaintBoxCanvas().Draw(0, 0, *SceneBitmap);
}

void TForm1::Edit7MouseDown(const TEdit& cell, TMouseButton button)
{
    if (button == TMouseButton::Left) {
        ErasePreview();
        CurrentColor = cell.Color();
        if (CurrentPiece)
            CurrentPiece->Color = CurrentColor;
        DrawPreview();
        RepaintPalette();
    } else if (button == TMouseButton::Right) {
        // The window's colour is the scene's background; the window repaints in it.
        Color = cell.Color();
        PaintBox1Paint();
    }
}

// The box toggles itself when the click completes, after this handler, so the held piece is given
// the state the box is about to take and the box is put back as it was.
void TForm1::TransparentMouseDown(TMouseButton button)
{
    if (button != TMouseButton::Left)
        return;
    ErasePreview();
    Transparent.SetChecked(!Transparent.Checked());
    if (CurrentPiece)
        CurrentPiece->Transparent = Transparent.Checked();
    DrawPreview();
    RepaintPalette();
    Transparent.SetChecked(!Transparent.Checked());
}

void TForm1::btnPieceStudsClick()
{
    if (CurrentPiece)
        CurrentPiece->HasStuds = btnPieceStuds.Down();
    RepaintPalette();
}

// Letting go of the held piece; one that was picked up is thereby gone from the construction.
void TForm1::btnPointerClick()
{
    const TEditScope edit(*this);
    if (CurrentPiece && PickedUp)
        Construction.RecordDeleteOfHeldPiece(std::move(CurrentPiece));
    CurrentPiece.reset();
    PickedUp = false;
    HostServices.SetPaintBoxCursor(TCursor::Default);
    RedrawPicture();
}

void TForm1::RepaintPalette()
{
    const int page = ScrollBar1.Position();
    if (page >= 1 && page <= static_cast<int>(ListBoxes.size()))
        HostServices.RepaintPalettePage(page);
}

} // namespace tegvald
