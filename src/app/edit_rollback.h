#pragma once

#include "document/undo.h"
#include "model/piece.h"

#include <cstdint>
#include <exception>
#include <vector>

namespace tegvald
{

class TForm1;

// Makes one edit of the construction all or nothing. Made before the edit changes anything, it
// notes where every piece is (which list, which place, its covers) and which piece is held; the
// edit names the pieces whose fields it will change. Should the edit end with an error, every piece
// goes back to its list and place with its fields, pieces the edit made are freed, and the scene is
// painted again if the edit had begun to paint it.
class TEditRollback
{
public:
    explicit TEditRollback(TForm1& form);
    TEditRollback(const TEditRollback&) = delete;
    TEditRollback& operator=(const TEditRollback&) = delete;
    ~TEditRollback();

    // Before the edit changes the piece's fields.
    void KeepFieldsOf(TBlock& piece);

private:
    struct TPlace {
        TBlock* Piece;
        int16_t CoverAbove;
        int16_t CoverBelow;
    };
    struct TKeptFields {
        TBlock* Piece;
        TPieceFields Fields;
    };

    void PutBack() noexcept;

    TForm1& Form;
    int ErrorsOnTheWay;
    std::vector<TPlace> Blocks;
    std::vector<TPlace> LiftedBlocks;
    int16_t BlocksOctant;
    int16_t LiftedOctant;
    TBlock* Held;
    bool PickedUp;
    int ScenePaints;
    std::vector<TKeptFields> Kept;
};

} // namespace tegvald
