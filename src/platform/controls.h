#pragma once

// Plain objects with the behaviour the form's handlers rely on. They hold state and run callbacks;
// they draw nothing. The front end binds a widget to each visible one: the user's action sets the
// control, and OnStateChanged tells the widget to show the control's new state.

#include "platform/color.h"

#include <functional>
#include <string>
#include <vector>

namespace tegvald
{

enum class TMouseButton {
    Left,
    Right,
    Middle,
};

// The keys and mouse buttons held during an event.
struct TShiftState {
    bool Shift = false;
    bool Alt = false;
    bool Ctrl = false;
    bool Left = false;
    bool Right = false;
    bool Middle = false;
};

using TNotifyEvent = std::function<void()>;
using TMouseEvent = std::function<void(TMouseButton, TShiftState, int x, int y)>;

class TControl
{
public:
    TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl() = default;

    std::string Hint;
    int Tag = 0;
    TNotifyEvent OnStateChanged;

    bool Visible() const { return VisibleValue; }
    void SetVisible(bool visible) { Update(VisibleValue, visible); }
    bool Enabled() const { return EnabledValue; }
    void SetEnabled(bool enabled) { Update(EnabledValue, enabled); }

protected:
    template <typename T> void Update(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        NotifyStateChanged();
    }
    void NotifyStateChanged()
    {
        if (OnStateChanged)
            OnStateChanged();
    }

private:
    bool VisibleValue = true;
    bool EnabledValue = true;
};

// Setting Position keeps it within Min … Max and runs OnChange only when the position changed.
class TScrollBar final : public TControl
{
public:
    TScrollBar(int min, int max, int position, int smallChange = 1, int largeChange = 1)
        : Min(min)
        , Max(max)
        , SmallChange(smallChange)
        , LargeChange(largeChange)
        , PositionValue(position < min ? min : (position > max ? max : position))
    {
    }

    const int Min;
    const int Max;
    const int SmallChange;
    const int LargeChange;
    TNotifyEvent OnChange;

    int Position() const { return PositionValue; }
    void SetPosition(int position)
    {
        const int clamped = position < Min ? Min : (position > Max ? Max : position);
        if (clamped == PositionValue)
            return;
        PositionValue = clamped;
        NotifyStateChanged();
        if (OnChange)
            OnChange();
    }

private:
    int PositionValue;
};

class TSpeedButton;

// Speed buttons that share a group: at most one of them is down, and all may be up.
class TSpeedButtonGroup
{
public:
    void Add(TSpeedButton& button);
    void RaiseAllBut(const TSpeedButton& keep);

private:
    std::vector<TSpeedButton*> Members;
};

class TSpeedButton final : public TControl
{
public:
    explicit TSpeedButton(std::string caption = {}, std::string hint = {})
        : Caption(std::move(caption))
    {
        Hint = std::move(hint);
    }

    std::string Caption;
    // A toggle stays down after a click until it is clicked again (or another of its group goes down).
    bool IsToggle = false;
    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

    bool Down() const { return DownValue; }
    void SetDown(bool down)
    {
        if (down && Group)
            Group->RaiseAllBut(*this);
        Update(DownValue, down);
    }

    // What a completed mouse click does: a toggle changes state, then OnClick runs.
    void Click()
    {
        if (!Enabled())
            return;
        if (IsToggle)
            SetDown(!DownValue);
        if (OnClick)
            OnClick();
    }

private:
    friend class TSpeedButtonGroup;
    bool DownValue = false;
    TSpeedButtonGroup* Group = nullptr;
};

inline void TSpeedButtonGroup::Add(TSpeedButton& button)
{
    Members.push_back(&button);
    button.Group = this;
    button.IsToggle = true;
}

inline void TSpeedButtonGroup::RaiseAllBut(const TSpeedButton& keep)
{
    for (auto* member : Members) {
        if (member != &keep)
            member->Update(member->DownValue, false);
    }
}

// Setting Checked runs OnClick when the state changes, as a click on the box does.
class TCheckBox final : public TControl
{
public:
    explicit TCheckBox(std::string caption = {}, bool checked = false)
        : Caption(std::move(caption))
        , CheckedValue(checked)
    {
    }

    std::string Caption;
    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;

    bool Checked() const { return CheckedValue; }
    void SetChecked(bool checked)
    {
        if (checked == CheckedValue)
            return;
        CheckedValue = checked;
        NotifyStateChanged();
        if (OnClick)
            OnClick();
    }

private:
    bool CheckedValue;
};

class TLabel final : public TControl
{
public:
    explicit TLabel(std::string caption = {})
        : CaptionValue(std::move(caption))
    {
    }

    const std::string& Caption() const { return CaptionValue; }
    void SetCaption(const std::string& caption) { Update(CaptionValue, caption); }

private:
    std::string CaptionValue;
};

class TEdit final : public TControl
{
public:
    explicit TEdit(std::string text = {}, std::string hint = {})
        : TextValue(std::move(text))
    {
        Hint = std::move(hint);
    }

    TMouseEvent OnMouseDown;
    // A character typed into the box; Enter arrives as '\r'.
    std::function<void(char)> OnKeyPress;

    const std::string& Text() const { return TextValue; }
    void SetText(const std::string& text) { Update(TextValue, text); }
    TColor Color() const { return ColorValue; }
    void SetColor(TColor color) { Update(ColorValue, color); }

private:
    std::string TextValue;
    TColor ColorValue = clWindow;
};

// An owner-drawn list box: its items, the selection and the first visible item. Every item is Tag
// pixels high.
class TListBox final : public TControl
{
public:
    TListBox(std::vector<std::string> items, int itemHeight, std::string hint)
        : Items(std::move(items))
    {
        Tag = itemHeight;
        Hint = std::move(hint);
    }

    const std::vector<std::string> Items;
    int ItemIndex = -1;
    int TopIndex = 0;
    // Set by the front end from the widget's size.
    int ClientWidth = 0;
    TNotifyEvent OnClick;
};

// The front end runs OnTimer every Interval milliseconds while the timer is enabled.
class TTimer final : public TControl
{
public:
    explicit TTimer(int interval)
        : Interval(interval)
    {
        SetEnabled(false);
    }

    const int Interval;
    TNotifyEvent OnTimer;
};

} // namespace tegvald
