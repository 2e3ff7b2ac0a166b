// The base plate's size and thickness, and clearing the construction.

#include "app/form.h"
#include "platform/checked.h"
#include "platform/text_conversion.h"

namespace tegvald
{

// Enter in either size box re-shapes every base plate from both boxes. Whatever the thickness, the
// plate's top stays at height 0. A text that is not an integer ends the pass with the plates done
// so far keeping their new shape.
void TForm1::BSizeXKeyPress(char key)
{
    if (key != '\r')
        return;
    for (int i = 0; i < Blocks.Count(); ++i) {
        TBlock& plate = Blocks.Items(i);
        if (!plate.IsBase)
            continue;
        plate.X = Range16(-(StrToInt(BSizeX.Text()) / 2));
        plate.Y = Range16(-(StrToInt(BSizeY.Text()) / 2));
        plate.SizeX = Range16(StrToInt(BSizeX.Text()));
        plate.SizeY = Range16(StrToInt(BSizeY.Text()));
        if (ThickBase.Checked()) {
            plate.SizeZ = 3;
            plate.Z = -3;
        } else {
            plate.SizeZ = 1;
            plate.Z = -1;
        }
        plate.UpdateDrawingBox();
        RedrawPicture();
    }
}

void TForm1::CheckBasePlateFields() const
{
    for (const TEdit* field : { &BSizeX, &BSizeY }) {
        const int32_t size = StrToInt(field->Text());
        Range16(-(size / 2));
        GridToDrawXY(Range16(size));
    }
}

void TForm1::ThickBaseClick()
{
    BSizeXKeyPress('\r');
}

// No question is asked: the construction is gone at once. The held piece and the view stay.
void TForm1::btnClearClick()
{
    Blocks.Clear();
    Blocks.InsertInOrder(
        std::make_unique<TBlock>(-10, -5, -1, 20, 10, 1, clSilver, btnPieceStuds.Down(), true, false), View.ViewOctant);
    BSizeXKeyPress('\r');
    LiftedBlocks.Clear();
    PrevCut = static_cast<int16_t>(ZLiftOff.Max);
    ZLiftOff.SetPosition(PrevCut);
    RedrawPicture();
}

} // namespace tegvald
