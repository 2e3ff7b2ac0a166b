#pragma once

#include "document/document_file.h"
#include "model/block_list.h"
#include "model/piece.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tegvald
{

// The kinds of step the history records. The history tells them apart by kind; only the menu
// reads their names.
enum class TStepKind {
    Place,
    Move,
    PickUp,
    Delete,
    Turn,
    Recolour,
    Studs,
    BasePlate,
    Clear,
    Open,
    New,
    // Not a kind: how many there are, so that whatever goes over every kind covers one added above.
    Count,
};

inline constexpr std::size_t StepKindCount = static_cast<std::size_t>(TStepKind::Count);

// What the menu calls a step of the kind: "Placera bit", "Sudda allt", …
const char* StepKindName(TStepKind kind);
// What the menu calls a step of the kind that changed that many pieces: "Flytta 7 bitar" for a group,
// the kind's own name for one piece and for kinds that are never made of a group.
std::string StepName(TStepKind kind, std::size_t pieces);

// Every field of a piece that an edit may change.
struct TPieceFields {
    int16_t X, Y, Z, SizeX, SizeY, SizeZ;
    TColor Color;
    int16_t Rotation;
    bool Transparent;
    TPoint3 Origin;
    TPoint3 Extent;
    bool HasStuds;
    bool IsBase;

    static TPieceFields Of(const TBlock& piece);
    void ApplyTo(TBlock& piece) const;

    friend bool operator==(const TPieceFields&, const TPieceFields&) = default;
};

// Where a piece is on either side of a step: at an index of Blocks, in the hand as a piece picked
// up out of the construction, at an index of a held group picked up out of it, or kept by the step
// itself (out of the construction altogether).
struct TPiecePlace {
    enum class TWhere {
        Construction,
        Hand,
        Step,
        Group,
    };
    TWhere Where = TWhere::Step;
    int Index = 0;

    static TPiecePlace InConstruction(int index) { return { TWhere::Construction, index }; }
    static TPiecePlace InHand() { return { TWhere::Hand, 0 }; }
    static TPiecePlace InStep() { return { TWhere::Step, 0 }; }
    static TPiecePlace InGroup(int index) { return { TWhere::Group, index }; }
};

// One piece going from one place to another, with its fields on either side.
struct TPieceTransfer {
    TBlock* Piece;
    TPiecePlace From;
    TPiecePlace To;
    TPieceFields FieldsFrom;
    TPieceFields FieldsTo;
    // Only the fields change, where the piece stands (a recolour, a turn, a base-plate shape): no
    // covers are recomputed, as the edit itself recomputed none. A move that happens to end at its
    // own index is no such change.
    bool FieldsOnly = false;
};

// The construction a clear or a load replaced: both lists, the height cut and, for a load, the
// base-plate fields. Undoing and redoing trade it for the one shown.
// What the base-plate boxes show: the size along each side, and whether the plate is thick.
struct TBaseFields {
    std::string SizeX;
    std::string SizeY;
    bool Thick = false;
};

struct TConstructionSwap {
    TBlockList Blocks;
    TBlockList LiftedBlocks;
    int16_t Cut = 0;
    // For a load or a new construction: the file the construction belonged to, so that "Spara"
    // after undoing a load does not write the old construction over the file that was opened.
    std::optional<TDocumentFile> File;
    // For a load: the base-plate boxes of the construction traded, which a file's base plate sets.
    std::optional<TBaseFields> BaseFields;
};

// One step of the undo history: pieces moved or changed, or a whole construction traded.
struct TUndoStep {
    // What the step did, which the menu names it by.
    TStepKind Kind = TStepKind::Place;
    std::vector<TPieceTransfer> Transfers;
    // The pieces whose place is the step: out of the construction while the step is done (a
    // deleted piece) or while it is undone (a placed piece).
    std::vector<std::unique_ptr<TBlock>> Kept;
    std::unique_ptr<TConstructionSwap> Swap;
    // How Blocks was laid out when the step was done. While it is laid out so still, indices are
    // exact; after a re-sort or a move of the height cut, pieces go to their painting-order place.
    int Layout = 0;
    // Tells the construction after this step from every other.
    uint64_t Serial = 0;

    // Roughly what the step holds in memory.
    std::size_t Bytes() const;
    // How many pieces the step moved or changed: a group's move names each piece twice, out of the
    // construction and back in.
    std::size_t PieceCount() const;
    // Only fields change, and each ends as it began (a recolour to the same colour, a base plate
    // given the shape it has): the construction is as it was.
    bool ChangesNothing() const;
};

// The steps that can be undone and redone, within a memory budget that drops the oldest first,
// and which of the states they lead through was last saved or loaded.
class TUndoStack
{
public:
    static constexpr std::size_t DefaultBudget = 64 * 1024 * 1024;

    explicit TUndoStack(std::size_t budgetBytes = DefaultBudget)
        : Budget(budgetBytes)
    {
    }

    // A new step: the steps that could be redone are gone.
    void Push(TUndoStep step);

    bool CanUndo() const { return !Done.empty(); }
    bool CanRedo() const { return !Undone.empty(); }
    std::string UndoName() const { return StepName(Done.back().Kind, Done.back().PieceCount()); }
    std::string RedoName() const { return StepName(Undone.back().Kind, Undone.back().PieceCount()); }
    // The step that is undone or redone next, which the form then hands back with Undid or Redid.
    TUndoStep TakeUndo();
    TUndoStep TakeRedo();
    void Undid(TUndoStep step);
    void Redid(TUndoStep step);

    // The step last done, if it is the given kind of step of that piece.
    TUndoStep* LastStepOf(const TBlock* piece, TStepKind kind);
    // The step last done, if it is the given kind of step of exactly these pieces, in that order.
    TUndoStep* LastStepOf(const std::vector<TBlock*>& pieces, TStepKind kind);
    // Takes the step last done back out, to be made part of the step that follows it.
    TUndoStep TakeLast();

    // The construction as it stands now is the one in the file.
    void MarkClean() { CleanState = State(); }
    bool Clean() const { return CleanState == State(); }
    std::size_t Bytes() const { return HeldBytes; }
    std::size_t Steps() const { return Done.size(); }
    std::size_t Budget;
    // Tells the construction the history stands at from every other it has stood at.
    uint64_t State() const { return Done.empty() ? OldestState : Done.back().Serial; }

private:
    void Trim();

    std::deque<TUndoStep> Done;
    std::vector<TUndoStep> Undone;
    std::size_t HeldBytes = 0;
    uint64_t NextSerial = 1;
    // The state before the oldest step still held: 0 at the start, the serial of the last step
    // dropped once the budget has dropped any.
    uint64_t OldestState = 0;
    uint64_t CleanState = 0;
};

} // namespace tegvald
