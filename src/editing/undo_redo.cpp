// Undo and redo of the construction's edits, and whether the construction is as it was saved.

#include "editing/piece_editor.h"
#include "platform/checked.h"
#include "platform/scope_exit.h"

#include <string>
#include <utility>

namespace tegvald
{

void TPieceEditor::ShowSwappedConstruction(TConstructionSwap& swap)
{
    // With the cut in step with the lists, the bar's change finds nothing to move.
    ZLiftOff.SetPosition(Construction.PrevCut);
    lblZLiftOff.SetCaption(std::to_string(Construction.PrevCut));
    if (swap.BaseFields) {
        TBaseFields shown = BasePlateFields();
        ShowBasePlateFields(*swap.BaseFields);
        swap.BaseFields = std::move(shown);
    }
}

TBaseFields TPieceEditor::BasePlateFields() const
{
    return { BSizeX.Text(), BSizeY.Text(), ThickBase.Checked() };
}

// The size and thickness boxes show the values without re-shaping any plate.
void TPieceEditor::ShowBasePlateFields(const TBaseFields& fields)
{
    BSizeX.SetText(fields.SizeX);
    BSizeY.SetText(fields.SizeY);
    const auto reshape = std::exchange(ThickBase.OnClick, nullptr);
    ThickBase.SetChecked(fields.Thick);
    ThickBase.OnClick = reshape;
}

void TPieceEditor::ReplayStep(TUndoStep& step, bool forward)
{
    TGroupHand group = GroupHand();
    const auto replayed = Construction.Replay(step, forward, Hand(), Scene.View().ViewOctant, &group);
    if (!HoldsGroup())
        GroupAnchor = nullptr;
    if (replayed.TookFromHand)
        HostServices.SetPaintBoxCursor(TCursor::Default);
    if (replayed.GaveToHand)
        HostServices.SetPaintBoxCursor(TCursor::Cross);
    if (step.Swap)
        ShowSwappedConstruction(*step.Swap);
    if (step.Kind == TStepKind::BasePlate) {
        for (int i = 0; i < Construction.Blocks.Count(); ++i) {
            const TBlock& plate = Construction.Blocks.Items(i);
            if (plate.IsBase) {
                ShowBasePlateFields(
                    { std::to_string(plate.SizeX()), std::to_string(plate.SizeY()), plate.SizeZ() == 3 });
                break;
            }
        }
    }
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

// A picked-up group undoes its pick-up by going back; a pasted one is let go of first. The marks go,
// since the pieces they named may be gone.
void TPieceEditor::UndoClick()
{
    if (HoldsGroup()) {
        const bool pickedUp = GroupPickedUp;
        PutBackHeldGroup();
        if (pickedUp)
            return;
    }
    Selection.clear();
    if (Construction.History.CanUndo())
        ReplayFromHistory(false);
    if (OnSelectionChanged)
        OnSelectionChanged();
}

void TPieceEditor::RedoClick()
{
    PutBackHeldGroup();
    Selection.clear();
    if (Construction.History.CanRedo())
        ReplayFromHistory(true);
    if (OnSelectionChanged)
        OnSelectionChanged();
}

} // namespace tegvald
