// The cover pass: for every piece, the stud squares of opaque pieces standing directly on it and
// those of the pieces it stands on directly.

#include "model/block_list.h"
#include "model/footprint_index.h"
#include "platform/checked.h"

#include <algorithm>
#include <array>
#include <climits>
#include <numeric>
#include <span>
#include <vector>

namespace tegvald
{

namespace
{

// A piece as a lower piece, which can carry others on its top, or as an upper piece, which can
// stand on others with its bottom: what the pass reads of it, packed so that its passes over all
// pieces stay in the cache. A flat opaque piece is a lower and an upper piece of the same level,
// and is never paired with itself.
struct TCoverBox {
    int16_t X, Y, XEnd, YEnd;
    // The level of its top as a lower piece, of its bottom as an upper one.
    int16_t Level;
    bool IsUpper;
    bool PairsWithItself;
    int32_t Index;
};

// What the boxes are grouped by: the level, and within a level the lower pieces first.
uint32_t LevelKey(const TCoverBox& box)
{
    return static_cast<uint32_t>(box.Level + 0x8000) << 1 | static_cast<uint32_t>(box.IsUpper);
}

// The smallest rectangle holding a set of footprints; empty when it holds none.
struct TBounds {
    int X = INT_MAX, Y = INT_MAX, XEnd = INT_MIN, YEnd = INT_MIN;

    bool Empty() const { return XEnd <= X || YEnd <= Y; }
    // Cells of 1 << shift studs square over the rectangle: along X, along Y and in all.
    int Columns(int shift) const { return (XEnd - X + (1 << shift) - 1) >> shift; }
    int Rows(int shift) const { return (YEnd - Y + (1 << shift) - 1) >> shift; }
    std::size_t Cells(int shift) const
    {
        return static_cast<std::size_t>(Columns(shift)) * static_cast<std::size_t>(Rows(shift));
    }
};

TBounds BoundsOf(std::span<const TCoverBox> boxes)
{
    TBounds bounds;
    for (const TCoverBox& box : boxes) {
        bounds.X = std::min<int>(bounds.X, box.X);
        bounds.Y = std::min<int>(bounds.Y, box.Y);
        bounds.XEnd = std::max<int>(bounds.XEnd, box.XEnd);
        bounds.YEnd = std::max<int>(bounds.YEnd, box.YEnd);
    }
    return bounds;
}

TBounds Intersection(const TBounds& a, const TBounds& b)
{
    return { std::max(a.X, b.X), std::max(a.Y, b.Y), std::min(a.XEnd, b.XEnd), std::min(a.YEnd, b.YEnd) };
}

// Cover sums stop one past the 16-bit range, so that they cannot wrap; a sum there is an
// overflow. The areas are all positive, so the order in which they are added changes neither the
// sums nor whether one overflows.
constexpr int32_t OverflowedSum = INT16_MAX + 1;

int32_t AddArea(int32_t sum, int64_t area)
{
    return static_cast<int32_t>(std::min<int64_t>(sum + area, OverflowedSum));
}

// The stud squares lower piece P and upper piece Q share; none when they do not overlap or are
// the same piece. Which pairs overlap follows no pattern, so this decides without branches.
int64_t SharedArea(const TCoverBox& p, const TCoverBox& q)
{
    const int32_t width = std::min(p.XEnd, q.XEnd) - std::max(p.X, q.X);
    const int32_t depth = std::min(p.YEnd, q.YEnd) - std::max(p.Y, q.Y);
    const bool shared = std::min(width, depth) > 0 && p.Index != q.Index;
    return shared ? static_cast<int64_t>(width) * depth : 0;
}

// What a flat piece would count against itself.
int64_t OwnArea(const TCoverBox& box)
{
    return box.PairsWithItself ? static_cast<int64_t>(box.XEnd - box.X) * (box.YEnd - box.Y) : 0;
}

} // namespace

// The working memory of the cover pass, kept between calls so that a pass allocates nothing.
struct TCoverScratch {
    // Every piece as a lower piece and each opaque one as an upper piece too, grouped by their
    // keys.
    std::vector<TCoverBox> Boxes, Spare;
    // One level's sums for its upper pieces, by their place among them.
    std::vector<int32_t> LevelBelow;
    // The summed stud tables of a close level.
    std::vector<uint32_t> UpperStuds, LowerStuds, StudRow;
    // The grid of a spread-out level: the upper pieces filed in a cell, by their place among the
    // level's upper pieces, lie side by side from CellStarts[cell] to CellStarts[cell + 1].
    std::vector<uint32_t> CellStarts, CellFill, CellPieces;
    // The results by list index, and whether one of them overflowed.
    std::vector<int16_t> CoverAbove, CoverBelow;
    bool Overflowed = false;

    void StoreAbove(int32_t index, int32_t sum) { Store(CoverAbove, index, sum); }
    void StoreBelow(int32_t index, int32_t sum) { Store(CoverBelow, index, sum); }

private:
    void Store(std::vector<int16_t>& covers, int32_t index, int32_t sum)
    {
        Overflowed |= sum == OverflowedSum;
        covers[static_cast<std::size_t>(index)] = static_cast<int16_t>(std::min<int32_t>(sum, INT16_MAX));
    }
};

TBlockList::TBlockList()
    : CoverScratch(std::make_unique<TCoverScratch>())
{
}

TBlockList::~TBlockList() = default;

namespace
{

// Groups the boxes by key in linear time: each level's lower pieces, then its upper pieces, side
// by side, and in the order they came within a key. When all keys lie within 256 of each other,
// their low bytes, counted as the boxes were made, tell them apart, and one pass suffices.
// Otherwise the boxes are ordered a byte of their distance from the lowest key at a time,
// skipping a byte that is the same for all.
void GroupByLevel(std::vector<TCoverBox>& boxes, std::vector<TCoverBox>& spare,
    const std::array<uint32_t, 256>& lowBytes, uint32_t lowestKey, uint32_t highestKey)
{
    const auto pass = [&](const std::array<uint32_t, 256>& counts, auto byteOf) {
        std::array<uint32_t, 256> starts {};
        std::exclusive_scan(counts.begin(), counts.end(), starts.begin(), 0U);
        spare.resize(boxes.size());
        for (const TCoverBox& box : boxes)
            spare[starts[byteOf(box)]++] = box;
        boxes.swap(spare);
    };
    if (highestKey - lowestKey < 256) {
        pass(lowBytes, [](const TCoverBox& box) { return LevelKey(box) & 0xFF; });
        return;
    }
    for (const int shift : { 0, 8, 16 }) {
        const auto byteOf = [&](const TCoverBox& box) { return ((LevelKey(box) - lowestKey) >> shift) & 0xFF; };
        std::array<uint32_t, 256> counts {};
        for (const TCoverBox& box : boxes)
            ++counts[byteOf(box)];
        if (std::find(counts.begin(), counts.end(), static_cast<uint32_t>(boxes.size())) == counts.end())
            pass(counts, byteOf);
    }
}

// A level with few pieces: every lower piece with every upper piece.
void PairEachWithEach(TCoverScratch& scratch, std::span<const TCoverBox> lowers, std::span<const TCoverBox> uppers)
{
    for (const TCoverBox& p : lowers) {
        int32_t above = 0;
        for (std::size_t slot = 0; slot < uppers.size(); ++slot) {
            const int64_t area = SharedArea(p, uppers[slot]);
            above = AddArea(above, area);
            scratch.LevelBelow[slot] = AddArea(scratch.LevelBelow[slot], area);
        }
        scratch.StoreAbove(p.Index, above);
    }
}

// A level whose pieces lie close together: through tables at stud resolution over the studs that
// lower and upper pieces can share. The cover of a lower piece is the sum, over the studs of its
// footprint, of the number of upper pieces on each stud, and the other way round; a summed table
// gives such a sum in four look-ups. A table costs a few steps per stud and a piece four
// look-ups, with no branch that depends on the pieces. The tables add up modulo 2^32, which
// gives every sum exactly as long as no sum reaches 2^32.
void PairThroughStudTables(
    TCoverScratch& scratch, std::span<const TCoverBox> lowers, std::span<const TCoverBox> uppers, const TBounds& shared)
{
    const int width = shared.XEnd - shared.X;
    const int depth = shared.YEnd - shared.Y;
    const auto stride = static_cast<std::size_t>(width) + 2;
    const auto at
        = [stride](int x, int y) { return static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x); };
    // A footprint's corners in table coordinates, clipped to the shared studs.
    const auto corners = [&](const TCoverBox& box) {
        return std::array { std::clamp(box.X - shared.X, 0, width), std::clamp(box.Y - shared.Y, 0, depth),
            std::clamp(box.XEnd - shared.X, 0, width), std::clamp(box.YEnd - shared.Y, 0, depth) };
    };
    // Each footprint adds one at its low corner and takes it away again past its ends, so that a
    // running sum in both directions gives the pieces on each stud, one place up and right; a
    // second such sum, taken in the same sweep, makes each entry the total of all studs below and
    // left of it. The running sums along a row stay in registers.
    auto& onStuds = scratch.StudRow;
    const auto summedTable = [&](std::vector<uint32_t>& table, std::span<const TCoverBox> boxes) {
        table.assign(stride * (static_cast<std::size_t>(depth) + 2), 0);
        for (const TCoverBox& box : boxes) {
            const auto [x0, y0, x1, y1] = corners(box);
            ++table[at(x0 + 1, y0 + 1)];
            --table[at(x1 + 1, y0 + 1)];
            --table[at(x0 + 1, y1 + 1)];
            ++table[at(x1 + 1, y1 + 1)];
        }
        onStuds.assign(stride, 0);
        for (int y = 1; y <= depth + 1; ++y) {
            uint32_t changes = 0;
            uint32_t studsLeft = 0;
            for (int x = 1; x <= width + 1; ++x) {
                changes += table[at(x, y)];
                onStuds[static_cast<std::size_t>(x)] += changes;
                studsLeft += onStuds[static_cast<std::size_t>(x)];
                table[at(x, y)] = table[at(x, y - 1)] + studsLeft;
            }
        }
    };
    const auto sumOver = [&](const std::vector<uint32_t>& table, const TCoverBox& box) -> int64_t {
        const auto [x0, y0, x1, y1] = corners(box);
        return table[at(x1, y1)] - table[at(x0, y1)] - table[at(x1, y0)] + table[at(x0, y0)];
    };

    summedTable(scratch.UpperStuds, uppers);
    summedTable(scratch.LowerStuds, lowers);
    for (const TCoverBox& p : lowers)
        scratch.StoreAbove(p.Index, AddArea(0, sumOver(scratch.UpperStuds, p) - OwnArea(p)));
    for (std::size_t slot = 0; slot < uppers.size(); ++slot)
        scratch.LevelBelow[slot] = AddArea(0, sumOver(scratch.LowerStuds, uppers[slot]) - OwnArea(uppers[slot]));
}

// A spread-out level: through a grid of square cells over the upper footprints. Each upper piece
// is filed in every cell it touches, and a pair counts only in the cell that holds the low corner
// of its overlap, so it counts once. The cells are coarse enough that the grid holds about as
// many cells, and as many filed pieces, as the level has upper pieces, so the work stays linear
// even where large pieces reach over many cells.
void PairThroughCells(
    TCoverScratch& scratch, std::span<const TCoverBox> lowers, std::span<const TCoverBox> uppers, const TBounds& bounds)
{
    // Cells are 1 << shift studs wide. C++20 shifts negative values arithmetically, so a shift is
    // the floor of the quotient.
    int shift = 2;
    const auto cellRange = [&](int low, int high, int origin, int limit) {
        return std::pair { std::max(0, (low - origin) >> shift), std::min(limit - 1, (high - 1 - origin) >> shift) };
    };
    const auto filedCount = [&] {
        const int columns = bounds.Columns(shift);
        const int rows = bounds.Rows(shift);
        std::size_t filed = 0;
        for (const TCoverBox& q : uppers) {
            const auto [c0, c1] = cellRange(q.X, q.XEnd, bounds.X, columns);
            const auto [r0, r1] = cellRange(q.Y, q.YEnd, bounds.Y, rows);
            filed += static_cast<std::size_t>(c1 - c0 + 1) * static_cast<std::size_t>(r1 - r0 + 1);
        }
        return filed;
    };
    const std::size_t budget = 4 * uppers.size() + 64;
    while (bounds.Cells(shift) > budget)
        ++shift;
    while (filedCount() > 2 * budget)
        ++shift;
    const int columnCount = bounds.Columns(shift);
    const int rowCount = bounds.Rows(shift);
    const auto forEachCell = [&](const TCoverBox& box, auto&& visit) {
        const auto [c0, c1] = cellRange(box.X, box.XEnd, bounds.X, columnCount);
        const auto [r0, r1] = cellRange(box.Y, box.YEnd, bounds.Y, rowCount);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                visit(static_cast<std::size_t>(r) * static_cast<std::size_t>(columnCount) + static_cast<std::size_t>(c),
                    c, r);
    };

    auto& starts = scratch.CellStarts;
    auto& fill = scratch.CellFill;
    auto& filed = scratch.CellPieces;
    starts.assign(static_cast<std::size_t>(columnCount) * static_cast<std::size_t>(rowCount) + 1, 0);
    for (const TCoverBox& q : uppers)
        forEachCell(q, [&](std::size_t cell, int, int) { ++starts[cell + 1]; });
    for (std::size_t cell = 1; cell < starts.size(); ++cell)
        starts[cell] += starts[cell - 1];
    fill.assign(starts.begin(), starts.end() - 1);
    filed.resize(starts.back());
    for (std::size_t slot = 0; slot < uppers.size(); ++slot)
        forEachCell(
            uppers[slot], [&](std::size_t cell, int, int) { filed[fill[cell]++] = static_cast<uint32_t>(slot); });

    for (const TCoverBox& p : lowers) {
        int32_t above = 0;
        forEachCell(p, [&](std::size_t cell, int c, int r) {
            for (uint32_t k = starts[cell]; k < starts[cell + 1]; ++k) {
                const uint32_t slot = filed[k];
                const TCoverBox& q = uppers[slot];
                const int cornerColumn = (std::max(p.X, q.X) - bounds.X) >> shift;
                const int cornerRow = (std::max(p.Y, q.Y) - bounds.Y) >> shift;
                // Both differences are zero only in the corner's own cell.
                const bool cornerHere = ((cornerColumn - c) | (cornerRow - r)) == 0;
                const int64_t area = cornerHere ? SharedArea(p, q) : 0;
                above = AddArea(above, area);
                scratch.LevelBelow[slot] = AddArea(scratch.LevelBelow[slot], area);
            }
        });
        scratch.StoreAbove(p.Index, above);
    }
}

// Pairs the lower and upper pieces of one level in the way that suits its size and spread.
void PairLevel(TCoverScratch& scratch, std::span<const TCoverBox> lowers, std::span<const TCoverBox> uppers)
{
    scratch.LevelBelow.assign(uppers.size(), 0);
    const TBounds upperBounds = BoundsOf(uppers);
    const TBounds shared = Intersection(upperBounds, BoundsOf(lowers));
    if (shared.Empty())
        return;
    if (lowers.size() * uppers.size() <= 64)
        PairEachWithEach(scratch, lowers, uppers);
    // A stud table has at most a few entries per piece, and no sum in it can reach 2^32.
    else if (const std::size_t studs = shared.Cells(0), pieces = lowers.size() + uppers.size();
             studs <= 8 * pieces + 256 && static_cast<uint64_t>(studs) * pieces <= UINT32_MAX)
        PairThroughStudTables(scratch, lowers, uppers, shared);
    else
        PairThroughCells(scratch, lowers, uppers, upperBounds);
    for (std::size_t slot = 0; slot < uppers.size(); ++slot)
        scratch.StoreBelow(uppers[slot].Index, scratch.LevelBelow[slot]);
}

} // namespace

// Every ordered pair of distinct pieces counts, so the last piece of the list collects the cover
// of pieces standing on it and the first the support below it. Only a piece whose bottom is at
// another's top can stand on it, so the pieces are grouped by those levels and each level is
// paired on its own, its lower pieces (their top there) with its upper ones (their bottom there).
// A piece is lower at one level only and upper at one level only, and pairing a level costs
// about as much per piece however many it has, so the pass grows linearly with the construction.
void TBlockList::SumCovers()
{
    auto& scratch = *CoverScratch;
    auto& boxes = scratch.Boxes;
    boxes.clear();
    std::array<uint32_t, 256> lowBytes {};
    uint32_t lowestKey = UINT32_MAX;
    uint32_t highestKey = 0;
    const auto add = [&](const TCoverBox& box) {
        const uint32_t key = LevelKey(box);
        ++lowBytes[key & 0xFF];
        lowestKey = std::min(lowestKey, key);
        highestKey = std::max(highestKey, key);
        boxes.push_back(box);
    };
    for (std::size_t i = 0; i < Pieces.size(); ++i) {
        const TBlock& piece = *Pieces[i];
        const int16_t xEnd = Add16(piece.X(), piece.SizeX());
        const int16_t yEnd = Add16(piece.Y(), piece.SizeY());
        const int16_t top = Add16(piece.Z(), piece.SizeZ());
        // A piece with an empty footprint overlaps nothing.
        if (xEnd <= piece.X() || yEnd <= piece.Y())
            continue;
        // Glass covers nothing.
        const bool covers = !piece.Transparent && piece.Color != clAqua;
        const bool flatAndCovers = covers && top == piece.Z();
        const auto index = static_cast<int32_t>(i);
        add({ piece.X(), piece.Y(), xEnd, yEnd, top, false, flatAndCovers, index });
        if (covers)
            add({ piece.X(), piece.Y(), xEnd, yEnd, piece.Z(), true, flatAndCovers, index });
    }
    GroupByLevel(boxes, scratch.Spare, lowBytes, lowestKey, highestKey);

    scratch.CoverAbove.assign(Pieces.size(), 0);
    scratch.CoverBelow.assign(Pieces.size(), 0);
    scratch.Overflowed = false;
    const std::span ordered(boxes);
    for (std::size_t begin = 0; begin < ordered.size();) {
        const int16_t level = ordered[begin].Level;
        std::size_t firstUpper = begin;
        while (firstUpper < ordered.size() && ordered[firstUpper].Level == level && !ordered[firstUpper].IsUpper)
            ++firstUpper;
        std::size_t end = firstUpper;
        while (end < ordered.size() && ordered[end].Level == level)
            ++end;
        if (firstUpper > begin && end > firstUpper)
            PairLevel(
                scratch, ordered.subspan(begin, firstUpper - begin), ordered.subspan(firstUpper, end - firstUpper));
        begin = end;
    }
}

bool TBlockList::StoreSummedCovers()
{
    auto& scratch = *CoverScratch;
    // Nothing is stored when a sum overflows.
    if (scratch.Overflowed)
        return false;
    // Most covers stay as they were, and a piece only read stays clean in the cache.
    for (std::size_t i = 0; i < Pieces.size(); ++i) {
        TBlock& piece = *Pieces[i];
        if (piece.CoverAbove != scratch.CoverAbove[i] || piece.CoverBelow != scratch.CoverBelow[i]) {
            piece.CoverAbove = scratch.CoverAbove[i];
            piece.CoverBelow = scratch.CoverBelow[i];
        }
    }
    return true;
}

void TBlockList::ComputeCovers()
{
    SumCovers();
    if (!StoreSummedCovers())
        throw RunError::IntegerOverflow();
}

} // namespace tegvald
