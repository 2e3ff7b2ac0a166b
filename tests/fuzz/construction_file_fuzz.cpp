// Fuzz target of the construction-file reader, through the same entry as the program: the bytes are
// a file on the fake desktop that the main window loads. A file that loads must save, load again to
// the same pieces and view, and paint from several sides. A run-time error is an ordinary outcome
// of any step; anything else aborts.

#include "construction_file_fuzz.h"

#include "app/form.h"
#include "platform/run_error.h"
#include "support/fake_desk.h"
#include "support/fake_host.h"
#include "support/stored_pieces.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tegvald
{
namespace
{

constexpr const char* FuzzedPath = "/fuzz/input.LGO";
constexpr const char* SavedPath = "/fuzz/saved.LGO";

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "construction file fuzz: %s\n", what.c_str());
    std::abort();
}

// The main window on a fake desktop with a 400 × 300 drawing area.
struct TDesk : TFakeDesk {
    // The recording canvases keep every call; nothing here looks at them.
    void ForgetDrawing()
    {
        Host.Screen.Calls.clear();
        for (auto* bitmap : Host.Bitmaps)
            bitmap->Picture.Calls.clear();
    }
};

// What the view bars, the studs button and the saved view show.
struct TViewShown {
    int RotX, RotZ, Scale, OffsetX, OffsetY;
    bool Studs;
    TSavedView Saved;

    friend bool operator==(const TViewShown&, const TViewShown&) = default;

    std::string Text() const
    {
        char text[200];
        std::snprintf(text, sizeof text, "bars %d %d %d %d %d studs %d, saved view %d %d %d %d %d studs %d", RotX, RotZ,
            Scale, OffsetX, OffsetY, Studs, Saved.RotX, Saved.RotZ, Saved.Scale, Saved.OffsetX, Saved.OffsetY,
            Saved.Studs);
        return text;
    }
};

TViewShown ViewShownBy(const TForm1& form)
{
    return { form.RotX.Position(), form.RotZ.Position(), form.ScaleBar.Position(), form.OffsetX.Position(),
        form.OffsetY.Position(), form.btnStuds.Down(), form.Scene().SavedView() };
}

std::string ListText(const std::vector<TStoredPiece>& pieces)
{
    std::string text;
    for (const auto& piece : pieces)
        text += "\n    " + piece.Text();
    return text;
}

// The same pieces with the same fields and classes. Loading puts each piece at its painting-order
// place, and "drawn before" is no order (two pieces may each lie beyond the other along different
// axes), so a file loaded again may hold them in another order.
void CheckSamePieces(std::vector<TStoredPiece> saved, std::vector<TStoredPiece> loaded)
{
    const auto byText = [](const TStoredPiece& a, const TStoredPiece& b) { return a.Text() < b.Text(); };
    std::sort(saved.begin(), saved.end(), byText);
    std::sort(loaded.begin(), loaded.end(), byText);
    bool same = saved.size() == loaded.size();
    for (std::size_t i = 0; same && i < saved.size(); ++i)
        same = saved[i].SameAs(loaded[i]);
    if (!same)
        Fail("the pieces do not load again as saved:\n  saved:" + ListText(saved) + "\n  loaded:" + ListText(loaded));
}

// Painting from a side may overflow 16 bits; that is the program's own error.
void PaintFrom(TDesk& desk, int rotX, int rotZ)
{
    try {
        desk.Form.Scene().SetViewAngles(rotX, rotZ);
        desk.Form.Scene().btnRefreshClick();
    } catch (const RunError&) {
    }
    desk.ForgetDrawing();
}

void ToggleAndPaint(TDesk& desk, TSpeedButton& button)
{
    try {
        button.Click();
    } catch (const RunError&) {
    }
    desk.ForgetDrawing();
}

long FilesLoaded = 0;
std::string LastRefusal;

void CheckFile(const std::string& bytes)
{
    TDesk desk;
    desk.Host.Files->Contents[FuzzedPath] = bytes;
    try {
        desk.Form.LoadConstruction(FuzzedPath);
    } catch (const RunError& error) {
        LastRefusal = error.what();
        return;
    }
    ++FilesLoaded;
    desk.ForgetDrawing();

    // Saved as the save button saves it, which also makes the shown view the saved view.
    desk.Host.FileToSave = SavedPath;
    try {
        desk.Form.btnSaveClick();
    } catch (const RunError& error) {
        Fail(std::string("a file that loaded does not save: ") + error.what());
    }
    const std::string saved = desk.Host.Files->Contents.at(SavedPath);
    if (saved != desk.Form.ConstructionText())
        Fail("the save button wrote another text than the construction's");

    TDesk again;
    again.Host.Files->Contents[SavedPath] = saved;
    try {
        again.Form.LoadConstruction(SavedPath);
    } catch (const RunError& error) {
        Fail(std::string("a saved file does not load: ") + error.what() + "\n" + saved);
    }
    CheckSamePieces(StoredPiecesOf(desk.Form), StoredPiecesOf(again.Form));
    if (!(ViewShownBy(desk.Form) == ViewShownBy(again.Form)))
        Fail("the view does not load again as saved:\n  saved:  " + ViewShownBy(desk.Form).Text()
            + "\n  loaded: " + ViewShownBy(again.Form).Text());
    try {
        again.Form.ConstructionText();
    } catch (const RunError& error) {
        Fail(std::string("the file loaded again does not save: ") + error.what());
    }

    // The presets from above, from the front at a slant, from the side and from behind.
    PaintFrom(desk, 0, 0);
    PaintFrom(desk, 70, 30);
    ToggleAndPaint(desk, desk.Form.btnStuds);
    PaintFrom(desk, 90, 180);
    ToggleAndPaint(desk, desk.Form.btnWireBase);
    PaintFrom(desk, 70, 330);
    ToggleAndPaint(desk, desk.Form.btnWireFrame);
    PaintFrom(desk, 180, 270);
}

} // namespace

long ConstructionFilesLoaded()
{
    return FilesLoaded;
}

const std::string& LastConstructionFileRefusal()
{
    return LastRefusal;
}

} // namespace tegvald

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tegvald::CheckFile(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
