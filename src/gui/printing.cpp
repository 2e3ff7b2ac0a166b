#include "gui/printing.h"

#include "io/printing.h"
#include "platform/run_error.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>

namespace tegvald
{

namespace
{

// Where the window's picture goes on the page, in the painter's dots, which start at the printable
// area's top-left corner. A picture cut off at the page's edge would lose the right end of the
// construction, so one larger than the printable area is made smaller instead.
QRect PrintedArea(const QSize& window, const QPrinter& printer)
{
    const TPrintSize target
        = PrintTargetSize(window.width(), window.height(), printer.resolution(), printer.resolution());
    const QSize printable(printer.width(), printer.height());
    QSize size(target.Width, target.Height);
    if (size.width() > printable.width() || size.height() > printable.height())
        size = window.scaled(printable, Qt::KeepAspectRatio);
    return QRect(QPoint(0, 0), size);
}

} // namespace

void PrintWindowOn(QWidget& window, QPrinter& printer)
{
    const QPixmap picture = window.grab();
    QPainter painter;
    if (!painter.begin(&printer))
        throw RunError("Printer selected is not valid");
    // A picture sent as it is, not recompressed, so the print matches the screen.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(PrintedArea(window.size(), printer), picture);
    painter.end();
}

} // namespace tegvald
