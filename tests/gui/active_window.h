#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace tegvald
{

// Shows the window centred and active, as the user finds the editor; windows the test opens may
// close again without ending the application. False where the window never became active.
template <typename Window> bool ShowActive(Window& window)
{
    QApplication::setQuitOnLastWindowClosed(false);
    window.PlaceCentred();
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

} // namespace tegvald
