#pragma once

#include "platform/host.h"
#include "platform/recording_canvas.h"
#include "support/memory_files.h"
#include "support/work_on_a_thread.h"

#include <memory>
#include <string>
#include <vector>

namespace tegvald
{

// Records what the core asked of the desktop. The drawing area is a recording canvas.
class FakeHost final : public Host
{
public:
    TRecordingCanvas Screen;
    std::vector<TCursor> ScreenCursors;
    std::vector<TCursor> PaintBoxCursors;
    std::vector<TCanvasPoint> PointerMoves;
    std::vector<int> RepaintedPalettePages;
    int CloseRequests = 0;
    // What the next file dialogs answer; nothing is a cancel. The dialogs asked for are kept.
    std::optional<std::string> FileToOpen;
    std::optional<std::string> FileToSave;
    std::vector<TFileDialog> Dialogs;
    int PrintRequests = 0;
    std::vector<TFocusTarget> Focus;
    // What the question before losing work answers; the documents asked about are kept.
    TSaveAnswer SaveAnswer = TSaveAnswer::Cancel;
    std::vector<std::string> SaveQuestions;
    // What a yes/no question answers; the questions and the notices shown are kept.
    bool ConfirmAnswer = false;
    std::vector<std::string> Questions;
    std::vector<std::string> Notices;
    // The desktop's files; two fake desktops may share them.
    std::shared_ptr<TMemoryFiles> Files = std::make_shared<TMemoryFiles>();
    // The clipboard's text; two fake desktops may share it.
    std::shared_ptr<std::string> Clipboard = std::make_shared<std::string>();
    // The bitmaps handed out, in order; the form's scene bitmap is the first.
    std::vector<TRecordingBitmap*> Bitmaps;

    std::unique_ptr<TBitmap> CreateBitmap() override
    {
        auto bitmap = std::make_unique<TRecordingBitmap>();
        Bitmaps.push_back(bitmap.get());
        return bitmap;
    }
    TCanvas& PaintBoxCanvas() override { return Screen; }
    void SetScreenCursor(TCursor cursor) override { ScreenCursors.push_back(cursor); }
    void SetPaintBoxCursor(TCursor cursor) override { PaintBoxCursors.push_back(cursor); }
    void MovePointerTo(TCanvasPoint point) override { PointerMoves.push_back(point); }
    void RepaintPalettePage(int page) override { RepaintedPalettePages.push_back(page); }
    void CloseMainWindow() override { ++CloseRequests; }
    std::optional<std::string> ChooseFileToOpen(const TFileDialog& dialog) override
    {
        Dialogs.push_back(dialog);
        return FileToOpen;
    }
    std::optional<std::string> ChooseFileToSave(const TFileDialog& dialog) override
    {
        Dialogs.push_back(dialog);
        return FileToSave;
    }
    void PrintWindow() override { ++PrintRequests; }
    void SetFocus(TFocusTarget target) override { Focus.push_back(target); }
    TSaveAnswer AskToSaveChanges(const std::string& documentName) override
    {
        SaveQuestions.push_back(documentName);
        return SaveAnswer;
    }
    bool Confirm(const std::string& question) override
    {
        Questions.push_back(question);
        return ConfirmAnswer;
    }
    void ShowNotice(const std::string& text) override { Notices.push_back(text); }
    std::string ReadFile(const std::string& path) override { return Files->Read(path); }
    void WriteFile(const std::string& path, const std::string& text) override { Files->Write(path, text); }
    std::optional<TFileStamp> StampOfFile(const std::string& path) override { return Files->Stamp(path); }
    std::string ReadClipboard() override { return *Clipboard; }
    void WriteClipboard(const std::string& text) override { *Clipboard = text; }

    // Work on this many pieces or more runs as long work: on a thread of its own, reporting to the
    // given progress (or to nobody), while the test's thread waits. What it does is kept.
    std::size_t LongWorkFrom = DefaultLongWorkPieces;
    TProgress* WorkProgress = nullptr;
    std::vector<std::string> LongWork;
    std::size_t LongWorkPieces() const override { return LongWorkFrom; }
    void RunLongWork(const std::string& doing, const TLongWork& work) override
    {
        LongWork.push_back(doing);
        RunOnAThreadOfItsOwn(work, ProgressOrNone(WorkProgress));
    }
};

} // namespace tegvald
