#pragma once

class QPrinter;
class QWidget;

namespace tegvald
{

// Prints the window's client area as it is shown, on one page from the printable area's top-left
// corner: at its physical size on the screen where the printable area holds that, else made
// smaller to fit it, in the window's proportions.
void PrintWindowOn(QWidget& window, QPrinter& printer);

} // namespace tegvald
