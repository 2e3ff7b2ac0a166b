// Undo and redo of the construction's edits, and whether the construction is as it was saved.

#include "app/form.h"
#include "io/construction_file.h"
#include "platform/checked.h"
#include "platform/scope_exit.h"

#include <algorithm>
#include <cassert>

namespace tegvald
{

TForm1::TEditScope::TEditScope(TForm1& form)
    : Form(form)
{
    ++Form.EditDepth;
}

TForm1::TEditScope::~TEditScope()
{
    --Form.EditDepth;
}

// An edit that changed nothing is no step: it neither marks the construction as changed nor needs
// an undo of its own.
void TForm1::RecordStep(TUndoStep step)
{
    if (EditDepth > 1 || step.ChangesNothing())
        return;
    step.Layout = Construction.Layout();
    Construction.History.Push(std::move(step));
    HistoryChanged();
}

void TForm1::HistoryChanged()
{
    if (OnHistoryChanged)
        OnHistoryChanged();
}

TUndoStep TForm1::PieceStep(
    TStepKind kind, TBlock& piece, TPiecePlace from, TPiecePlace to, const TPieceFields& fieldsFrom)
{
    TUndoStep step;
    step.Kind = kind;
    step.Transfers.push_back({ &piece, from, to, fieldsFrom, TPieceFields::Of(piece) });
    return step;
}

void TForm1::RecordPickUp(TBlock& piece, int index, const TPieceFields& fields)
{
    RecordStep(PieceStep(TStepKind::PickUp, piece, TPiecePlace::InConstruction(index), TPiecePlace::InHand(), fields));
}

// A picked-up piece put down again right after it was picked up is one move; after other steps in
// between, it is a placement of its own.
void TForm1::RecordDropOfHeldPiece(TBlock& piece, int index, bool wasPickedUp)
{
    const auto to = TPiecePlace::InConstruction(index);
    if (!wasPickedUp) {
        RecordStep(PieceStep(TStepKind::Place, piece, TPiecePlace::InStep(), to, TPieceFields::Of(piece)));
        return;
    }
    if (EditDepth <= 1 && Construction.History.LastStepOf(&piece, TStepKind::PickUp)) {
        TUndoStep pickUp = Construction.History.TakeLast();
        const TPieceTransfer& lift = pickUp.Transfers[0];
        RecordStep(PieceStep(TStepKind::Move, piece, lift.From, to, lift.FieldsFrom));
        return;
    }
    RecordStep(PieceStep(TStepKind::Place, piece, TPiecePlace::InHand(), to, TPieceFields::Of(piece)));
}

// The piece the step keeps is the held one, which the caller lets go of only after this.
void TForm1::RecordDeleteOfHeldPiece(std::unique_ptr<TBlock> piece)
{
    // A pick-up step may name the piece: it must not be freed under it.
    assert(EditDepth == 1);
    TBlock& deleted = *piece;
    TUndoStep step;
    if (Construction.History.LastStepOf(&deleted, TStepKind::PickUp)) {
        TUndoStep pickUp = Construction.History.TakeLast();
        const TPieceTransfer& lift = pickUp.Transfers[0];
        step = PieceStep(TStepKind::Delete, deleted, lift.From, TPiecePlace::InStep(), lift.FieldsFrom);
    } else {
        step = PieceStep(
            TStepKind::Delete, deleted, TPiecePlace::InHand(), TPiecePlace::InStep(), TPieceFields::Of(deleted));
    }
    step.Kept.push_back(std::move(piece));
    RecordStep(std::move(step));
}

void TForm1::RecordConstructionSwap(TStepKind kind, std::unique_ptr<TConstructionSwap> swap)
{
    TUndoStep step;
    step.Kind = kind;
    step.Swap = std::move(swap);
    RecordStep(std::move(step));
}

// Takes the piece out of the place it is in and gives it to the caller.
std::unique_ptr<TBlock> TForm1::TakePieceFrom(TUndoStep& step, TBlock* piece, TPiecePlace place, bool exact)
{
    switch (place.Where) {
    case TPiecePlace::TWhere::Construction:
        return Construction.TakeOut(piece, place.Index, exact);
    case TPiecePlace::TWhere::Hand:
        assert(CurrentPiece.get() == piece);
        PickedUp = false;
        HostServices.SetPaintBoxCursor(TCursor::Default);
        return std::move(CurrentPiece);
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
// pieces, as the cut would have put it.
void TForm1::PutPieceInto(TUndoStep& step, std::unique_ptr<TBlock> piece, TPiecePlace place, bool exact)
{
    switch (place.Where) {
    case TPiecePlace::TWhere::Construction:
        Construction.PutIn(std::move(piece), place.Index, exact, View.ViewOctant);
        break;
    case TPiecePlace::TWhere::Hand:
        // A palette piece in the hand makes way.
        CurrentPiece = std::move(piece);
        PickedUp = true;
        HostServices.SetPaintBoxCursor(TCursor::Cross);
        break;
    case TPiecePlace::TWhere::Step:
        step.Kept.push_back(std::move(piece));
        break;
    }
}

void TForm1::SwapConstruction(TConstructionSwap& swap)
{
    Construction.Swap(swap);
    // With the cut in step with the lists, the bar's change finds nothing to move.
    ZLiftOff.SetPosition(Construction.PrevCut);
    lblZLiftOff.SetCaption(std::to_string(Construction.PrevCut));
    if (swap.HasBaseFields) {
        std::string sizeX = BSizeX.Text();
        std::string sizeY = BSizeY.Text();
        const bool thick = ThickBase.Checked();
        ShowBasePlateFields(swap.BSizeX, swap.BSizeY, swap.ThickBase);
        swap.BSizeX = std::move(sizeX);
        swap.BSizeY = std::move(sizeY);
        swap.ThickBase = thick;
    }
}

// The size and thickness boxes show the values without re-shaping any plate.
void TForm1::ShowBasePlateFields(const std::string& sizeX, const std::string& sizeY, bool thick)
{
    BSizeX.SetText(sizeX);
    BSizeY.SetText(sizeY);
    const auto reshape = std::exchange(ThickBase.OnClick, nullptr);
    ThickBase.SetChecked(thick);
    ThickBase.OnClick = reshape;
}

void TForm1::ReplayStep(TUndoStep& step, bool forward)
{
    const TEditScope replaying(*this);
    const bool exact = step.Layout == Construction.Layout();
    bool moved = false;
    const auto replay = [&](const TPieceTransfer& transfer) {
        const TPiecePlace from = forward ? transfer.From : transfer.To;
        const TPiecePlace to = forward ? transfer.To : transfer.From;
        const TPieceFields& fields = forward ? transfer.FieldsTo : transfer.FieldsFrom;
        if (transfer.FieldsOnly) {
            fields.ApplyTo(*transfer.Piece);
            return;
        }
        auto piece = TakePieceFrom(step, transfer.Piece, from, exact);
        fields.ApplyTo(*piece);
        PutPieceInto(step, std::move(piece), to, exact);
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
        SwapConstruction(*step.Swap);
    if (step.Kind == TStepKind::BasePlate) {
        for (int i = 0; i < Construction.Blocks.Count(); ++i) {
            const TBlock& plate = Construction.Blocks.Items(i);
            if (plate.IsBase) {
                ShowBasePlateFields(std::to_string(plate.SizeX()), std::to_string(plate.SizeY()), plate.SizeZ() == 3);
                break;
            }
        }
    }
    // Pieces that came or went change what covers what; the order stays unless the view turned to
    // another octant since.
    if (moved)
        Construction.Blocks.SortForOctant(View.ViewOctant);
}

// An undo or a redo is one edit too: should the construction it gives back fail to paint, the step
// is replayed the other way and stays where it was in the history.
void TForm1::ReplayFromHistory(bool forward)
{
    ErasePreview();
    TUndoStep step = forward ? Construction.History.TakeRedo() : Construction.History.TakeUndo();
    bool replayed = false;
    const TScopeExit handBack([&] {
        if (replayed == forward)
            Construction.History.Redid(std::move(step));
        else
            Construction.History.Undid(std::move(step));
        HistoryChanged();
    });
    ReplayStep(step, forward);
    {
        const int scenePaints = ScenePaints;
        const TScopeFail replayBack([&] {
            try {
                ReplayStep(step, !forward);
            } catch (...) {
            }
            RepaintAfterFailedEdit(scenePaints);
        });
        RedrawPicture();
    }
    replayed = true;
    DrawPreview();
}

void TForm1::UndoClick()
{
    if (Construction.History.CanUndo())
        ReplayFromHistory(false);
}

void TForm1::RedoClick()
{
    if (Construction.History.CanRedo())
        ReplayFromHistory(true);
}

bool TForm1::Modified() const
{
    return Construction.Modified();
}

std::string TForm1::DocumentName() const
{
    return Construction.Name();
}

} // namespace tegvald
