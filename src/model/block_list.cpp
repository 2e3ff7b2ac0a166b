#include "model/block_list.h"

#include "platform/checked.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <climits>

namespace tegvald
{

TBlock& TBlockList::Items(int index) const
{
    RangeChecked(index, 0, Count() - 1);
    return *Pieces[index];
}

void TBlockList::Insert(int index, std::unique_ptr<TBlock> piece)
{
    assert(piece);
    RangeChecked(index, 0, Count());
    Pieces.insert(Pieces.begin() + index, std::move(piece));
}

std::unique_ptr<TBlock> TBlockList::Extract(int index)
{
    RangeChecked(index, 0, Count() - 1);
    auto piece = std::move(Pieces[index]);
    Pieces.erase(Pieces.begin() + index);
    return piece;
}

void TBlockList::Exchange(int index1, int index2)
{
    RangeChecked(index1, 0, Count() - 1);
    RangeChecked(index2, 0, Count() - 1);
    std::swap(Pieces[index1], Pieces[index2]);
}

namespace
{

// In octants 0, 1, 4, 5 the far side along X is the high side, in 2, 3, 6, 7 the low side; along Y
// the far side is low in 0, 3, 4, 7 and high in 1, 2, 5, 6; from above (0 … 3) lower pieces are
// farther, from below (4 … 7) higher ones. Touching counts as beyond.
template <typename Box> bool BoxDrawsBefore(const Box& p, const Box& q, int16_t viewOctant)
{
    const int quarter = viewOctant % 4;
    const bool farXIsHigh = quarter == 0 || quarter == 1;
    const bool farYIsHigh = quarter == 1 || quarter == 2;
    const bool fromBelow = viewOctant >= 4;
    const auto beyondOnHighSide
        = [](int16_t low, int16_t lowSize, int16_t high) { return Add16(low, lowSize) <= high; };
    if (farXIsHigh ? beyondOnHighSide(q.X, q.SizeX, p.X) : beyondOnHighSide(p.X, p.SizeX, q.X))
        return true;
    if (farYIsHigh ? beyondOnHighSide(q.Y, q.SizeY, p.Y) : beyondOnHighSide(p.Y, p.SizeY, q.Y))
        return true;
    return fromBelow ? beyondOnHighSide(q.Z, q.SizeZ, p.Z) : beyondOnHighSide(p.Z, p.SizeZ, q.Z);
}

// The grid box of a piece and where it stood in the list, packed tightly so that the sort's many
// comparisons stay in the cache.
struct TSortEntry {
    int16_t X, Y, Z, SizeX, SizeY, SizeZ;
    int32_t Index;
};

} // namespace

bool TBlockList::DrawsBefore(const TBlock& p, const TBlock& q, int16_t viewOctant)
{
    return BoxDrawsBefore(p, q, viewOctant);
}

void TBlockList::InsertInOrder(std::unique_ptr<TBlock> piece, int16_t viewOctant)
{
    int n = Count() - 1;
    while (n >= 0 && DrawsBefore(*piece, *Pieces[n], viewOctant))
        --n;
    Insert(n + 1, std::move(piece));
}

// An exchange sort of Count passes, run on packed copies of the grid boxes and applied to the
// list at the end: the same comparisons on the same values give the same order. A pass that
// exchanges nothing leaves the list as every further pass would, so stopping there gives exactly
// the order of the full pass count. The relation is not an order (two pieces may each lie beyond
// the other along different axes), so most constructions never reach such a pass.
void TBlockList::SortForOctant(int16_t octant)
{
    // A list the first pass would leave as it is needs no packed copy at all.
    const auto inOrder = [&] {
        for (std::size_t j = 1; j < Pieces.size(); ++j) {
            if (BoxDrawsBefore(*Pieces[j], *Pieces[j - 1], octant))
                return false;
        }
        return true;
    };
    if (octant != SortedOctant && !inOrder()) {
        std::vector<TSortEntry> entries;
        entries.reserve(Pieces.size());
        for (std::size_t i = 0; i < Pieces.size(); ++i) {
            const TBlock& piece = *Pieces[i];
            entries.push_back(
                { piece.X, piece.Y, piece.Z, piece.SizeX, piece.SizeY, piece.SizeZ, static_cast<int32_t>(i) });
        }
        const std::size_t passes = entries.size();
        for (std::size_t pass = 0; pass < passes; ++pass) {
            bool exchanged = false;
            for (std::size_t j = 1; j < entries.size(); ++j) {
                if (BoxDrawsBefore(entries[j], entries[j - 1], octant)) {
                    std::swap(entries[j - 1], entries[j]);
                    exchanged = true;
                }
            }
            if (!exchanged)
                break;
        }
        std::vector<std::unique_ptr<TBlock>> sorted;
        sorted.reserve(Pieces.size());
        for (const auto& entry : entries)
            sorted.push_back(std::move(Pieces[entry.Index]));
        Pieces = std::move(sorted);
    }
    SortedOctant = octant;
    ComputeCovers();
}

namespace
{

// What the pairing reads of a piece, packed so that the passes over all pieces stay in the cache.
struct TCoverBox {
    int16_t X, Y, XEnd, YEnd, Z, Top;
    bool Covers; // glass covers nothing
};

// A piece as the pairing sees it, with where it stands in the list.
struct TLevelPiece {
    TCoverBox Box;
    int32_t Index;
};

uint16_t LevelKey(int16_t level)
{
    return static_cast<uint16_t>(level + 0x8000);
}

// Orders the pieces by a 16-bit level in linear time, keeping their list order within a level, so
// that each level's pieces end up side by side.
template <typename LevelOf>
void OrderByLevel(std::vector<TLevelPiece>& pieces, std::vector<TLevelPiece>& spare, LevelOf&& levelOf)
{
    for (const int shift : { 0, 8 }) {
        std::array<int32_t, 257> starts {};
        for (const TLevelPiece& piece : pieces)
            ++starts[((LevelKey(levelOf(piece.Box)) >> shift) & 0xFF) + 1];
        for (std::size_t b = 0; b < 256; ++b)
            starts[b + 1] += starts[b];
        spare.resize(pieces.size());
        for (const TLevelPiece& piece : pieces)
            spare[static_cast<std::size_t>(starts[(LevelKey(levelOf(piece.Box)) >> shift) & 0xFF]++)] = piece;
        pieces.swap(spare);
    }
}

int FloorDiv(int value, int divisor)
{
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

} // namespace

// The working memory of the cover pass, kept between calls so that a pass allocates nothing.
struct TCoverScratch {
    // The pieces that can stand on others, ordered by the level of their bottom, and those that
    // can carry others, by the level of their top.
    std::vector<TLevelPiece> Uppers, Lowers, Spare;
    std::vector<int32_t> CellHeads, ChainNext, ChainPiece;
    std::vector<int16_t> CoverAbove, CoverBelow, LevelAbove, LevelBelow;
};

TBlockList::TBlockList()
    : CoverScratch(std::make_unique<TCoverScratch>())
{
}

TBlockList::~TBlockList() = default;

// Every ordered pair of distinct pieces counts, so the last piece of the list collects the cover
// of pieces standing on it and the first the support below it. Only a piece whose bottom is at
// another's top can stand on it, so the pieces are grouped by those levels and each level is
// paired on its own: a small one pair by pair, a larger one through a grid of cells over the
// level, in which a pair is counted in the one cell that holds the low corner of its overlap. A
// level's grid is small, so the pass stays linear and in the cache however large the
// construction. The areas are all positive, so the order in which they are added changes neither
// the sums nor whether one overflows.
void TBlockList::ComputeCovers()
{
    const int count = Count();
    auto& scratch = *CoverScratch;
    auto& coverAbove = scratch.CoverAbove;
    auto& coverBelow = scratch.CoverBelow;
    auto& uppers = scratch.Uppers;
    auto& lowers = scratch.Lowers;
    uppers.clear();
    lowers.clear();
    for (int i = 0; i < count; ++i) {
        const TBlock& piece = *Pieces[i];
        const TCoverBox box { piece.X, piece.Y, Add16(piece.X, piece.SizeX), Add16(piece.Y, piece.SizeY), piece.Z,
            Add16(piece.Z, piece.SizeZ), !piece.Transparent && piece.Color != clAqua };
        // A piece with an empty footprint overlaps nothing.
        if (box.XEnd > box.X && box.YEnd > box.Y) {
            lowers.push_back({ box, i });
            if (box.Covers)
                uppers.push_back({ box, i });
        }
    }
    coverAbove.assign(static_cast<std::size_t>(count), 0);
    coverBelow.assign(static_cast<std::size_t>(count), 0);
    OrderByLevel(uppers, scratch.Spare, [](const TCoverBox& box) { return box.Z; });
    OrderByLevel(lowers, scratch.Spare, [](const TCoverBox& box) { return box.Top; });

    auto& levelAbove = scratch.LevelAbove;
    auto& levelBelow = scratch.LevelBelow;
    // Pairs the i-th lower piece of the level with its j-th upper piece.
    const TLevelPiece* levelLowers = nullptr;
    const TLevelPiece* levelUppers = nullptr;
    const auto pair = [&](std::size_t i, std::size_t j) {
        const TCoverBox& p = levelLowers[i].Box;
        const TCoverBox& q = levelUppers[j].Box;
        const int16_t x0 = std::max(p.X, q.X);
        const int16_t y0 = std::max(p.Y, q.Y);
        const int16_t x1 = std::min(p.XEnd, q.XEnd);
        const int16_t y1 = std::min(p.YEnd, q.YEnd);
        if (x1 <= x0 || y1 <= y0)
            return;
        const int16_t area = Mul16(Sub16(y1, y0), Sub16(x1, x0));
        levelAbove[i] = Add16(levelAbove[i], area);
        levelBelow[j] = Add16(levelBelow[j], area);
    };

    std::size_t u = 0;
    std::size_t l = 0;
    while (u < uppers.size() && l < lowers.size()) {
        const int16_t level = uppers[u].Box.Z;
        const int16_t lowerLevel = lowers[l].Box.Top;
        if (level != lowerLevel) {
            if (LevelKey(level) < LevelKey(lowerLevel))
                ++u;
            else
                ++l;
            continue;
        }
        std::size_t uEnd = u;
        while (uEnd < uppers.size() && uppers[uEnd].Box.Z == level)
            ++uEnd;
        std::size_t lEnd = l;
        while (lEnd < lowers.size() && lowers[lEnd].Box.Top == level)
            ++lEnd;
        const std::size_t upperCount = uEnd - u;
        const std::size_t lowerCount = lEnd - l;
        levelUppers = uppers.data() + u;
        levelLowers = lowers.data() + l;
        levelAbove.assign(lowerCount, 0);
        levelBelow.assign(upperCount, 0);
        // A piece is never paired with itself.
        const auto samePiece
            = [&](std::size_t i, std::size_t j) { return levelLowers[i].Index == levelUppers[j].Index; };

        if (upperCount * lowerCount <= 64) {
            for (std::size_t i = 0; i < lowerCount; ++i)
                for (std::size_t j = 0; j < upperCount; ++j)
                    if (!samePiece(i, j))
                        pair(i, j);
        } else {
            // Cells over the footprints standing at this level, coarse enough that the grid holds
            // about as many cells as there are pieces standing there.
            int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
            for (std::size_t j = 0; j < upperCount; ++j) {
                const TCoverBox& q = levelUppers[j].Box;
                minX = std::min<int>(minX, q.X);
                minY = std::min<int>(minY, q.Y);
                maxX = std::max<int>(maxX, q.XEnd);
                maxY = std::max<int>(maxY, q.YEnd);
            }
            int cell = 4;
            const auto cellsAcross = [&](int size) { return (size + cell - 1) / cell; };
            while (static_cast<long>(cellsAcross(maxX - minX)) * cellsAcross(maxY - minY)
                > static_cast<long>(4 * upperCount + 64))
                cell *= 2;
            const int columns = cellsAcross(maxX - minX);
            const int rows = cellsAcross(maxY - minY);
            const auto cellRange = [&](int low, int high, int origin, int limit) {
                return std::pair { std::max(0, FloorDiv(low - origin, cell)),
                    std::min(limit - 1, FloorDiv(high - 1 - origin, cell)) };
            };
            auto& heads = scratch.CellHeads;
            auto& next = scratch.ChainNext;
            auto& chained = scratch.ChainPiece;
            heads.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), -1);
            next.clear();
            chained.clear();
            for (std::size_t j = 0; j < upperCount; ++j) {
                const TCoverBox& q = levelUppers[j].Box;
                const auto [c0, c1] = cellRange(q.X, q.XEnd, minX, columns);
                const auto [r0, r1] = cellRange(q.Y, q.YEnd, minY, rows);
                for (int r = r0; r <= r1; ++r) {
                    for (int c = c0; c <= c1; ++c) {
                        auto& head = heads[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + c];
                        next.push_back(head);
                        chained.push_back(static_cast<int32_t>(j));
                        head = static_cast<int32_t>(next.size() - 1);
                    }
                }
            }
            for (std::size_t i = 0; i < lowerCount; ++i) {
                const TCoverBox& p = levelLowers[i].Box;
                const auto [c0, c1] = cellRange(p.X, p.XEnd, minX, columns);
                const auto [r0, r1] = cellRange(p.Y, p.YEnd, minY, rows);
                for (int r = r0; r <= r1; ++r) {
                    for (int c = c0; c <= c1; ++c) {
                        const std::size_t at = static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + c;
                        for (int32_t e = heads[at]; e >= 0; e = next[static_cast<std::size_t>(e)]) {
                            const auto j = static_cast<std::size_t>(chained[static_cast<std::size_t>(e)]);
                            const TCoverBox& q = levelUppers[j].Box;
                            // A pair that meets in several cells is counted in the cell of its
                            // overlap's low corner.
                            if (samePiece(i, j) || FloorDiv(std::max(p.X, q.X) - minX, cell) != c
                                || FloorDiv(std::max(p.Y, q.Y) - minY, cell) != r)
                                continue;
                            pair(i, j);
                        }
                    }
                }
            }
        }
        for (std::size_t i = 0; i < lowerCount; ++i)
            coverAbove[levelLowers[i].Index] = Add16(coverAbove[levelLowers[i].Index], levelAbove[i]);
        for (std::size_t j = 0; j < upperCount; ++j)
            coverBelow[levelUppers[j].Index] = Add16(coverBelow[levelUppers[j].Index], levelBelow[j]);
        u = uEnd;
        l = lEnd;
    }
    for (int i = 0; i < count; ++i) {
        Pieces[i]->CoverAbove = coverAbove[i];
        Pieces[i]->CoverBelow = coverBelow[i];
    }
}

void TBlockList::DrawPieces(TDrawContext& context) const
{
    for (const auto& piece : Pieces)
        piece->Draw(context);
}

} // namespace tegvald
