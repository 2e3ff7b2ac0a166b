#pragma once

#include <cstdint>

namespace tegvald
{

// $00BBGGRR for plain colours; small negative values name the desktop's system colours.
using TColor = int32_t;

constexpr TColor TColorMin = -21;
constexpr TColor TColorMax = 0x02FFFFFF;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

// System colours, resolved by whoever puts them on the screen.
constexpr TColor clBtnFace = -16;
constexpr TColor clWindow = -6;

constexpr bool IsSystemColor(TColor color)
{
    return color < 0;
}
constexpr int RedOf(TColor color)
{
    return color & 0xFF;
}
constexpr int GreenOf(TColor color)
{
    return (color >> 8) & 0xFF;
}
constexpr int BlueOf(TColor color)
{
    return (color >> 16) & 0xFF;
}

} // namespace tegvald
