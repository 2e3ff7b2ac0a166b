#pragma once

#include "platform/host.h"

namespace tegvald
{

// A desktop with nobody at it: no cursor, pointer, palette, focus or dialogs to speak of. Dialogs
// answer as cancelled. What remains to be given is where the pictures go.
class TQuietHost : public Host
{
public:
    void SetScreenCursor(TCursor) override { }
    void SetPaintBoxCursor(TCursor) override { }
    void MovePointerTo(TCanvasPoint) override { }
    void RepaintPalettePage(int) override { }
    void CloseMainWindow() override { }
    std::optional<std::string> ChooseFileToOpen(const TFileDialog&) override { return std::nullopt; }
    std::optional<std::string> ChooseFileToSave(const TFileDialog&) override { return std::nullopt; }
    void PrintWindow() override { }
    void SetFocus(TFocusTarget) override { }
    // Nobody is there to lose work.
    TSaveAnswer AskToSaveChanges(const std::string&) override { return TSaveAnswer::Discard; }
    bool Confirm(const std::string&) override { return false; }
    std::optional<TFileStamp> StampOfFile(const std::string&) override { return std::nullopt; }
    void ShowNotice(const std::string&) override { }
    // A clipboard of its own, which nobody else reads.
    std::string ReadClipboard() override { return Clipboard; }
    void WriteClipboard(const std::string& text) override { Clipboard = text; }

private:
    std::string Clipboard;
};

} // namespace tegvald
