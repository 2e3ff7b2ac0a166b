#include "model/block_list.h"

#include "model/exchange_sort.h"
#include "platform/checked.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <climits>
#include <optional>
#include <stdexcept>
#include <unordered_map>

namespace tegvald
{

const TBlock& TBlockList::Items(int index) const
{
    RangeChecked(index, 0, Count() - 1);
    return *Pieces[index];
}

TBlock& TBlockList::Items(int index)
{
    RangeChecked(index, 0, Count() - 1);
    return *Pieces[index];
}

int TBlockList::IndexOf(const TBlock* piece) const
{
    for (std::size_t i = 0; i < Pieces.size(); ++i) {
        if (Pieces[i].get() == piece)
            return static_cast<int>(i);
    }
    return -1;
}

void TBlockList::Insert(int index, std::unique_ptr<TBlock> piece)
{
    assert(piece);
    RangeChecked(index, 0, Count());
    Hold(*piece);
    Pieces.insert(Pieces.begin() + index, std::move(piece));
    ++Changes;
}

std::unique_ptr<TBlock> TBlockList::Extract(int index)
{
    RangeChecked(index, 0, Count() - 1);
    auto piece = std::move(Pieces[index]);
    Pieces.erase(Pieces.begin() + index);
    piece->Holder = nullptr;
    ++Changes;
    return piece;
}

void TBlockList::Exchange(int index1, int index2)
{
    RangeChecked(index1, 0, Count() - 1);
    RangeChecked(index2, 0, Count() - 1);
    std::swap(Pieces[index1], Pieces[index2]);
}

void TBlockList::Swap(TBlockList& other) noexcept
{
    Pieces.swap(other.Pieces);
    std::swap(SortedOctant, other.SortedOctant);
    std::swap(Changes, other.Changes);
    Footprints.swap(other.Footprints);
    for (const auto& piece : Pieces)
        Hold(*piece);
    for (const auto& piece : other.Pieces)
        other.Hold(*piece);
}

namespace
{

// In octants 0, 1, 4, 5 the far side along X is the high side, in 2, 3, 6, 7 the low side; along Y
// the far side is low in 0, 3, 4, 7 and high in 1, 2, 5, 6; from above (0 … 3) lower pieces are
// farther, from below (4 … 7) higher ones. Touching counts as beyond.
bool BoxDrawsBefore(const TBlock& p, const TBlock& q, int16_t viewOctant)
{
    const int quarter = viewOctant % 4;
    const bool farXIsHigh = quarter == 0 || quarter == 1;
    const bool farYIsHigh = quarter == 1 || quarter == 2;
    const bool fromBelow = viewOctant >= 4;
    const auto beyondOnHighSide
        = [](int16_t low, int16_t lowSize, int16_t high) { return Add16(low, lowSize) <= high; };
    if (farXIsHigh ? beyondOnHighSide(q.X(), q.SizeX(), p.X()) : beyondOnHighSide(p.X(), p.SizeX(), q.X()))
        return true;
    if (farYIsHigh ? beyondOnHighSide(q.Y(), q.SizeY(), p.Y()) : beyondOnHighSide(p.Y(), p.SizeY(), q.Y()))
        return true;
    return fromBelow ? beyondOnHighSide(q.Z(), q.SizeZ(), p.Z()) : beyondOnHighSide(p.Z(), p.SizeZ(), q.Z());
}

// A piece and where it stood in the list, for the sort of a list with a box beyond 16 bits.
struct TListedPiece {
    const TBlock* Piece;
    int32_t Index;
};

} // namespace

bool TBlockList::DrawsBefore(const TBlock& p, const TBlock& q, int16_t viewOctant)
{
    return BoxDrawsBefore(p, q, viewOctant);
}

int TBlockList::InsertInOrder(std::unique_ptr<TBlock> piece, int16_t viewOctant)
{
    int n = Count() - 1;
    while (n >= 0 && DrawsBefore(*piece, *Pieces[n], viewOctant))
        --n;
    Insert(n + 1, std::move(piece));
    return n + 1;
}

// An exchange sort of Count passes, run on packed copies of the grid boxes and applied to the
// list at the end: the same comparisons on the same values give the same order. A pass that
// exchanges nothing leaves the list as every further pass would, so stopping there gives exactly
// the order of the full pass count. The relation is not an order (two pieces may each lie beyond
// the other along different axes), so most constructions never reach such a pass.
void TBlockList::SortForOctant(int16_t octant, TProgress* progress)
{
    // A list the first pass would leave as it is needs no packed copy at all.
    const auto inOrder = [&] {
        for (std::size_t j = 1; j < Pieces.size(); ++j) {
            if (BoxDrawsBefore(*Pieces[j], *Pieces[j - 1], octant))
                return false;
        }
        return true;
    };
    const auto applyOrder = [&](const auto& entries) {
        std::vector<std::unique_ptr<TBlock>> sorted;
        sorted.reserve(Pieces.size());
        for (const auto& entry : entries)
            sorted.push_back(std::move(Pieces[static_cast<std::size_t>(entry.Index)]));
        Pieces = std::move(sorted);
        ++Reorders;
    };
    if (octant != SortedOctant && !inOrder()) {
        std::vector<TFarSideEntry> entries;
        entries.reserve(Pieces.size());
        for (std::size_t i = 0; i < Pieces.size(); ++i) {
            const auto entry = FarSideEntry(*Pieces[i], octant, static_cast<int32_t>(i));
            if (!entry)
                break;
            entries.push_back(*entry);
        }
        if (entries.size() == Pieces.size()) {
            // The covers are summed meanwhile and go with the pieces to their new places.
            ExchangeSortFarSide(
                entries, ExchangeSortPathInUse(), [this] { SumCovers(); }, progress);
            const bool coversStored = StoreSummedCovers();
            applyOrder(entries);
            SortedOctant = octant;
            if (!coversStored)
                throw RunError::IntegerOverflow();
            return;
        }
        // Some box ends beyond 16 bits: the comparisons that reach it raise the overflow.
        std::vector<TListedPiece> listed;
        listed.reserve(Pieces.size());
        for (std::size_t i = 0; i < Pieces.size(); ++i)
            listed.push_back({ Pieces[i].get(), static_cast<int32_t>(i) });
        ExchangeSort(
            listed,
            [octant](
                const TListedPiece& p, const TListedPiece& q) { return BoxDrawsBefore(*p.Piece, *q.Piece, octant); },
            progress);
        applyOrder(listed);
    }
    SortedOctant = octant;
    ComputeCovers();
}

TBlockList::TKeptOrder TBlockList::KeepOrder() const
{
    TKeptOrder kept;
    kept.Order.reserve(Pieces.size());
    for (const auto& piece : Pieces)
        kept.Order.push_back(piece.get());
    kept.SortedOctant = SortedOctant;
    return kept;
}

void TBlockList::PutBackOrder(const TKeptOrder& kept)
{
    if (kept.Order.size() != Pieces.size())
        throw std::logic_error("the list holds other pieces than when its order was kept");
    std::unordered_map<const TBlock*, std::size_t> placeNow;
    placeNow.reserve(Pieces.size());
    for (std::size_t i = 0; i < Pieces.size(); ++i)
        placeNow.emplace(Pieces[i].get(), i);
    std::vector<std::unique_ptr<TBlock>> arranged;
    arranged.reserve(Pieces.size());
    for (const TBlock* piece : kept.Order)
        arranged.push_back(std::move(Pieces[placeNow.at(piece)]));
    Pieces = std::move(arranged);
    SortedOctant = kept.SortedOctant;
    ++Reorders;
}

void TBlockList::DrawPieces(TDrawContext& context, TProgress* progress) const
{
    TProgress& report = ProgressOrNone(progress);
    constexpr std::size_t reportEvery = 4096;
    const uint64_t total = Pieces.size();
    for (std::size_t i = 0; i < Pieces.size(); ++i) {
        if (i % reportEvery == 0)
            report.Report(i, total);
        Pieces[i]->Draw(context);
    }
    report.Report(total, total);
}

} // namespace tegvald
