#include "app/edit_rollback.h"

#include "app/form.h"

namespace tegvald
{

TEditRollback::TEditRollback(TForm1& form)
    : Form(form)
    , ErrorsOnTheWay(std::uncaught_exceptions())
    , Construction(form.Construction, form.CurrentPiece)
    , PickedUp(form.PickedUp)
    , ScenePaints(form.ScenePaints)
{
}

TEditRollback::~TEditRollback()
{
    if (std::uncaught_exceptions() <= ErrorsOnTheWay)
        return;
    Construction.PutBack();
    Form.PickedUp = PickedUp;
    Form.RepaintAfterFailedEdit(ScenePaints);
}

} // namespace tegvald
