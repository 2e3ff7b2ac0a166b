#pragma once

#include "document/document_file.h"
#include "document/undo.h"
#include "model/block_list.h"
#include "model/units.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tegvald
{

// A construction as a document of its own: its pieces, the height cut that lifts some of them off,
// the steps that can be undone and redone, and the file it belongs to. It has no controls and no
// dialogs; the form shows it and edits it, and the exports read it.
class TConstruction
{
public:
    // The start-up construction: the default base plate alone, in painting order for octant 0.
    TConstruction();
    TConstruction(const TConstruction&) = delete;
    TConstruction& operator=(const TConstruction&) = delete;

    // A fresh default base plate.
    static std::unique_ptr<TBlock> NewBasePlate(bool hasStuds);

    // The pieces as shown, and those whose tops are above the height cut, lifted off.
    TBlockList Blocks;
    TBlockList LiftedBlocks;
    // The height cut, in plate heights.
    int16_t PrevCut = HeightCutStart;
    TUndoStack History;
    TDocumentFile File;

private:
    // Pieces moved out of the order a step found them in, by the height cut or by an undo that put
    // a piece at its painting-order place.
    int OrderChanges = 0;
    int EditDepth = 0;

public:
    // Differs from the construction last saved or loaded.
    bool Modified() const { return !History.Clean(); }
    // The file's name without its folder, or "Namnlös".
    std::string Name() const;
    // Every piece of the construction, the lifted ones included: those shown, then those lifted.
    std::vector<const TBlock*> AllPieces() const;

    // Moves the height cut: a piece belongs to Blocks exactly when its top is at or below it. Pieces
    // that come back are appended after the old last piece, in the order they were lifted, not put
    // into painting order (a refresh repairs that). True when any piece moved.
    bool MoveHeightCut(int16_t cut, int16_t viewOctant);

    // How Blocks is laid out: changes with every re-sort and every move of a piece out of the order
    // a step found it in. While it is as a step recorded it, the step's indices are exact.
    int Layout() const { return Blocks.Reorders + OrderChanges; }
    // Takes a piece out of the construction, at the index where it was when exact, else wherever it
    // is, the lifted pieces included.
    std::unique_ptr<TBlock> TakeOut(const TBlock* piece, int index, bool exact);
    // Puts a piece back: at the index when exact and it fits under the cut, else at its painting-
    // order place among the pieces shown or, above the cut, the lifted ones.
    void PutIn(std::unique_ptr<TBlock> piece, int index, bool exact, int16_t viewOctant);
    // Trades the pieces, the height cut and, when the swap holds one, the file with the swap.
    void Swap(TConstructionSwap& swap);

    // Counts the edits under way, so that an edit made as part of another (the re-shape a clear
    // makes, the handlers a load or an undo runs) is no step of its own.
    class TEditScope
    {
    public:
        explicit TEditScope(TConstruction& construction)
            : Construction(construction)
        {
            ++Construction.EditDepth;
        }
        TEditScope(const TEditScope&) = delete;
        TEditScope& operator=(const TEditScope&) = delete;
        ~TEditScope() { --Construction.EditDepth; }

    private:
        TConstruction& Construction;
    };
    bool Editing() const { return EditDepth > 0; }

    // The steps the edits record, each once it has succeeded, as one step of the history; an edit
    // that changed nothing, or one made as part of another, is none. A pick-up followed at once by
    // the drop or the deletion of the same piece becomes one move or one deletion.
    static TUndoStep PieceStep(
        TStepKind kind, TBlock& piece, TPiecePlace from, TPiecePlace to, const TPieceFields& fieldsFrom);
    void Record(TUndoStep step);
    void RecordPickUp(TBlock& piece, int index, const TPieceFields& fields);
    void RecordDropOfHeldPiece(TBlock& piece, int index, bool wasPickedUp);
    // The step keeps the piece, which was the held one.
    void RecordDeleteOfHeldPiece(std::unique_ptr<TBlock> piece);
    void RecordSwap(TStepKind kind, std::unique_ptr<TConstructionSwap> swap);
    // Runs when a step is recorded, undone or redone, and when the construction is saved or loaded.
    std::function<void()> OnHistoryChanged;
    void HistoryChanged() const
    {
        if (OnHistoryChanged)
            OnHistoryChanged();
    }
};

} // namespace tegvald
