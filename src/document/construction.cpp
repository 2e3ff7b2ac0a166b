/*
 * Keeps a construction's pieces split by the height cut into shown and lifted lists, and records
 * edits as undo steps. Steps refer to pieces by address and by index into Blocks, so TakeOut and
 * PutIn use an index only when the caller calls it exact, and OrderChanges counts the moves that
 * make old indices stale. The Record functions build a step from the finished edit and pass it to
 * Record, which stamps it with the current layout and pushes it onto the history.
 */
#include "document/construction.h"

#include "platform/checked.h"
#include "platform/texts.h"

#include <cassert>
#include <utility>

namespace tegvald
{

TConstruction::TConstruction()
{
    Blocks.SortedOctant = 0;
    Blocks.InsertInOrder(NewBasePlate(true), 0);
}

std::unique_ptr<TBlock> TConstruction::NewBasePlate(bool hasStuds)
{
    const auto& plate = DefaultBasePlate;
    return std::make_unique<TBlock>(
        plate.X, plate.Y, plate.Z, plate.SizeX, plate.SizeY, plate.SizeZ, plate.Color, hasStuds, true, false);
}

std::vector<const TBlock*> TConstruction::AllPieces() const
{
    std::vector<const TBlock*> pieces;
    pieces.reserve(static_cast<std::size_t>(Blocks.Count() + LiftedBlocks.Count()));
    for (const TBlockList* list : { &Blocks, &LiftedBlocks }) {
        for (int i = 0; i < list->Count(); ++i)
            pieces.push_back(&list->Items(i));
    }
    return pieces;
}

// Raising the cut only brings pieces back; lowering it, or giving the same cut again, only lifts.
// A top level with the cut stays shown: with Z 3 and SizeZ 3, a cut of 6 keeps the piece and 5
// lifts it.
bool TConstruction::MoveHeightCut(int16_t cut, int16_t viewOctant)
{
    bool changed = false;
    if (cut > PrevCut) {
        // Fixed before the loop: inserting each piece at this same index while walking backwards
        // keeps their order. With three shown and A, B lifted, B goes in at 3, then A at 3 pushes
        // B to 4.
        const int end = Blocks.Count();
        for (int i = LiftedBlocks.Count() - 1; i >= 0; --i) {
            const TBlock& piece = LiftedBlocks.Items(i);
            if (Add16(piece.Z(), piece.SizeZ()) <= cut) {
                Blocks.Insert(end, LiftedBlocks.Extract(i));
                changed = true;
            }
        }
    } else {
        // Backwards, so that extracting a piece leaves the indices still to be visited unchanged.
        for (int i = Blocks.Count() - 1; i >= 0; --i) {
            const TBlock& piece = Blocks.Items(i);
            if (Add16(piece.Z(), piece.SizeZ()) > cut) {
                LiftedBlocks.InsertInOrder(Blocks.Extract(i), viewOctant);
                changed = true;
            }
        }
    }
    PrevCut = cut;
    if (changed)
        ++OrderChanges;
    return changed;
}

namespace
{

// Takes the piece out of the list, wherever it is there; nothing when it is not in the list.
std::unique_ptr<TBlock> ExtractPiece(TBlockList& list, const TBlock* piece, int expectedIndex)
{
    // The index is only a hint, used when it is in range and holds this very piece; -1 goes
    // straight to the search.
    if (expectedIndex >= 0 && expectedIndex < list.Count() && &list.Items(expectedIndex) == piece)
        return list.Extract(expectedIndex);
    const int index = list.IndexOf(piece);
    return index < 0 ? nullptr : list.Extract(index);
}

} // namespace

std::unique_ptr<TBlock> TConstruction::TakeOut(const TBlock* piece, int index, bool exact)
{
    // The index refers to Blocks alone, so the lifted pieces are always searched.
    auto taken = ExtractPiece(Blocks, piece, exact ? index : -1);
    if (!taken)
        taken = ExtractPiece(LiftedBlocks, piece, -1);
    assert(taken);
    return taken;
}

void TConstruction::PutIn(std::unique_ptr<TBlock> piece, int index, bool exact, int16_t viewOctant)
{
    // An index equal to the count is allowed and appends, which is how the last piece gets its
    // place back.
    if (exact && index <= Blocks.Count() && Add16(piece->Z(), piece->SizeZ()) <= PrevCut) {
        Blocks.Insert(index, std::move(piece));
        return;
    }
    // Put where painting order puts it, the list is no longer laid out as later steps found it.
    ++OrderChanges;
    if (Add16(piece->Z(), piece->SizeZ()) > PrevCut)
        LiftedBlocks.InsertInOrder(std::move(piece), viewOctant);
    else
        Blocks.InsertInOrder(std::move(piece), viewOctant);
}

// Its own inverse: a second call with the same swap restores what the first one traded away.
void TConstruction::Swap(TConstructionSwap& swap)
{
    Blocks.Swap(swap.Blocks);
    LiftedBlocks.Swap(swap.LiftedBlocks);
    std::swap(PrevCut, swap.Cut);
    if (swap.File)
        std::swap(File, *swap.File);
}

// The fields after the edit are read from the piece here, so call this once the change is made,
// with the earlier fields saved beforehand.
TUndoStep TConstruction::PieceStep(
    TStepKind kind, TBlock& piece, TPiecePlace from, TPiecePlace to, const TPieceFields& fieldsFrom)
{
    TUndoStep step;
    step.Kind = kind;
    step.Transfers.push_back({ &piece, from, to, fieldsFrom, TPieceFields::Of(piece) });
    return step;
}

// An edit that changed nothing is no step: it neither marks the construction as changed nor needs
// an undo of its own.
void TConstruction::Record(TUndoStep step)
{
    // An edit's own scope makes the depth 1, so only an edit nested in another, at 2 or more, is
    // dropped here.
    if (EditDepth > 1 || step.ChangesNothing())
        return;
    step.Layout = Layout();
    History.Push(std::move(step));
    HistoryChanged();
}

void TConstruction::RecordPickUp(TBlock& piece, int index, const TPieceFields& fields)
{
    Record(PieceStep(TStepKind::PickUp, piece, TPiecePlace::InConstruction(index), TPiecePlace::InHand(), fields));
}

// A picked-up piece put down again right after it was picked up is one move; after other steps in
// between, it is a placement of its own.
void TConstruction::RecordDropOfHeldPiece(TBlock& piece, int index, bool wasPickedUp)
{
    const auto to = TPiecePlace::InConstruction(index);
    if (!wasPickedUp) {
        Record(PieceStep(TStepKind::Place, piece, TPiecePlace::InStep(), to, TPieceFields::Of(piece)));
        return;
    }
    // The depth is checked before the pick-up is taken off the history, since Record would drop
    // the move replacing it and the pick-up would be lost.
    if (EditDepth <= 1 && History.LastStepOf(&piece, TStepKind::PickUp)) {
        TUndoStep pickUp = History.TakeLast();
        const TPieceTransfer& lift = pickUp.Transfers[0];
        // The move starts from the pick-up's place and fields: lifted at 4 and dropped at 7, it is
        // one step from 4 to 7.
        Record(PieceStep(TStepKind::Move, piece, lift.From, to, lift.FieldsFrom));
        return;
    }
    Record(PieceStep(TStepKind::Place, piece, TPiecePlace::InHand(), to, TPieceFields::Of(piece)));
}

void TConstruction::RecordDeleteOfHeldPiece(std::unique_ptr<TBlock> piece)
{
    // A pick-up step may name the piece: it must not be freed under it.
    assert(EditDepth == 1);
    TBlock& deleted = *piece;
    TUndoStep step;
    if (History.LastStepOf(&deleted, TStepKind::PickUp)) {
        TUndoStep pickUp = History.TakeLast();
        const TPieceTransfer& lift = pickUp.Transfers[0];
        // Joined with its pick-up, the deletion leads from the construction straight into the
        // step, so undoing it bypasses the hand.
        step = PieceStep(TStepKind::Delete, deleted, lift.From, TPiecePlace::InStep(), lift.FieldsFrom);
    } else {
        step = PieceStep(
            TStepKind::Delete, deleted, TPiecePlace::InHand(), TPiecePlace::InStep(), TPieceFields::Of(deleted));
    }
    // Moving the pointer leaves the piece at its address, so the transfer that names it stays
    // valid while the step owns it.
    step.Kept.push_back(std::move(piece));
    Record(std::move(step));
}

void TConstruction::RecordSwap(TStepKind kind, std::unique_ptr<TConstructionSwap> swap)
{
    TUndoStep step;
    step.Kind = kind;
    step.Swap = std::move(swap);
    Record(std::move(step));
}

std::string TConstruction::Name() const
{
    if (File.Path.empty())
        return Translated("Files", "Namnlös");
    const auto slash = File.Path.rfind('/');
    return slash == std::string::npos ? File.Path : File.Path.substr(slash + 1);
}

} // namespace tegvald
