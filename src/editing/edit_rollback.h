#pragma once

#include "document/rollback.h"
#include "model/piece.h"

#include <exception>

namespace tegvald
{

class TPieceEditor;

// One edit of the construction from the editor, all or nothing: should the edit end with an error,
// the construction and the held piece are put back as they were (TConstructionRollback), the held
// piece is again picked up or not as before, and the scene is painted again if the edit had begun
// to paint it.
class TEditRollback
{
public:
    explicit TEditRollback(TPieceEditor& editor);
    TEditRollback(const TEditRollback&) = delete;
    TEditRollback& operator=(const TEditRollback&) = delete;
    ~TEditRollback();

    // Before the edit changes the piece's fields.
    void KeepFieldsOf(TBlock& piece) { Construction.KeepFieldsOf(piece); }

private:
    TPieceEditor& Editor;
    int ErrorsOnTheWay;
    TConstructionRollback Construction;
    bool PickedUp;
    int ScenePaints;
};

} // namespace tegvald
