#pragma once

#include <cstdint>

namespace tegvald
{

// Thrown out of long work that was asked to stop. The work runs on copies or builds its result
// beside what it replaces, so unwinding leaves everything as it was.
struct TWorkCancelled {
};

// How long work tells how far it has come, and learns that it is to stop. Reports may come from a
// worker thread; an implementation that shows them hands them on to its own thread.
class TProgress
{
public:
    virtual ~TProgress() = default;

    // Done of total units of the work (total may grow as the work learns more). Throws
    // TWorkCancelled when the work is to stop. Cheap enough to call every few thousand units.
    virtual void Report(uint64_t done, uint64_t total) = 0;
};

// Units of work (pieces, lines) between two reports: often enough that a stop is prompt, seldom
// enough that reporting costs nothing worth measuring.
inline constexpr uint64_t ReportEveryUnits = 1024;

// Work with nobody watching: reports go nowhere and nothing stops it.
class TNoProgress final : public TProgress
{
public:
    void Report(uint64_t, uint64_t) override { }
};

// The progress to report to when the caller passed none.
inline TProgress& ProgressOrNone(TProgress* progress)
{
    static TNoProgress none;
    return progress != nullptr ? *progress : none;
}

} // namespace tegvald
