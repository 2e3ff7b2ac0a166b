#pragma once

#include "app/form.h"
#include "gui/file_access.h"
#include "platform/canvas_bitmap.h"
#include "platform/null_canvas.h"
#include "platform/quiet_host.h"

#include <cstdio>
#include <memory>
#include <string>

namespace tegvald
{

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
