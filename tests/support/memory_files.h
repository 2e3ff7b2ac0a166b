#pragma once

#include "platform/file_stamp.h"
#include "platform/run_error.h"

#include <cstdint>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tegvald
{

// The files of a fake desktop, in memory. A failure set for a path is raised by every read and
// write of that path, with the run-time's text given, and leaves the stored bytes as they were.
struct TMemoryFiles {
    std::map<std::string, std::string> Contents;
    std::map<std::string, std::string> Failures;
    // Paths whose reading runs out of memory.
    std::set<std::string> OutOfMemory;
    // Grows with every write of a path, the editor's or another program's.
    std::map<std::string, int64_t> Versions;
    int Reads = 0;
    int Writes = 0;

    std::string Read(const std::string& path)
    {
        ++Reads;
        RaiseFailureOf(path);
        if (OutOfMemory.count(path) != 0)
            throw std::bad_alloc();
        const auto found = Contents.find(path);
        if (found == Contents.end())
            throw RunError::FileNotFound();
        return found->second;
    }

    void Write(const std::string& path, const std::string& text)
    {
        ++Writes;
        RaiseFailureOf(path);
        Contents[path] = text;
        ++Versions[path];
    }

    // Another program writes the file.
    void WriteBehindTheEditor(const std::string& path, const std::string& text)
    {
        Contents[path] = text;
        ++Versions[path];
    }

    std::optional<TFileStamp> Stamp(const std::string& path) const
    {
        const auto found = Contents.find(path);
        if (found == Contents.end())
            return std::nullopt;
        const auto version = Versions.find(path);
        // Each path is a file of its own.
        return TFileStamp { 0, std::hash<std::string> {}(path), static_cast<int64_t>(found->second.size()),
            version == Versions.end() ? 0 : version->second };
    }

    // The paths stored, sorted.
    std::vector<std::string> Paths() const
    {
        std::vector<std::string> paths;
        for (const auto& [path, bytes] : Contents)
            paths.push_back(path);
        return paths;
    }

private:
    void RaiseFailureOf(const std::string& path) const
    {
        if (const auto failure = Failures.find(path); failure != Failures.end())
            throw RunError(failure->second);
    }
};

} // namespace tegvald
