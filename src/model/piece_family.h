#pragma once

// The piece classes below TBlock. Each differs from its base only in its kind letter, its
// constructor rule and the operations it replaces.

#include "model/piece.h"

#include <memory>
#include <utility>

namespace tegvald
{

// Sloped roof piece.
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
};

// Ridge piece: a slope on both sides.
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
};

// Ridge end; always made red.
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
};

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
};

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
    void Rotate() override { }
};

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
};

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
};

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
