#include "gui/control_binding.h"

#include "gui/error_boundary.h"
#include "gui/qt_canvas.h"
#include "io/colour_cells.h"
#include "platform/texts.h"

#include <functional>
#include <utility>

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

namespace tegvald
{

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers)
{
    return { modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::AltModifier),
        modifiers.testFlag(Qt::ControlModifier) };
}

std::optional<TMouseButton> MouseButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return TMouseButton::Left;
    case Qt::RightButton:
        return TMouseButton::Right;
    case Qt::MiddleButton:
        return TMouseButton::Middle;
    default:
        return std::nullopt;
    }
}

namespace
{

// Passes a widget's mouse presses and releases, of any button, to a control's mouse events before
// the widget handles them itself.
class TMouseForwarder final : public QObject
{
public:
    TMouseForwarder(QWidget& widget, TMouseEvent* onDown, TMouseEvent* onUp)
        : QObject(&widget)
        , Widget(widget)
        , OnDown(onDown)
        , OnUp(onUp)
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
        const bool release = event->type() == QEvent::MouseButtonRelease;
        if (watched == &Widget && (press || release) && Widget.isEnabled()) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            TMouseEvent* handler = press ? OnDown : OnUp;
            const auto button = MouseButtonOf(mouse->button());
            if (handler && *handler && button) {
                const QPoint at = mouse->position().toPoint();
                RunGuarded(&Widget, [&] { (*handler)(*button, ShiftStateOf(mouse->modifiers()), at.x(), at.y()); });
            }
        }
        return false;
    }

private:
    QWidget& Widget;
    TMouseEvent* OnDown;
    TMouseEvent* OnUp;
};

// Sets a control's texts now and again whenever the language changes.
class TTextFollower final : public QObject
{
public:
    TTextFollower(QWidget& widget, std::function<void()> show)
        : QObject(&widget)
        , Widget(widget)
        , Show(std::move(show))
    {
        Show();
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &Widget && event->type() == QEvent::LanguageChange)
            Show();
        return false;
    }

private:
    QWidget& Widget;
    std::function<void()> Show;
};

// A text of the form in the language in use; texts that are no words ("+", "Z", a number) stay
// as they are.
QString Shown(const std::string& text)
{
    return text.empty() ? QString() : QString::fromStdString(Translated("Form", text));
}

// What assistive tools call a control, and the other text, where it has two, as its description.
// A button's hint is its name (its caption is at most a sign such as "+"); a check box is called
// what it reads.
void NameForAssistiveTools(QWidget& widget, const std::string& name, const std::string& other = {})
{
    const std::string& chosen = name.empty() ? other : name;
    widget.setAccessibleName(Shown(chosen));
    if (!other.empty() && other != chosen)
        widget.setAccessibleDescription(Shown(other));
}

} // namespace

void BindSpeedButton(TSpeedButton& control, QAbstractButton& widget)
{
    new TTextFollower(widget, [&control, &widget] {
        if (!control.Caption.empty())
            widget.setText(Shown(control.Caption));
        widget.setToolTip(Shown(control.Hint));
        NameForAssistiveTools(widget, control.Hint, control.Caption);
    });
    widget.setCheckable(control.IsToggle);
    const auto show = [&control, &widget] {
        const QSignalBlocker blocker(widget);
        widget.setChecked(control.IsToggle && control.Down());
        widget.setEnabled(control.Enabled());
        widget.setVisible(control.Visible());
    };
    show();
    control.OnStateChanged = show;
    // The control decides a toggle's state; the widget only shows it.
    QObject::connect(&widget, &QAbstractButton::clicked, &widget, [&control, &widget, show] {
        RunGuarded(&widget, [&] { control.Click(); });
        show();
    });
    new TMouseForwarder(widget, &control.OnMouseDown, &control.OnMouseUp);
}

void BindScrollBar(TScrollBar& control, QScrollBar& widget)
{
    widget.setRange(control.Min, control.Max);
    widget.setSingleStep(control.SmallChange);
    widget.setPageStep(control.LargeChange);
    new TTextFollower(widget, [&control, &widget] {
        widget.setToolTip(Shown(control.Hint));
        NameForAssistiveTools(widget, control.Hint);
    });
    const auto show = [&control, &widget] {
        const QSignalBlocker blocker(widget);
        widget.setValue(control.Position());
        widget.setVisible(control.Visible());
    };
    show();
    control.OnStateChanged = show;
    QObject::connect(&widget, &QScrollBar::valueChanged, &widget,
        [&control, &widget](int value) { RunGuarded(&widget, [&] { control.SetPosition(value); }); });
}

void BindCheckBox(TCheckBox& control, QCheckBox& widget)
{
    new TTextFollower(widget, [&control, &widget] {
        widget.setText(Shown(control.Caption));
        widget.setToolTip(Shown(control.Hint));
        NameForAssistiveTools(widget, control.Caption, control.Hint);
    });
    const auto show = [&control, &widget] {
        const QSignalBlocker blocker(widget);
        widget.setChecked(control.Checked());
        widget.setEnabled(control.Enabled());
    };
    show();
    control.OnStateChanged = show;
    QObject::connect(&widget, &QCheckBox::toggled, &widget, [&control, &widget, show](bool checked) {
        RunGuarded(&widget, [&] { control.SetChecked(checked); });
        show();
    });
    new TMouseForwarder(widget, &control.OnMouseDown, nullptr);
}

void BindLabel(TLabel& control, QLabel& widget)
{
    const auto show = [&control, &widget] {
        widget.setToolTip(Shown(control.Hint));
        widget.setText(Shown(control.Caption()));
    };
    new TTextFollower(widget, show);
    control.OnStateChanged = show;
}

void BindEdit(TEdit& control, QLineEdit& widget)
{
    new TTextFollower(widget, [&control, &widget] {
        widget.setToolTip(Shown(control.Hint));
        NameForAssistiveTools(widget, control.Hint);
    });
    const auto show = [&control, &widget] {
        if (widget.text().toStdString() == control.Text())
            return;
        const QSignalBlocker blocker(widget);
        widget.setText(QString::fromStdString(control.Text()));
    };
    show();
    control.OnStateChanged = show;
    QObject::connect(&widget, &QLineEdit::textEdited, &widget, [&control, &widget](const QString& text) {
        RunGuarded(&widget, [&] { control.SetText(text.toStdString()); });
    });
}

void BindColorCell(TEdit& control, QFrame& widget)
{
    new TTextFollower(widget, [&control, &widget] {
        // The tooltip names the colour the cell holds.
        widget.setToolTip(QString::fromStdString(ColourCellHint(ColourCellOf(control.Color()))));
        NameForAssistiveTools(widget, control.Hint);
    });
    widget.setFrameShape(QFrame::Box);
    widget.setAutoFillBackground(true);
    const auto show = [&control, &widget] {
        QPalette palette = widget.palette();
        const QColor color = ToQColor(control.Color(), palette);
        palette.setColor(QPalette::Window, color);
        widget.setPalette(palette);
        // Every cell is called "Färg"; which colour it holds is told beside the name.
        widget.setAccessibleDescription(color.name());
    };
    show();
    control.OnStateChanged = show;
    new TMouseForwarder(widget, &control.OnMouseDown, nullptr);
}

void BindTimer(TTimer& control, QTimer& timer)
{
    timer.setInterval(control.Interval);
    const auto show = [&control, &timer] {
        if (control.Enabled() && !timer.isActive())
            timer.start();
        else if (!control.Enabled())
            timer.stop();
    };
    show();
    control.OnStateChanged = show;
    QObject::connect(&timer, &QTimer::timeout, &timer, [&control] {
        if (control.OnTimer)
            RunGuarded(nullptr, [&] { control.OnTimer(); });
    });
}

} // namespace tegvald
