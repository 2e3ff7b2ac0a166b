#pragma once

#include "document/undo.h"
#include "model/block_list.h"
#include "model/units.h"
#include "platform/file_stamp.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tegvald
{

// The file a construction was last opened from or saved to, as the editor last read or wrote it.
struct TDocumentFile {
    // With its folder; empty for a construction that has never been in a file.
    std::string Path;
    std::optional<TFileStamp> Stamp;
    // Some of it could not be read when it was opened: a save over it loses that part.
    bool ReadInPart = false;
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

    // Differs from the construction last saved or loaded.
    bool Modified() const { return !History.Clean(); }
    // The file's name without its folder, or "Namnlös".
    std::string Name() const;
    // Every piece of the construction, the lifted ones included: those shown, then those lifted.
    std::vector<const TBlock*> AllPieces() const;
};

} // namespace tegvald
