// Finding the piece under the mouse: every piece but the wheel is tested by the projected outline
// of its whole box, so a roof answers for the empty space above its slope and a round piece for the
// corners of its square. A wheel is tested by the faces it draws.

#include "editing/hit_test.h"

#include "model/block_list.h"
#include "model/piece.h"
#include "model/piece_family.h"
#include "pieces/box_outline.h"
#include "view/draw_context.h"

namespace tegvald
{

bool PointInPolygon(std::span<const TCanvasPoint> polygon, int x, int y)
{
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const long xi = polygon[i].X, yi = polygon[i].Y, xj = polygon[j].X, yj = polygon[j].Y;
        if ((yi > y) == (yj > y))
            continue;
        // The x where the edge crosses the ray's height, compared without division.
        const long lhs = (x - xi) * (yj - yi);
        const long rhs = (xj - xi) * (y - yi);
        if (yj > yi ? lhs < rhs : lhs > rhs)
            inside = !inside;
    }
    return inside;
}

// The roof family draws in its own turned frame but keeps its world box in its fields, so every
// class is tested by the same box.
bool TBlock::HitTest(const TViewState& view, int16_t x, int16_t y) const
{
    const auto outline = ProjectOutline(view, view.ViewOctant, Origin(), Extent());
    return PointInPolygon(outline, x, y);
}

namespace
{

// Draws nothing; tells whether any polygon drawn on it holds the point.
class THitCanvas final : public TCanvas
{
public:
    THitCanvas(int x, int y)
        : X(x)
        , Y(y)
    {
    }

    bool Drawn = false;
    bool Hit = false;

    void Polygon(std::span<const TCanvasPoint> points) override
    {
        Drawn = true;
        Hit = Hit || PointInPolygon(points, X, Y);
    }
    void Polyline(std::span<const TCanvasPoint>) override { }
    void Rectangle(const TRect&) override { }
    void FillRect(const TRect&) override { }
    void TextOut(int, int, const std::string&) override { }
    void Draw(int, int, TBitmap&) override { }

private:
    int X;
    int Y;
};

} // namespace

// Seen from below a wheel draws nothing; there its box answers, as for every other piece.
bool TWheel::HitTest(const TViewState& view, int16_t x, int16_t y) const
{
    THitCanvas canvas(x, y);
    const TStudValues studs = ComputeStudValues(view);
    TDrawContext context { canvas, view, studs, {} };
    Draw(context);
    return canvas.Drawn ? canvas.Hit : TBlock::HitTest(view, x, y);
}

int TBlockList::IndexOfPieceAt(const TViewState& view, int16_t x, int16_t y) const
{
    for (int i = Count() - 1; i >= 0; --i) {
        if (Pieces[i]->HitTest(view, x, y))
            return i;
    }
    return -1;
}

} // namespace tegvald
