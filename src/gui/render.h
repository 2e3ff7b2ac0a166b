#pragma once

#include <string>

namespace tegvald
{

class TForm1;

// The largest side of a picture, in pixels.
constexpr int MaxPictureSide = 32767;

enum class TPictureFormat {
    Png,
    Svg,
    Pdf,
};

// The format a picture file's extension names (.png, .svg, .pdf in either case); any other raises
// RunError.
TPictureFormat PictureFormatOf(const std::string& path);

// The form's scene as the drawing area shows it, at the given size, as the bytes of a picture
// file: the model origin sits at the picture's centre less the pan. Raises RunError when the scene
// does not fit the picture or the picture cannot be made.
std::string ScenePicture(const TForm1& form, TPictureFormat format, int width, int height);

// Saves the form's scene at the given size into a PNG, SVG or PDF file chosen by the output's
// extension, as SaveFileText saves a file. The picture is made whole in memory first: on any
// failure the output is left as it was (a new one is not made) and the RunError's text names it
// ("Kunde inte spara OUT.png: Disk full").
void SaveScenePicture(const TForm1& form, const std::string& output, int width, int height);

// Draws a construction file with the view stored in it, without a window, as SaveScenePicture
// saves a picture. A failure to load raises RunError naming the construction.
void RenderConstructionFile(const std::string& input, const std::string& output, int width, int height);

} // namespace tegvald
