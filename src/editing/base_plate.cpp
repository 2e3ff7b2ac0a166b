// The base plate's size and thickness, and clearing the construction.

#include "editing/piece_editor.h"
#include "model/units.h"
#include "platform/checked.h"
#include "platform/scope_exit.h"
#include "platform/text_conversion.h"

#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>

namespace tegvald
{

// Enter in either size box re-shapes every base plate from both boxes. Whatever the thickness, the
// plate's top stays at height 0. A box that cannot give a plate its shape ends the edit before any
// plate changes; a repaint that fails puts the plates back as they were.
void TPieceEditor::BSizeXKeyPress(char key)
{
    if (key != '\r')
        return;
    RunEdit([this] {
        Construction.ReshapeBasePlates([this] { return BasePlateShape(); }, [this] { Scene.RedrawPicture(); });
    });
}

std::string WidestBasePlateSizeText()
{
    return "-" + std::to_string(INT16_MAX / StudPitch);
}

TPlateShape TPieceEditor::BasePlateShape() const
{
    TPlateShape shape {};
    shape.X = Range16(-(StrToInt(BSizeX.Text()) / 2));
    shape.Y = Range16(-(StrToInt(BSizeY.Text()) / 2));
    shape.SizeX = Range16(StrToInt(BSizeX.Text()));
    shape.SizeY = Range16(StrToInt(BSizeY.Text()));
    shape.SizeZ = ThickBase.Checked() ? 3 : 1;
    shape.Z = static_cast<int16_t>(-shape.SizeZ);
    // The drawing units must fit as well, checked in the order the plate computes them.
    GridToDrawXY(shape.X);
    GridToDrawXY(shape.Y);
    GridToDrawXY(shape.SizeX);
    GridToDrawXY(shape.SizeY);
    return shape;
}

void TPieceEditor::ThickBaseClick()
{
    BSizeXKeyPress('\r');
}

// No question is asked: the construction is gone at once, and the file it came from stays. The held
// piece and the view stay.
void TPieceEditor::btnClearClick()
{
    ClearConstruction(TStepKind::Clear, false);
}

bool TPieceEditor::IsCleared() const
{
    if (Construction.Blocks.Count() != 1 || Construction.LiftedBlocks.Count() != 0
        || Construction.PrevCut != ZLiftOff.Max)
        return false;
    const TBlock& piece = Construction.Blocks.Items(0);
    const auto fresh = TConstruction::NewBasePlate(btnPieceStuds.Down());
    const TPlateShape shape = BasePlateShape();
    fresh->SetGridBox(shape.X, shape.Y, shape.Z, shape.SizeX, shape.SizeY, shape.SizeZ);
    const TBlock& plate = *fresh;
    return typeid(piece) == typeid(plate) && piece.Kind == plate.Kind
        && TPieceFields::Of(piece) == TPieceFields::Of(plate);
}

// Should the fresh plate fail to take its shape or to paint, the construction and the height cut
// stay as they were. A clear of what a clear leaves is no step.
void TPieceEditor::ClearConstruction(TStepKind kind, bool untitled)
{
    PutBackHeldGroup();
    ClearSelection();
    {
        const TConstruction::TEditScope edit(Construction);
        if (IsCleared() && (!untitled || Construction.File.Path.empty())) {
            Scene.RedrawPicture();
            return;
        }
    }
    const int16_t cutBefore = Construction.PrevCut;
    RunEdit([&] {
        // Once the construction is back, the bar's change finds nothing to move.
        const TScopeFail barBack([&] { ZLiftOff.SetPosition(cutBefore); });
        const auto cut = static_cast<int16_t>(ZLiftOff.Max);
        Construction.Clear(
            kind, TConstruction::NewBasePlate(btnPieceStuds.Down()), cut, untitled, Scene.View().ViewOctant, [&] {
                BSizeXKeyPress('\r');
                ZLiftOff.SetPosition(cut);
                Scene.RedrawPicture();
            });
    });
}

} // namespace tegvald
