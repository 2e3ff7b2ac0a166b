#pragma once

#include "platform/texts.h"

#include <stdexcept>
#include <string>

namespace tegvald
{

// The one error the core raises. It carries the text the user reads; the front end shows it at the
// event boundary, and the handler that raised it ends there.
class RunError : public std::runtime_error
{
public:
    explicit RunError(const std::string& text)
        : std::runtime_error(text)
    {
    }

    static RunError IntegerOverflow() { return RunError("Integer overflow"); }
    static RunError RangeCheck() { return RunError("Range check error"); }
    static RunError InvalidNumericInput() { return RunError("Invalid numeric input"); }
    static RunError NotAnInteger(const std::string& text)
    {
        return RunError("'" + text + "' is not a valid integer value");
    }
    static RunError FileNotFound() { return RunError("File not found"); }
    static RunError Io(int code) { return RunError("I/O error " + std::to_string(code)); }
    // The run-time's text after a word of explanation, where its own would not say what is wrong:
    // "för många symboliska länkar i rad (I/O error 40)".
    static RunError Explained(const std::string& why, const RunError& cause)
    {
        return RunError(why + " (" + cause.what() + ")");
    }
    // The same failure told about the file it concerns: "Kunde inte öppna PATH: File not found".
    static RunError AboutFile(const std::string& verb, const std::string& path, const RunError& cause)
    {
        return RunError(
            FilledIn(Translated("Errors", "Kunde inte %1 %2: %3"), { Translated("Errors", verb), path, cause.what() }));
    }
};

} // namespace tegvald
