#pragma once

#include "platform/file_stamp.h"

#include <optional>
#include <string>

namespace tegvald
{

// The file a construction was last opened from or saved to, as the editor last read or wrote it.
struct TDocumentFile {
    // With its folder; empty for a construction that has never been in a file.
    std::string Path;
    std::optional<TFileStamp> Stamp;
    // Some of it could not be read when it was opened: a save over it loses that part.
    bool ReadInPart = false;
    // For a construction imported from an LDraw model and not saved since: the model's file, which
    // is no construction file and is never saved over.
    std::string ImportedFrom;
};

} // namespace tegvald
