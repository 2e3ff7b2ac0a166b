// Round pieces: a cylinder on one stud square, its circles drawn as octagons on the projected
// ellipse.

#include "model/piece_family.h"
#include "pieces/drawing.h"
#include "platform/checked.h"
#include "view/draw_context.h"

#include <cmath>

namespace tegvald
{

namespace
{

int16_t Trunc16(long double value)
{
    const long double truncated = Trunc(value);
    if (!(truncated >= INT16_MIN && truncated <= INT16_MAX))
        throw RunError::RangeCheck();
    return static_cast<int16_t>(truncated);
}

} // namespace

void TRoundBlock::Draw(TDrawContext& context) const
{
    const bool studs = HasStuds && context.Options.ShowStuds;
    ChooseBrushAndPen(*this, context, false);

    const auto& view = context.View;
    const long double flatten = std::fabs(std::cos(static_cast<long double>(view.AngleX)));
    // Radius 10 is half a stud pitch; 7.1 is 10 × cos 45°, the diagonal corners' offset.
    const int16_t r = Trunc16(10.0f * view.ViewScale);
    const int16_t ry = Trunc16(flatten * 10.0f * view.ViewScale);
    const int16_t d = Trunc16(7.1L * view.ViewScale);
    const int16_t dy = Trunc16(flatten * 7.1L * view.ViewScale);
    const int16_t hx = static_cast<int16_t>(Mul16(SizeZ(), context.Studs.BrickRiseX) / PlatesPerBrick);
    const int16_t hy = static_cast<int16_t>(Mul16(SizeZ(), context.Studs.BrickRiseY) / PlatesPerBrick);
    const TCanvasPoint c = context.Project({ Add16(Origin().X, 10), Add16(Origin().Y, 10), Origin().Z });

    const auto at = [&](int ox, int oy) { return TCanvasPoint { Add16(c.X, ox), Add16(c.Y, oy) }; };
    const auto lifted = [&](int ox, int oy) {
        return TCanvasPoint { Add16(Add16(c.X, ox), hx), Add16(Add16(c.Y, oy), hy) };
    };

    if (view.ViewOctant < 4) {
        // Up the right-hand edge, along the near half of the bottom circle, up the left-hand edge and
        // back along the near half of the top circle.
        const std::array<TCanvasPoint, 10> band { lifted(r, 0), at(r, 0), at(d, dy), at(0, ry), at(-d, dy), at(-r, 0),
            lifted(-r, 0), lifted(-d, dy), lifted(0, ry), lifted(d, dy) };
        context.Canvas.Polygon(band);
        const std::array<TCanvasPoint, 8> top { lifted(-r, 0), lifted(-d, dy), lifted(0, ry), lifted(d, dy),
            lifted(r, 0), lifted(d, -dy), lifted(0, -ry), lifted(-d, -dy) };
        context.Canvas.Polygon(top);
        if (studs)
            DrawStuds(context);
    } else {
        const std::array<TCanvasPoint, 10> band { lifted(r, 0), at(r, 0), at(d, dy), at(0, ry), at(-d, dy), at(-r, 0),
            lifted(-r, 0), lifted(-d, -dy), lifted(0, -ry), lifted(d, -dy) };
        context.Canvas.Polygon(band);
        const std::array<TCanvasPoint, 8> bottom { at(-r, 0), at(-d, -dy), at(0, -ry), at(d, -dy), at(r, 0), at(d, dy),
            at(0, ry), at(-d, dy) };
        context.Canvas.Polygon(bottom);
        if (studs)
            DrawUnderside(context);
    }
    RestoreBrushAndPen(context);
}

} // namespace tegvald
