#pragma once

#include "document/document_file.h"
#include "document/undo.h"
#include "model/block_list.h"
#include "model/units.h"
#include "platform/color.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tegvald
{

// The user's hand as the construction's edits see it: the piece held, if any, and whether it was
// picked up out of the construction (a piece taken from the palette was not).
struct THand {
    std::unique_ptr<TBlock>& Piece;
    bool& PickedUp;
};

// The user's hand holding a group of pieces: the pieces, and whether they were picked up out of the
// construction (a pasted group was not).
struct TGroupHand {
    std::vector<std::unique_ptr<TBlock>>& Pieces;
    bool& PickedUp;
};

// Turns the pieces a quarter about the middle of their grid box: every piece turns as its own turn
// turns it, and its place turns with it. Where the middle falls between studs, the box is moved
// toward its old corner, so that four turns bring every piece back where it stood. Should a place
// leave the grid's range, every piece is left as it was.
void TurnGroup(const std::vector<TBlock*>& pieces);

// What an edit shows of itself once it has changed the construction, the repaint above all. Should
// it fail, the edit is put back as though it had never been made.
using TShowEdit = std::function<void()>;

// A base plate's grid box.
struct TPlateShape {
    int16_t X, Y, Z, SizeX, SizeY, SizeZ;
};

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
    // How many pieces AllPieces gives: what decides whether work on them all is long work.
    std::size_t PieceCount() const
    {
        return static_cast<std::size_t>(Blocks.Count()) + static_cast<std::size_t>(LiftedBlocks.Count());
    }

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

    // The edits. Each is all or nothing: should it or what it shows fail, every piece, the hand and
    // the height cut are put back as they were. Each is one step of the history, recorded once it
    // has succeeded, unless it is made as part of another edit (the re-shape a clear makes, the
    // clear a load makes) or changes nothing. Indices are into Blocks; `octant` is the view's, whose
    // painting order a piece put into the construction takes.

    // Puts the held piece into the construction. A piece that was picked up is back and the hand is
    // empty; a palette piece leaves a copy of itself in the hand for the next placement. A drop
    // right after the piece's pick-up is one move. Returns where the piece went.
    int PlaceHeldPiece(THand hand, int16_t octant, const TShowEdit& show);
    // Takes the piece out of the construction into the empty hand.
    void PickUp(int index, THand hand, const TShowEdit& show);
    // Empties the hand; a piece that was picked up is thereby deleted. What is shown comes within
    // the edit also when nothing was held.
    void LetGo(THand hand, const TShowEdit& show);
    // Moves the piece to the grid place, at its painting-order place.
    int MovePiece(int index, int16_t gridX, int16_t gridY, int16_t gridZ, int16_t octant, const TShowEdit& show);
    void Recolour(int index, TColor color, bool transparent, const TShowEdit& show);
    void Turn(int index, const TShowEdit& show);
    void ToggleStuds(int index, const TShowEdit& show);
    // Re-shapes every base plate. The shape is asked for at the first plate, so that a shape that
    // cannot be made fails only where there is a plate; each plate is shown once it has its shape.
    void ReshapeBasePlates(const std::function<TPlateShape()>& shape, const TShowEdit& showPlate);
    // Replaces every piece with the fresh plate and sets the height cut; an untitled construction
    // has no file either. A step of that kind.
    void Clear(TStepKind kind, std::unique_ptr<TBlock> plate, int16_t cut, bool untitled, int16_t octant,
        const TShowEdit& show);
    // Replaces the construction with what `fill` puts into its emptied lists, and makes the path its
    // file's. One step, which undoes to the construction before, the base-plate fields as given.
    void Replace(
        const std::string& path, const TBaseFields& fieldsBefore, const TShowEdit& fill, const TShowEdit& show);
    // The edits of a group of pieces of Blocks, each piece named once; pieces that are not in Blocks
    // are left out. Each is one step, named by how many pieces it changed.
    void DeletePieces(const std::vector<TBlock*>& pieces, int16_t octant, const TShowEdit& show);
    void RecolourPieces(const std::vector<TBlock*>& pieces, TColor color, bool transparent, const TShowEdit& show);
    void ToggleStudsOfPieces(const std::vector<TBlock*>& pieces, const TShowEdit& show);
    // Turns the group as TurnGroup does, each piece going to its painting-order place.
    void TurnPieces(const std::vector<TBlock*>& pieces, int16_t octant, const TShowEdit& show);
    // Takes the pieces out of the construction into the empty group hand, in the order of the
    // pieces from the last in Blocks to the first.
    void PickUpPieces(const std::vector<TBlock*>& pieces, TGroupHand group, int16_t octant, const TShowEdit& show);
    // Puts the held group into the construction. A picked-up group is back and the hand is empty; a
    // pasted group leaves a copy of itself and stays held. A drop right after the group's pick-up is
    // one move. A piece reaching above the height cut stops the drop with an error that says so.
    void PlaceHeldGroup(TGroupHand group, int16_t octant, const TShowEdit& show);
    // A picked-up group goes back where it was picked up, as though it had never been; a pasted one
    // is let go of.
    void PutBackHeldGroup(TGroupHand group, int16_t octant, const TShowEdit& show);
    // Empties the group hand; a picked-up group is thereby deleted, one step.
    void DeleteHeldGroup(TGroupHand group, const TShowEdit& show);

    // Does or undoes a step of the history, moving pieces between the construction, the hand, the
    // held group and the step. Whether the step took held pieces or gave the hands some.
    struct TReplayed {
        bool TookFromHand = false;
        bool GaveToHand = false;
        bool TookFromGroup = false;
        bool GaveToGroup = false;
    };
    TReplayed Replay(TUndoStep& step, bool forward, THand hand, int16_t octant, TGroupHand* group = nullptr);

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

    // Runs when a step is recorded, undone or redone, and when the construction is saved or loaded.
    std::function<void()> OnHistoryChanged;
    void HistoryChanged() const
    {
        if (OnHistoryChanged)
            OnHistoryChanged();
    }

    // The steps the edits record, each once it has succeeded, as one step of the history; an edit
    // that changed nothing, or one made as part of another, is none. A pick-up followed at once by
    // the drop or the deletion of the same piece becomes one move or one deletion. Only the edits
    // record steps; the recording alone is what the history's own cost is measured by.
    void RecordPickUp(TBlock& piece, int index, const TPieceFields& fields);
    void RecordDropOfHeldPiece(TBlock& piece, int index, bool wasPickedUp);

private:
    static TUndoStep PieceStep(
        TStepKind kind, TBlock& piece, TPiecePlace from, TPiecePlace to, const TPieceFields& fieldsFrom);
    void Record(TUndoStep step);
    // The step keeps the piece, which was the held one.
    void RecordDeleteOfHeldPiece(std::unique_ptr<TBlock> piece);
    void RecordSwap(TStepKind kind, std::unique_ptr<TConstructionSwap> swap);
    // A change of the piece's own fields, recorded as a step of that kind.
    void ChangeFieldsOf(int index, TStepKind kind, const std::function<void(TBlock&)>& change, const TShowEdit& show);
    std::unique_ptr<TConstructionSwap> TakeEveryPiece();
    void PutBackEveryPiece(TConstructionSwap* taken);
    std::unique_ptr<TBlock> TakePieceFrom(
        TUndoStep& step, THand hand, TGroupHand* group, TBlock* piece, TPiecePlace place, bool exact);
    void PutPieceInto(TUndoStep& step, THand hand, TGroupHand* group, std::unique_ptr<TBlock> piece, TPiecePlace place,
        bool exact, int16_t octant);
    // Where the pieces stand in Blocks, the last first, so that taking them out in that order leaves
    // every index still to come as it was.
    std::vector<std::pair<int, TBlock*>> PlacesInBlocks(const std::vector<TBlock*>& pieces) const;
    void ChangeFieldsOfPieces(const std::vector<TBlock*>& pieces, TStepKind kind,
        const std::function<void(TBlock&)>& change, const TShowEdit& show);
};

} // namespace tegvald
