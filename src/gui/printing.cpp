#include "gui/printing.h"

#include "io/printing.h"
#include "platform/run_error.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>

namespace tegvald
{

void PrintWindowOn(QWidget& window, QPrinter& printer)
{
    const QPixmap picture = window.grab();
    const TPrintSize target
        = PrintTargetSize(window.width(), window.height(), printer.resolution(), printer.resolution());
    QPainter painter;
    if (!painter.begin(&printer))
        throw RunError("Printer selected is not valid");
    // A picture sent as it is, not recompressed, so the print matches the screen.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(0, 0, target.Width, target.Height), picture);
    painter.end();
}

} // namespace tegvald
