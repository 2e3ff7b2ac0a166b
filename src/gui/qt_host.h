#pragma once

#include "gui/qt_canvas.h"
#include "platform/host.h"

#include <array>
#include <memory>
#include <string>

#include <QPointer>
#include <QWidget>

class QMessageBox;

namespace tegvald
{

// The question before unsaved work is lost, with the buttons "Spara", "Spara inte" and "Avbryt".
std::unique_ptr<QMessageBox> SaveChangesQuestion(const std::string& documentName, QWidget* parent);

// The desktop services the core asks for, on Qt. It owns the screen image: the picture the drawing
// area shows, which the core draws on as the drawing area's canvas.
// Tests derive from it to decide which work is long and who watches it.
class TQtHost : public Host
{
public:
    std::unique_ptr<TBitmap> CreateBitmap() override;
    std::unique_ptr<TBitmap> CreateSeeThroughBitmap() override;
    TCanvas& PaintBoxCanvas() override { return Screen.Canvas(); }
    void SetScreenCursor(TCursor cursor) override;
    void SetPaintBoxCursor(TCursor cursor) override;
    void MovePointerTo(TCanvasPoint point) override;
    void RepaintPalettePage(int page) override;
    void CloseMainWindow() override;
    std::optional<std::string> ChooseFileToOpen(const TFileDialog& dialog) override;
    std::optional<std::string> ChooseFileToSave(const TFileDialog& dialog) override;
    void PrintWindow() override;
    std::string ReadFile(const std::string& path) override;
    void WriteFile(const std::string& path, const std::string& text) override;
    std::optional<TFileStamp> StampOfFile(const std::string& path) override;
    void SetFocus(TFocusTarget target) override;
    TSaveAnswer AskToSaveChanges(const std::string& documentName) override;
    bool Confirm(const std::string& question) override;
    void ShowNotice(const std::string& text) override;
    std::string ReadClipboard() override;
    void WriteClipboard(const std::string& text) override;
    void RunLongWork(const std::string& doing, const TLongWork& work) override;

    TQImageBitmap Screen;
    QPointer<QWidget> MainWindow;
    QPointer<QWidget> PaintBox;
    QPointer<QWidget> DrawingPanel;
    std::array<QPointer<QWidget>, 6> PalettePages;

private:
    bool OverrideCursorSet = false;
};

} // namespace tegvald
