// The handlers of the view bars.

#include "app/form.h"

namespace tegvald
{

void TForm1::RotXChange()
{
    View.AngleX = DegreesToAngle(RotX.Position());
    View.AngleY = DegreesToAngle(RotY.Position());
    View.AngleZ = DegreesToAngle(RotZ.Position());
    ComputeViewMatrices(View);
    RedrawPicture();
}

void TForm1::UpdateViewOrigin()
{
    tegvald::UpdateViewOrigin(
        View, PaintBox1.ClientWidth, PaintBox1.ClientHeight, OffsetX.Position(), OffsetY.Position());
}

TCanvasPoint TForm1::ProjectPoint(TPoint3 point, int index) const
{
    return tegvald::ProjectPoint(View, point, index);
}

} // namespace tegvald
