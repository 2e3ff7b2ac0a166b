#pragma once

#include "gui/qt_canvas.h"
#include "platform/host.h"

#include <QPointer>
#include <QWidget>

namespace tegvald
{

// The desktop services the core asks for, on Qt. It owns the screen image: the picture the drawing
// area shows, which the core draws on as the drawing area's canvas.
class QtHost final : public Host
{
public:
    std::unique_ptr<TBitmap> CreateBitmap() override;
    TCanvas& PaintBoxCanvas() override { return Screen.Canvas(); }
    void SetScreenCursor(TCursor cursor) override;
    void CloseMainWindow() override;

    TQImageBitmap Screen;
    QPointer<QWidget> MainWindow;

private:
    bool OverrideCursorSet = false;
};

} // namespace tegvald
