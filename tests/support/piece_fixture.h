#pragma once

// Pieces for tests of the piece list.

#include "model/block_list.h"

#include <memory>

namespace tegvald
{

// An opaque brick with studs.
inline std::unique_ptr<TBlock> Brick(int16_t x, int16_t y, int16_t z, int16_t sizeX, int16_t sizeY, int16_t sizeZ,
    TColor color = clRed, bool transparent = false)
{
    return std::make_unique<TBlock>(x, y, z, sizeX, sizeY, sizeZ, color, true, false, transparent);
}

// The base plate a new construction starts with.
inline std::unique_ptr<TBlock> BasePlate()
{
    return std::make_unique<TBlock>(-10, -5, -1, 20, 10, 1, clSilver, true, true, false);
}

// Adds a piece and returns where it lives.
inline const TBlock* AddTo(TBlockList& list, std::unique_ptr<TBlock> piece)
{
    const TBlock* address = piece.get();
    list.Add(std::move(piece));
    return address;
}

} // namespace tegvald
