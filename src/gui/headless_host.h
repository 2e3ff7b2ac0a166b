#pragma once

#include "app/form.h"
#include "gui/file_access.h"
#include "platform/canvas_bitmap.h"
#include "platform/null_canvas.h"
#include "platform/quiet_host.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace tegvald
{

// Long work on the command line tells how far it has come on one line of standard error, written
// over and over, when standard error is a terminal; elsewhere it says nothing. The line is wiped
// when the work is over.
class TTerminalProgress final : public TProgress
{
public:
    explicit TTerminalProgress(const std::string& doing)
        : Doing(doing)
        , Shown(isatty(STDERR_FILENO) == 1)
    {
    }
    TTerminalProgress(const TTerminalProgress&) = delete;
    TTerminalProgress& operator=(const TTerminalProgress&) = delete;
    ~TTerminalProgress()
    {
        if (Shown && Width > 0)
            std::fprintf(stderr, "\r%*s\r", static_cast<int>(Width), "");
    }

    void Report(uint64_t done, uint64_t total) override
    {
        if (!Shown)
            return;
        const auto now = std::chrono::steady_clock::now();
        if (Width > 0 && now - Last < std::chrono::milliseconds(100))
            return;
        Last = now;
        const std::string line = WorkProgressText(Doing, done, total);
        std::fprintf(stderr, "\r%s", line.c_str());
        if (line.size() < Width)
            std::fprintf(stderr, "%*s", static_cast<int>(Width - line.size()), "");
        Width = std::max(Width, line.size());
        std::fflush(stderr);
    }

private:
    std::string Doing;
    bool Shown;
    std::size_t Width = 0;
    std::chrono::steady_clock::time_point Last;
};

// A desktop without a screen, for the commands that run without a window. The form's own paints
// go nowhere: they only check that the scene fits its view, as a paint on the screen would.
class THeadlessHost final : public TQuietHost
{
public:
    std::unique_ptr<TBitmap> CreateBitmap() override { return std::make_unique<TCanvasBitmap<TNullCanvas>>(); }
    TCanvas& PaintBoxCanvas() override { return Screen; }
    std::string ReadFile(const std::string& path) override { return ReadFileBytes(path); }
    void WriteFile(const std::string& path, const std::string& text) override { SaveFileText(path, text); }
    // What the editor would show in a message goes to standard error.
    void ShowNotice(const std::string& text) override { std::fprintf(stderr, "tegvald: %s\n", text.c_str()); }
    void RunLongWork(const std::string& doing, const TLongWork& work) override
    {
        TTerminalProgress progress(doing);
        work(progress);
    }

private:
    TNullCanvas Screen;
};

// A form on such a desktop with a drawing area of the given size; a construction is opened into it
// as the editor opens one.
struct THeadlessForm {
    THeadlessHost Host;
    TForm1 Form { Host };

    THeadlessForm(int width, int height)
    {
        Form.PaintBox1.ClientWidth = width;
        Form.PaintBox1.ClientHeight = height;
        Form.FormResize();
    }
};

} // namespace tegvald
