#pragma once

#include "platform/progress.h"

#include <atomic>
#include <cstdint>

namespace tegvald
{

// Counts the reports of long work and asks it to stop at the report numbered StopAt (1 for the
// first); never when StopAt is 0. Reports may come from a worker thread.
class TStoppingProgress final : public TProgress
{
public:
    explicit TStoppingProgress(uint64_t stopAt = 0)
        : StopAt(stopAt)
    {
    }

    void Report(uint64_t done, uint64_t total) override
    {
        const uint64_t number = ++Reports;
        if (done > total || done < LastDone)
            Disordered = true;
        LastDone = done;
        LastTotal = total;
        if (number == StopAt)
            throw TWorkCancelled {};
    }

    std::atomic<uint64_t> Reports { 0 };
    // Set when a report came with more done than in all, or with less done than the one before.
    bool Disordered = false;
    uint64_t LastDone = 0, LastTotal = 0;

private:
    uint64_t StopAt;
};

} // namespace tegvald
