#pragma once

#include "model/point3.h"
#include "model/units.h"
#include "platform/canvas.h"
#include "platform/color.h"

#include <cstdint>
#include <memory>

namespace tegvald
{

class TBlockList;
struct TDrawContext;
struct TViewState;

// Asks for a zero-filled piece, as the file reader and ClonePiece make it: no constructor rule runs.
struct TZeroFilled {
};
constexpr TZeroFilled ZeroFilled;

// Grid X and Y count studs, grid Z counts plates (three plates make a brick). Both conversions are
// 16-bit with overflow checking, so grid values must stay within -1638 … 1638.
int16_t GridToDrawXY(int16_t grid);
int16_t GridToDrawZ(int16_t grid);

// Where a palette piece stands until the mouse gives it its place.
inline constexpr int16_t NotYetPlaced = 999;

// The root of the piece family: a brick, plate or base plate, drawn as a box. The record is shared
// by every class; a class decides only how the piece draws, turns, where its origin lies and how a
// canvas point is tested against it.
class TBlock
{
public:
    TBlock(int16_t x, int16_t y, int16_t z, int16_t sizeX, int16_t sizeY, int16_t sizeZ, TColor color, bool hasStuds,
        bool isBase, bool transparent);
    explicit TBlock(TZeroFilled) { }
    TBlock(const TBlock&) = delete;
    TBlock& operator=(const TBlock&) = delete;
    virtual ~TBlock() = default;

    // The grid box: where the piece stands and its size, in studs and plates. The drawing box
    // (Origin, Extent) follows from it, so only the members below write it.
    int16_t X() const { return XValue; }
    int16_t Y() const { return YValue; }
    int16_t Z() const { return ZValue; }
    int16_t SizeX() const { return SizeXValue; }
    int16_t SizeY() const { return SizeYValue; }
    int16_t SizeZ() const { return SizeZValue; }

    // The drawing box, in drawing units: read here, written only with the grid box.
    const TPoint3& Origin() const { return OriginValue; }
    const TPoint3& Extent() const { return ExtentValue; }

    TColor Color = 0;
    int16_t Rotation = 0;
    bool Transparent = false;

private:
    TPoint3 OriginValue;
    TPoint3 ExtentValue;

public:
    bool HasStuds = false;
    bool IsBase = false;
    char Kind = 'B';
    // Stud squares of the top covered by opaque pieces standing on it, and of the bottom resting
    // on other pieces; written only by the piece list.
    int16_t CoverAbove = 0;
    int16_t CoverBelow = 0;

    virtual void Draw(TDrawContext& context) const;
    virtual void Rotate();
    virtual void DrawStuds(TDrawContext& context) const;
    virtual void DrawUnderside(TDrawContext& context) const;
    virtual TPoint3 GetOrigin() const;
    // Whether a point of the drawing area lies inside the piece's projected box outline.
    virtual bool HitTest(const TViewState& view, int16_t x, int16_t y) const;

    virtual void DrawOctant0(TDrawContext& context) const;
    virtual void DrawOctant1(TDrawContext& context) const;
    virtual void DrawOctant2(TDrawContext& context) const;
    virtual void DrawOctant3(TDrawContext& context) const;
    virtual void DrawOctant4(TDrawContext& context) const;
    virtual void DrawOctant5(TDrawContext& context) const;
    virtual void DrawOctant6(TDrawContext& context) const;
    virtual void DrawOctant7(TDrawContext& context) const;

    // Grid values together with their drawing fields. A value whose drawing units leave 16 bits
    // raises the overflow error and leaves the piece as it was.
    void SetGridX(int16_t x);
    void SetGridY(int16_t y);
    void SetGridZ(int16_t z);
    void MoveTo(int16_t x, int16_t y, int16_t z);
    void SetGridBox(int16_t x, int16_t y, int16_t z, int16_t sizeX, int16_t sizeY, int16_t sizeZ);
    // A palette piece just chosen stands nowhere yet; its drawing box stays where the piece was
    // made, at the grid origin, until the mouse places it.
    void MarkNotYetPlaced();
    // False for a palette piece that stands where it was made, not yet placed anywhere.
    bool Placed() const { return XValue != NotYetPlaced || YValue != NotYetPlaced || ZValue != NotYetPlaced; }
    // Puts back both boxes exactly as they were taken from a piece earlier, the drawing box of a
    // piece not yet placed with them.
    void RestoreBoxes(int16_t x, int16_t y, int16_t z, int16_t sizeX, int16_t sizeY, int16_t sizeZ,
        const TPoint3& origin, const TPoint3& extent);

    // A new piece of the source's class with the source's fields, covers cleared. A piece's class
    // always follows from its kind letter, so the letter chooses the class of the copy.
    static std::unique_ptr<TBlock> ClonePiece(const TBlock& source);

protected:
    // The faces seen from an octant, through the octant operation of that number.
    void DrawOctantFaces(TDrawContext& context, int octant) const;

private:
    // Tests of the grid rules alone build records that no drawing could show (grid values beyond the
    // drawing range); they write the grid box through this, leaving the drawing box alone.
    friend struct TRawGridBox;
    friend class TBlockList;

    // Every write of the grid box ends here, so that the list holding the piece knows its footprint
    // index is out of date.
    void GridBoxChanged();

    int16_t XValue = 0;
    int16_t YValue = 0;
    int16_t ZValue = 0;
    int16_t SizeXValue = 0;
    int16_t SizeYValue = 0;
    int16_t SizeZValue = 0;
    // The list that holds the piece, set and cleared by the list alone; none for a piece held by
    // nobody (the piece moving with the mouse, one kept by an undo step), whose moves touch no index.
    TBlockList* Holder = nullptr;
};

// A zero-filled piece of the class whose letter is given; a letter of no class gives a TBlock.
// Only Kind is set.
std::unique_ptr<TBlock> NewEmptyPieceOfKind(char kind);

} // namespace tegvald
