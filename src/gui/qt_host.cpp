#include "gui/qt_host.h"

#include <QAbstractScrollArea>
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

void QtHost::SetPaintBoxCursor(TCursor cursor)
{
    if (PaintBox)
        PaintBox->setCursor(cursor == TCursor::Cross ? Qt::CrossCursor : Qt::ArrowCursor);
}

void QtHost::MovePointerTo(TCanvasPoint point)
{
    if (PaintBox)
        QCursor::setPos(PaintBox->mapToGlobal(QPoint(point.X, point.Y)));
}

void QtHost::RepaintPalettePage(int page)
{
    if (page < 1 || page > static_cast<int>(PalettePages.size()))
        return;
    if (auto* list = qobject_cast<QAbstractScrollArea*>(PalettePages[static_cast<std::size_t>(page - 1)].data()))
        list->viewport()->repaint();
}

void QtHost::CloseMainWindow()
{
    if (MainWindow)
        MainWindow->close();
}

} // namespace tegvald
