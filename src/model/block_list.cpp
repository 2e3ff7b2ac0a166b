#include "model/block_list.h"

#include "platform/checked.h"

#include <algorithm>
#include <cassert>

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

// In octants 0, 1, 4, 5 the far side along X is the high side, in 2, 3, 6, 7 the low side; along Y
// the far side is low in 0, 3, 4, 7 and high in 1, 2, 5, 6; from above (0 … 3) lower pieces are
// farther, from below (4 … 7) higher ones. Touching counts as beyond.
bool TBlockList::DrawsBefore(const TBlock& p, const TBlock& q, int16_t viewOctant)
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

void TBlockList::InsertInOrder(std::unique_ptr<TBlock> piece, int16_t viewOctant)
{
    int n = Count() - 1;
    while (n >= 0 && DrawsBefore(*piece, *Pieces[n], viewOctant))
        --n;
    Insert(n + 1, std::move(piece));
}

// An exchange sort of up to Count passes. A pass that exchanges nothing leaves the list as every
// further pass would, so stopping there gives exactly the order of the full pass count.
void TBlockList::SortForOctant(int16_t octant)
{
    if (octant != SortedOctant) {
        const int passes = Count();
        for (int pass = 0; pass < passes; ++pass) {
            bool exchanged = false;
            for (int j = 1; j < Count(); ++j) {
                if (DrawsBefore(*Pieces[j], *Pieces[j - 1], octant)) {
                    std::swap(Pieces[j - 1], Pieces[j]);
                    exchanged = true;
                }
            }
            if (!exchanged)
                break;
        }
        SortedOctant = octant;
    }
    ComputeCovers();
}

namespace
{

constexpr int CellStuds = 4;

int CellOf(int stud)
{
    return stud >= 0 ? stud / CellStuds : -((-stud + CellStuds - 1) / CellStuds);
}

// A level and a cell of 4 × 4 studs, packed without loss.
uint64_t CellKey(int level, int cellX, int cellY)
{
    return (static_cast<uint64_t>(level + 0x8000) << 48) | (static_cast<uint64_t>(cellX + 0x800000) << 24)
        | static_cast<uint64_t>(cellY + 0x800000);
}

bool CoversNothing(const TBlock& piece)
{
    return piece.Transparent || piece.Color == clAqua;
}

template <typename Visit> void ForEachCell(const TBlock& piece, int level, Visit&& visit)
{
    const int lastX = CellOf(piece.X + piece.SizeX - 1);
    const int lastY = CellOf(piece.Y + piece.SizeY - 1);
    for (int cx = CellOf(piece.X); cx <= lastX; ++cx)
        for (int cy = CellOf(piece.Y); cy <= lastY; ++cy)
            visit(CellKey(level, cx, cy));
}

} // namespace

// Every ordered pair of distinct pieces counts, so the last piece of the list collects the cover
// of pieces standing on it and the first the support below it. Only pairs whose footprints share
// a cell at the level where one stands on the other can overlap, so the opaque pieces are indexed
// by the level they stand on and the cells they touch; that keeps the pass about linear in the
// number of pieces.
void TBlockList::ComputeCovers()
{
    for (auto& piece : Pieces) {
        piece->CoverAbove = 0;
        piece->CoverBelow = 0;
    }
    const int count = Count();
    if (count < 2)
        return;

    struct TCellEntry {
        uint64_t Key;
        int Index;
        bool operator<(const TCellEntry& other) const
        {
            return Key != other.Key ? Key < other.Key : Index < other.Index;
        }
    };
    std::vector<TCellEntry> standing;
    for (int q = 0; q < count; ++q) {
        const TBlock& upper = *Pieces[q];
        if (CoversNothing(upper) || upper.SizeX <= 0 || upper.SizeY <= 0)
            continue;
        ForEachCell(upper, upper.Z, [&](uint64_t key) { standing.push_back({ key, q }); });
    }
    std::sort(standing.begin(), standing.end());

    std::vector<int> lastPairedWith(count, -1);
    for (int p = 0; p < count; ++p) {
        TBlock& lower = *Pieces[p];
        const int16_t top = Add16(lower.Z, lower.SizeZ);
        if (lower.SizeX <= 0 || lower.SizeY <= 0)
            continue;
        ForEachCell(lower, top, [&](uint64_t key) {
            auto entry = std::lower_bound(standing.begin(), standing.end(), TCellEntry { key, -1 });
            for (; entry != standing.end() && entry->Key == key; ++entry) {
                const int q = entry->Index;
                if (q == p || lastPairedWith[q] == p)
                    continue;
                lastPairedWith[q] = p;
                TBlock& upper = *Pieces[q];
                const int16_t x0 = std::max(lower.X, upper.X);
                const int16_t y0 = std::max(lower.Y, upper.Y);
                const int16_t x1 = std::min(Add16(lower.X, lower.SizeX), Add16(upper.X, upper.SizeX));
                const int16_t y1 = std::min(Add16(lower.Y, lower.SizeY), Add16(upper.Y, upper.SizeY));
                if (x1 <= x0 || y1 <= y0)
                    continue;
                const int16_t area = Mul16(Sub16(y1, y0), Sub16(x1, x0));
                lower.CoverAbove = Add16(lower.CoverAbove, area);
                upper.CoverBelow = Add16(upper.CoverBelow, area);
            }
        });
    }
}

void TBlockList::DrawPieces(TDrawContext& context) const
{
    for (const auto& piece : Pieces)
        piece->Draw(context);
}

} // namespace tegvald
