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

    // A world box (low corner and extent, in drawing units) in the frame of a piece of that turn.
    static TLocalBox TurnedBack(const TPoint3& origin, const TPoint3& extent, int16_t rotation);
};

// The constructors every piece class shares: TParent's, then the class's kind letter
// (TSelf::Tag). A zero-filled piece keeps the letter its maker gives it.
template <typename TSelf, typename TParent> class TPieceOfKind : public TParent
{
public:
    TPieceOfKind(int16_t x, int16_t y, int16_t z, int16_t sizeX, int16_t sizeY, int16_t sizeZ, TColor color,
        bool hasStuds, bool isBase, bool transparent)
        : TParent(x, y, z, sizeX, sizeY, sizeZ, color, hasStuds, isBase, transparent)
    {
        this->Kind = TSelf::Tag;
    }
    explicit TPieceOfKind(TZeroFilled zero)
        : TParent(zero)
    {
    }
};

// Sloped roof piece: a one-stud strip along the local low-Y edge at full height, from which a slope
// falls towards +Y to a low eave. The whole roof family draws through this class: each visible
// side of the world box is drawn by the face operation that shows it in the piece's own frame,
// projected with the piece's turn.
class TRoof : public TPieceOfKind<TRoof, TBlock>
{
    using Base = TPieceOfKind<TRoof, TBlock>;

public:
    static constexpr char Tag = 'T';

    using Base::Base;

    void Draw(TDrawContext& context) const override;
    // One row of studs along the top strip.
    void DrawStuds(TDrawContext& context) const override;

    // The piece's world box in its own unturned frame, for its turn.
    TLocalBox LocalBox() const;

    virtual void DrawFrontFace(const TLocalBox& box, TDrawContext& context) const;
    virtual void DrawBackFace(const TLocalBox& box, TDrawContext& context) const;
    virtual void DrawTopFace(const TLocalBox& box, bool studs, TDrawContext& context) const;
    virtual void DrawBottomFace(const TLocalBox& box, bool studs, TDrawContext& context) const;
    virtual void DrawLeftFace(const TLocalBox& box, TDrawContext& context) const;
    virtual void DrawRightFace(const TLocalBox& box, TDrawContext& context) const;

protected:
    // One face: its local corners projected with the piece's turn, filled and outlined.
    template <std::size_t N> void DrawFace(TDrawContext& context, const std::array<TPoint3, N>& corners) const;
};

// Ridge piece: a slope on both sides of a ridge along the middle of its depth; no studs.
class TRoofTop : public TPieceOfKind<TRoofTop, TRoof>
{
    using Base = TPieceOfKind<TRoofTop, TRoof>;

public:
    static constexpr char Tag = 'N';

    using Base::Base;

    void DrawFrontFace(const TLocalBox& box, TDrawContext& context) const override;
    void DrawBackFace(const TLocalBox& box, TDrawContext& context) const override;
    void DrawTopFace(const TLocalBox& box, bool studs, TDrawContext& context) const override;
    void DrawLeftFace(const TLocalBox& box, TDrawContext& context) const override;
    void DrawRightFace(const TLocalBox& box, TDrawContext& context) const override;
};

// Ridge end, always made red: three slopes meet in an apex at the local high-X end of the ridge;
// the low-X end is a gable that continues a ridge piece.
class TRoofTopEnd final : public TPieceOfKind<TRoofTopEnd, TRoofTop>
{
    using Base = TPieceOfKind<TRoofTopEnd, TRoofTop>;

public:
    static constexpr char Tag = 'E';

    using Base::Base;
    // Always red, whatever colour it is made in.
    TRoofTopEnd(int16_t x, int16_t y, int16_t z, int16_t sizeX, int16_t sizeY, int16_t sizeZ, TColor color,
        bool hasStuds, bool isBase, bool transparent);

    void DrawFrontFace(const TLocalBox& box, TDrawContext& context) const override;
    void DrawBackFace(const TLocalBox& box, TDrawContext& context) const override;
    void DrawTopFace(const TLocalBox& box, bool studs, TDrawContext& context) const override;
    void DrawLeftFace(const TLocalBox& box, TDrawContext& context) const override;
};

// The outside corner of a sloped roof: slopes towards local +Y and -X meet in a hip line, and a
// flat square with one stud sits at the high corner (local high X, low Y).
class TRoofCorner : public TPieceOfKind<TRoofCorner, TRoof>
{
    using Base = TPieceOfKind<TRoofCorner, TRoof>;

public:
    static constexpr char Tag = 'C';

    using Base::Base;

    void DrawStuds(TDrawContext& context) const override;
    void DrawFrontFace(const TLocalBox& box, TDrawContext& context) const override;
    void DrawBackFace(const TLocalBox& box, TDrawContext& context) const override;
    void DrawTopFace(const TLocalBox& box, bool studs, TDrawContext& context) const override;
    void DrawLeftFace(const TLocalBox& box, TDrawContext& context) const override;
};

// The corner where two ridges meet: ridges from the centre to the local high-X and low-Y edges, and
// a valley from the centre down to the inner corner.
class TRoofTopCorner final : public TPieceOfKind<TRoofTopCorner, TRoofCorner>
{
    using Base = TPieceOfKind<TRoofTopCorner, TRoofCorner>;

public:
    static constexpr char Tag = 'I';

    using Base::Base;

    void DrawFrontFace(const TLocalBox& box, TDrawContext& context) const override;
    void DrawBackFace(const TLocalBox& box, TDrawContext& context) const override;
    void DrawTopFace(const TLocalBox& box, bool studs, TDrawContext& context) const override;
    void DrawLeftFace(const TLocalBox& box, TDrawContext& context) const override;
    void DrawRightFace(const TLocalBox& box, TDrawContext& context) const override;
};

// Round piece: always one stud across, and turning it changes nothing.
class TRoundBlock final : public TPieceOfKind<TRoundBlock, TRoof>
{
    using Base = TPieceOfKind<TRoundBlock, TRoof>;

public:
    static constexpr char Tag = 'R';

    using Base::Base;
    // One stud across, whatever size it is asked for.
    TRoundBlock(int16_t x, int16_t y, int16_t z, int16_t sizeX, int16_t sizeY, int16_t sizeZ, TColor color,
        bool hasStuds, bool isBase, bool transparent);
    // A cylinder drawn as its side band and its top (from above) or bottom (from below).
    void Draw(TDrawContext& context) const override;
    void Rotate() override { }
};

// A window: a thin upright frame of two posts and a top bar round an opening, a low sill at the
// back and a groove along the back near the bottom. It draws in its own unturned frame (x along its
// width, y across its depth) as flat faces painted back to front in an order chosen by the octant
// it is seen from in that frame. Doors and wheels draw through the same frame.
class TWindow : public TPieceOfKind<TWindow, TBlock>
{
    using Base = TPieceOfKind<TWindow, TBlock>;

public:
    static constexpr char Tag = 'W';

    using Base::Base;

    void Draw(TDrawContext& context) const override;
    void DrawOctant0(TDrawContext& context) const override;
    void DrawOctant1(TDrawContext& context) const override;
    void DrawOctant2(TDrawContext& context) const override;
    void DrawOctant3(TDrawContext& context) const override;
    void DrawOctant4(TDrawContext& context) const override;
    void DrawOctant5(TDrawContext& context) const override;
    void DrawOctant6(TDrawContext& context) const override;
    void DrawOctant7(TDrawContext& context) const override;

    // The piece's box in its own unturned frame, for its turn.
    TLocalBox OwnFrame() const;
    // The octant the piece is seen from in its own frame.
    int LocalOctant(int viewOctant) const;

    virtual void DrawFrontFrame(TDrawContext& context) const;
    virtual void DrawLeftSide(TDrawContext& context) const;
    virtual void DrawLeftPostInner(TDrawContext& context) const;
    virtual void DrawBottom(TDrawContext& context) const;
    virtual void DrawBackSlope(TDrawContext& context) const;
    virtual void DrawFrontOpening(TDrawContext& context) const;
    virtual void DrawSillTop(TDrawContext& context) const;
    virtual void DrawBackStep(TDrawContext& context) const;
    virtual void DrawSillFront(TDrawContext& context) const;
    virtual void DrawRightSide(TDrawContext& context) const;
    virtual void DrawRightPostInner(TDrawContext& context) const;
    virtual void DrawTop(TDrawContext& context) const;
    virtual void DrawTopBarUnderside(TDrawContext& context) const;
    virtual void DrawInnerPanel(TDrawContext& context) const;
    virtual void DrawBackRecess(TDrawContext& context) const;
    virtual void DrawBackFrame(TDrawContext& context) const;

protected:
    template <std::size_t N> void DrawFace(TDrawContext& context, const std::array<TPoint3, N>& corners) const;
};

// A door: a window's posts and top bar without sill or groove, closed by two leaves that leave a
// diamond-shaped hole between them.
class TDoor final : public TPieceOfKind<TDoor, TWindow>
{
    using Base = TPieceOfKind<TDoor, TWindow>;

public:
    static constexpr char Tag = 'D';

    using Base::Base;

    void DrawLeftSide(TDrawContext& context) const override;
    void DrawLeftPostInner(TDrawContext& context) const override;
    void DrawBackSlope(TDrawContext&) const override { }
    void DrawSillTop(TDrawContext&) const override { }
    void DrawBackStep(TDrawContext&) const override { }
    void DrawSillFront(TDrawContext&) const override { }
    void DrawRightSide(TDrawContext& context) const override;
    void DrawRightPostInner(TDrawContext& context) const override;
    void DrawInnerPanel(TDrawContext& context) const override;
    void DrawBackRecess(TDrawContext&) const override { }
    void DrawBackFrame(TDrawContext& context) const override;
};

// A wheel: an upright disc with a hub in the piece colour and a black tyre, two side discs joined
// by the tread. It has nothing on top and is not drawn from below.
class TWheel final : public TPieceOfKind<TWheel, TWindow>
{
    using Base = TPieceOfKind<TWheel, TWindow>;

public:
    static constexpr char Tag = 'O';

    using Base::Base;

    void DrawStuds(TDrawContext&) const override { }
    // Hit where it is drawn: half the wheel reaches outside its box, and part of the box is empty.
    bool HitTest(const TViewState& view, int16_t x, int16_t y) const override;
    void DrawOctant0(TDrawContext& context) const override;
    void DrawOctant1(TDrawContext& context) const override;
    void DrawOctant2(TDrawContext& context) const override;
    void DrawOctant3(TDrawContext& context) const override;
    void DrawOctant4(TDrawContext&) const override { }
    void DrawOctant5(TDrawContext&) const override { }
    void DrawOctant6(TDrawContext&) const override { }
    void DrawOctant7(TDrawContext&) const override { }

    // One side disc in the own-frame plane y, and the tread between the discs.
    void DrawWheelDisc(TDrawContext& context, int16_t y) const;
    void DrawWheelTread(TDrawContext& context) const;
};

// A piece of the class of a kind letter, made with the given constructor arguments; a letter of no
// class makes a TBlock.
template <typename... Arguments> std::unique_ptr<TBlock> MakePieceOfKind(char kind, Arguments&&... arguments)
{
    switch (kind) {
    case TRoof::Tag:
        return std::make_unique<TRoof>(std::forward<Arguments>(arguments)...);
    case TRoofTop::Tag:
        return std::make_unique<TRoofTop>(std::forward<Arguments>(arguments)...);
    case TRoofTopEnd::Tag:
        return std::make_unique<TRoofTopEnd>(std::forward<Arguments>(arguments)...);
    case TRoofCorner::Tag:
        return std::make_unique<TRoofCorner>(std::forward<Arguments>(arguments)...);
    case TRoofTopCorner::Tag:
        return std::make_unique<TRoofTopCorner>(std::forward<Arguments>(arguments)...);
    case TRoundBlock::Tag:
        return std::make_unique<TRoundBlock>(std::forward<Arguments>(arguments)...);
    case TWindow::Tag:
        return std::make_unique<TWindow>(std::forward<Arguments>(arguments)...);
    case TDoor::Tag:
        return std::make_unique<TDoor>(std::forward<Arguments>(arguments)...);
    case TWheel::Tag:
        return std::make_unique<TWheel>(std::forward<Arguments>(arguments)...);
    default:
        return std::make_unique<TBlock>(std::forward<Arguments>(arguments)...);
    }
}

} // namespace tegvald
