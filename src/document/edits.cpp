// The construction's edits: each one all or nothing, and one step of the history.

#include "document/construction.h"
#include "document/rollback.h"
#include "platform/checked.h"
#include "platform/scope_exit.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <utility>

namespace tegvald
{

namespace
{

// Puts the construction back should the edit end with an error.
class TEditGuard
{
public:
    template <typename... Hand>
    explicit TEditGuard(TConstruction& construction, Hand... hand)
        : Rollback(construction, hand...)
        , ErrorsOnTheWay(std::uncaught_exceptions())
    {
    }
    TEditGuard(const TEditGuard&) = delete;
    TEditGuard& operator=(const TEditGuard&) = delete;
    ~TEditGuard()
    {
        if (std::uncaught_exceptions() > ErrorsOnTheWay)
            Rollback.PutBack();
    }

    void KeepFieldsOf(TBlock& piece) { Rollback.KeepFieldsOf(piece); }

private:
    TConstructionRollback Rollback;
    int ErrorsOnTheWay;
};

void Show(const TShowEdit& show)
{
    if (show)
        show();
}

// Where the piece is in Blocks after a re-sort: only a list sorted for another octant moves its
// pieces, so the index it went in at is checked first.
int IndexAfterSort(const TBlockList& blocks, const TBlock* piece, int insertedAt)
{
    return &blocks.Items(insertedAt) == piece ? insertedAt : blocks.IndexOf(piece);
}

} // namespace

int TConstruction::PlaceHeldPiece(THand hand, int16_t octant, const TShowEdit& show)
{
    const TEditScope edit(*this);
    const TEditGuard guard(*this, hand);
    TBlock* placed = hand.Piece.get();
    const bool wasPickedUp = hand.PickedUp;
    const int insertedAt = Blocks.InsertInOrder(std::move(hand.Piece), octant);
    if (wasPickedUp)
        hand.PickedUp = false;
    else
        hand.Piece = TBlock::ClonePiece(*placed);
    Blocks.SortForOctant(octant);
    const int index = IndexAfterSort(Blocks, placed, insertedAt);
    Show(show);
    RecordDropOfHeldPiece(*placed, index, wasPickedUp);
    return index;
}

void TConstruction::PickUp(int index, THand hand, const TShowEdit& show)
{
    assert(!hand.Piece);
    const TEditScope edit(*this);
    const TEditGuard guard(*this, hand);
    const TPieceFields before = TPieceFields::Of(Blocks.Items(index));
    hand.Piece = Blocks.Extract(index);
    hand.PickedUp = true;
    Show(show);
    RecordPickUp(*hand.Piece, index, before);
}

// The construction is the same whatever is shown after: a picked-up piece was out of it already,
// and its deletion stands.
void TConstruction::LetGo(THand hand, const TShowEdit& show)
{
    const TEditScope edit(*this);
    if (hand.Piece && hand.PickedUp)
        RecordDeleteOfHeldPiece(std::move(hand.Piece));
    hand.Piece.reset();
    hand.PickedUp = false;
    Show(show);
}

// A piece may not reach above the height cut: such a move is none.
int TConstruction::MovePiece(
    int index, int16_t gridX, int16_t gridY, int16_t gridZ, int16_t octant, const TShowEdit& show)
{
    const TEditScope edit(*this);
    TBlock& piece = Blocks.Items(index);
    if (Add16(gridZ, piece.SizeZ()) > PrevCut)
        return index;
    TEditGuard guard(*this);
    const TPieceFields before = TPieceFields::Of(piece);
    guard.KeepFieldsOf(piece);
    auto taken = Blocks.Extract(index);
    taken->MoveTo(gridX, gridY, gridZ);
    TBlock* moved = taken.get();
    const int insertedAt = Blocks.InsertInOrder(std::move(taken), octant);
    Blocks.SortForOctant(octant);
    const int to = IndexAfterSort(Blocks, moved, insertedAt);
    Show(show);
    Record(PieceStep(
        TStepKind::Move, *moved, TPiecePlace::InConstruction(index), TPiecePlace::InConstruction(to), before));
    return to;
}

void TConstruction::ChangeFieldsOf(
    int index, TStepKind kind, const std::function<void(TBlock&)>& change, const TShowEdit& show)
{
    const TEditScope edit(*this);
    TEditGuard guard(*this);
    TBlock& piece = Blocks.Items(index);
    const TPieceFields before = TPieceFields::Of(piece);
    const auto here = TPiecePlace::InConstruction(index);
    guard.KeepFieldsOf(piece);
    change(piece);
    Show(show);
    TUndoStep step = PieceStep(kind, piece, here, here, before);
    step.Transfers[0].FieldsOnly = true;
    Record(std::move(step));
}

void TConstruction::Recolour(int index, TColor color, bool transparent, const TShowEdit& show)
{
    ChangeFieldsOf(
        index, TStepKind::Recolour,
        [color, transparent](TBlock& piece) {
            piece.Color = color;
            piece.Transparent = transparent;
        },
        show);
}

void TConstruction::Turn(int index, const TShowEdit& show)
{
    ChangeFieldsOf(
        index, TStepKind::Turn, [](TBlock& piece) { piece.Rotate(); }, show);
}

void TConstruction::ToggleStuds(int index, const TShowEdit& show)
{
    ChangeFieldsOf(
        index, TStepKind::Studs, [](TBlock& piece) { piece.HasStuds = !piece.HasStuds; }, show);
}

void TConstruction::ReshapeBasePlates(const std::function<TPlateShape()>& shape, const TShowEdit& showPlate)
{
    const TEditScope edit(*this);
    TEditGuard guard(*this);
    TUndoStep step;
    step.Kind = TStepKind::BasePlate;
    std::optional<TPlateShape> plateShape;
    for (int i = 0; i < Blocks.Count(); ++i) {
        TBlock& plate = Blocks.Items(i);
        if (!plate.IsBase)
            continue;
        if (!plateShape)
            plateShape = shape();
        guard.KeepFieldsOf(plate);
        const TPieceFields before = TPieceFields::Of(plate);
        plate.SetGridBox(
            plateShape->X, plateShape->Y, plateShape->Z, plateShape->SizeX, plateShape->SizeY, plateShape->SizeZ);
        step.Transfers.push_back({ &plate, TPiecePlace::InConstruction(i), TPiecePlace::InConstruction(i), before,
            TPieceFields::Of(plate), true });
        Show(showPlate);
    }
    if (!step.Transfers.empty())
        Record(std::move(step));
}

// The pieces and the height cut go into a trade that a clear or a load records as its step.
std::unique_ptr<TConstructionSwap> TConstruction::TakeEveryPiece()
{
    auto taken = std::make_unique<TConstructionSwap>();
    taken->Blocks.Swap(Blocks);
    taken->LiftedBlocks.Swap(LiftedBlocks);
    taken->Cut = PrevCut;
    return taken;
}

// After a failed clear or load: the pieces and the cut taken, unless the step holds them already.
void TConstruction::PutBackEveryPiece(TConstructionSwap* taken)
{
    if (!taken)
        return;
    Blocks.Swap(taken->Blocks);
    LiftedBlocks.Swap(taken->LiftedBlocks);
    PrevCut = taken->Cut;
}

void TConstruction::Clear(
    TStepKind kind, std::unique_ptr<TBlock> plate, int16_t cut, bool untitled, int16_t octant, const TShowEdit& show)
{
    const TEditScope edit(*this);
    auto cleared = TakeEveryPiece();
    const TScopeFail putBack([&] { PutBackEveryPiece(cleared.get()); });
    Blocks.InsertInOrder(std::move(plate), octant);
    PrevCut = cut;
    Show(show);
    if (untitled)
        cleared->File = std::exchange(File, TDocumentFile {});
    RecordSwap(kind, std::move(cleared));
}

void TConstruction::Replace(
    const std::string& path, const TBaseFields& fieldsBefore, const TShowEdit& fill, const TShowEdit& show)
{
    const TEditScope edit(*this);
    auto replaced = TakeEveryPiece();
    replaced->File = File;
    const TScopeFail putBack([&] {
        PutBackEveryPiece(replaced.get());
        if (replaced)
            File = *replaced->File;
    });
    File.Path = path;
    Show(fill);
    Show(show);
    replaced->BaseFields = fieldsBefore;
    RecordSwap(TStepKind::Open, std::move(replaced));
}

// Takes the piece out of the place it is in and gives it to the caller.
std::unique_ptr<TBlock> TConstruction::TakePieceFrom(
    TUndoStep& step, THand hand, TBlock* piece, TPiecePlace place, bool exact)
{
    switch (place.Where) {
    case TPiecePlace::TWhere::Construction:
        return TakeOut(piece, place.Index, exact);
    case TPiecePlace::TWhere::Hand:
        assert(hand.Piece.get() == piece);
        hand.PickedUp = false;
        return std::move(hand.Piece);
    case TPiecePlace::TWhere::Step: {
        const auto kept = std::find_if(
            step.Kept.begin(), step.Kept.end(), [piece](const auto& candidate) { return candidate.get() == piece; });
        assert(kept != step.Kept.end());
        auto taken = std::move(*kept);
        step.Kept.erase(kept);
        return taken;
    }
    }
    return nullptr;
}

// Puts the piece into a place. In the construction, a piece above the height cut goes to the lifted
// pieces, as the cut would have put it. A palette piece in the hand makes way.
void TConstruction::PutPieceInto(
    TUndoStep& step, THand hand, std::unique_ptr<TBlock> piece, TPiecePlace place, bool exact, int16_t octant)
{
    switch (place.Where) {
    case TPiecePlace::TWhere::Construction:
        PutIn(std::move(piece), place.Index, exact, octant);
        break;
    case TPiecePlace::TWhere::Hand:
        hand.Piece = std::move(piece);
        hand.PickedUp = true;
        break;
    case TPiecePlace::TWhere::Step:
        step.Kept.push_back(std::move(piece));
        break;
    }
}

// Pieces that came or went change what covers what; the order stays unless the view turned to
// another octant since.
TConstruction::TReplayed TConstruction::Replay(TUndoStep& step, bool forward, THand hand, int16_t octant)
{
    const TEditScope replaying(*this);
    const bool exact = step.Layout == Layout();
    bool moved = false;
    TReplayed replayed;
    const auto replay = [&](const TPieceTransfer& transfer) {
        const TPiecePlace from = forward ? transfer.From : transfer.To;
        const TPiecePlace to = forward ? transfer.To : transfer.From;
        const TPieceFields& fields = forward ? transfer.FieldsTo : transfer.FieldsFrom;
        if (transfer.FieldsOnly) {
            fields.ApplyTo(*transfer.Piece);
            return;
        }
        auto piece = TakePieceFrom(step, hand, transfer.Piece, from, exact);
        replayed.TookFromHand |= from.Where == TPiecePlace::TWhere::Hand;
        fields.ApplyTo(*piece);
        PutPieceInto(step, hand, std::move(piece), to, exact, octant);
        replayed.GaveToHand |= to.Where == TPiecePlace::TWhere::Hand;
        moved = true;
    };
    if (forward) {
        for (const TPieceTransfer& transfer : step.Transfers)
            replay(transfer);
    } else {
        for (auto transfer = step.Transfers.rbegin(); transfer != step.Transfers.rend(); ++transfer)
            replay(*transfer);
    }
    if (step.Swap)
        Swap(*step.Swap);
    if (moved)
        Blocks.SortForOctant(octant);
    return replayed;
}

} // namespace tegvald
