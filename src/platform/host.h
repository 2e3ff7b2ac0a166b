#pragma once

#include "platform/canvas.h"
#include "platform/file_stamp.h"
#include "platform/long_work.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace tegvald
{

enum class TCursor {
    Default,
    HourGlass,
    Cross,
};

// A file dialog's title, its filter ("Name (*.EXT)|*.EXT|…" pairs), the extension a typed name
// without one gets, and the name it proposes.
struct TFileDialog {
    std::string Title;
    std::string Filter;
    std::string DefaultExtension;
    std::string FileName;
};

// The answers to "Vill du spara ändringarna i NAME?".
enum class TSaveAnswer {
    Save,
    Discard,
    Cancel,
};

enum class TFocusTarget {
    MainWindow,
    DrawingPanel,
};

// What the core asks of the desktop. The front end implements it with Qt; tests use a fake that
// records what was asked.
class Host
{
public:
    virtual ~Host() = default;

    // A new, empty off-screen picture of the kind the drawing area can show.
    virtual std::unique_ptr<TBitmap> CreateBitmap() = 0;
    // A new off-screen picture that starts wholly see-through: drawn onto another canvas, it covers
    // only what was drawn on it. A host whose pictures hold no pixels may give its usual kind.
    virtual std::unique_ptr<TBitmap> CreateSeeThroughBitmap() { return CreateBitmap(); }
    // The canvas of the drawing area itself.
    virtual TCanvas& PaintBoxCanvas() = 0;
    // The cursor of the whole program (the busy cursor while painting).
    virtual void SetScreenCursor(TCursor cursor) = 0;
    // The cursor shown over the drawing area.
    virtual void SetPaintBoxCursor(TCursor cursor) = 0;
    // Moves the desktop's mouse pointer onto a point of the drawing area.
    virtual void MovePointerTo(TCanvasPoint point) = 0;
    // Repaints a palette page (1 … 6) at once.
    virtual void RepaintPalettePage(int page) = 0;
    virtual void CloseMainWindow() = 0;
    // The file the user chose, or nothing when the dialog was cancelled. The save dialog asks
    // before it lets an existing file be chosen.
    virtual std::optional<std::string> ChooseFileToOpen(const TFileDialog& dialog) = 0;
    virtual std::optional<std::string> ChooseFileToSave(const TFileDialog& dialog) = 0;
    // Shows the print dialog and, when the user confirms, prints the window as it is shown.
    virtual void PrintWindow() = 0;
    // The bytes of a file. A file that cannot be read raises the run-time's text for why.
    virtual std::string ReadFile(const std::string& path) = 0;
    // Puts the text into the file the user chose, raising the run-time's text for a failure. A
    // failed save leaves a file that was there as it was, wherever the desktop can promise that.
    virtual void WriteFile(const std::string& path, const std::string& text) = 0;
    // The file's stamp as it is on the disk now, links followed; nothing when there is no such file.
    virtual std::optional<TFileStamp> StampOfFile(const std::string& path) = 0;
    virtual void SetFocus(TFocusTarget target) = 0;
    // Asks whether the changes of the named construction are to be saved before they are lost.
    virtual TSaveAnswer AskToSaveChanges(const std::string& documentName) = 0;
    // Asks a question that a save or an open must have answered before it goes on; true is yes.
    virtual bool Confirm(const std::string& question) = 0;
    // Tells the user something that is no error but should not pass unseen: a file read only in
    // part, a view changed so that it can be shown.
    virtual void ShowNotice(const std::string& text) = 0;
    // The clipboard's text: a construction copied as one where it holds that, else its plain text;
    // empty when it holds no text.
    virtual std::string ReadClipboard() = 0;
    // Puts construction text on the clipboard, both as a construction and as plain text.
    virtual void WriteClipboard(const std::string& text) = 0;

    // Work on at least this many pieces may take long enough to be run as long work.
    virtual std::size_t LongWorkPieces() const { return DefaultLongWorkPieces; }
    // Runs work that may take long; `doing` says what it does ("Läser in"). A desktop with a window
    // runs it beside the window, shows how far it has come and lets the user stop it. What the work
    // raises, a stop (TWorkCancelled) included, comes out here. Nobody watching: it runs at once.
    virtual void RunLongWork(const std::string& /*doing*/, const TLongWork& work) { work(ProgressOrNone(nullptr)); }
};

// Runs work on so many pieces: as long work where there are enough of them, else at once with
// nobody watching, exactly as short work always ran.
inline void RunWork(Host& host, std::size_t pieces, const std::string& doing, const TLongWork& work)
{
    if (pieces >= host.LongWorkPieces())
        host.RunLongWork(doing, work);
    else
        work(ProgressOrNone(nullptr));
}

} // namespace tegvald
