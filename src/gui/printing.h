#pragma once

class QPrinter;
class QWidget;

namespace tegvald
{

// Prints the window's client area as it is shown, on one page from the printable area's top-left
// corner, at its physical size on the screen.
void PrintWindowOn(QWidget& window, QPrinter& printer);

} // namespace tegvald
