// Windows: flat faces in the piece's own frame, painted back to front in the order of the octant
// the window is seen from in that frame. The opening is not filled, so the faces behind it show.
// Posts and top bar are 2 units thick, the sill 3 deep and 8 high, the groove from 2 to 6 high
// and 2 deep: fixed sizes that do not grow with the piece.

#include "model/piece_family.h"
#include "pieces/drawing.h"
#include "platform/checked.h"

#include <vector>

namespace tegvald
{

namespace
{

// A corner of a face in a plane of constant y, of constant x, or of constant z.
TPoint3 AtY(int16_t y, int16_t x, int16_t z)
{
    return { x, y, z };
}
TPoint3 AtX(int16_t x, int16_t y, int16_t z)
{
    return { x, y, z };
}
TPoint3 AtZ(int16_t z, int16_t x, int16_t y)
{
    return { x, y, z };
}

int16_t Plus(int16_t value, int offset)
{
    return Add16(value, offset);
}

// The side profile at x, with the groove at the back; `top` is where the side ends above.
std::array<TPoint3, 8> SideProfile(const TLocalBox& f, int16_t x, int16_t top)
{
    const int16_t y1 = f.Y1();
    return { AtX(x, f.Y0, f.Z0), AtX(x, y1, f.Z0), AtX(x, y1, Plus(f.Z0, 2)), AtX(x, Plus(y1, -2), Plus(f.Z0, 4)),
        AtX(x, Plus(y1, -2), Plus(f.Z0, 6)), AtX(x, y1, Plus(f.Z0, 6)), AtX(x, y1, top), AtX(x, f.Y0, top) };
}

} // namespace

template <std::size_t N> void TWindow::DrawFace(TDrawContext& context, const std::array<TPoint3, N>& corners) const
{
    DrawTurnedFace(context, corners, Rotation);
}

template void TWindow::DrawFace<4>(TDrawContext&, const std::array<TPoint3, 4>&) const;
template void TWindow::DrawFace<7>(TDrawContext&, const std::array<TPoint3, 7>&) const;
template void TWindow::DrawFace<8>(TDrawContext&, const std::array<TPoint3, 8>&) const;

// Projected with the piece's turn as quarter-turn index, every face lands on the world footprint.
// The frame follows the grid fields, so a palette piece, whose drawing box stays at the grid
// origin, draws where its grid fields put it.
TLocalBox TWindow::OwnFrame() const
{
    return TLocalBox::TurnedBack({ GridToDrawXY(X()), GridToDrawXY(Y()), Origin().Z },
        { GridToDrawXY(SizeX()), GridToDrawXY(SizeY()), Extent().Z }, Rotation);
}

int TWindow::LocalOctant(int viewOctant) const
{
    const int rotation = static_cast<int>(RangeChecked(Rotation, 0, 3));
    return viewOctant < 4 ? (viewOctant + rotation) % 4 : 4 + (viewOctant - 4 + rotation) % 4;
}

// Studs on top or tubes below follow on the world box, whatever stands on the window.
void TWindow::Draw(TDrawContext& context) const
{
    if (Extent().X == 0)
        return;
    ChooseBrushAndPen(*this, context, false);
    const int octant = context.View.ViewOctant;
    if (octant >= 0 && octant < 8)
        DrawOctantFaces(context, LocalOctant(octant));
    if (HasStuds && context.Options.ShowStuds) {
        if (octant < 4)
            DrawStuds(context);
        else
            DrawUnderside(context);
    }
    RestoreBrushAndPen(context);
}

namespace
{

using TFaceOperation = void (TWindow::*)(TDrawContext&) const;

// Seen from the near corner of each local octant: the far plane first, the top (or, from below,
// the bottom) last.
const std::array<std::vector<TFaceOperation>, 8>& FaceSequences()
{
    static const std::array<std::vector<TFaceOperation>, 8> sequences { {
        { &TWindow::DrawRightPostInner, &TWindow::DrawFrontOpening, &TWindow::DrawBackSlope, &TWindow::DrawBackRecess,
            &TWindow::DrawSillTop, &TWindow::DrawInnerPanel, &TWindow::DrawBackFrame, &TWindow::DrawLeftSide,
            &TWindow::DrawTop },
        { &TWindow::DrawBackFrame, &TWindow::DrawRightPostInner, &TWindow::DrawInnerPanel, &TWindow::DrawSillTop,
            &TWindow::DrawSillFront, &TWindow::DrawFrontOpening, &TWindow::DrawLeftSide, &TWindow::DrawFrontFrame,
            &TWindow::DrawTop },
        { &TWindow::DrawBackFrame, &TWindow::DrawLeftPostInner, &TWindow::DrawInnerPanel, &TWindow::DrawSillTop,
            &TWindow::DrawSillFront, &TWindow::DrawFrontOpening, &TWindow::DrawRightSide, &TWindow::DrawFrontFrame,
            &TWindow::DrawTop },
        { &TWindow::DrawLeftPostInner, &TWindow::DrawFrontOpening, &TWindow::DrawInnerPanel, &TWindow::DrawBackSlope,
            &TWindow::DrawBackRecess, &TWindow::DrawSillTop, &TWindow::DrawRightSide, &TWindow::DrawBackFrame,
            &TWindow::DrawTop },
        { &TWindow::DrawTopBarUnderside, &TWindow::DrawRightPostInner, &TWindow::DrawFrontOpening,
            &TWindow::DrawBackStep, &TWindow::DrawInnerPanel, &TWindow::DrawBackRecess, &TWindow::DrawBackSlope,
            &TWindow::DrawBackFrame, &TWindow::DrawLeftSide, &TWindow::DrawBottom },
        { &TWindow::DrawBackFrame, &TWindow::DrawTopBarUnderside, &TWindow::DrawBackStep, &TWindow::DrawRightPostInner,
            &TWindow::DrawInnerPanel, &TWindow::DrawSillFront, &TWindow::DrawFrontOpening, &TWindow::DrawFrontFrame,
            &TWindow::DrawLeftSide, &TWindow::DrawBottom },
        { &TWindow::DrawBackFrame, &TWindow::DrawTopBarUnderside, &TWindow::DrawBackStep, &TWindow::DrawLeftPostInner,
            &TWindow::DrawInnerPanel, &TWindow::DrawSillFront, &TWindow::DrawFrontOpening, &TWindow::DrawFrontFrame,
            &TWindow::DrawRightSide, &TWindow::DrawBottom },
        { &TWindow::DrawTopBarUnderside, &TWindow::DrawLeftPostInner, &TWindow::DrawFrontOpening,
            &TWindow::DrawBackStep, &TWindow::DrawInnerPanel, &TWindow::DrawBackRecess, &TWindow::DrawBackSlope,
            &TWindow::DrawBackFrame, &TWindow::DrawRightSide, &TWindow::DrawBottom },
    } };
    return sequences;
}

void DrawFaces(const TWindow& window, TDrawContext& context, int localOctant)
{
    for (const TFaceOperation face : FaceSequences()[static_cast<std::size_t>(localOctant)])
        (window.*face)(context);
}

} // namespace

void TWindow::DrawOctant0(TDrawContext& context) const
{
    DrawFaces(*this, context, 0);
}
void TWindow::DrawOctant1(TDrawContext& context) const
{
    DrawFaces(*this, context, 1);
}
void TWindow::DrawOctant2(TDrawContext& context) const
{
    DrawFaces(*this, context, 2);
}
void TWindow::DrawOctant3(TDrawContext& context) const
{
    DrawFaces(*this, context, 3);
}
void TWindow::DrawOctant4(TDrawContext& context) const
{
    DrawFaces(*this, context, 4);
}
void TWindow::DrawOctant5(TDrawContext& context) const
{
    DrawFaces(*this, context, 5);
}
void TWindow::DrawOctant6(TDrawContext& context) const
{
    DrawFaces(*this, context, 6);
}
void TWindow::DrawOctant7(TDrawContext& context) const
{
    DrawFaces(*this, context, 7);
}

// Posts and top bar, open at the bottom.
void TWindow::DrawFrontFrame(TDrawContext& context) const
{
    const TLocalBox f = OwnFrame();
    const int16_t x1 = f.X1(), z1 = f.Z1(), y = f.Y0;
    DrawFace(context,
        std::array<TPoint3, 8> { AtY(y, f.X0, f.Z0), AtY(y, Plus(f.X0, 2), f.Z0), AtY(y, Plus(f.X0, 2), Plus(z1, -2)),
            AtY(y, Plus(x1, -2), Plus(z1, -2)), AtY(y, Plus(x1, -2), f.Z0), AtY(y, x1, f.Z0), AtY(y, x1, z1),
            AtY(y, f.X0, z1) });
}

void TWindow::DrawLeftSide(TDrawContext& context) const
{
    const TLocalBox f = OwnFrame();
    DrawFace(context, SideProfile(f, f.X0, f.Z1()));
}

void TWindow::DrawLeftPostInner(TDrawContext& context) const
{
    const TLocalBox f = OwnFrame();
    DrawFace(context, SideProfile(f, Plus(f.X0, 2), Plus(f.Z1(), -2)));
}

// The footprint less the opening in front of the sill.
void TWindow::DrawBottom(TDrawContext& context) const
{
    const TLocalBox f = OwnFrame();
    const int16_t x1 = f.X1(), y1 = f.Y1(), z = f.Z0;
    DrawFace(context,
        std::array<TPoint3, 8> { AtZ(z, f.X0, f.Y0), AtZ(z, f.X0, y1), AtZ(z, x1, y1), AtZ(z, x1, f.Y0),
            AtZ(z, Plus(x1, -2), f.Y0), AtZ(z, Plus(x1, -2), Plus(y1, -3)), AtZ(z, Plus(f.X0, 2), Plus(y1, -3)),
            AtZ(z, Plus(f.X0, 2), f.Y0) });
}

void TWindow::DrawBackSlope(TDrawContext& context) const
{
    const TLocalBox f = OwnFrame();
    const int16_t x1 = f.X1(), y1 = f.Y1();
    DrawFace(context,
        std::array<TPoint3, 4> { TPoint3 { f.X0, y1, Plus(f.Z0, 2) }, TPoint3 { x1, y1, Plus(f.Z0, 2) },
            TPoint3 { x1, Plus(y1, -2), Plus(f.Z0, 4) }, TPoint3 { f.X0, Plus(y1, -2), Plus(f.Z0, 4) } });
}

void TWindow::DrawFrontOpening(TDrawContext&) const
{
}

void TWindow::DrawSillTop(TDrawContext& context) const
{
    const TLocalBox f = OwnFrame();
    const int16_t x1 = f.X1(), y1 = f.Y1(), z = Plus(f.Z0, 8);
    DrawFace(context,
        std::array<TPoint3, 4> { AtZ(z, Plus(f.X0, 2), Plus(y1, -3)), AtZ(z, Plus(x1, -2), Plus(y1, -3)),
            AtZ(z, Plus(x1, -2), y1), AtZ(z, Plus(f.X0, 2), y1) });
}

void TWindow::DrawBackStep(TDrawContext& context) const
{
    const TLocalBox f = OwnFrame();
    const int16_t x1 = f.X1(), y1 = f.Y1(), z = Plus(f.Z0, 6);
    DrawFace(context,
        std::array<TPoint3, 4> {
            AtZ(z, f.X0, Plus(y1, -3)), AtZ(z, x1, Plus(y1, -3)), AtZ(z, x1, y1), AtZ(z, f.X0, y1) });
}

void TWindow::DrawSillFront(TDrawContext& context) const
{
    const TLocalBox f = OwnFrame();
    const int16_t x1 = f.X1(), y = Plus(f.Y1(), -3);
    DrawFace(context,
        std::array<TPoint3, 4> { AtY(y, Plus(f.X0, 2), Plus(f.Z0, 8)), AtY(y, Plus(x1, -2), Plus(f.Z0, 8)),
            AtY(y, Plus(x1, -2), f.Z0), AtY(y, Plus(f.X0, 2), f.Z0) });
}

void TWindow::DrawRightSide(TDrawContext& context) const
{
    const TLocalBox f = OwnFrame();
    DrawFace(context, SideProfile(f, f.X1(), f.Z1()));
}

void TWindow::DrawRightPostInner(TDrawContext& context) const
{
    const TLocalBox f = OwnFrame();
    DrawFace(context, SideProfile(f, Plus(f.X1(), -2), Plus(f.Z1(), -2)));
}

void TWindow::DrawTop(TDrawContext& context) const
{
    const TLocalBox f = OwnFrame();
    const int16_t x1 = f.X1(), y1 = f.Y1(), z = f.Z1();
    DrawFace(
        context, std::array<TPoint3, 4> { AtZ(z, f.X0, f.Y0), AtZ(z, x1, f.Y0), AtZ(z, x1, y1), AtZ(z, f.X0, y1) });
}

void TWindow::DrawTopBarUnderside(TDrawContext& context) const
{
    const TLocalBox f = OwnFrame();
    const int16_t x1 = f.X1(), y1 = f.Y1(), z = Plus(f.Z1(), -2);
    DrawFace(context,
        std::array<TPoint3, 4> { AtZ(z, Plus(f.X0, 2), f.Y0), AtZ(z, Plus(x1, -2), f.Y0), AtZ(z, Plus(x1, -2), y1),
            AtZ(z, Plus(f.X0, 2), y1) });
}

void TWindow::DrawInnerPanel(TDrawContext&) const
{
}

void TWindow::DrawBackRecess(TDrawContext& context) const
{
    const TLocalBox f = OwnFrame();
    const int16_t x1 = f.X1(), y = Plus(f.Y1(), -2);
    DrawFace(context,
        std::array<TPoint3, 4> { AtY(y, f.X0, Plus(f.Z0, 4)), AtY(y, x1, Plus(f.Z0, 4)), AtY(y, x1, Plus(f.Z0, 6)),
            AtY(y, f.X0, Plus(f.Z0, 6)) });
}

// The frame above the groove, the strip below it, then the back of the sill.
void TWindow::DrawBackFrame(TDrawContext& context) const
{
    const TLocalBox f = OwnFrame();
    const int16_t x1 = f.X1(), z1 = f.Z1(), y = f.Y1();
    const int16_t groove = Plus(f.Z0, 6);
    DrawFace(context,
        std::array<TPoint3, 8> { AtY(y, f.X0, groove), AtY(y, Plus(f.X0, 2), groove),
            AtY(y, Plus(f.X0, 2), Plus(z1, -2)), AtY(y, Plus(x1, -2), Plus(z1, -2)), AtY(y, Plus(x1, -2), groove),
            AtY(y, x1, groove), AtY(y, x1, z1), AtY(y, f.X0, z1) });
    DrawFace(context,
        std::array<TPoint3, 4> {
            AtY(y, f.X0, f.Z0), AtY(y, f.X0, Plus(f.Z0, 2)), AtY(y, x1, Plus(f.Z0, 2)), AtY(y, x1, f.Z0) });
    DrawFace(context,
        std::array<TPoint3, 4> { AtY(y, Plus(f.X0, 2), Plus(f.Z0, 8)), AtY(y, Plus(x1, -2), Plus(f.Z0, 8)),
            AtY(y, Plus(x1, -2), groove), AtY(y, Plus(f.X0, 2), groove) });
}

} // namespace tegvald
