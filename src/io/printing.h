#pragma once

namespace tegvald
{

struct TPrintSize {
    int Width;
    int Height;
};

// The window's picture keeps its size on the screen, 96 pixels to the inch: each side is
// multiplied by the printer's dots per inch and divided by 96, rounded to the nearest dot.
TPrintSize PrintTargetSize(int width, int height, int dotsPerInchX, int dotsPerInchY);

} // namespace tegvald
