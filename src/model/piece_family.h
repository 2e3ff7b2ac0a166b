#pragma once

// The piece classes below TBlock. Each differs from its base only in its kind letter, its
// constructor rule and the operations it replaces.

#include "model/piece.h"

#include <array>
#include <memory>
#include <utility>

namespace tegvald
{

// A box in a piece's own unturned frame, in drawing units: low corner and extent.
struct TLocalBox {
    int16_t X0, Y0, Z0, DX, DY, DZ;

    int16_t X1() const;
    int16_t Y1() const;
    int16_t Z1() const;
};

// Sloped roof piece: a one-stud strip along the local low-Y edge at full height, from which a slope
// falls towards +Y to a low eave. The whole roof family draws through this class: each visible
// side of the world box is drawn by the face operation that shows it in the piece's own frame,
// projected with the piece's turn.
class TRoof : public TBlock
{
    using Base = TBlock;

public:
    TRoof(int16_t x, int16_t y, int16_t z, int16_t sizeX, int16_t sizeY, int16_t sizeZ, TColor color, bool hasStuds,
        bool isBase, bool transparent);
    explicit TRoof(TZeroFilled zero)
        : Base(zero)
    {
    }

    void Draw(TDrawContext& context) override;
    // One row of studs along the top strip.
    void DrawStuds(TDrawContext& context) override;

    // The piece's world box in its own unturned frame, for its turn.
    TLocalBox LocalBox() const;

    virtual void DrawFrontFace(const TLocalBox& box, TDrawContext& context);
    virtual void DrawBackFace(const TLocalBox& box, TDrawContext& context);
    virtual void DrawTopFace(const TLocalBox& box, bool studs, TDrawContext& context);
    virtual void DrawBottomFace(const TLocalBox& box, bool studs, TDrawContext& context);
    virtual void DrawLeftFace(const TLocalBox& box, TDrawContext& context);
    virtual void DrawRightFace(const TLocalBox& box, TDrawContext& context);

protected:
    // One face: its local corners projected with the piece's turn, filled and outlined.
    template <std::size_t N> void DrawFace(TDrawContext& context, const std::array<TPoint3, N>& corners) const;
};

// Ridge piece: a slope on both sides of a ridge along the middle of its depth; no studs.
class TRoofTop : public TRoof
{
    using Base = TRoof;

public:
    TRoofTop(int16_t x, int16_t y, int16_t z, int16_t sizeX, int16_t sizeY, int16_t sizeZ, TColor color, bool hasStuds,
        bool isBase, bool transparent);
    explicit TRoofTop(TZeroFilled zero)
        : Base(zero)
    {
    }

    void DrawFrontFace(const TLocalBox& box, TDrawContext& context) override;
    void DrawBackFace(const TLocalBox& box, TDrawContext& context) override;
    void DrawTopFace(const TLocalBox& box, bool studs, TDrawContext& context) override;
    void DrawLeftFace(const TLocalBox& box, TDrawContext& context) override;
    void DrawRightFace(const TLocalBox& box, TDrawContext& context) override;
};

// Ridge end, always made red: three slopes meet in an apex at the local high-X end of the ridge;
// the low-X end is a gable that continues a ridge piece.
class TRoofTopEnd final : public TRoofTop
{
    using Base = TRoofTop;

public:
    TRoofTopEnd(int16_t x, int16_t y, int16_t z, int16_t sizeX, int16_t sizeY, int16_t sizeZ, TColor color,
        bool hasStuds, bool isBase, bool transparent);
    explicit TRoofTopEnd(TZeroFilled zero)
        : Base(zero)
    {
    }

    void DrawFrontFace(const TLocalBox& box, TDrawContext& context) override;
    void DrawBackFace(const TLocalBox& box, TDrawContext& context) override;
    void DrawTopFace(const TLocalBox& box, bool studs, TDrawContext& context) override;
    void DrawLeftFace(const TLocalBox& box, TDrawContext& context) override;
};

// The outside corner of a sloped roof: slopes towards local +Y and -X meet in a hip line, and a
// flat square with one stud sits at the high corner (local high X, low Y).
class TRoofCorner : public TRoof
{
    using Base = TRoof;

public:
    TRoofCorner(int16_t x, int16_t y, int16_t z, int16_t sizeX, int16_t sizeY, int16_t sizeZ, TColor color,
        bool hasStuds, bool isBase, bool transparent);
    explicit TRoofCorner(TZeroFilled zero)
        : Base(zero)
    {
    }

    void DrawStuds(TDrawContext& context) override;
    void DrawFrontFace(const TLocalBox& box, TDrawContext& context) override;
    void DrawBackFace(const TLocalBox& box, TDrawContext& context) override;
    void DrawTopFace(const TLocalBox& box, bool studs, TDrawContext& context) override;
    void DrawLeftFace(const TLocalBox& box, TDrawContext& context) override;
};

// The corner where two ridges meet: ridges from the centre to the local high-X and low-Y edges, and
// a valley from the centre down to the inner corner.
class TRoofTopCorner final : public TRoofCorner
{
    using Base = TRoofCorner;

public:
    TRoofTopCorner(int16_t x, int16_t y, int16_t z, int16_t sizeX, int16_t sizeY, int16_t sizeZ, TColor color,
        bool hasStuds, bool isBase, bool transparent);
    explicit TRoofTopCorner(TZeroFilled zero)
        : Base(zero)
    {
    }

    void DrawFrontFace(const TLocalBox& box, TDrawContext& context) override;
    void DrawBackFace(const TLocalBox& box, TDrawContext& context) override;
    void DrawTopFace(const TLocalBox& box, bool studs, TDrawContext& context) override;
    void DrawLeftFace(const TLocalBox& box, TDrawContext& context) override;
    void DrawRightFace(const TLocalBox& box, TDrawContext& context) override;
};

// Round piece: always one stud across, and turning it changes nothing.
class TRoundBlock final : public TRoof
{
    using Base = TRoof;

public:
    TRoundBlock(int16_t x, int16_t y, int16_t z, int16_t sizeX, int16_t sizeY, int16_t sizeZ, TColor color,
        bool hasStuds, bool isBase, bool transparent);
    explicit TRoundBlock(TZeroFilled zero)
        : Base(zero)
    {
    }
    // A cylinder drawn as its side band and its top (from above) or bottom (from below).
    void Draw(TDrawContext& context) override;
    void Rotate() override { }
};

// A window: a thin upright frame of two posts and a top bar round an opening, a low sill at the
// back and a groove along the back near the bottom. It draws in its own unturned frame (x along its
// width, y across its depth) as flat faces painted back to front in an order chosen by the octant
// it is seen from in that frame. Doors and wheels draw through the same frame.
class TWindow : public TBlock
{
    using Base = TBlock;

public:
    TWindow(int16_t x, int16_t y, int16_t z, int16_t sizeX, int16_t sizeY, int16_t sizeZ, TColor color, bool hasStuds,
        bool isBase, bool transparent);
    explicit TWindow(TZeroFilled zero)
        : Base(zero)
    {
    }

    void Draw(TDrawContext& context) override;
    void DrawOctant0(TDrawContext& context) override;
    void DrawOctant1(TDrawContext& context) override;
    void DrawOctant2(TDrawContext& context) override;
    void DrawOctant3(TDrawContext& context) override;
    void DrawOctant4(TDrawContext& context) override;
    void DrawOctant5(TDrawContext& context) override;
    void DrawOctant6(TDrawContext& context) override;
    void DrawOctant7(TDrawContext& context) override;

    // The piece's box in its own unturned frame, for its turn.
    TLocalBox OwnFrame() const;
    // The octant the piece is seen from in its own frame.
    int LocalOctant(int viewOctant) const;

    virtual void DrawFrontFrame(TDrawContext& context);
    virtual void DrawLeftSide(TDrawContext& context);
    virtual void DrawLeftPostInner(TDrawContext& context);
    virtual void DrawBottom(TDrawContext& context);
    virtual void DrawBackSlope(TDrawContext& context);
    virtual void DrawFrontOpening(TDrawContext& context);
    virtual void DrawSillTop(TDrawContext& context);
    virtual void DrawBackStep(TDrawContext& context);
    virtual void DrawSillFront(TDrawContext& context);
    virtual void DrawRightSide(TDrawContext& context);
    virtual void DrawRightPostInner(TDrawContext& context);
    virtual void DrawTop(TDrawContext& context);
    virtual void DrawTopBarUnderside(TDrawContext& context);
    virtual void DrawInnerPanel(TDrawContext& context);
    virtual void DrawBackRecess(TDrawContext& context);
    virtual void DrawBackFrame(TDrawContext& context);

protected:
    template <std::size_t N> void DrawFace(TDrawContext& context, const std::array<TPoint3, N>& corners) const;
};

// A door: a window's posts and top bar without sill or groove, closed by two leaves that leave a
// diamond-shaped hole between them.
class TDoor final : public TWindow
{
    using Base = TWindow;

public:
    TDoor(int16_t x, int16_t y, int16_t z, int16_t sizeX, int16_t sizeY, int16_t sizeZ, TColor color, bool hasStuds,
        bool isBase, bool transparent);
    explicit TDoor(TZeroFilled zero)
        : Base(zero)
    {
    }

    void DrawLeftSide(TDrawContext& context) override;
    void DrawLeftPostInner(TDrawContext& context) override;
    void DrawBackSlope(TDrawContext&) override { }
    void DrawSillTop(TDrawContext&) override { }
    void DrawBackStep(TDrawContext&) override { }
    void DrawSillFront(TDrawContext&) override { }
    void DrawRightSide(TDrawContext& context) override;
    void DrawRightPostInner(TDrawContext& context) override;
    void DrawInnerPanel(TDrawContext& context) override;
    void DrawBackRecess(TDrawContext&) override { }
    void DrawBackFrame(TDrawContext& context) override;
};

// A wheel: an upright disc with a hub in the piece colour and a black tyre, two side discs joined
// by the tread. It has nothing on top and is not drawn from below.
class TWheel final : public TWindow
{
    using Base = TWindow;

public:
    TWheel(int16_t x, int16_t y, int16_t z, int16_t sizeX, int16_t sizeY, int16_t sizeZ, TColor color, bool hasStuds,
        bool isBase, bool transparent);
    explicit TWheel(TZeroFilled zero)
        : Base(zero)
    {
    }

    void DrawStuds(TDrawContext&) override { }
    void DrawOctant0(TDrawContext& context) override;
    void DrawOctant1(TDrawContext& context) override;
    void DrawOctant2(TDrawContext& context) override;
    void DrawOctant3(TDrawContext& context) override;
    void DrawOctant4(TDrawContext&) override { }
    void DrawOctant5(TDrawContext&) override { }
    void DrawOctant6(TDrawContext&) override { }
    void DrawOctant7(TDrawContext&) override { }

    // One side disc in the own-frame plane y, and the tread between the discs.
    void DrawWheelDisc(TDrawContext& context, int16_t y) const;
    void DrawWheelTread(TDrawContext& context) const;
};

// A piece of the class of a kind letter, made with the given constructor arguments; a letter of no
// class makes a TBlock.
template <typename... Arguments> std::unique_ptr<TBlock> MakePieceOfKind(char kind, Arguments&&... arguments)
{
    switch (kind) {
    case 'T':
        return std::make_unique<TRoof>(std::forward<Arguments>(arguments)...);
    case 'N':
        return std::make_unique<TRoofTop>(std::forward<Arguments>(arguments)...);
    case 'E':
        return std::make_unique<TRoofTopEnd>(std::forward<Arguments>(arguments)...);
    case 'C':
        return std::make_unique<TRoofCorner>(std::forward<Arguments>(arguments)...);
    case 'I':
        return std::make_unique<TRoofTopCorner>(std::forward<Arguments>(arguments)...);
    case 'R':
        return std::make_unique<TRoundBlock>(std::forward<Arguments>(arguments)...);
    case 'W':
        return std::make_unique<TWindow>(std::forward<Arguments>(arguments)...);
    case 'D':
        return std::make_unique<TDoor>(std::forward<Arguments>(arguments)...);
    case 'O':
        return std::make_unique<TWheel>(std::forward<Arguments>(arguments)...);
    default:
        return std::make_unique<TBlock>(std::forward<Arguments>(arguments)...);
    }
}

} // namespace tegvald
