#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace tegvald
{

// The names of everything in a directory, sorted.
inline std::vector<std::string> NamesIn(const std::string& path)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace tegvald
