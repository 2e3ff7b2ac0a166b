#include "platform/svg_canvas.h"

#include <cstdio>

namespace tegvald
{

namespace
{

std::string PointsText(std::span<const TCanvasPoint> points)
{
    std::string text;
    for (const auto& point : points) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(point.X) + ',' + std::to_string(point.Y);
    }
    return text;
}

std::string Escaped(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '&':
            escaped += "&amp;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

TSvgCanvas::TSvgCanvas(int width, int height, TColor (*resolveSystemColor)(TColor))
    : Width(width)
    , Height(height)
    , ResolveSystemColor(resolveSystemColor)
{
}

std::string TSvgCanvas::ColorText(TColor color) const
{
    if (IsSystemColor(color))
        color = ResolveSystemColor(color);
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", RedOf(color), GreenOf(color), BlueOf(color));
    return text;
}

// A hatched brush becomes a pattern of crossing diagonals in its colour, defined once per colour.
std::string TSvgCanvas::Fill()
{
    switch (Brush.Style) {
    case TBrushStyle::Clear:
        return "none";
    case TBrushStyle::DiagCross: {
        const std::string color = ColorText(Brush.Color);
        const std::string id = "hatch-" + color.substr(1);
        if (PatternColors.find(id) == std::string::npos) {
            PatternColors += id + ' ';
            Patterns += "<pattern id=\"" + id
                + "\" width=\"8\" height=\"8\" patternUnits=\"userSpaceOnUse\"><path d=\"M0,0 L8,8 M8,0 L0,8\" "
                  "stroke=\""
                + color + "\" stroke-width=\"1\"/></pattern>\n";
        }
        return "url(#" + id + ")";
    }
    case TBrushStyle::Solid:
    default:
        return ColorText(Brush.Color);
    }
}

std::string TSvgCanvas::Stroke() const
{
    return ColorText(Pen.Color);
}

void TSvgCanvas::Polygon(std::span<const TCanvasPoint> points)
{
    Elements += "<polygon points=\"" + PointsText(points) + "\" fill=\"" + Fill() + "\" stroke=\"" + Stroke()
        + "\" fill-rule=\"evenodd\"/>\n";
}

void TSvgCanvas::Polyline(std::span<const TCanvasPoint> points)
{
    Elements += "<polyline points=\"" + PointsText(points) + "\" fill=\"none\" stroke=\"" + Stroke() + "\"/>\n";
}

void TSvgCanvas::Rectangle(const TRect& rect)
{
    Elements += "<rect x=\"" + std::to_string(rect.Left) + "\" y=\"" + std::to_string(rect.Top) + "\" width=\""
        + std::to_string(rect.Right - rect.Left - 1) + "\" height=\"" + std::to_string(rect.Bottom - rect.Top - 1)
        + "\" fill=\"" + Fill() + "\" stroke=\"" + Stroke() + "\"/>\n";
}

void TSvgCanvas::FillRect(const TRect& rect)
{
    Elements += "<rect x=\"" + std::to_string(rect.Left) + "\" y=\"" + std::to_string(rect.Top) + "\" width=\""
        + std::to_string(rect.Right - rect.Left) + "\" height=\"" + std::to_string(rect.Bottom - rect.Top)
        + "\" fill=\"" + Fill() + "\" stroke=\"none\"/>\n";
}

void TSvgCanvas::TextOut(int x, int y, const std::string& text)
{
    Elements += "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" fill=\"#000000\""
        + " dominant-baseline=\"hanging\">" + Escaped(text) + "</text>\n";
}

// Pictures of other canvases have no place in a vector drawing; the scene draws none.
void TSvgCanvas::Draw(int, int, TBitmap&)
{
}

std::string TSvgCanvas::Document() const
{
    const std::string width = std::to_string(Width);
    const std::string height = std::to_string(Height);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width
        + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height
        + "\" shape-rendering=\"crispEdges\">\n<defs>\n" + Patterns + "</defs>\n" + Elements + "</svg>\n";
}

} // namespace tegvald
