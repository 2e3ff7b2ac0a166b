// Corner roof pieces: the outside corner of a sloped roof, and the corner where two ridges meet.

#include "model/piece_family.h"
#include "pieces/drawing.h"
#include "pieces/roof_shapes.h"
#include "platform/checked.h"

namespace tegvald
{

namespace
{

// The hip line of the outside corner runs from (x0, y1) at the eave to the top square's inner
// corner (x1 - 20, y0 + 20).
std::array<TPoint3, 4> CornerFrontSlope(const TLocalBox& b)
{
    const int16_t eave = Add16(b.Z0, EaveHeight);
    const int16_t inner = Add16(b.Y0, StudPitch);
    return { { { b.X0, b.Y1(), eave }, { b.X1(), b.Y1(), eave }, { b.X1(), inner, b.Z1() },
        { Sub16(b.X1(), StudPitch), inner, b.Z1() } } };
}

std::array<TPoint3, 4> CornerLeftSlope(const TLocalBox& b)
{
    const int16_t eave = Add16(b.Z0, EaveHeight);
    const int16_t squareX = Sub16(b.X1(), StudPitch);
    return { { { b.X0, b.Y0, eave }, { b.X0, b.Y1(), eave }, { squareX, Add16(b.Y0, StudPitch), b.Z1() },
        { squareX, b.Y0, b.Z1() } } };
}

int16_t MiddleX(const TLocalBox& b)
{
    return Add16(b.X0, static_cast<int16_t>(b.DX / 2));
}
int16_t MiddleY(const TLocalBox& b)
{
    return Add16(b.Y0, static_cast<int16_t>(b.DY / 2));
}
TPoint3 Centre(const TLocalBox& b)
{
    return { MiddleX(b), MiddleY(b), b.Z1() };
}
TPoint3 InnerCorner(const TLocalBox& b)
{
    return { b.X1(), b.Y0, Add16(b.Z0, EaveHeight) };
}

// The two halves of the valley, from the inner corner up to the centre and each ridge's end.
std::array<TPoint3, 3> ValleyAlongX(const TLocalBox& b)
{
    return { { InnerCorner(b), Centre(b), { b.X1(), MiddleY(b), b.Z1() } } };
}
std::array<TPoint3, 3> ValleyAlongY(const TLocalBox& b)
{
    return { { InnerCorner(b), Centre(b), { MiddleX(b), b.Y0, b.Z1() } } };
}

std::array<TPoint3, 4> RidgeCornerFrontSlope(const TLocalBox& b)
{
    const int16_t eave = Add16(b.Z0, EaveHeight);
    return { { { b.X0, b.Y1(), eave }, { b.X1(), b.Y1(), eave }, { b.X1(), MiddleY(b), b.Z1() }, Centre(b) } };
}

std::array<TPoint3, 4> RidgeCornerLeftSlope(const TLocalBox& b)
{
    const int16_t eave = Add16(b.Z0, EaveHeight);
    return { { { b.X0, b.Y0, eave }, { b.X0, b.Y1(), eave }, Centre(b), { MiddleX(b), b.Y0, b.Z1() } } };
}

} // namespace

void TRoofCorner::DrawFrontFace(const TLocalBox& box, TDrawContext& context) const
{
    DrawFace(context, CornerFrontSlope(box));
    DrawFace(context, EaveStripAtY(box, box.Y1()));
}

void TRoofCorner::DrawLeftFace(const TLocalBox& box, TDrawContext& context) const
{
    DrawFace(context, CornerLeftSlope(box));
    DrawFace(context, EaveStripAtX(box, box.X0));
}

void TRoofCorner::DrawBackFace(const TLocalBox& box, TDrawContext& context) const
{
    DrawFace(context,
        std::array<TPoint3, 5> {
            { { box.X0, box.Y0, box.Z0 }, { box.X1(), box.Y0, box.Z0 }, { box.X1(), box.Y0, box.Z1() },
                { Sub16(box.X1(), StudPitch), box.Y0, box.Z1() }, { box.X0, box.Y0, Add16(box.Z0, EaveHeight) } } });
}

// The slopes overlap on the screen; which is drawn last depends on the side the piece is seen
// from. Then the square at the high corner and its stud.
void TRoofCorner::DrawTopFace(const TLocalBox& box, bool studs, TDrawContext& context) const
{
    if (TurnSeen(*this, context) < 220) {
        DrawFace(context, CornerFrontSlope(box));
        DrawFace(context, CornerLeftSlope(box));
    } else {
        DrawFace(context, CornerLeftSlope(box));
        DrawFace(context, CornerFrontSlope(box));
    }
    const int16_t squareX = Sub16(box.X1(), StudPitch);
    const int16_t squareY = Add16(box.Y0, StudPitch);
    DrawFace(context,
        std::array<TPoint3, 4> { { { squareX, box.Y0, box.Z1() }, { squareX, squareY, box.Z1() },
            { box.X1(), squareY, box.Z1() }, { box.X1(), box.Y0, box.Z1() } } });
    if (studs)
        DrawStuds(context);
}

// One stud, on the square at the high corner, in the world frame.
void TRoofCorner::DrawStuds(TDrawContext& context) const
{
    const int16_t top = Add16(Origin().Z, Extent().Z);
    const int16_t lowX = Add16(Origin().X, 10);
    const int16_t lowY = Add16(Origin().Y, 10);
    const int16_t highX = Add16(lowX, Mul16(StudPitch, Sub16(SizeX(), 1)));
    const int16_t highY = Add16(lowY, Mul16(StudPitch, Sub16(SizeY(), 1)));
    switch (Rotation) {
    case 0:
        DrawStudAt(context, { highX, lowY, top });
        break;
    case 1:
        DrawStudAt(context, { lowX, lowY, top });
        break;
    case 2:
        DrawStudAt(context, { lowX, highY, top });
        break;
    case 3:
        DrawStudAt(context, { highX, highY, top });
        break;
    default:
        break;
    }
}

void TRoofTopCorner::DrawFrontFace(const TLocalBox& box, TDrawContext& context) const
{
    DrawFace(context, RidgeCornerFrontSlope(box));
    DrawFace(context, EaveStripAtY(box, box.Y1()));
}

void TRoofTopCorner::DrawLeftFace(const TLocalBox& box, TDrawContext& context) const
{
    DrawFace(context, RidgeCornerLeftSlope(box));
    DrawFace(context, EaveStripAtX(box, box.X0));
}

void TRoofTopCorner::DrawBackFace(const TLocalBox& box, TDrawContext& context) const
{
    const int16_t eave = Add16(box.Z0, EaveHeight);
    DrawFace(context, ValleyAlongX(box));
    DrawFace(context,
        std::array<TPoint3, 5> { { { box.X0, box.Y0, box.Z0 }, { box.X1(), box.Y0, box.Z0 }, { box.X1(), box.Y0, eave },
            { MiddleX(box), box.Y0, box.Z1() }, { box.X0, box.Y0, eave } } });
}

void TRoofTopCorner::DrawRightFace(const TLocalBox& box, TDrawContext& context) const
{
    const int16_t eave = Add16(box.Z0, EaveHeight);
    DrawFace(context, ValleyAlongY(box));
    DrawFace(context,
        std::array<TPoint3, 5> { { { box.X1(), box.Y0, box.Z0 }, { box.X1(), box.Y1(), box.Z0 },
            { box.X1(), box.Y1(), eave }, { box.X1(), MiddleY(box), box.Z1() }, { box.X1(), box.Y0, eave } } });
}

// Both valley halves, then both slopes; it carries no stud.
void TRoofTopCorner::DrawTopFace(const TLocalBox& box, bool, TDrawContext& context) const
{
    DrawFace(context, ValleyAlongX(box));
    DrawFace(context, ValleyAlongY(box));
    DrawFace(context, RidgeCornerFrontSlope(box));
    DrawFace(context, RidgeCornerLeftSlope(box));
}

} // namespace tegvald
