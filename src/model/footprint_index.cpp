#include "model/footprint_index.h"

#include "model/block_list.h"
#include "platform/checked.h"

#include <algorithm>
#include <climits>

namespace tegvald
{

namespace
{

// A footprint of more squares than this is kept whole: a few base plates cost a few comparisons a
// query, where writing them square by square would cost more than the rest of the construction.
constexpr long MaxSquaresWritten = 64 * 64;

bool Fits16(long value)
{
    return value >= INT16_MIN && value <= INT16_MAX;
}

uint32_t TileKey(int32_t tileX, int32_t tileY)
{
    return (static_cast<uint32_t>(tileX) & 0xFFFFu) << 16 | (static_cast<uint32_t>(tileY) & 0xFFFFu);
}

} // namespace

TFootprintIndex::TFootprintIndex(const TBlockList& list, uint64_t builtAt)
    : BuiltAtValue(builtAt)
{
    for (int i = 0; i < list.Count(); ++i) {
        const TBlock& piece = list.Items(i);
        const long endX = static_cast<long>(piece.X()) + piece.SizeX();
        const long endY = static_cast<long>(piece.Y()) + piece.SizeY();
        const long top = static_cast<long>(piece.Z()) + piece.SizeZ();
        if (!Fits16(endX) || !Fits16(endY) || !Fits16(top)) {
            Exact = false;
            Tiles.clear();
            TileIndex.clear();
            WholePieces.clear();
            return;
        }
        // The height starts at 0, so a top at or below it never counts.
        if (top <= 0)
            continue;
        const TWholePiece box { piece.X(), static_cast<int16_t>(endX), piece.Y(), static_cast<int16_t>(endY),
            static_cast<int16_t>(top) };
        if (piece.SizeX() <= 0 || piece.SizeY() <= 0
            || static_cast<long>(piece.SizeX()) * piece.SizeY() > MaxSquaresWritten)
            WholePieces.push_back(box);
        else
            AddToTiles(box.X, box.EndX, box.Y, box.EndY, box.Top);
    }
}

TFootprintIndex::TTile& TFootprintIndex::TileAt(int32_t tileX, int32_t tileY)
{
    const auto [found, added] = TileIndex.try_emplace(TileKey(tileX, tileY), Tiles.size());
    if (added) {
        Tiles.emplace_back();
        Tiles.back().TileX = tileX;
        Tiles.back().TileY = tileY;
    }
    return Tiles[found->second];
}

void TFootprintIndex::AddToTiles(int16_t x, int16_t endX, int16_t y, int16_t endY, int16_t top)
{
    for (int32_t tileY = y >> TileShift; tileY <= (endY - 1) >> TileShift; ++tileY) {
        for (int32_t tileX = x >> TileShift; tileX <= (endX - 1) >> TileShift; ++tileX) {
            TTile& tile = TileAt(tileX, tileY);
            const int left = tileX * TileSide;
            const int bottom = tileY * TileSide;
            const int fromX = std::max<int>(x, left) - left;
            const int toX = std::min<int>(endX, left + TileSide) - left;
            const int fromY = std::max<int>(y, bottom) - bottom;
            const int toY = std::min<int>(endY, bottom + TileSide) - bottom;
            for (int row = fromY; row < toY; ++row) {
                for (int column = fromX; column < toX; ++column) {
                    int16_t& square = tile.Tops[static_cast<std::size_t>(row * TileSide + column)];
                    square = std::max(square, top);
                }
            }
            tile.Highest = std::max(tile.Highest, top);
        }
    }
}

int16_t TFootprintIndex::TileHeight(const TTile& tile, int gridX, int gridY, int endX, int endY, int16_t height) const
{
    if (tile.Highest <= height)
        return height;
    const int left = tile.TileX * TileSide;
    const int bottom = tile.TileY * TileSide;
    const int fromX = std::max(gridX, left) - left;
    const int toX = std::min(endX, left + TileSide) - left;
    const int fromY = std::max(gridY, bottom) - bottom;
    const int toY = std::min(endY, bottom + TileSide) - bottom;
    if (fromX >= toX || fromY >= toY)
        return height;
    if (fromX == 0 && toX == TileSide && fromY == 0 && toY == TileSide)
        return tile.Highest;
    for (int row = fromY; row < toY; ++row) {
        for (int column = fromX; column < toX; ++column)
            height = std::max(height, tile.Tops[static_cast<std::size_t>(row * TileSide + column)]);
    }
    return height;
}

std::optional<int16_t> TFootprintIndex::StackHeight(int16_t gridX, int16_t gridY, int16_t endX, int16_t endY) const
{
    if (!Exact || endX <= gridX || endY <= gridY)
        return std::nullopt;
    int16_t height = 0;
    for (const TWholePiece& piece : WholePieces) {
        if (piece.Top > height && endX > piece.X && piece.EndX > gridX && endY > piece.Y && piece.EndY > gridY)
            height = piece.Top;
    }
    const int32_t fromTileX = gridX >> TileShift;
    const int32_t toTileX = (endX - 1) >> TileShift;
    const int32_t fromTileY = gridY >> TileShift;
    const int32_t toTileY = (endY - 1) >> TileShift;
    const long tilesUnder = static_cast<long>(toTileX - fromTileX + 1) * (toTileY - fromTileY + 1);
    if (tilesUnder <= static_cast<long>(Tiles.size())) {
        for (int32_t tileY = fromTileY; tileY <= toTileY; ++tileY) {
            for (int32_t tileX = fromTileX; tileX <= toTileX; ++tileX) {
                const auto found = TileIndex.find(TileKey(tileX, tileY));
                if (found != TileIndex.end())
                    height = TileHeight(Tiles[found->second], gridX, gridY, endX, endY, height);
            }
        }
    } else {
        // A footprint wider than the construction: every tile is under it or beside it.
        for (const TTile& tile : Tiles)
            height = TileHeight(tile, gridX, gridY, endX, endY, height);
    }
    return height;
}

int16_t PlainStackHeightAt(const TBlockList& list, int16_t gridX, int16_t gridY, int16_t sizeX, int16_t sizeY)
{
    int16_t height = 0;
    const int16_t endX = Add16(gridX, sizeX);
    const int16_t endY = Add16(gridY, sizeY);
    for (int i = 0; i < list.Count(); ++i) {
        const TBlock& piece = list.Items(i);
        const int16_t top = Add16(piece.Z(), piece.SizeZ());
        if (top > height && endX > piece.X() && Add16(piece.X(), piece.SizeX()) > gridX && endY > piece.Y()
            && Add16(piece.Y(), piece.SizeY()) > gridY)
            height = top;
    }
    return height;
}

int16_t TBlockList::StackHeightAt(int16_t gridX, int16_t gridY, int16_t sizeX, int16_t sizeY) const
{
    const int16_t endX = Add16(gridX, sizeX);
    const int16_t endY = Add16(gridY, sizeY);
    if (!Footprints || Footprints->BuiltAt() != Changes)
        Footprints = std::make_unique<TFootprintIndex>(*this, Changes);
    if (const auto height = Footprints->StackHeight(gridX, gridY, endX, endY))
        return *height;
    return PlainStackHeightAt(*this, gridX, gridY, sizeX, sizeY);
}

} // namespace tegvald
