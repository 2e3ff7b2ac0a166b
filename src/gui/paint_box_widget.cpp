#include "gui/paint_box_widget.h"

#include "app/form.h"
#include "gui/control_binding.h"
#include "gui/error_boundary.h"
#include "gui/qt_host.h"
#include "gui/work_progress.h"
#include "platform/checked.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QWheelEvent>

namespace tegvald
{

TPaintBoxWidget::TPaintBoxWidget(TForm1& form, TQtHost& host, QWidget* parent)
    : QWidget(parent)
    , Form(form)
    , HostServices(host)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(1, 1);
    // The held piece follows the mouse also when no button is down.
    setMouseTracking(true);
    ShowNames();
    static_cast<TQtCanvas&>(HostServices.Screen.Canvas()).AfterDraw = [this] { ScreenDrawn(); };
}

// What assistive tools call the drawing area, in the language now in use.
void TPaintBoxWidget::ShowNames()
{
    setAccessibleName(tr("Ritytan"));
    setAccessibleDescription(tr("Modellen och bottenplattan"));
}

void TPaintBoxWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ShowNames();
}

// In the slow mode the picture is shown as it grows; otherwise one update shows the finished one.
void TPaintBoxWidget::ScreenDrawn()
{
    if (Form.Slow.Checked())
        repaint();
    else
        update();
}

void TPaintBoxWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), HostServices.Screen.Picture(), event->rect());
}

// While long work runs, the scene keeps its size, which the work may be drawing in; it takes the
// drawing area's once the work is over.
void TPaintBoxWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    HostServices.Screen.SetSize(width(), height());
    if (FitWaiting)
        return;
    FitWaiting = true;
    AfterWork([widget = QPointer<TPaintBoxWidget>(this)] {
        if (widget)
            widget->FitScene();
    });
}

void TPaintBoxWidget::FitScene()
{
    FitWaiting = false;
    RunGuarded(this, [this] {
        Form.PaintBox1.ClientWidth = width();
        Form.PaintBox1.ClientHeight = height();
        Form.FormResize();
        Form.Scene().PaintBox1Paint();
    });
}

} // namespace tegvald

namespace tegvald
{

namespace
{

// The keys and the buttons held, as the form reads them.
TShiftState ShiftOf(const QMouseEvent& event)
{
    TShiftState shift = ShiftStateOf(event.modifiers());
    shift.Left = event.buttons().testFlag(Qt::LeftButton);
    shift.Right = event.buttons().testFlag(Qt::RightButton);
    shift.Middle = event.buttons().testFlag(Qt::MiddleButton);
    return shift;
}

} // namespace

void TPaintBoxWidget::mousePressEvent(QMouseEvent* event)
{
    // The drawing area ignores the buttons the core does not know.
    const auto button = MouseButtonOf(event->button());
    if (!button)
        return;
    const QPoint at = event->position().toPoint();
    RunGuarded(
        this, [&] { Form.Editor().PaintBox1MouseDown(*button, ShiftOf(*event), Range16(at.x()), Range16(at.y())); });
}

void TPaintBoxWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    RunGuarded(this, [&] { Form.Editor().PaintBox1MouseMove(ShiftOf(*event), Range16(at.x()), Range16(at.y())); });
}

void TPaintBoxWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const auto button = MouseButtonOf(event->button());
    if (!button)
        return;
    const QPoint at = event->position().toPoint();
    RunGuarded(
        this, [&] { Form.Editor().PaintBox1MouseUp(*button, ShiftOf(*event), Range16(at.x()), Range16(at.y())); });
}

void TPaintBoxWidget::wheelEvent(QWheelEvent* event)
{
    // A notch is 120; turning the wheel away from the user zooms in.
    constexpr int notch = QWheelEvent::DefaultDeltasPerStep;
    WheelTurn += event->angleDelta().y();
    event->accept();
    while (WheelTurn >= notch || WheelTurn <= -notch) {
        const bool in = WheelTurn > 0;
        WheelTurn += in ? -notch : notch;
        RunGuarded(this, [&] {
            if (in)
                Form.Scene().btnZoomInClick();
            else
                Form.Scene().btnZoomOutClick();
        });
    }
}

} // namespace tegvald
