#pragma once

#include <string>

namespace tegvald
{

// Draws a construction file with the view stored in it, without a window, into a PNG, SVG or PDF
// file chosen by the output's extension. The model origin sits at the picture's centre less the
// file's pan. Raises RunError on any failure; the output file then does not exist.
void RenderConstructionFile(const std::string& input, const std::string& output, int width, int height);

} // namespace tegvald
