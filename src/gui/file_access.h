#pragma once

#include "platform/file_stamp.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tegvald
{

// The desktop's files, on the real file system. Both raise RunError with the run-time's text for a
// failure ("File not found", "File access denied", "Disk full", …), after a Swedish explanation
// where the run-time's text alone would not say what is wrong ("det är en mapp (File access
// denied)"). The caller names the file.

// The largest file read, far above any real construction (a million pieces are about 33 MB): a file
// that never ends, or one of a wrong kind, must not fill the memory.
constexpr std::int64_t MaxReadBytes = 256 * 1024 * 1024;

// The whole file into memory. Only an ordinary file of at most MaxReadBytes is read; anything else
// (a folder, a device, a named pipe nobody writes into) is refused at once, without waiting.
std::string ReadFileBytes(const std::string& path);

// How a new file is made before it takes the target's name: without a name where the file system
// allows it, so that a save cut short leaves nothing behind, or under a hidden name of its own
// beside the target, the way a file system without unnamed files needs. Tests choose the second.
enum class TNewFileWay {
    UnnamedWherePossible,
    Named,
};

// Puts the text into the file the path names, following symbolic links. An ordinary file is
// replaced only once every byte is on the disk, keeping its mode, so a failure leaves an old file as
// it was; a file without any write permission is refused. A file with a second name is written
// where it is, its old contents kept in a copy beside it until the new ones are on the disk and put
// back on any failure. A named pipe or a device is written into as it is, never waiting for a
// reader that is not there.
void SaveFileText(
    const std::string& path, const std::string& text, TNewFileWay newFile = TNewFileWay::UnnamedWherePossible);

// The file's stamp as it is on the disk, symbolic links followed; nothing when there is no such file.
std::optional<TFileStamp> FileStampOf(const std::string& path);

// Whether both paths name one existing file, symbolic links followed. A file that does not exist
// is never the same as another.
bool IsSameFile(const std::string& first, const std::string& second);

} // namespace tegvald
