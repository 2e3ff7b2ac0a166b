/*
 * Remembers which piece stands where in a construction and puts each one back there on request.
 * The snapshot holds addresses, not copies, so the pieces it names must still exist when PutBack
 * runs. The constructors note the order, covers and octant of both lists and what a hand or group
 * held; PutBack gathers the pieces by address and deals them out again. Fields are restored only
 * for pieces given to KeepFieldsOf before their change.
 */
#include "document/rollback.h"

#include <cassert>
#include <unordered_map>
#include <utility>

namespace tegvald
{

namespace
{

template <typename TPlace> std::vector<TPlace> PlacesOf(TBlockList& list)
{
    std::vector<TPlace> places;
    places.reserve(static_cast<std::size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) {
        TBlock& piece = list.Items(i);
        // The covers are noted with the place because sorting and extracting during the edit may
        // change them.
        places.push_back({ &piece, piece.CoverAbove, piece.CoverBelow });
    }
    return places;
}

} // namespace

TConstructionRollback::TConstructionRollback(TConstruction& construction)
    : Construction(construction)
    , Blocks(PlacesOf<TPlace>(construction.Blocks))
    , LiftedBlocks(PlacesOf<TPlace>(construction.LiftedBlocks))
    , BlocksOctant(construction.Blocks.SortedOctant)
    , LiftedOctant(construction.LiftedBlocks.SortedOctant)
{
}

TConstructionRollback::TConstructionRollback(TConstruction& construction, THand hand)
    : TConstructionRollback(construction)
{
    // Pointers to the caller's own piece and flag, which must outlive the rollback.
    Hand = &hand.Piece;
    PickedUp = &hand.PickedUp;
    WasPickedUp = hand.PickedUp;
    Held = hand.Piece.get();
}

TConstructionRollback::TConstructionRollback(TConstruction& construction, TGroupHand group)
    : TConstructionRollback(construction)
{
    Group = &group.Pieces;
    GroupPickedUp = &group.PickedUp;
    GroupWasPickedUp = group.PickedUp;
    for (const auto& piece : group.Pieces)
        GroupHeld.push_back(piece.get());
}

void TConstructionRollback::KeepFieldsOf(TBlock& piece)
{
    Kept.push_back({ &piece, TPieceFields::Of(piece) });
}

// Runs while another error is unwinding, so no exception may leave it.
void TConstructionRollback::PutBack() noexcept
{
    // Every piece there is now, by address; the edit never frees a piece it may fail after.
    std::unordered_map<const TBlock*, std::unique_ptr<TBlock>> owned;
    for (TBlockList* list : { &Construction.Blocks, &Construction.LiftedBlocks }) {
        while (list->Count() > 0) {
            // Taken from the end, so that no remaining piece has to shift.
            auto piece = list->Extract(list->Count() - 1);
            owned.emplace(piece.get(), std::move(piece));
        }
    }
    if (Hand && *Hand) {
        const TBlock* held = Hand->get();
        owned.emplace(held, std::move(*Hand));
    }
    if (Group) {
        for (auto& piece : *Group) {
            // Slots whose piece has gone into the construction are empty; that piece was collected
            // from the lists above.
            if (piece) {
                const TBlock* held = piece.get();
                owned.emplace(held, std::move(piece));
            }
        }
        Group->clear();
    }
    const auto take = [&](const TBlock* piece) {
        auto found = owned.find(piece);
        assert(found != owned.end());
        auto taken = std::move(found->second);
        owned.erase(found);
        return taken;
    };
    const auto refill = [&](TBlockList& list, const std::vector<TPlace>& places, int16_t octant) {
        for (const TPlace& place : places) {
            auto piece = take(place.Piece);
            piece->CoverAbove = place.CoverAbove;
            piece->CoverBelow = place.CoverBelow;
            list.Add(std::move(piece));
        }
        // Set last, so the mark matches the order just rebuilt and not the one the edit left.
        list.SortedOctant = octant;
    };
    refill(Construction.Blocks, Blocks, BlocksOctant);
    refill(Construction.LiftedBlocks, LiftedBlocks, LiftedOctant);
    // Whatever else the hand held, such as a new copy, stays in owned and is freed with it.
    if (Held)
        *Hand = take(Held);
    if (PickedUp)
        *PickedUp = WasPickedUp;
    if (Group) {
        // In the noted order, so each piece returns to its old slot.
        for (TBlock* piece : GroupHeld)
            Group->push_back(take(piece));
        *GroupPickedUp = GroupWasPickedUp;
    }
    // Oldest last, so that a piece kept twice ends with its first fields.
    for (auto kept = Kept.rbegin(); kept != Kept.rend(); ++kept)
        kept->Fields.ApplyTo(*kept->Piece);
    // What is left the edit made; it goes with the edit.
}

} // namespace tegvald
