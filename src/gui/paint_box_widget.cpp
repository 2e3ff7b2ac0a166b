#include "gui/paint_box_widget.h"

#include "app/form.h"
#include "gui/error_boundary.h"
#include "gui/qt_host.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace tegvald
{

PaintBoxWidget::PaintBoxWidget(TForm1& form, QtHost& host, QWidget* parent)
    : QWidget(parent)
    , Form(form)
    , HostServices(host)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(1, 1);
    static_cast<TQtCanvas&>(HostServices.Screen.Canvas()).AfterDraw = [this] { ScreenDrawn(); };
}

// In the slow mode the picture is shown as it grows; otherwise one update shows the finished one.
void PaintBoxWidget::ScreenDrawn()
{
    if (Form.Slow.Checked())
        repaint();
    else
        update();
}

void PaintBoxWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), HostServices.Screen.Picture(), event->rect());
}

void PaintBoxWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    HostServices.Screen.SetSize(width(), height());
    RunGuarded(this, [this] {
        Form.PaintBox1.ClientWidth = width();
        Form.PaintBox1.ClientHeight = height();
        Form.FormResize();
        Form.PaintBox1Paint();
    });
}

} // namespace tegvald
