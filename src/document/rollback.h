#pragma once

#include "document/construction.h"
#include "document/undo.h"
#include "model/piece.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tegvald
{

// Makes one edit of a construction all or nothing. Made before the edit changes anything, it notes
// where every piece is (which list, which place, its covers) and, for an edit that may move a piece
// between the hand and the construction, what the hand holds; the edit names the pieces whose
// fields it will change. Put back, every piece returns to its list and place with its fields, the
// hand holds what it held, picked up or not, and pieces the edit made are freed.
class TConstructionRollback
{
public:
    explicit TConstructionRollback(TConstruction& construction);
    TConstructionRollback(TConstruction& construction, THand hand);
    TConstructionRollback(TConstruction& construction, TGroupHand group);
    TConstructionRollback(const TConstructionRollback&) = delete;
    TConstructionRollback& operator=(const TConstructionRollback&) = delete;

    // Before the edit changes the piece's fields.
    void KeepFieldsOf(TBlock& piece);
    void PutBack() noexcept;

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

    TConstruction& Construction;
    std::unique_ptr<TBlock>* Hand = nullptr;
    bool* PickedUp = nullptr;
    bool WasPickedUp = false;
    std::vector<TPlace> Blocks;
    std::vector<TPlace> LiftedBlocks;
    int16_t BlocksOctant;
    int16_t LiftedOctant;
    TBlock* Held = nullptr;
    std::vector<TKeptFields> Kept;
    std::vector<std::unique_ptr<TBlock>>* Group = nullptr;
    bool* GroupPickedUp = nullptr;
    bool GroupWasPickedUp = false;
    std::vector<TBlock*> GroupHeld;
};

} // namespace tegvald
