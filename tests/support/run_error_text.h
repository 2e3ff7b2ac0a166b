#pragma once

#include "platform/run_error.h"

#include <functional>
#include <string>

namespace tegvald
{

// The text the user would read, or "" when nothing was raised.
inline std::string ErrorTextOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RunError& error) {
        return error.what();
    }
    return "";
}

} // namespace tegvald
