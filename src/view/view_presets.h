#pragma once

#include "platform/keys.h"
#include "platform/texts.h"

#include <array>
#include <cstdint>
#include <optional>

namespace tegvald
{

// A preset view: the tilt and turn it sets, in degrees, each either given or kept as it is. The
// buttons, the keys, their pictures and the menu all take their presets from here.
struct TViewPreset {
    // The preset's button: its hint and its tag.
    const char* Name;
    int Tag;
    uint16_t Key;
    std::optional<int> Tilt;
    std::optional<int> Turn;
    // How the button's picture shows the view: a kept tilt as a typical one.
    int PictureTilt;
    int PictureTurn;
};

// In the order of their tags.
inline constexpr std::array<TViewPreset, 10> ViewPresets { {
    { QT_TRANSLATE_NOOP("Views", "Uppifrån"), 0, Key::F(1), 0, std::nullopt, 0, 0 },
    { QT_TRANSLATE_NOOP("Views", "Framifrån"), 1, Key::F(2), std::nullopt, 0, 80, 0 },
    { QT_TRANSLATE_NOOP("Views", "Från höger"), 2, Key::F(3), std::nullopt, 270, 80, 270 },
    { QT_TRANSLATE_NOOP("Views", "Från vänster"), 3, Key::F(4), std::nullopt, 90, 80, 90 },
    { QT_TRANSLATE_NOOP("Views", "Bakifrån"), 4, Key::F(5), std::nullopt, 180, 80, 180 },
    { QT_TRANSLATE_NOOP("Views", "Snett från vänster"), 5, Key::F(6), 70, 30, 70, 30 },
    { QT_TRANSLATE_NOOP("Views", "Snett från höger bakifrån"), 6, Key::F(8), 70, 210, 70, 210 },
    { QT_TRANSLATE_NOOP("Views", "Snett från vänster bakifrån"), 7, Key::F(7), 70, 150, 70, 150 },
    { QT_TRANSLATE_NOOP("Views", "Snett från höger"), 8, Key::F(9), 70, 330, 70, 330 },
    { QT_TRANSLATE_NOOP("Views", "Från sidan"), 9, Key::F(10), 90, std::nullopt, 90, 0 },
} };

} // namespace tegvald
