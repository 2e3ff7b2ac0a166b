#pragma once

#include <cstdint>

namespace tegvald
{

// What tells one version of a file from another: which file the name means, its size and when it
// was last written. A save or another program's write changes it.
struct TFileStamp {
    uint64_t Device = 0;
    uint64_t Inode = 0;
    int64_t Size = 0;
    int64_t ModifiedNanoseconds = 0;

    friend bool operator==(const TFileStamp&, const TFileStamp&) = default;
};

} // namespace tegvald
