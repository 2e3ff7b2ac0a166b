// Sloped roof pieces, and the drawing engine of the whole roof family: the local box for the
// piece's turn, the sides to draw for the view octant, and which face operation shows each side.

#include "model/piece_family.h"
#include "pieces/drawing.h"
#include "pieces/roof_shapes.h"
#include "platform/checked.h"
#include "view/draw_context.h"

#include <array>

namespace tegvald
{

int16_t TLocalBox::X1() const
{
    return Add16(X0, DX);
}
int16_t TLocalBox::Y1() const
{
    return Add16(Y0, DY);
}
int16_t TLocalBox::Z1() const
{
    return Add16(Z0, DZ);
}

namespace
{

enum class TSide {
    Top,
    Bottom,
    LowX,
    HighX,
    LowY,
    HighY,
};

// The sides of the world box seen from each octant, in drawing order: the brick silhouette's.
constexpr std::array<std::array<TSide, 3>, 8> SidesByOctant { {
    { TSide::Top, TSide::LowX, TSide::HighY },
    { TSide::Top, TSide::LowX, TSide::LowY },
    { TSide::Top, TSide::HighX, TSide::LowY },
    { TSide::Top, TSide::HighX, TSide::HighY },
    { TSide::HighY, TSide::LowX, TSide::Bottom },
    { TSide::LowY, TSide::LowX, TSide::Bottom },
    { TSide::LowY, TSide::HighX, TSide::Bottom },
    { TSide::HighY, TSide::HighX, TSide::Bottom },
} };

enum class TFace {
    Front,
    Back,
    Left,
    Right,
};

// Which local face shows a world side, by the piece's turn.
constexpr TFace FaceFor(TSide side, int rotation)
{
    constexpr std::array<TFace, 4> highY { TFace::Front, TFace::Left, TFace::Back, TFace::Right };
    constexpr std::array<TFace, 4> lowX { TFace::Left, TFace::Back, TFace::Right, TFace::Front };
    constexpr std::array<TFace, 4> highX { TFace::Right, TFace::Front, TFace::Left, TFace::Back };
    constexpr std::array<TFace, 4> lowY { TFace::Back, TFace::Right, TFace::Front, TFace::Left };
    switch (side) {
    case TSide::HighY:
        return highY[rotation];
    case TSide::LowX:
        return lowX[rotation];
    case TSide::HighX:
        return highX[rotation];
    case TSide::LowY:
    default:
        return lowY[rotation];
    }
}

} // namespace

template <std::size_t N> void TRoof::DrawFace(TDrawContext& context, const std::array<TPoint3, N>& corners) const
{
    DrawTurnedFace(context, corners, Rotation);
}

template void TRoof::DrawFace<3>(TDrawContext&, const std::array<TPoint3, 3>&) const;
template void TRoof::DrawFace<4>(TDrawContext&, const std::array<TPoint3, 4>&) const;
template void TRoof::DrawFace<5>(TDrawContext&, const std::array<TPoint3, 5>&) const;

// Projected with the piece's turn as quarter-turn index, each row lands exactly on the world box.
// Odd turns take the Y origin negated, as the quarter-turn matrices mirror it.
TLocalBox TLocalBox::TurnedBack(const TPoint3& origin, const TPoint3& extent, int16_t rotation)
{
    const int16_t ox = origin.X;
    const int16_t oy = rotation % 2 == 1 ? Neg16(origin.Y) : origin.Y;
    const int16_t oz = origin.Z;
    const int16_t ex = extent.X, ey = extent.Y, ez = extent.Z;
    switch (rotation) {
    case 1:
        return { Sub16(oy, ey), ox, oz, ey, ex, ez };
    case 2:
        return { Sub16(Neg16(ox), ex), Sub16(Neg16(oy), ey), oz, ex, ey, ez };
    case 3:
        return { Neg16(oy), Sub16(Neg16(ox), ex), oz, ey, ex, ez };
    case 0:
    default:
        return { ox, oy, oz, ex, ey, ez };
    }
}

TLocalBox TRoof::LocalBox() const
{
    return TLocalBox::TurnedBack(Origin(), Extent(), Rotation);
}

// Straight from above only the top is seen; otherwise three sides, in the order that paints the
// nearer over the farther.
void TRoof::Draw(TDrawContext& context) const
{
    const bool studs = HasStuds && context.Options.ShowStuds;
    ChooseBrushAndPen(*this, context, false);
    const TLocalBox box = LocalBox();
    const int rotation = static_cast<int>(RangeChecked(Rotation, 0, 3));
    const auto drawSide = [&](TSide side) {
        switch (side) {
        case TSide::Top:
            DrawTopFace(box, studs, context);
            return;
        case TSide::Bottom:
            DrawBottomFace(box, studs, context);
            return;
        default:
            break;
        }
        switch (FaceFor(side, rotation)) {
        case TFace::Front:
            DrawFrontFace(box, context);
            break;
        case TFace::Back:
            DrawBackFace(box, context);
            break;
        case TFace::Left:
            DrawLeftFace(box, context);
            break;
        case TFace::Right:
            DrawRightFace(box, context);
            break;
        }
    };
    if (context.View.AngleX == 0.0) {
        drawSide(TSide::Top);
    } else {
        const int octant = context.View.ViewOctant;
        if (octant >= 0 && octant < 8) {
            for (const TSide side : SidesByOctant[octant])
                drawSide(side);
        }
    }
    RestoreBrushAndPen(context);
}

int TurnSeen(const TRoof& piece, const TDrawContext& context)
{
    return 90 * piece.Rotation + context.Options.TurnPosition;
}

namespace
{

// The slope from the top strip's edge down to the eave, and the eave strip below it.
std::array<TPoint3, 4> RoofSlope(const TLocalBox& b)
{
    const int16_t eave = Add16(b.Z0, EaveHeight);
    const int16_t strip = Add16(b.Y0, StudPitch);
    return { { { b.X0, b.Y1(), eave }, { b.X1(), b.Y1(), eave }, { b.X1(), strip, b.Z1() }, { b.X0, strip, b.Z1() } } };
}

// The end face of a roof at local x: the profile of the slope.
std::array<TPoint3, 5> RoofEnd(const TLocalBox& b, int16_t x)
{
    return { { { x, b.Y0, b.Z0 }, { x, b.Y1(), b.Z0 }, { x, b.Y1(), Add16(b.Z0, EaveHeight) },
        { x, Add16(b.Y0, StudPitch), b.Z1() }, { x, b.Y0, b.Z1() } } };
}

} // namespace

std::array<TPoint3, 4> EaveStripAtY(const TLocalBox& b, int16_t y)
{
    const int16_t eave = Add16(b.Z0, EaveHeight);
    return { { { b.X0, y, b.Z0 }, { b.X1(), y, b.Z0 }, { b.X1(), y, eave }, { b.X0, y, eave } } };
}

std::array<TPoint3, 4> EaveStripAtX(const TLocalBox& b, int16_t x)
{
    const int16_t eave = Add16(b.Z0, EaveHeight);
    return { { { x, b.Y0, b.Z0 }, { x, b.Y1(), b.Z0 }, { x, b.Y1(), eave }, { x, b.Y0, eave } } };
}

void TRoof::DrawFrontFace(const TLocalBox& box, TDrawContext& context) const
{
    DrawFace(context, RoofSlope(box));
    DrawFace(context, EaveStripAtY(box, box.Y1()));
}

void TRoof::DrawBackFace(const TLocalBox& box, TDrawContext& context) const
{
    DrawFace(context,
        std::array<TPoint3, 4> { { { box.X0, box.Y0, box.Z0 }, { box.X1(), box.Y0, box.Z0 },
            { box.X1(), box.Y0, box.Z1() }, { box.X0, box.Y0, box.Z1() } } });
}

void TRoof::DrawTopFace(const TLocalBox& box, bool studs, TDrawContext& context) const
{
    DrawFace(context, RoofSlope(box));
    const int16_t strip = Add16(box.Y0, StudPitch);
    DrawFace(context,
        std::array<TPoint3, 4> { { { box.X0, box.Y0, box.Z1() }, { box.X0, strip, box.Z1() },
            { box.X1(), strip, box.Z1() }, { box.X1(), box.Y0, box.Z1() } } });
    if (studs)
        DrawStuds(context);
}

// The full bottom rectangle, and the tube rings under the world box.
void TRoof::DrawBottomFace(const TLocalBox& box, bool studs, TDrawContext& context) const
{
    DrawFace(context,
        std::array<TPoint3, 4> { { { box.X0, box.Y0, box.Z0 }, { box.X0, box.Y1(), box.Z0 },
            { box.X1(), box.Y1(), box.Z0 }, { box.X1(), box.Y0, box.Z0 } } });
    if (studs)
        DrawUnderside(context);
}

void TRoof::DrawLeftFace(const TLocalBox& box, TDrawContext& context) const
{
    DrawFace(context, RoofEnd(box, box.X0));
}

void TRoof::DrawRightFace(const TLocalBox& box, TDrawContext& context) const
{
    DrawFace(context, RoofEnd(box, box.X1()));
}

// The strip runs along the world low-Y, low-X, high-Y or high-X edge for turns 0 to 3; its studs
// are drawn in the world frame. The slope carries none, and covers are not consulted.
void TRoof::DrawStuds(TDrawContext& context) const
{
    const int16_t top = Add16(Origin().Z, Extent().Z);
    const int16_t firstX = Add16(Origin().X, 10);
    const int16_t firstY = Add16(Origin().Y, 10);
    int count = 0;
    TPoint3 centre { firstX, firstY, top };
    TPoint3 step { 0, 0, 0 };
    switch (Rotation) {
    case 0:
        count = SizeX();
        step.X = StudPitch;
        break;
    case 1:
        count = SizeY();
        step.Y = StudPitch;
        break;
    case 2:
        count = SizeX();
        centre.Y = Add16(firstY, Mul16(StudPitch, Sub16(SizeY(), 1)));
        step.X = StudPitch;
        break;
    case 3:
        count = SizeY();
        centre.X = Add16(firstX, Mul16(StudPitch, Sub16(SizeX(), 1)));
        step.Y = StudPitch;
        break;
    default:
        break;
    }
    for (int i = 0; i < count; ++i) {
        DrawStudAt(context, centre);
        if (i + 1 < count)
            centre = { Add16(centre.X, step.X), Add16(centre.Y, step.Y), centre.Z };
    }
}

} // namespace tegvald
