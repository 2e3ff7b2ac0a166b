#pragma once

#include "model/piece.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tegvald
{

class TBlockList;

// The highest top over each stud square of the grid, taken over a list's pieces, so that the stack
// height under a held piece is read from the squares under it instead of from every piece. Holds
// nothing of the list's order: the height over a footprint is the same in any order.
class TFootprintIndex
{
public:
    // The index of the list's pieces as they are at the list's given change count.
    TFootprintIndex(const TBlockList& list, uint64_t builtAt);

    uint64_t BuiltAt() const { return BuiltAtValue; }

    // The highest top among the pieces whose footprints overlap [gridX, endX) × [gridY, endY), and
    // never below 0. None where the plain scan must answer: some piece's ends lie beyond 16 bits
    // (the scan raises the overflow or not depending on the order), or the footprint is empty.
    std::optional<int16_t> StackHeight(int16_t gridX, int16_t gridY, int16_t endX, int16_t endY) const;

private:
    static constexpr int TileShift = 4;
    static constexpr int TileSide = 1 << TileShift;

    // The tops over a square of stud squares, and the highest of them.
    struct TTile {
        int32_t TileX = 0;
        int32_t TileY = 0;
        int16_t Highest = 0;
        std::array<int16_t, TileSide * TileSide> Tops {};
    };

    // A piece kept whole: its footprint is too large to write into squares, or empty or turned
    // inside out, where overlapping means more than sharing a square.
    struct TWholePiece {
        int16_t X, EndX, Y, EndY, Top;
    };

    void AddToTiles(int16_t x, int16_t endX, int16_t y, int16_t endY, int16_t top);
    TTile& TileAt(int32_t tileX, int32_t tileY);
    int16_t TileHeight(const TTile& tile, int gridX, int gridY, int endX, int endY, int16_t height) const;

    uint64_t BuiltAtValue;
    bool Exact = true;
    std::vector<TTile> Tiles;
    std::unordered_map<uint32_t, std::size_t> TileIndex;
    std::vector<TWholePiece> WholePieces;
};

// The plain scan over every piece in list order, as the editor has always computed it.
int16_t PlainStackHeightAt(const TBlockList& list, int16_t gridX, int16_t gridY, int16_t sizeX, int16_t sizeY);

} // namespace tegvald
