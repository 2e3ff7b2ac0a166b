/*
 * Notes the editor's state when an edit begins and puts it back from the destructor if the edit
 * fails.
 */
#include "editing/edit_rollback.h"

#include "editing/piece_editor.h"

namespace tegvald
{

TEditRollback::TEditRollback(TPieceEditor& editor)
    : Editor(editor)
    , ErrorsOnTheWay(std::uncaught_exceptions())
    , Construction(editor.Construction, editor.CurrentPiece)
    , PickedUp(editor.PickedUp)
    , ScenePaints(editor.Scene.ScenePaints())
{
}

TEditRollback::~TEditRollback()
{
    // Compared with the count at the start, so an edit run while another exception is already
    // unwinding is not taken for failed.
    if (std::uncaught_exceptions() <= ErrorsOnTheWay)
        return;
    Construction.PutBack();
    Editor.PickedUp = PickedUp;
    Editor.Scene.RepaintAfterFailedEdit(ScenePaints);
}

} // namespace tegvald
