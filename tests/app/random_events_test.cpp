// The main window driven by long runs of random events, as the front end would deliver them: every
// event's run-time error is caught at the event boundary and the run goes on. After every event the
// form must still be whole. A failing run is shrunk to a short event list that still fails.
//
// The run in the suite has a fixed seed and length; SOAK_SEED, SOAK_EVENTS and SOAK_RUN_EVENTS
// (events per fresh form) make it longer (make soak).

#include "app/form.h"
#include "model/catalogue.h"
#include "platform/keys.h"
#include "platform/run_error.h"
#include "support/fake_desk.h"
#include "support/fake_host.h"
#include "support/stored_pieces.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tegvald
{
namespace
{

// A kind is handled in three places: RandomEvent fills it in, Deliver plays it and Describe names
// it. Neither switch has a default, so a kind absent from Deliver would do nothing and one absent
// from Describe would print "?".
enum class TEventKind {
    MouseDown,
    MouseMove,
    ShiftDrag,
    Key,
    PaletteItem,
    PageButton,
    ColorCell,
    SafeMode,
    Transparent,
    ThickBase,
    Slow,
    ScrollBar,
    ViewPreset,
    RotateClick,
    RotateHeld,
    Zoom,
    Home,
    SavedView,
    Refresh,
    Toggle,
    Pointer,
    Clear,
    // Which 0 undoes, 1 redoes.
    History,
    SizeText,
    Focus,
    Save,
    Load,
    Resize,
};

// One flat record serves all kinds, and the kind decides what a field means: Value is a mouse
// button for ColorCell, a flag for Enter in SizeText and a key code for Key, while X and Y are
// width and height for Resize. As plain data holding no pointers into a form, events can be
// copied, left out and replayed on another form.
struct TEvent {
    TEventKind Kind = TEventKind::Refresh;
    // Which button, key, bar, box, page or file; a value, item or step count.
    int Which = 0;
    int Value = 0;
    int16_t X = 0;
    int16_t Y = 0;
    TShiftState Shift;
    std::string Text;
    // The moves of a drag.
    std::vector<std::pair<int16_t, int16_t>> Path;
};

// These name tables are indexed by Which, in step with the functions that pick the real control:
// ButtonNames with MouseButtonOf, BarNames with BarOf, RotateNames with RotateButtonOf and
// ToggleNames with ToggleOf. An entry moved in just one of a pair would make a failure report name
// the wrong control.
constexpr std::array<const char*, 3> ButtonNames { "left", "right", "middle" };
constexpr std::array<const char*, 7> BarNames { "ZLiftOff", "OffsetX", "OffsetY", "RotX", "RotZ", "ScaleBar",
    "ScrollBar1" };
constexpr std::array<const char*, 4> RotateNames { "btnRotLeft", "btnRotRight", "btnRotUp", "btnRotDown" };
constexpr std::array<const char*, 5> ToggleNames { "btnStuds", "btnWireFrame", "btnWireBase", "btnPieceStuds",
    "btnRefresh" };
// Random saves use just the first two paths, while loads use all four. So the missing file stays
// missing and the odd file keeps its contents for the whole run.
constexpr std::array<const char*, 4> FilePaths { "/desk/a.LGO", "/desk/b.LGO", "/desk/missing.LGO", "/desk/odd.LGO" };
// Texts of the base-plate boxes: ordinary sizes, the grid's edge, past 16 bits, and no number.
const std::vector<std::string> SizeTexts { "20", "10", "1", "0", "-3", "7", "40", "1638", "1639", "-1638", "3276",
    "32767", "40000", "-40000", "x", "", " 5", "2x" };
// A file on the desk that was not saved by the program.
constexpr const char* OddFile = "= 70 30 10 0 0 1\r\nB -10 -5 -1 20 10 1 12632256 1 1 0 0\r\n"
                                "T 0 0 0 4 2 3 255 1 0 1 0\r\nB -1638 1636 0 2 2 3 255 1 0 0 0\r\n"
                                "W 2 2 0 2 1 6 0 1 0 7 1\r\nO 0 -4 0 4 2 12 0 1 0 0 0\r\n";

// The keys of the form, letters and function keys among them; the open and save letters come as
// file events, with their dialogs answered.
std::vector<uint16_t> EventKeys()
{
    // One entry is picked by a random number modulo the length, so adding, removing or reordering
    // keys changes the events that a given seed produces.
    std::vector<uint16_t> keys { Key::Back, Key::Tab, Key::Return, Key::Escape, Key::PageUp, Key::PageDown, Key::End,
        Key::Home, Key::Left, Key::Up, Key::Right, Key::Down, Key::Insert, Key::Delete, Key::NumpadAdd,
        Key::NumpadSubtract, '0', '7', ' ' };
    for (int f = 1; f <= 12; ++f)
        keys.push_back(Key::F(f));
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (letter != 'F' && letter != 'G' && letter != 'H' && letter != 'S')
            keys.push_back(Key::Letter(letter));
    }
    return keys;
}

std::string KeyName(uint16_t key)
{
    switch (key) {
    case Key::Back:
        return "Backspace";
    case Key::Tab:
        return "Tab";
    case Key::Return:
        return "Enter";
    case Key::Escape:
        return "Esc";
    case Key::PageUp:
        return "PageUp";
    case Key::PageDown:
        return "PageDown";
    case Key::End:
        return "End";
    case Key::Home:
        return "Home";
    case Key::Left:
        return "Left";
    case Key::Up:
        return "Up";
    case Key::Right:
        return "Right";
    case Key::Down:
        return "Down";
    case Key::Insert:
        return "Insert";
    case Key::Delete:
        return "Delete";
    case Key::NumpadAdd:
        return "numpad +";
    case Key::NumpadSubtract:
        return "numpad -";
    default:
        break;
    }
    // Named keys and function keys are tested before printable characters, so that a key whose
    // code happens to fall among the characters still gets its own name. The function keys are
    // consecutive: Key::F1 + 2 gives "F3".
    if (key >= Key::F1 && key <= Key::F12)
        return "F" + std::to_string(key - Key::F1 + 1);
    // The blank, code 32, is left out on purpose by the comparison and prints as "code 32", which
    // can be seen in a report.
    if (key > 32 && key < 127)
        return std::string(1, static_cast<char>(key));
    return "code " + std::to_string(key);
}

std::string ShiftName(const TShiftState& shift)
{
    std::string name;
    // The labels are joined in this fixed order, so Shift with the left button gives "Shift+left";
    // with nothing held the result is "-".
    for (const auto& [held, label] : { std::pair { shift.Shift, "Shift" }, std::pair { shift.Alt, "Alt" },
             std::pair { shift.Ctrl, "Ctrl" }, std::pair { shift.Left, "left" }, std::pair { shift.Right, "right" },
             std::pair { shift.Middle, "middle" } }) {
        if (held)
            name += std::string(name.empty() ? "" : "+") + label;
    }
    return name.empty() ? "-" : name;
}

std::string At(int16_t x, int16_t y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// One line per event, in the form's terms.
std::string Describe(const TEvent& event)
{
    const std::string shift = "[" + ShiftName(event.Shift) + "]";
    switch (event.Kind) {
    case TEventKind::MouseDown:
        return std::string("PaintBox1MouseDown ") + ButtonNames[event.Which] + " " + shift + " at "
            + At(event.X, event.Y);
    case TEventKind::MouseMove:
        return "PaintBox1MouseMove " + shift + " to " + At(event.X, event.Y);
    case TEventKind::ShiftDrag: {
        std::string text
            = std::string("drag ") + ButtonNames[event.Which] + " " + shift + " from " + At(event.X, event.Y);
        for (const auto& [x, y] : event.Path)
            text += " -> " + At(x, y);
        return text;
    }
    case TEventKind::Key:
        return "FormKeyDown " + KeyName(static_cast<uint16_t>(event.Value)) + " " + shift;
    case TEventKind::PaletteItem:
        // Which is a page number from 1 and Value an index from 0. Both must be valid for the
        // catalogue, as they are used unchecked here.
        return "ListBox1Click page " + std::to_string(event.Which) + " item " + std::to_string(event.Value) + " \""
            + std::string(CataloguePages()[event.Which - 1].Items[event.Value]) + "\"";
    case TEventKind::PageButton:
        return event.Which == 0 ? "SpeedButton10 (page back)" : "SpeedButton11 (page on)";
    case TEventKind::ColorCell:
        return "Edit7MouseDown cell " + std::to_string(event.Which) + " " + ButtonNames[event.Value];
    case TEventKind::SafeMode:
        return "SafeMode toggled";
    case TEventKind::Transparent:
        return "Transparent clicked";
    case TEventKind::ThickBase:
        return "ThickBase toggled";
    case TEventKind::Slow:
        return "Slow toggled";
    case TEventKind::ScrollBar:
        return std::string(BarNames[event.Which]) + ".SetPosition(" + std::to_string(event.Value) + ")";
    case TEventKind::ViewPreset:
        return "view button " + std::to_string(event.Which) + " (of the ten presets, left to right)";
    case TEventKind::RotateClick:
        return std::string(RotateNames[event.Which]) + " clicked";
    case TEventKind::RotateHeld:
        return std::string(RotateNames[event.Which]) + " held for " + std::to_string(event.Value) + " timer steps";
    case TEventKind::Zoom:
        return event.Which == 0 ? "btnZoomIn" : "btnZoomOut";
    case TEventKind::Home:
        return "btnHome";
    case TEventKind::SavedView:
        return "SpeedButton12 (saved view)";
    case TEventKind::Refresh:
        return "btnRefresh";
    case TEventKind::Toggle:
        return std::string(ToggleNames[event.Which]) + " clicked";
    case TEventKind::Pointer:
        return "btnPointer";
    case TEventKind::Clear:
        return "btnClear";
    case TEventKind::History:
        return event.Which == 0 ? "UndoClick" : "RedoClick";
    case TEventKind::SizeText:
        return std::string(event.Which == 0 ? "BSizeX" : "BSizeY") + ".SetText(\"" + event.Text + "\")"
            + (event.Value ? ", Enter" : "");
    case TEventKind::Focus:
        return std::string("focus on ") + (event.Which == 0 ? "nothing" : event.Which == 1 ? "BSizeX" : "BSizeY");
    case TEventKind::Save:
        return std::string(event.Value ? "key S" : "btnSave") + ", saving as " + FilePaths[event.Which];
    case TEventKind::Load:
        return std::string(event.Value ? "key F" : "btnOpen") + ", opening " + FilePaths[event.Which];
    case TEventKind::Resize:
        return "FormResize to " + std::to_string(event.X) + " x " + std::to_string(event.Y);
    }
    return "?";
}

// Draws from a Mersenne twister with its own small distributions, so that a seed gives the same
// events with every standard library.
class TRandom
{
public:
    explicit TRandom(uint32_t seed)
        : Engine(seed)
    {
    }

    // 0 … count - 1.
    int Below(int count) { return static_cast<int>(Engine() % static_cast<uint32_t>(count)); }
    // Both ends are included: Between(1, 6) is 1 + Below(6), giving 1 to 6. High must not be less
    // than low, or the count passed to Below would not be positive.
    int Between(int low, int high) { return low + Below(high - low + 1); }
    // Below(100) gives 0 to 99, so Percent(25) is true for 0 to 24. One number is drawn even for 0
    // or 100 per cent, which keeps the sequence in step.
    bool Percent(int percent) { return Below(100) < percent; }

private:
    std::mt19937 Engine;
};

// Sets the keyboard keys and leaves the mouse buttons up, since those depend on the kind of event
// and are filled in by the caller.
TShiftState RandomShift(TRandom& random)
{
    TShiftState shift;
    shift.Shift = random.Percent(25);
    shift.Alt = random.Percent(15);
    shift.Ctrl = random.Percent(15);
    return shift;
}

// Mostly on the 400 × 300 drawing area, sometimes beyond its edges, as a held button reports.
std::pair<int16_t, int16_t> RandomPoint(TRandom& random)
{
    // Values in braces are evaluated from left to right, so x is drawn before y with every
    // compiler. As arguments of an ordinary function call the order would be open, and one seed
    // could give different points.
    if (random.Percent(90))
        return { static_cast<int16_t>(random.Below(400)), static_cast<int16_t>(random.Below(300)) };
    return { static_cast<int16_t>(random.Between(-400, 800)), static_cast<int16_t>(random.Between(-300, 600)) };
}

TEvent RandomEvent(TRandom& random, const std::vector<uint16_t>& keys)
{
    TEvent event;
    // Weights: mouse and keys most, then the palette, then the rest.
    const int roll = random.Below(100);
    // A point is drawn whether or not the kind uses it. It is part of the seed's sequence, so
    // moving it into the branches that need it would change all later events.
    const auto [x, y] = RandomPoint(random);
    event.X = x;
    event.Y = y;
    // The limits add up, so each branch's share is its limit less the one before: 14 per cent
    // presses, then 27 - 14 = 13 per cent moves. A roll of 33 falls in 30 to 33 and becomes a
    // drag. Widening one branch takes from those after it.
    if (roll < 14) {
        event.Kind = TEventKind::MouseDown;
        // The second draw is made only when the first fails, so the shares are 60 per cent left,
        // 40 × 0.8 = 32 per cent right and 8 per cent middle.
        event.Which = random.Percent(60) ? 0 : random.Percent(80) ? 1 : 2;
        event.Shift = RandomShift(random);
        // A press reports its own button as held, so the shift state has to agree with Which.
        event.Shift.Left = event.Which == 0;
        event.Shift.Right = event.Which == 1;
        event.Shift.Middle = event.Which == 2;
    } else if (roll < 27) {
        event.Kind = TEventKind::MouseMove;
        event.Shift = RandomShift(random);
        event.Shift.Left = random.Percent(10);
        event.Shift.Right = random.Percent(10);
    } else if (roll < 30) {
        event.Kind = TEventKind::History;
        event.Which = random.Percent(65) ? 0 : 1;
    } else if (roll < 34) {
        event.Kind = TEventKind::ShiftDrag;
        event.Which = random.Percent(50) ? 0 : 1;
        event.Shift = RandomShift(random);
        // Forced after RandomShift, which sets it in only a quarter of cases; without it the event
        // would be an ordinary press followed by moves.
        event.Shift.Shift = true;
        event.Shift.Left = event.Which == 0;
        event.Shift.Right = event.Which == 1;
        const int moves = random.Between(1, 6);
        for (int i = 0; i < moves; ++i)
            event.Path.push_back(RandomPoint(random));
    } else if (roll < 52) {
        event.Kind = TEventKind::Key;
        event.Value = keys[static_cast<std::size_t>(random.Below(static_cast<int>(keys.size())))];
        event.Shift = RandomShift(random);
    } else if (roll < 62) {
        event.Kind = TEventKind::PaletteItem;
        // Pages run from 1 to 6, as ListBox expects, and the index is drawn from the size of that
        // very page, so the item exists.
        event.Which = random.Between(1, 6);
        event.Value = random.Below(static_cast<int>(CataloguePages()[event.Which - 1].Items.size()));
    } else if (roll < 64) {
        event.Kind = TEventKind::PageButton;
        event.Which = random.Below(2);
    } else if (roll < 67) {
        event.Kind = TEventKind::ColorCell;
        event.Which = random.Between(1, 14);
        event.Value = random.Percent(75) ? 0 : 1;
    } else if (roll < 68) {
        event.Kind = TEventKind::SafeMode;
    } else if (roll < 70) {
        event.Kind = TEventKind::Transparent;
    } else if (roll < 71) {
        event.Kind = TEventKind::ThickBase;
    } else if (roll < 72) {
        event.Kind = TEventKind::Slow;
    } else if (roll < 77) {
        event.Kind = TEventKind::ScrollBar;
        event.Which = random.Below(static_cast<int>(BarNames.size()));
        // Ranges in the order of BarNames. They steer which values are tried and need not equal
        // the bars' own Min and Max, which CheckForm reads from the form.
        constexpr std::array<std::pair<int, int>, 7> ranges { { { 0, 196 }, { -500, 500 }, { -500, 500 }, { 0, 180 },
            { 0, 360 }, { 1, 80 }, { 1, 6 } } };
        const auto [low, high] = ranges[static_cast<std::size_t>(event.Which)];
        // Three quarters of the values lie within the range. Of the rest, four in five, 20 per
        // cent in all, go up to 100 past either end, and the last 5 per cent reach beyond 16 bits.
        // CheckForm then expects the bar to have stayed within its limits.
        event.Value = random.Percent(75) ? random.Between(low, high)
            : random.Percent(80)         ? random.Between(low - 100, high + 100)
                                         : random.Between(-40000, 40000);
    } else if (roll < 81) {
        event.Kind = TEventKind::ViewPreset;
        event.Which = random.Below(10);
    } else if (roll < 83) {
        event.Kind = TEventKind::RotateClick;
        event.Which = random.Below(4);
    } else if (roll < 84) {
        event.Kind = TEventKind::RotateHeld;
        event.Which = random.Below(4);
        event.Value = random.Between(1, 12);
    } else if (roll < 86) {
        event.Kind = TEventKind::Zoom;
        event.Which = random.Below(2);
    } else if (roll < 87) {
        event.Kind = TEventKind::Home;
    } else if (roll < 88) {
        event.Kind = TEventKind::SavedView;
    } else if (roll < 89) {
        event.Kind = TEventKind::Refresh;
    } else if (roll < 91) {
        event.Kind = TEventKind::Toggle;
        event.Which = random.Below(static_cast<int>(ToggleNames.size()));
    } else if (roll < 92) {
        event.Kind = TEventKind::Pointer;
    } else if (roll < 93) {
        event.Kind = TEventKind::Clear;
    } else if (roll < 95) {
        event.Kind = TEventKind::SizeText;
        event.Which = random.Below(2);
        event.Text = random.Percent(80)
            ? SizeTexts[static_cast<std::size_t>(random.Below(static_cast<int>(SizeTexts.size())))]
            : std::to_string(random.Between(-60, 60));
        event.Value = random.Percent(70);
    } else if (roll < 96) {
        event.Kind = TEventKind::Focus;
        event.Which = random.Below(3);
    } else if (roll < 98) {
        event.Kind = TEventKind::Save;
        // Picks between the first two files only, see FilePaths.
        event.Which = random.Below(2);
        event.Value = random.Percent(30);
    } else if (roll < 99) {
        event.Kind = TEventKind::Load;
        event.Which = random.Below(static_cast<int>(FilePaths.size()));
        event.Value = random.Percent(30);
    } else {
        event.Kind = TEventKind::Resize;
        // The limits 100 × 100 and 900 × 700 are also the smallest and largest windows in which
        // Play reopens a saved file. Change them together.
        event.X = static_cast<int16_t>(random.Between(100, 900));
        event.Y = static_cast<int16_t>(random.Between(100, 700));
    }
    return event;
}

std::vector<TEvent> RandomEvents(uint32_t seed, int count)
{
    // The form plays no part in the choice, so the list depends on the seed and the count alone,
    // and a smaller count gives the beginning of the same list. That lets a failing run be
    // replayed and cut down.
    TRandom random(seed);
    const auto keys = EventKeys();
    std::vector<TEvent> events;
    events.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        events.push_back(RandomEvent(random, keys));
    return events;
}

// The main window on a fresh desk with a 400 × 300 drawing area and one file already there.
struct TDesk : TFakeDesk {
    // The odd file is there before the first event, so a load of it works on any fresh desk,
    // including those used while shrinking.
    TDesk() { Host.Files->Contents[FilePaths[3]] = OddFile; }

    // The fake desk keeps every drawing call and request; a long run must not.
    void Forget()
    {
        // Only records of what was drawn or requested are dropped. The files and their count of
        // writes stay, because later loads need the first and Play compares the second before and
        // after an event.
        Host.Screen.Calls.clear();
        for (auto* bitmap : Host.Bitmaps)
            bitmap->Picture.Calls.clear();
        Host.ScreenCursors.clear();
        Host.PaintBoxCursors.clear();
        Host.PointerMoves.clear();
        Host.RepaintedPalettePages.clear();
        Host.Dialogs.clear();
        Host.Focus.clear();
    }
};

// Runs each step as its own event: its run-time error ends it and the next one comes. The first
// error is kept.
struct TBoundary {
    // Later errors do not replace the first one. In an event of several steps they may simply
    // follow from it.
    std::optional<std::string> FirstError;

    template <typename Step> void operator()(Step&& step)
    {
        // Only a RunError is held back. Any other exception passes through to Play, which reports
        // it as a failure of its own.
        try {
            step();
        } catch (const RunError& error) {
            if (!FirstError)
                FirstError = error.what();
        }
    }
};

TScrollBar& BarOf(TForm1& form, int which)
{
    TScrollBar* bars[]
        = { &form.ZLiftOff, &form.OffsetX, &form.OffsetY, &form.RotX, &form.RotZ, &form.ScaleBar, &form.ScrollBar1 };
    return *bars[which];
}

TSpeedButton& RotateButtonOf(TForm1& form, int which)
{
    TSpeedButton* buttons[] = { &form.btnRotLeft, &form.btnRotRight, &form.btnRotUp, &form.btnRotDown };
    return *buttons[which];
}

TSpeedButton& ToggleOf(TForm1& form, int which)
{
    TSpeedButton* buttons[]
        = { &form.btnStuds, &form.btnWireFrame, &form.btnWireBase, &form.btnPieceStuds, &form.btnRefresh };
    return *buttons[which];
}

TMouseButton MouseButtonOf(int which)
{
    return which == 0 ? TMouseButton::Left : which == 1 ? TMouseButton::Right : TMouseButton::Middle;
}

// Delivers the event as the front end would. Returns whether it is one event (one boundary) and
// the first run-time error it raised.
struct TDelivery {
    // False for events delivered in several steps. There an early step may rightly change the
    // construction before a later one fails, so Play does not demand that an error leaves
    // everything as it was.
    bool Single = true;
    std::optional<std::string> Error;
};

// Runs the form's own handlers on the desk and returns without judging the result; checking is
// left to Play. The boundary is new for each event, so an error is not carried over to the next.
TDelivery Deliver(TDesk& desk, const TEvent& event)
{
    TForm1& form = desk.Form;
    FakeHost& host = desk.Host;
    TBoundary boundary;
    TDelivery delivery;
    switch (event.Kind) {
    case TEventKind::MouseDown:
        boundary([&] { form.Editor().PaintBox1MouseDown(MouseButtonOf(event.Which), event.Shift, event.X, event.Y); });
        break;
    case TEventKind::MouseMove:
        boundary([&] { form.Editor().PaintBox1MouseMove(event.Shift, event.X, event.Y); });
        break;
    case TEventKind::ShiftDrag:
        delivery.Single = false;
        // The press and each move have a boundary of their own, so a press that fails does not
        // keep the moves from arriving.
        boundary([&] { form.Editor().PaintBox1MouseDown(MouseButtonOf(event.Which), event.Shift, event.X, event.Y); });
        for (const auto& step : event.Path)
            boundary([&] { form.Editor().PaintBox1MouseMove(event.Shift, step.first, step.second); });
        break;
    case TEventKind::Key:
        boundary([&] {
            uint16_t key = static_cast<uint16_t>(event.Value);
            form.Editor().FormKeyDown(key, event.Shift);
        });
        break;
    case TEventKind::PaletteItem:
        boundary([&] {
            TListBox& box = form.ListBox(event.Which);
            box.ItemIndex = event.Value;
            box.OnClick();
        });
        break;
    case TEventKind::PageButton:
        boundary([&] { (event.Which == 0 ? form.SpeedButton10 : form.SpeedButton11).Click(); });
        break;
    case TEventKind::ColorCell:
        boundary([&] { form.Edit(event.Which).OnMouseDown(MouseButtonOf(event.Value), {}, 0, 0); });
        break;
    case TEventKind::SafeMode:
        boundary([&] { form.SafeMode.SetChecked(!form.SafeMode.Checked()); });
        break;
    case TEventKind::Transparent:
        // The press, then the box toggling itself as the click completes.
        delivery.Single = false;
        boundary([&] { form.Transparent.OnMouseDown(TMouseButton::Left, {}, 0, 0); });
        boundary([&] { form.Transparent.SetChecked(!form.Transparent.Checked()); });
        break;
    case TEventKind::ThickBase:
        boundary([&] { form.ThickBase.SetChecked(!form.ThickBase.Checked()); });
        break;
    case TEventKind::Slow:
        boundary([&] { form.Slow.SetChecked(!form.Slow.Checked()); });
        break;
    case TEventKind::ScrollBar:
        boundary([&] { BarOf(form, event.Which).SetPosition(event.Value); });
        break;
    case TEventKind::ViewPreset:
        boundary([&] { form.ViewButtons()[static_cast<std::size_t>(event.Which)]->Click(); });
        break;
    case TEventKind::RotateClick:
        boundary([&] { RotateButtonOf(form, event.Which).Click(); });
        break;
    case TEventKind::RotateHeld: {
        // Press, timer steps while held, release, and the click that ends it.
        delivery.Single = false;
        TSpeedButton& button = RotateButtonOf(form, event.Which);
        boundary([&] { button.OnMouseDown(TMouseButton::Left, {}, 0, 0); });
        for (int i = 0; i < event.Value; ++i) {
            // Asked again before each step, because the press may not have started the timer and
            // an earlier step may have stopped it. A stopped timer delivers nothing.
            if (form.Timer1.Enabled())
                boundary([&] { form.Timer1.OnTimer(); });
        }
        // The release and the click arrive even if the press or a timer step failed, as they would
        // when a user lets go of the button.
        boundary([&] { button.OnMouseUp(TMouseButton::Left, {}, 0, 0); });
        boundary([&] { button.Click(); });
        break;
    }
    case TEventKind::Zoom:
        boundary([&] { (event.Which == 0 ? form.btnZoomIn : form.btnZoomOut).Click(); });
        break;
    case TEventKind::Home:
        boundary([&] { form.btnHome.Click(); });
        break;
    case TEventKind::SavedView:
        boundary([&] { form.SpeedButton12.Click(); });
        break;
    case TEventKind::Refresh:
        boundary([&] { form.btnRefresh.Click(); });
        break;
    case TEventKind::Toggle:
        boundary([&] { ToggleOf(form, event.Which).Click(); });
        break;
    case TEventKind::Pointer:
        boundary([&] { form.btnPointer.Click(); });
        break;
    case TEventKind::Clear:
        boundary([&] { form.btnClear.Click(); });
        break;
    case TEventKind::History:
        boundary([&] {
            if (event.Which == 0)
                form.Editor().UndoClick();
            else
                form.Editor().RedoClick();
        });
        break;
    case TEventKind::SizeText: {
        TEdit& box = event.Which == 0 ? form.BSizeX : form.BSizeY;
        // Text and Enter share one boundary, so if setting the text raises an error, Enter is not
        // delivered. Without the flag the text stays in the box unconfirmed.
        boundary([&] {
            box.SetText(event.Text);
            if (event.Value)
                box.OnKeyPress('\r');
        });
        break;
    }
    case TEventKind::Focus:
        form.ActiveControl = event.Which == 0 ? nullptr : event.Which == 1 ? &form.BSizeX : &form.BSizeY;
        break;
    case TEventKind::Save:
        // The file dialog's answer is set before the command runs and withdrawn afterwards. If it
        // stayed, a later event that opened the dialog would silently get this path.
        host.FileToSave = FilePaths[event.Which];
        boundary([&] {
            if (event.Value) {
                uint16_t key = Key::Letter('S');
                form.Editor().FormKeyDown(key, {});
            } else {
                form.btnSave.Click();
            }
        });
        host.FileToSave.reset();
        break;
    case TEventKind::Load:
        // As with saving, the answer holds for this one event, whether the command comes from the
        // key or from the button.
        host.FileToOpen = FilePaths[event.Which];
        boundary([&] {
            if (event.Value) {
                uint16_t key = Key::Letter('F');
                form.Editor().FormKeyDown(key, {});
            } else {
                form.btnOpen.Click();
            }
        });
        host.FileToOpen.reset();
        break;
    case TEventKind::Resize:
        // The new size is in place before FormResize reads it, and the painting follows so that an
        // error in drawing at that size belongs to this event.
        boundary([&] {
            form.PaintBox1.ClientWidth = event.X;
            form.PaintBox1.ClientHeight = event.Y;
            form.FormResize();
            form.Scene().PaintBox1Paint();
        });
        break;
    }
    delivery.Error = boundary.FirstError;
    return delivery;
}

// Check is a fixed text that identifies the kind of failure: Shrink compares it and the test
// counts by it. Numbers and positions that vary between runs therefore belong in Detail; in Check
// they would make one fault look like many.
struct TFailure {
    int EventIndex = 0;
    std::string Check;
    std::string Detail;
};

// Sorting by address removes the order of the lists, so pieces that were merely reordered do not
// count as a change. The text settles the order of entries that share an address.
std::vector<TStoredPiece> SortedConstruction(const TForm1& form)
{
    auto pieces = StoredPiecesOf(form);
    std::sort(pieces.begin(), pieces.end(), [](const TStoredPiece& a, const TStoredPiece& b) {
        // The standard promises a consistent order for unrelated pointers with std::less, but not
        // with the plain < operator.
        return a.Address != b.Address ? std::less<const TBlock*>()(a.Address, b.Address) : a.Text() < b.Text();
    });
    return pieces;
}

// Both lists must already be sorted by SortedConstruction, as entries are compared pair by pair.
// Address and contents both count, so a piece replaced by an equal copy is a change.
bool SameConstruction(const std::vector<TStoredPiece>& a, const std::vector<TStoredPiece>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].Address != b[i].Address || !a[i].SameAs(b[i]))
            return false;
    }
    return true;
}

// What must hold after every event; the first check that fails.
std::optional<TFailure> CheckForm(TForm1& form)
{
    // Gathers the addresses from both lists and the held slot. After sorting, a piece found in two
    // places gives equal neighbours, so a single pass finds it.
    std::vector<const TBlock*> pieces;
    for (const TBlockList* list : { &form.ShownBlocks(), &form.LiftedOffBlocks() }) {
        for (int i = 0; i < list->Count(); ++i)
            pieces.push_back(&list->Items(i));
    }
    if (form.Editor().HeldPiece())
        pieces.push_back(form.Editor().HeldPiece());
    std::sort(pieces.begin(), pieces.end());
    if (std::adjacent_find(pieces.begin(), pieces.end()) != pieces.end())
        return TFailure { 0, "a piece is in two places",
            "Blocks, LiftedBlocks and the held piece share a piece (" + std::to_string(pieces.size()) + " places)" };

    // RotY is checked too, although no random event sets it directly.
    const TScrollBar* bars[] = { &form.ZLiftOff, &form.ScrollBar1, &form.RotX, &form.RotZ, &form.RotY, &form.ScaleBar,
        &form.OffsetX, &form.OffsetY };
    for (const TScrollBar* bar : bars) {
        if (bar->Position() < bar->Min || bar->Position() > bar->Max)
            return TFailure { 0, "a scroll bar is out of its range",
                std::to_string(bar->Position()) + " outside " + std::to_string(bar->Min) + " … "
                    + std::to_string(bar->Max) };
    }
    // Both flags are meant to last only while the form is working. An error that leaves a handler
    // early must not leave them set, and a failing event is where that would show.
    if (form.Scene().RedrawLock())
        return TFailure { 0, "RedrawLock stays set after the event", "" };
    if (form.Scene().PaintBusy())
        return TFailure { 0, "PaintBusy stays set after the event", "" };
    // No check of the not-yet-placed mark here: the keys move a held piece to any grid value, 999
    // among them. That a first placement never leaves a coordinate at it, the placement tests show.
    return std::nullopt;
}

// Plays the events on a fresh desk, checking after each one; the first failure, if any.
std::optional<TFailure> Play(const std::vector<TEvent>& events)
{
    // A new desk for each call makes the result depend on the events alone, which replaying and
    // shrinking rely on.
    TDesk desk;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const TEvent& event = events[i];
        // Taken before each event, along with the history state and the number of writes, because
        // a failure is recognised by comparing these with their values afterwards.
        const auto before = SortedConstruction(desk.Form);
        const uint64_t stateBefore = desk.Form.History().State();
        const int writesBefore = desk.Host.Files->Writes;
        TDelivery delivery;
        try {
            delivery = Deliver(desk, event);
        } catch (const std::exception& error) {
            return TFailure { static_cast<int>(i), "an event raised something other than a run-time error",
                error.what() };
        }
        desk.Forget();
        // CheckForm knows nothing of the list and returns index 0; the real position is filled in
        // here.
        if (auto failure = CheckForm(desk.Form)) {
            failure->EventIndex = static_cast<int>(i);
            return failure;
        }
        // An edit that was done and became a step of the undo history may be followed by a part
        // of the event that fails, such as the preview a key draws of the held piece afterwards.
        const bool editDone = desk.Form.History().State() != stateBefore;
        // All four must hold: one boundary, an error, no new history state and a changed
        // construction. The costly comparison comes last, so it is made only after an event that
        // really failed.
        if (delivery.Single && delivery.Error && !editDone && !SameConstruction(before, SortedConstruction(desk.Form)))
            return TFailure { static_cast<int>(i), "an event that ended with an error changed the construction",
                *delivery.Error };
        // The write count shows that the file was really written. A save that ended in an error
        // before writing has nothing to reopen.
        if (event.Kind == TEventKind::Save && desk.Host.Files->Writes != writesBefore) {
            // Opened again in a window of the same size, and of the smallest and the largest size
            // the run gives it: where the model origin sits on the drawing area decides which views
            // a piece at the grid's edge can be painted in, and the file must open in every one.
            const std::string path = FilePaths[event.Which];
            for (const TPaintBox& window : { desk.Form.PaintBox1, TPaintBox { 100, 100 }, TPaintBox { 900, 700 } }) {
                TDesk fresh;
                // The window gets its size before loading, since whether the file opens can depend
                // on it. The file is copied because each desk has its own set of files.
                fresh.Form.PaintBox1 = window;
                fresh.Form.FormResize();
                fresh.Host.Files->Contents[path] = desk.Host.Files->Contents.at(path);
                try {
                    // Called directly and not through the button, outside any boundary, so that a
                    // RunError arrives here with its text.
                    fresh.Form.LoadConstruction(path);
                } catch (const RunError& error) {
                    return TFailure { static_cast<int>(i), "a saved file does not load",
                        std::string(error.what()) + " in a window of " + std::to_string(window.ClientWidth) + " x "
                            + std::to_string(window.ClientHeight) + "\n" + desk.Host.Files->Contents.at(path) };
                }
            }
        }
    }
    return std::nullopt;
}

// Delta debugging: takes out chunks of events, halving the chunk when none can go, as long as the
// same check still fails when played from a fresh form.
std::vector<TEvent> Shrink(std::vector<TEvent> events, const TFailure& failure)
{
    // Events after the failing one cannot have caused it, so the list is cut there before the
    // first play: index 41 leaves 42 events.
    events.resize(static_cast<std::size_t>(failure.EventIndex) + 1);
    int plays = 0;
    // Bounds the time spent on a stubborn failure. The list found so far is returned when it is
    // reached, still failing but perhaps not the shortest.
    constexpr int maxPlays = 4000;
    const auto stillFails = [&](const std::vector<TEvent>& candidate) -> std::optional<TFailure> {
        ++plays;
        auto found = Play(candidate);
        // Only the same check counts; a candidate that fails in another way is turned down, so the
        // result still shows the failure being reported. Detail and position may differ.
        if (found && found->Check == failure.Check)
            return found;
        return std::nullopt;
    };
    std::size_t chunk = events.size() / 2;
    while (chunk >= 1 && plays < maxPlays) {
        bool removed = false;
        // With 8 events and a chunk of 4, the first half is left out, then the second. After a
        // removal start stays put, because the next events have moved into that place. The last
        // remaining event is not tried for removal.
        for (std::size_t start = 0; start < events.size() && events.size() > 1 && plays < maxPlays;) {
            std::vector<TEvent> candidate(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(start));
            candidate.insert(candidate.end(),
                events.begin() + static_cast<std::ptrdiff_t>(std::min(events.size(), start + chunk)), events.end());
            if (auto found = stillFails(candidate)) {
                // The shorter list may fail earlier than its end, and everything after that point
                // can go as well.
                candidate.resize(static_cast<std::size_t>(found->EventIndex) + 1);
                events = std::move(candidate);
                removed = true;
            } else {
                start += chunk;
            }
        }
        // A pass that removed nothing halves the chunk, and after a chunk of 1 this gives 0 and
        // ends the loop. A pass that removed something is repeated, as its removals may allow
        // others, with the chunk held to half the remaining list but at least 1.
        if (!removed)
            chunk /= 2;
        else
            chunk = std::min(chunk, events.size() / 2 == 0 ? std::size_t { 1 } : events.size() / 2);
    }
    return events;
}

long EnvironmentNumber(const char* name, long fallback)
{
    // Unset and empty both give the fallback. Text that does not start with a number is read by
    // strtol as 0.
    const char* value = std::getenv(name);
    return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

TEvent SizeTextEvent(int box, std::string text, bool enter)
{
    TEvent event;
    event.Kind = TEventKind::SizeText;
    event.Which = box;
    event.Text = std::move(text);
    event.Value = enter ? 1 : 0;
    return event;
}

// For kinds that need nothing beyond Which and Value. For Save and Load, Which is the index in
// FilePaths and a Value other than 0 means the key instead of the button.
TEvent WindowEvent(TEventKind kind, int which, int value)
{
    TEvent event;
    event.Kind = kind;
    event.Which = which;
    event.Value = value;
    return event;
}

TEvent ResizeEvent(int16_t width, int16_t height)
{
    TEvent event;
    event.Kind = TEventKind::Resize;
    event.X = width;
    event.Y = height;
    return event;
}

// Keeps Which and the shift state in agreement: 1 is the right button in MouseButtonOf, and
// Shift.Right is set to match. The path is used by ShiftDrag alone.
TEvent RightButtonEvent(
    TEventKind kind, TShiftState shift, int16_t x, int16_t y, std::vector<std::pair<int16_t, int16_t>> path = {})
{
    TEvent event;
    event.Kind = kind;
    event.Which = 1;
    event.Shift = shift;
    event.Shift.Right = true;
    event.X = x;
    event.Y = y;
    event.Path = std::move(path);
    return event;
}

// Short lists that long runs once shrank to, each played from a fresh form.
TEST(RandomEvents, ListsThatOnceFailedKeepTheFormWhole)
{
    TShiftState ctrl;
    ctrl.Ctrl = true;
    TShiftState shift;
    shift.Shift = true;
    const struct {
        const char* Name;
        std::vector<TEvent> Events;
    } lists[] = {
        { "PlateTurnedToTheGridsWholeLengthSavedInAWiderWindow",
            { SizeTextEvent(1, "1638", true), RightButtonEvent(TEventKind::MouseDown, ctrl, 154, 177),
                ResizeEvent(725, 472), WindowEvent(TEventKind::Save, 0, 0) } },
        { "FarPieceSeenFromBelowPannedAndSavedInASmallWindow",
            { WindowEvent(TEventKind::Load, 3, 1), ResizeEvent(900, 573),
                RightButtonEvent(TEventKind::ShiftDrag, shift, 116, 287, { { 52, 241 }, { 29, 98 }, { 155, 42 } }),
                WindowEvent(TEventKind::ScrollBar, 1, 223), ResizeEvent(413, 232),
                WindowEvent(TEventKind::Save, 0, 0) } },
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.Name);
        const auto failure = Play(list.Events);
        // The streamed text is evaluated only if the expectation fails, and then failure holds a
        // value, so reading through it here is valid.
        EXPECT_FALSE(failure) << "after event " << failure->EventIndex + 1 << ": " << failure->Check << "\n  "
                              << failure->Detail;
    }
}

// Every run starts on a fresh form with its own seed. A failing run is shrunk and reported, and the
// runs go on; a check that failed before is only counted again.
TEST(RandomEvents, FormStaysWholeThroughRandomEvents)
{
    const auto seed = static_cast<uint32_t>(EnvironmentNumber("SOAK_SEED", 1));
    const long total = EnvironmentNumber("SOAK_EVENTS", 6000);
    // At least one event per run. With 0 the count of played events would never grow and the loop
    // below would not end.
    const long perRun = std::max(1L, EnvironmentNumber("SOAK_RUN_EVENTS", 1000));
    const auto start = std::chrono::steady_clock::now();
    long played = 0;
    int runs = 0;
    std::map<std::string, int> failedRuns;
    for (uint32_t run = 0; played < total; ++run, ++runs) {
        // The last run takes what is left: a total of 2500 with 1000 per run gives 1000, 1000 and
        // 500.
        const int count = static_cast<int>(std::min(perRun, total - played));
        // Seeds follow one another, so the defaults give six runs with seeds 1 to 6. The seed in a
        // failure report can be given as SOAK_SEED to make that run the first.
        const uint32_t runSeed = seed + run;
        const auto events = RandomEvents(runSeed, count);
        const auto failure = Play(events);
        // A failing run counts only up to its failure, so further runs make up the rest of the
        // total.
        played += failure ? failure->EventIndex + 1 : count;
        if (!failure)
            continue;
        // The count is read before it is raised, so the first failure of a check goes on to be
        // shrunk and later ones stop here. Shrinking can take thousands of plays, too many to
        // repeat for each run.
        if (failedRuns[failure->Check]++ > 0)
            continue;
        const auto shortest = Shrink(events, *failure);
        // Played once more because the shortened list may fail with other details than the
        // original run, and the report gives both.
        const auto last = Play(shortest);
        std::string list;
        for (const auto& event : shortest)
            list += "  " + Describe(event) + "\n";
        // Records the failure without ending the test, so the remaining runs still take place and
        // can uncover other checks.
        ADD_FAILURE() << "seed " << runSeed << " (" << count << " events): after event " << failure->EventIndex + 1
                      << ": " << failure->Check << "\n  " << failure->Detail << "\nshortest failing list, "
                      << shortest.size() << " events from a fresh form"
                      << (last ? ", failing with: " + last->Check + "\n  " + last->Detail : std::string()) << "\n"
                      << list;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Printed on success too, so a long run shows how much it covered. The guard avoids dividing
    // by zero when no time was measured.
    std::printf("%ld events in %d runs from seed %u in %.1f s: %.0f events per second\n", played, runs, seed, seconds,
        seconds > 0 ? played / seconds : 0.0);
    for (const auto& [check, count] : failedRuns)
        std::printf("%d runs failed: %s\n", count, check.c_str());
}

} // namespace
} // namespace tegvald
