#include "gui/qt_host.h"

#include <QApplication>
#include <QCursor>

namespace tegvald
{

std::unique_ptr<TBitmap> QtHost::CreateBitmap()
{
    return std::make_unique<TQImageBitmap>();
}

void QtHost::SetScreenCursor(TCursor cursor)
{
    if (OverrideCursorSet) {
        QApplication::restoreOverrideCursor();
        OverrideCursorSet = false;
    }
    if (cursor == TCursor::HourGlass) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        OverrideCursorSet = true;
    } else if (cursor == TCursor::Cross) {
        QApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
        OverrideCursorSet = true;
    }
}

void QtHost::CloseMainWindow()
{
    if (MainWindow)
        MainWindow->close();
}

} // namespace tegvald
