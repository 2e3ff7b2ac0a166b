#pragma once

#include "model/piece.h"
#include "platform/progress.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace tegvald
{

// The pieces of a construction in painting order for a view octant: farther pieces first, so that
// drawing in index order paints nearer pieces over farther ones. The list owns its pieces.
class TBlockList
{
public:
    // Matches no octant, so the next SortForOctant sorts again.
    static constexpr int16_t NoOctant = 99;

    int16_t SortedOctant = 0;
    // How often the list has been re-sorted; an order taken before another re-sort is stale.
    int Reorders = 0;

    int Count() const { return static_cast<int>(Pieces.size()); }
    // Where the piece stands in the list, or -1.
    int IndexOf(const TBlock* piece) const;
    // A piece to read or draw, or to change: a change of its grid box tells the list by itself.
    const TBlock& Items(int index) const;
    TBlock& Items(int index);
    // 0 ≤ index ≤ Count; Count appends.
    void Insert(int index, std::unique_ptr<TBlock> piece);
    void Add(std::unique_ptr<TBlock> piece) { Insert(Count(), std::move(piece)); }
    // Takes the piece out of the list; the caller owns it.
    std::unique_ptr<TBlock> Extract(int index);
    // Takes the piece out and frees it.
    void Delete(int index) { Extract(index); }
    void Exchange(int index1, int index2);
    void Clear()
    {
        Pieces.clear();
        ++Changes;
    }
    // Trades pieces and sorted octant with the other list; each list's footprint index and change
    // count go with its pieces, and each piece is told its new list.
    void Swap(TBlockList& other) noexcept;

    // The highest top among the pieces whose footprints overlap the given one (touching edges do
    // not count), and never below 0. Read from an index of the footprints, built at the first
    // question after a change; exactly what the plain scan over the list gives, errors included.
    int16_t StackHeightAt(int16_t gridX, int16_t gridY, int16_t sizeX, int16_t sizeY) const;

    // Whether P lies wholly beyond Q, on the side farther from the viewer, along some axis.
    static bool DrawsBefore(const TBlock& p, const TBlock& q, int16_t viewOctant);

    // Directly after the last piece, searching from the end, that the new piece need not precede.
    // Returns where it went.
    int InsertInOrder(std::unique_ptr<TBlock> piece, int16_t viewOctant);
    // The pieces one after another, each where InsertInOrder would put it, in time linear in the
    // list's length for a construction as saved; the vector is left holding empty pointers. Work
    // that the progress stops leaves the list as it was and the vector holding every piece again.
    void InsertAllInOrder(
        std::vector<std::unique_ptr<TBlock>>& pieces, int16_t viewOctant, TProgress* progress = nullptr);

    // Re-sorts when the list was sorted for another octant, then recomputes the covers always. A
    // re-sort that the progress stops leaves the list, its octant and the covers as they were.
    void SortForOctant(int16_t octant, TProgress* progress = nullptr);

    // The order of the list and the octant it is sorted for, to be put back where work that came
    // after a re-sort is stopped.
    struct TKeptOrder {
        std::vector<const TBlock*> Order;
        int16_t SortedOctant = NoOctant;
    };
    TKeptOrder KeepOrder() const;
    // The list must hold the pieces it held when the order was kept, and no others. The covers do
    // not depend on the order and stay.
    void PutBackOrder(const TKeptOrder& kept);

    // CoverAbove counts the stud squares of opaque pieces standing directly on a piece, CoverBelow
    // those of the pieces it stands on directly.
    void ComputeCovers();

    // Reports every few thousand pieces where a progress is given.
    void DrawPieces(TDrawContext& context, TProgress* progress = nullptr) const;

    // The index of the piece under a point of the drawing area, or -1. Searching from the end, the
    // piece drawn last, in front, wins.
    int IndexOfPieceAt(const TViewState& view, int16_t x, int16_t y) const;

    TBlockList();
    TBlockList(const TBlockList&) = delete;
    TBlockList& operator=(const TBlockList&) = delete;
    ~TBlockList();

private:
    friend class TBlock;

    // A piece's grid box changed, through whatever pointer to the piece.
    void PieceBoxChanged() { ++Changes; }
    // The piece is the list's now.
    void Hold(TBlock& piece) { piece.Holder = this; }

    // The covers of the pieces where they stand, summed into the working memory, and given to the
    // pieces at those places; false, giving none, when a sum overflowed. The covers do not depend
    // on the order of the list.
    void SumCovers();
    bool StoreSummedCovers();

    void InsertOneByOne(std::vector<std::unique_ptr<TBlock>>& pieces, int16_t viewOctant, TProgress& report);

    std::vector<std::unique_ptr<TBlock>> Pieces;
    // Working memory of ComputeCovers, kept between calls so that a pass allocates nothing.
    std::unique_ptr<struct TCoverScratch> CoverScratch;
    // Counts the changes of which pieces the list holds and of their grid boxes. The footprint index
    // holds nothing of the order, so a re-sort or an exchange counts as no change.
    uint64_t Changes = 0;
    // Built when asked for at a change count other than the one it was built at.
    mutable std::unique_ptr<class TFootprintIndex> Footprints;
};

} // namespace tegvald
