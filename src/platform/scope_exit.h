#pragma once

#include <utility>

namespace tegvald
{

// Runs its end step when it goes out of scope, also when an error is on its way through.
template <typename EndStep> class TScopeExit
{
public:
    explicit TScopeExit(EndStep endStep)
        : End(std::move(endStep))
    {
    }
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;
    ~TScopeExit() { End(); }

private:
    EndStep End;
};

} // namespace tegvald
