/*
 * Names the history's steps, copies a piece's editable fields out and back, and keeps the steps
 * done and undone within a memory budget. A new step enters through Push, which empties the redo
 * side. An undo takes the newest step out with TakeUndo and returns it with Undid; a redo does the
 * same with TakeRedo and Redid, and in between the step belongs to the caller and is counted in
 * neither list. HeldBytes is a running sum over both lists, so it is right only while a held step
 * gives the same Bytes() going out as it gave coming in.
 */
#include "document/undo.h"

#include "platform/texts.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string>
#include <utility>
#include <vector>

namespace tegvald
{

namespace
{

struct TStepKindRow {
    TStepKind Kind;
    const char* Name;
    // The name of a step of a group, the count going where the '#' is; none for kinds that change
    // the construction as a whole or its base plates.
    const char* GroupName;
};

// Every kind's name, in the order of the kinds.
constexpr std::array<TStepKindRow, StepKindCount> StepKindNames { {
    { TStepKind::Place, QT_TRANSLATE_NOOP("History", "Placera bit"), QT_TRANSLATE_NOOP("History", "Placera # bitar") },
    { TStepKind::Move, QT_TRANSLATE_NOOP("History", "Flytta bit"), QT_TRANSLATE_NOOP("History", "Flytta # bitar") },
    { TStepKind::PickUp, QT_TRANSLATE_NOOP("History", "Lyft bit"), QT_TRANSLATE_NOOP("History", "Lyft # bitar") },
    { TStepKind::Delete, QT_TRANSLATE_NOOP("History", "Ta bort bit"), QT_TRANSLATE_NOOP("History", "Ta bort # bitar") },
    { TStepKind::Turn, QT_TRANSLATE_NOOP("History", "Vrid bit"), QT_TRANSLATE_NOOP("History", "Vrid # bitar") },
    { TStepKind::Recolour, QT_TRANSLATE_NOOP("History", "Byt färg"),
        QT_TRANSLATE_NOOP("History", "Byt färg på # bitar") },
    { TStepKind::Studs, QT_TRANSLATE_NOOP("History", "Ändra knoppar"),
        QT_TRANSLATE_NOOP("History", "Ändra knoppar på # bitar") },
    { TStepKind::BasePlate, QT_TRANSLATE_NOOP("History", "Ändra bottenplatta"), nullptr },
    { TStepKind::Clear, QT_TRANSLATE_NOOP("History", "Sudda allt"), nullptr },
    { TStepKind::Open, QT_TRANSLATE_NOOP("History", "Öppna"), nullptr },
    { TStepKind::New, QT_TRANSLATE_NOOP("History", "Ny"), nullptr },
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

// Gives the untranslated key; StepName is the one that looks up the translation.
const char* StepKindName(TStepKind kind)
{
    const auto index = static_cast<std::size_t>(kind);
    // TStepKind::Count casts to 11, one past the last row, so it must not be passed in.
    assert(index < StepKindNames.size());
    return StepKindNames[index].Name;
}

std::string StepName(TStepKind kind, std::size_t pieces)
{
    const TStepKindRow& row = StepKindNames[static_cast<std::size_t>(kind)];
    // A step without transfers counts 0 pieces and takes the plain name too.
    if (pieces <= 1 || !row.GroupName)
        return Translated("History", row.Name);
    std::string name = Translated("History", row.GroupName);
    // A translation has to keep the '#': without it find gives npos and replace throws
    // std::out_of_range. With 7 pieces "Flytta # bitar" becomes "Flytta 7 bitar".
    name.replace(name.find('#'), 1, std::to_string(pieces));
    return name;
}

TPieceFields TPieceFields::Of(const TBlock& piece)
{
    // Filled by position, so the order must follow the members of TPieceFields; two numbers
    // swapped here would still compile.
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
    // Capacity rather than size, since that is what the vectors have allocated. Moving a step
    // hands its buffers over, so the figure is the same when it leaves the stack.
    std::size_t bytes
        = sizeof(TUndoStep) + Transfers.capacity() * sizeof(TPieceTransfer) + Kept.capacity() * KeptPieceBytes;
    if (Swap) {
        const auto listBytes
            = [](const TBlockList& list) { return static_cast<std::size_t>(list.Count()) * KeptPieceBytes; };
        bytes += sizeof(TConstructionSwap) + listBytes(Swap->Blocks) + listBytes(Swap->LiftedBlocks);
    }
    return bytes;
}

std::size_t TUndoStep::PieceCount() const
{
    std::vector<const TBlock*> pieces;
    pieces.reserve(Transfers.size());
    for (const TPieceTransfer& transfer : Transfers)
        pieces.push_back(transfer.Piece);
    // Sorting brings equal pointers together so that unique can drop the repeats: a group move of
    // 7 pieces has 14 transfers and counts 7.
    std::sort(pieces.begin(), pieces.end());
    return static_cast<std::size_t>(std::unique(pieces.begin(), pieces.end()) - pieces.begin());
}

bool TUndoStep::ChangesNothing() const
{
    if (Swap || !Kept.empty())
        return false;
    for (const TPieceTransfer& transfer : Transfers) {
        // A transfer that is not FieldsOnly counts as a change even if both places and all fields
        // are equal. A step with no transfers at all changes nothing.
        if (!transfer.FieldsOnly || !(transfer.FieldsFrom == transfer.FieldsTo))
            return false;
    }
    return true;
}

void TUndoStack::Push(TUndoStep step)
{
    // Their bytes come off while the steps still exist to be measured.
    for (const TUndoStep& undone : Undone)
        HeldBytes -= undone.Bytes();
    Undone.clear();
    // Serials are not reused: save at serial 3, undo, make a new edit, and it gets 4 or more, so
    // Clean() does not mistake it for the saved state.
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
        // Undoing all that is left now ends just after the dropped step. With steps 1, 2 and 3 and
        // step 1 dropped, undoing 3 and 2 leads to state 1, not 0.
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

// The pointer is to the step inside Done, so it is good only until that step is taken out or
// trimmed. A group's step does not match, even if the piece is in it.
TUndoStep* TUndoStack::LastStepOf(const TBlock* piece, TStepKind kind)
{
    if (Done.empty())
        return nullptr;
    TUndoStep& last = Done.back();
    const bool matches = last.Kind == kind && last.Transfers.size() == 1 && last.Transfers[0].Piece == piece;
    return matches ? &last : nullptr;
}

TUndoStep* TUndoStack::LastStepOf(const std::vector<TBlock*>& pieces, TStepKind kind)
{
    if (Done.empty())
        return nullptr;
    TUndoStep& last = Done.back();
    if (last.Kind != kind || last.Transfers.size() != pieces.size())
        return nullptr;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (last.Transfers[i].Piece != pieces[i])
            return nullptr;
    }
    return &last;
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
