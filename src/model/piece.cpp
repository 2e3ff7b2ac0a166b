#include "model/piece.h"

#include "model/block_list.h"
#include "model/piece_family.h"
#include "platform/checked.h"

#include <utility>

namespace tegvald
{

int16_t GridToDrawXY(int16_t grid)
{
    return Mul16(StudPitch, grid);
}

// Three plates make one brick height; the division truncates toward zero, so -1 plate
// is -6 units, not -7.
int16_t GridToDrawZ(int16_t grid)
{
    return static_cast<int16_t>(Mul16(BrickHeight, grid) / PlatesPerBrick);
}

namespace
{

// Grid values along X, Y and Z in drawing units.
TPoint3 DrawingPoint(int16_t x, int16_t y, int16_t z)
{
    return { GridToDrawXY(x), GridToDrawXY(y), GridToDrawZ(z) };
}

} // namespace

TBlock::TBlock(int16_t x, int16_t y, int16_t z, int16_t sizeX, int16_t sizeY, int16_t sizeZ, TColor color,
    bool hasStuds, bool isBase, bool transparent)
    : Color(static_cast<TColor>(RangeChecked(color, TColorMin, TColorMax)))
    , Transparent(transparent)
    , HasStuds(hasStuds)
    , IsBase(isBase)
{
    SetGridBox(x, y, z, sizeX, sizeY, sizeZ);
}

void TBlock::GridBoxChanged()
{
    if (Holder)
        Holder->PieceBoxChanged();
}

void TBlock::SetGridX(int16_t x)
{
    OriginValue.X = GridToDrawXY(x);
    XValue = x;
    GridBoxChanged();
}

void TBlock::SetGridY(int16_t y)
{
    OriginValue.Y = GridToDrawXY(y);
    YValue = y;
    GridBoxChanged();
}

void TBlock::SetGridZ(int16_t z)
{
    OriginValue.Z = GridToDrawZ(z);
    ZValue = z;
    GridBoxChanged();
}

void TBlock::MoveTo(int16_t x, int16_t y, int16_t z)
{
    const TPoint3 origin = DrawingPoint(x, y, z);
    XValue = x;
    YValue = y;
    ZValue = z;
    OriginValue = origin;
    GridBoxChanged();
}

void TBlock::SetGridBox(int16_t x, int16_t y, int16_t z, int16_t sizeX, int16_t sizeY, int16_t sizeZ)
{
    const TPoint3 origin = DrawingPoint(x, y, z);
    const TPoint3 extent = DrawingPoint(sizeX, sizeY, sizeZ);
    RestoreBoxes(x, y, z, sizeX, sizeY, sizeZ, origin, extent);
}

void TBlock::MarkNotYetPlaced()
{
    XValue = NotYetPlaced;
    YValue = NotYetPlaced;
    ZValue = NotYetPlaced;
    GridBoxChanged();
}

void TBlock::RestoreBoxes(int16_t x, int16_t y, int16_t z, int16_t sizeX, int16_t sizeY, int16_t sizeZ,
    const TPoint3& origin, const TPoint3& extent)
{
    XValue = x;
    YValue = y;
    ZValue = z;
    SizeXValue = sizeX;
    SizeYValue = sizeY;
    SizeZValue = sizeZ;
    OriginValue = origin;
    ExtentValue = extent;
    GridBoxChanged();
}

// The footprint stays anchored at its low corner and grows along the swapped sizes.
void TBlock::Rotate()
{
    Rotation = static_cast<int16_t>((Rotation + 1) % 4);
    std::swap(SizeXValue, SizeYValue);
    std::swap(ExtentValue.X, ExtentValue.Y);
    GridBoxChanged();
}

TPoint3 TBlock::GetOrigin() const
{
    return OriginValue;
}

std::unique_ptr<TBlock> TBlock::ClonePiece(const TBlock& source)
{
    auto piece = NewEmptyPieceOfKind(source.Kind);
    piece->Color = source.Color;
    piece->Transparent = source.Transparent;
    piece->HasStuds = source.HasStuds;
    piece->IsBase = source.IsBase;
    piece->Rotation = source.Rotation;
    piece->SetGridBox(
        source.XValue, source.YValue, source.ZValue, source.SizeXValue, source.SizeYValue, source.SizeZValue);
    return piece;
}

TRoofTopEnd::TRoofTopEnd(int16_t x, int16_t y, int16_t z, int16_t sizeX, int16_t sizeY, int16_t sizeZ, TColor,
    bool hasStuds, bool isBase, bool transparent)
    : Base(x, y, z, sizeX, sizeY, sizeZ, clRed, hasStuds, isBase, transparent)
{
}

TRoundBlock::TRoundBlock(int16_t x, int16_t y, int16_t z, int16_t, int16_t, int16_t sizeZ, TColor color, bool hasStuds,
    bool isBase, bool transparent)
    : Base(x, y, z, 1, 1, sizeZ, color, hasStuds, isBase, transparent)
{
}

std::unique_ptr<TBlock> NewEmptyPieceOfKind(char kind)
{
    auto piece = MakePieceOfKind(kind, ZeroFilled);
    piece->Kind = kind;
    return piece;
}

} // namespace tegvald
