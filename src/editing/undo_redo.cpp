// Undo and redo of the construction's edits, and whether the construction is as it was saved.

#include "editing/piece_editor.h"
#include "io/construction_file.h"
#include "platform/checked.h"
#include "platform/scope_exit.h"

#include <algorithm>
#include <cassert>

namespace tegvald
{

// Takes the piece out of the place it is in and gives it to the caller.
std::unique_ptr<TBlock> TPieceEditor::TakePieceFrom(TUndoStep& step, TBlock* piece, TPiecePlace place, bool exact)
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
void TPieceEditor::PutPieceInto(TUndoStep& step, std::unique_ptr<TBlock> piece, TPiecePlace place, bool exact)
{
    switch (place.Where) {
    case TPiecePlace::TWhere::Construction:
        Construction.PutIn(std::move(piece), place.Index, exact, Scene.View().ViewOctant);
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

void TPieceEditor::SwapConstruction(TConstructionSwap& swap)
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
void TPieceEditor::ShowBasePlateFields(const std::string& sizeX, const std::string& sizeY, bool thick)
{
    BSizeX.SetText(sizeX);
    BSizeY.SetText(sizeY);
    const auto reshape = std::exchange(ThickBase.OnClick, nullptr);
    ThickBase.SetChecked(thick);
    ThickBase.OnClick = reshape;
}

void TPieceEditor::ReplayStep(TUndoStep& step, bool forward)
{
    const TConstruction::TEditScope replaying(Construction);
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
        Construction.Blocks.SortForOctant(Scene.View().ViewOctant);
}

// An undo or a redo is one edit too: should the construction it gives back fail to paint, the step
// is replayed the other way and stays where it was in the history.
void TPieceEditor::ReplayFromHistory(bool forward)
{
    ErasePreview();
    TUndoStep step = forward ? Construction.History.TakeRedo() : Construction.History.TakeUndo();
    bool replayed = false;
    const TScopeExit handBack([&] {
        if (replayed == forward)
            Construction.History.Redid(std::move(step));
        else
            Construction.History.Undid(std::move(step));
        Construction.HistoryChanged();
    });
    ReplayStep(step, forward);
    {
        const int scenePaints = Scene.ScenePaints();
        const TScopeFail replayBack([&] {
            try {
                ReplayStep(step, !forward);
            } catch (...) {
            }
            Scene.RepaintAfterFailedEdit(scenePaints);
        });
        Scene.RedrawPicture();
    }
    replayed = true;
    DrawPreview();
}

void TPieceEditor::UndoClick()
{
    if (Construction.History.CanUndo())
        ReplayFromHistory(false);
}

void TPieceEditor::RedoClick()
{
    if (Construction.History.CanRedo())
        ReplayFromHistory(true);
}

} // namespace tegvald
