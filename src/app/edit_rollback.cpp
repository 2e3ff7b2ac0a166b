#include "app/edit_rollback.h"

#include "app/form.h"

#include <cassert>
#include <memory>
#include <unordered_map>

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
        places.push_back({ &piece, piece.CoverAbove, piece.CoverBelow });
    }
    return places;
}

} // namespace

TEditRollback::TEditRollback(TForm1& form)
    : Form(form)
    , ErrorsOnTheWay(std::uncaught_exceptions())
    , Blocks(PlacesOf<TPlace>(form.Construction.Blocks))
    , LiftedBlocks(PlacesOf<TPlace>(form.Construction.LiftedBlocks))
    , BlocksOctant(form.Construction.Blocks.SortedOctant)
    , LiftedOctant(form.Construction.LiftedBlocks.SortedOctant)
    , Held(form.CurrentPiece.get())
    , PickedUp(form.PickedUp)
    , ScenePaints(form.ScenePaints)
{
}

TEditRollback::~TEditRollback()
{
    if (std::uncaught_exceptions() > ErrorsOnTheWay)
        PutBack();
}

void TEditRollback::KeepFieldsOf(TBlock& piece)
{
    Kept.push_back({ &piece, TPieceFields::Of(piece) });
}

void TEditRollback::PutBack() noexcept
{
    // Every piece the form owns now, by address; the edit never frees a piece it may fail after.
    std::unordered_map<const TBlock*, std::unique_ptr<TBlock>> owned;
    for (TBlockList* list : { &Form.Construction.Blocks, &Form.Construction.LiftedBlocks }) {
        while (list->Count() > 0) {
            auto piece = list->Extract(list->Count() - 1);
            owned.emplace(piece.get(), std::move(piece));
        }
    }
    if (Form.CurrentPiece) {
        const TBlock* held = Form.CurrentPiece.get();
        owned.emplace(held, std::move(Form.CurrentPiece));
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
        list.SortedOctant = octant;
    };
    refill(Form.Construction.Blocks, Blocks, BlocksOctant);
    refill(Form.Construction.LiftedBlocks, LiftedBlocks, LiftedOctant);
    if (Held)
        Form.CurrentPiece = take(Held);
    Form.PickedUp = PickedUp;
    // Oldest last, so that a piece kept twice ends with its first fields.
    for (auto kept = Kept.rbegin(); kept != Kept.rend(); ++kept)
        kept->Fields.ApplyTo(*kept->Piece);
    // What is left the edit made; it goes with the edit.
    owned.clear();
    Form.RepaintAfterFailedEdit(ScenePaints);
}

} // namespace tegvald
