#pragma once

#include "model/piece.h"
#include "platform/progress.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tegvald
{

// What an LDraw model became: the pieces of the parts that are pieces, and what was left out, by
// part file and count.
struct TLDrawImport {
    std::vector<std::unique_ptr<TBlock>> Pieces;
    // Parts of no piece, or referring to a model that is not there.
    std::map<std::string, int> Unknown;
    // Parts turned other than by quarter turns about the vertical.
    std::map<std::string, int> Tilted;
    // Parts whose place is not on the stud grid, or beyond the editor's reach.
    std::map<std::string, int> OffGrid;
    // Lines that begin as a part but cannot be read as one, and models that refer to themselves.
    int DamagedLines = 0;

    bool LeftOutAny() const { return !Unknown.empty() || !Tilted.empty() || !OffGrid.empty() || DamagedLines > 0; }
};

// Gives the bytes of another model file in the model's folder by the name a part line gives it, or
// nothing where there is none.
using TReadModelFile = std::function<std::optional<std::string>(const std::string& name)>;

// Reads an LDraw model (.ldr, .dat, or .mpd with its sub-models): every part placed by a line of type
// 1, through the sub-models and model files it refers to with their transforms multiplied, that is
// one the LDraw export writes for a piece (or a plain brick or plate of a listed size) becomes that
// piece, on the stud grid and turned by quarter turns. Bytes with no line of type 0 or 1 are no
// LDraw model: that raises an error. The lines read are reported to the progress, which may stop
// the reading (TWorkCancelled).
TLDrawImport ImportLDraw(const std::string& bytes, const TReadModelFile& readModelFile, TProgress* progress = nullptr);

// Whether a file's name says it holds an LDraw model.
bool IsLDrawFileName(const std::string& path);

// What the user is told after an imported: how many parts became pieces, and what was left out.
std::string DescribeLDrawImport(const TLDrawImport& imported);

} // namespace tegvald
