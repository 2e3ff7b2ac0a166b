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

// The bits of a cell key that name the cell, without its level.
constexpr uint64_t CellKeyPlaneMask = (uint64_t { 1 } << 48) - 1;

// Every bit of the key reaches the low bits of the hash, so cells of different levels spread too.
std::size_t CellHash(uint64_t key)
{
    key ^= key >> 33;
    key *= 0xFF51AFD7ED558CCDull;
    key ^= key >> 33;
    key *= 0xC4CEB9FE1A85EC53ull;
    key ^= key >> 33;
    return static_cast<std::size_t>(key);
}

// One cell of a piece's footprint at the level where it stands (an upper piece) or where its top is
// (a lower piece), with the footprint itself so that pairing needs nothing else.
struct TCellEntry {
    uint64_t Key;
    int16_t X, Y, XEnd, YEnd;
    int32_t Index;
};

template <typename Visit> void ForEachCell(int16_t x, int16_t y, int16_t xEnd, int16_t yEnd, int level, Visit&& visit)
{
    const int lastX = CellOf(xEnd - 1);
    const int lastY = CellOf(yEnd - 1);
    for (int cx = CellOf(x); cx <= lastX; ++cx)
        for (int cy = CellOf(y); cy <= lastY; ++cy)
            visit(CellKey(level, cx, cy), cx, cy);
}

} // namespace

// One side of the pairing (the cells pieces stand on, or the cells their tops are in), grouped by
// hash bucket so that the entries of one cell lie together: bucket b holds the entries from
// Starts[b] up to Starts[b + 1].
struct TCellTable {
    std::vector<TCellEntry> Entries;
    std::vector<int32_t> Starts;
    std::vector<int32_t> Next;

    // Two passes over the same cells, counting and then placing, so that nothing is copied.
    template <typename ForEachEntry> void Fill(std::size_t buckets, ForEachEntry&& forEachEntry)
    {
        Starts.assign(buckets + 1, 0);
        forEachEntry([&](const TCellEntry& entry) { ++Starts[(CellHash(entry.Key) & (buckets - 1)) + 1]; });
        for (std::size_t b = 0; b < buckets; ++b)
            Starts[b + 1] += Starts[b];
        Entries.resize(static_cast<std::size_t>(Starts[buckets]));
        Next.assign(Starts.begin(), Starts.end() - 1);
        forEachEntry([&](const TCellEntry& entry) {
            Entries[static_cast<std::size_t>(Next[CellHash(entry.Key) & (buckets - 1)]++)] = entry;
        });
    }
};

// What the pairing reads of a piece, packed so that the passes over all pieces stay in the cache.
struct TCoverBox {
    int16_t X, Y, XEnd, YEnd, Z, Top;
    bool Covers; // glass covers nothing
};

struct TCoverScratch {
    std::vector<TCoverBox> Boxes;
    TCellTable Uppers;
    TCellTable Lowers;
    std::vector<int16_t> CoverAbove, CoverBelow;
};

TBlockList::TBlockList()
    : CoverScratch(std::make_unique<TCoverScratch>())
{
}

TBlockList::~TBlockList() = default;

// Every ordered pair of distinct pieces counts, so the last piece of the list collects the cover
// of pieces standing on it and the first the support below it. Only pairs whose footprints share
// a cell at the level where one stands on the other can overlap, so both sides are grouped by
// level and cell, and a pair is counted in the one cell that holds the low corner of its overlap.
// That keeps the pass linear in the number of pieces. The areas are all positive, so the order in
// which they are added changes neither the sums nor whether one overflows.
void TBlockList::ComputeCovers()
{
    const int count = Count();
    if (count < 2) {
        for (const auto& piece : Pieces) {
            piece->CoverAbove = 0;
            piece->CoverBelow = 0;
        }
        return;
    }

    auto& scratch = *CoverScratch;
    auto& boxes = scratch.Boxes;
    boxes.clear();
    for (const auto& piece : Pieces) {
        boxes.push_back({ piece->X, piece->Y, Add16(piece->X, piece->SizeX), Add16(piece->Y, piece->SizeY), piece->Z,
            Add16(piece->Z, piece->SizeZ), !piece->Transparent && piece->Color != clAqua });
    }
    // A piece with an empty footprint overlaps nothing.
    const auto forEachLowerCell = [&boxes](auto&& add) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const TCoverBox& box = boxes[i];
            if (box.XEnd > box.X && box.YEnd > box.Y)
                ForEachCell(box.X, box.Y, box.XEnd, box.YEnd, box.Top, [&](uint64_t key, int, int) {
                    add(TCellEntry { key, box.X, box.Y, box.XEnd, box.YEnd, static_cast<int32_t>(i) });
                });
        }
    };
    const auto forEachUpperCell = [&boxes](auto&& add) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const TCoverBox& box = boxes[i];
            if (box.XEnd > box.X && box.YEnd > box.Y && box.Covers)
                ForEachCell(box.X, box.Y, box.XEnd, box.YEnd, box.Z, [&](uint64_t key, int, int) {
                    add(TCellEntry { key, box.X, box.Y, box.XEnd, box.YEnd, static_cast<int32_t>(i) });
                });
        }
    };
    std::size_t buckets = 64;
    while (buckets < Pieces.size())
        buckets *= 2;
    scratch.Uppers.Fill(buckets, forEachUpperCell);
    scratch.Lowers.Fill(buckets, forEachLowerCell);
    const auto& uppers = scratch.Uppers.Entries;
    const auto& lowers = scratch.Lowers.Entries;
    const auto& upperStarts = scratch.Uppers.Starts;
    const auto& lowerStarts = scratch.Lowers.Starts;

    auto& coverAbove = scratch.CoverAbove;
    auto& coverBelow = scratch.CoverBelow;
    coverAbove.assign(static_cast<std::size_t>(count), 0);
    coverBelow.assign(static_cast<std::size_t>(count), 0);
    for (std::size_t b = 0; b < buckets; ++b) {
        for (int32_t l = lowerStarts[b]; l < lowerStarts[b + 1]; ++l) {
            const TCellEntry& lower = lowers[static_cast<std::size_t>(l)];
            for (int32_t u = upperStarts[b]; u < upperStarts[b + 1]; ++u) {
                const TCellEntry& upper = uppers[static_cast<std::size_t>(u)];
                if (upper.Key != lower.Key || upper.Index == lower.Index)
                    continue;
                const int16_t x0 = std::max(lower.X, upper.X);
                const int16_t y0 = std::max(lower.Y, upper.Y);
                const int16_t x1 = std::min(lower.XEnd, upper.XEnd);
                const int16_t y1 = std::min(lower.YEnd, upper.YEnd);
                if (x1 <= x0 || y1 <= y0)
                    continue;
                // The pair meets in several cells when its overlap does; count it in one of them.
                if ((CellKey(0, CellOf(x0), CellOf(y0)) & CellKeyPlaneMask) != (lower.Key & CellKeyPlaneMask))
                    continue;
                const int16_t area = Mul16(Sub16(y1, y0), Sub16(x1, x0));
                coverAbove[lower.Index] = Add16(coverAbove[lower.Index], area);
                coverBelow[upper.Index] = Add16(coverBelow[upper.Index], area);
            }
        }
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
