#pragma once

#include "platform/progress.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace tegvald
{

// Below this many pieces the work of a load, a re-sort or a save is over before anyone would wait
// for it: it runs at once, shows nothing and cannot be stopped, as it always has.
inline constexpr std::size_t DefaultLongWorkPieces = 50000;

// Work that may take long, told where to report how far it has come.
using TLongWork = std::function<void(TProgress&)>;

// Runs the work and hands back what it threw, or nothing; for work run on a thread of its own,
// whose failure is to be thrown again on the thread that waits for it.
inline std::exception_ptr FailureOf(const TLongWork& work, TProgress& progress)
{
    try {
        work(progress);
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// What a progress display says: "Läser in 340 000 av 1 000 000 bitar".
std::string WorkProgressText(const std::string& doing, uint64_t done, uint64_t total);

} // namespace tegvald
