#pragma once

#include "platform/long_work.h"
#include "platform/progress.h"

#include <exception>
#include <thread>

namespace tegvald
{

// Runs long work on a thread of its own while the calling thread waits, as the editor's worker
// runs it, reporting to the given progress; what the work throws is thrown here.
inline void RunOnAThreadOfItsOwn(const TLongWork& work, TProgress& progress)
{
    std::exception_ptr failure;
    std::thread worker([&] { failure = FailureOf(work, progress); });
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace tegvald
