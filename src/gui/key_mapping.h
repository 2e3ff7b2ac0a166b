#pragma once

#include <cstdint>
#include <optional>

#include <QKeyEvent>

namespace tegvald
{

// The desktop's virtual-key code of a key the form may handle; nothing for keys it never handles
// (digits, space, punctuation), which go straight on to the focused control.
std::optional<uint16_t> VirtualKeyOf(const QKeyEvent& event);

} // namespace tegvald
