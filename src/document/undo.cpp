#include "document/undo.h"

#include <array>
#include <cassert>
#include <utility>

namespace tegvald
{

namespace
{

struct TStepKindRow {
    TStepKind Kind;
    const char* Name;
};

// Every kind's name, in the order of the kinds.
constexpr std::array<TStepKindRow, StepKindCount> StepKindNames { {
    { TStepKind::Place, "Placera bit" },
    { TStepKind::Move, "Flytta bit" },
    { TStepKind::PickUp, "Lyft bit" },
    { TStepKind::Delete, "Ta bort bit" },
    { TStepKind::Turn, "Vrid bit" },
    { TStepKind::Recolour, "Byt färg" },
    { TStepKind::Studs, "Ändra knoppar" },
    { TStepKind::BasePlate, "Ändra bottenplatta" },
    { TStepKind::Clear, "Sudda allt" },
    { TStepKind::Open, "Öppna" },
    { TStepKind::New, "Ny" },
} };

// A row left out or out of place would give a kind the name of another, or none.
constexpr bool RowsInKindOrder()
{
    for (std::size_t i = 0; i < StepKindNames.size(); ++i) {
        if (static_cast<std::size_t>(StepKindNames[i].Kind) != i)
            return false;
    }
    return true;
}
static_assert(RowsInKindOrder());

} // namespace

const char* StepKindName(TStepKind kind)
{
    const auto index = static_cast<std::size_t>(kind);
    assert(index < StepKindNames.size());
    return StepKindNames[index].Name;
}

TPieceFields TPieceFields::Of(const TBlock& piece)
{
    return { piece.X(), piece.Y(), piece.Z(), piece.SizeX(), piece.SizeY(), piece.SizeZ(), piece.Color, piece.Rotation,
        piece.Transparent, piece.Origin(), piece.Extent(), piece.HasStuds, piece.IsBase };
}

void TPieceFields::ApplyTo(TBlock& piece) const
{
    piece.RestoreBoxes(X, Y, Z, SizeX, SizeY, SizeZ, Origin, Extent);
    piece.Color = Color;
    piece.Rotation = Rotation;
    piece.Transparent = Transparent;
    piece.HasStuds = HasStuds;
    piece.IsBase = IsBase;
}

namespace
{

// What a kept piece costs the budget: its owning pointer and its record.
constexpr std::size_t KeptPieceBytes = sizeof(std::unique_ptr<TBlock>) + sizeof(TBlock);

} // namespace

std::size_t TUndoStep::Bytes() const
{
    std::size_t bytes
        = sizeof(TUndoStep) + Transfers.capacity() * sizeof(TPieceTransfer) + Kept.capacity() * KeptPieceBytes;
    if (Swap) {
        const auto listBytes
            = [](const TBlockList& list) { return static_cast<std::size_t>(list.Count()) * KeptPieceBytes; };
        bytes += sizeof(TConstructionSwap) + listBytes(Swap->Blocks) + listBytes(Swap->LiftedBlocks);
    }
    return bytes;
}

bool TUndoStep::ChangesNothing() const
{
    if (Swap || !Kept.empty())
        return false;
    for (const TPieceTransfer& transfer : Transfers) {
        if (!transfer.FieldsOnly || !(transfer.FieldsFrom == transfer.FieldsTo))
            return false;
    }
    return true;
}

void TUndoStack::Push(TUndoStep step)
{
    for (const TUndoStep& undone : Undone)
        HeldBytes -= undone.Bytes();
    Undone.clear();
    step.Serial = NextSerial++;
    HeldBytes += step.Bytes();
    Done.push_back(std::move(step));
    Trim();
}

// The newest step stays whatever it holds: it is the one the user is most likely to want back.
void TUndoStack::Trim()
{
    while (HeldBytes > Budget && Done.size() > 1) {
        HeldBytes -= Done.front().Bytes();
        OldestState = Done.front().Serial;
        Done.pop_front();
    }
}

TUndoStep TUndoStack::TakeUndo()
{
    assert(CanUndo());
    TUndoStep step = std::move(Done.back());
    Done.pop_back();
    HeldBytes -= step.Bytes();
    return step;
}

TUndoStep TUndoStack::TakeRedo()
{
    assert(CanRedo());
    TUndoStep step = std::move(Undone.back());
    Undone.pop_back();
    HeldBytes -= step.Bytes();
    return step;
}

void TUndoStack::Undid(TUndoStep step)
{
    HeldBytes += step.Bytes();
    Undone.push_back(std::move(step));
}

void TUndoStack::Redid(TUndoStep step)
{
    HeldBytes += step.Bytes();
    Done.push_back(std::move(step));
    Trim();
}

TUndoStep* TUndoStack::LastStepOf(const TBlock* piece, TStepKind kind)
{
    if (Done.empty())
        return nullptr;
    TUndoStep& last = Done.back();
    const bool matches = last.Kind == kind && last.Transfers.size() == 1 && last.Transfers[0].Piece == piece;
    return matches ? &last : nullptr;
}

TUndoStep TUndoStack::TakeLast()
{
    TUndoStep step = TakeUndo();
    // Its state is no longer one the history can return to.
    if (CleanState == step.Serial)
        CleanState = UINT64_MAX;
    return step;
}

} // namespace tegvald
