#pragma once

#include "model/piece.h"
#include "platform/progress.h"

#include <vector>

namespace tegvald
{

class TConstruction;

// One step of the building instructions: the pieces it adds, in the order they go on.
struct TBuildStep {
    std::vector<const TBlock*> Pieces;
    // Pieces that touch nothing the rest of the model stands on: they come last, in steps of
    // their own.
    bool Floating = false;
};

// An order in which the pieces can be built with real bricks, worked out from the pieces alone:
// every piece in exactly one step, the base plates in the first, each piece standing on the
// ground or touching a piece already built, none pressed in between pieces already built above
// and below it, at most eight pieces a step besides the base plates, and the same steps whatever
// order the pieces are given in. The pieces placed are reported to the progress, which may stop the
// work (TWorkCancelled).
std::vector<TBuildStep> BuildingOrderOf(const std::vector<const TBlock*>& pieces, TProgress* progress = nullptr);

// The construction's pieces, those lifted off by the height cut included; the held piece is none.
std::vector<TBuildStep> BuildingOrderOf(const TConstruction& construction, TProgress* progress = nullptr);

} // namespace tegvald
