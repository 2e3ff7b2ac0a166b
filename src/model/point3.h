#pragma once

#include <cstdint>

namespace tegvald
{

// A point or extent in drawing units: 20 per stud pitch, 20 per brick height.
struct TPoint3 {
    int16_t X = 0;
    int16_t Y = 0;
    int16_t Z = 0;

    friend bool operator==(const TPoint3&, const TPoint3&) = default;
};

constexpr TPoint3 Point3(int16_t x, int16_t y, int16_t z)
{
    return { x, y, z };
}

} // namespace tegvald
