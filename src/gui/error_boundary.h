#pragma once

#include "gui/work_progress.h"
#include "platform/progress.h"

#include <exception>
#include <new>
#include <utility>

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>
#include <QWidget>

namespace tegvald
{

// Every call from Qt into the core goes through here: an error ends the handler that raised it,
// its text is shown once, and the program goes on with the state it had reached. The run-time's
// errors carry the text the user reads; any other error that gets this far is shown the same way,
// since none may cross the Qt event loop. Work the user stopped ends its handler without a word.
// While long work runs beside the window, the core is the work's: the handler is not run at all.
template <typename Handler> void RunGuardedDuringWork(QWidget* parent, Handler&& handler);

template <typename Handler> void RunGuarded(QWidget* parent, Handler&& handler)
{
    if (WorkUnderWay())
        return;
    RunGuardedDuringWork(parent, std::forward<Handler>(handler));
}

// The same for handlers that only read what long work leaves alone (the palette's pictures), and
// so may run while it is under way.
template <typename Handler> void RunGuardedDuringWork(QWidget* parent, Handler&& handler)
{
    QString text;
    try {
        handler();
        return;
    } catch (const TWorkCancelled&) {
        return;
    } catch (const std::bad_alloc&) {
        text = QCoreApplication::translate("Errors", "Slut på minne");
    } catch (const std::exception& error) {
        text = QString::fromStdString(error.what());
    } catch (...) {
        text = QCoreApplication::translate("Errors", "Okänt fel");
    }
    QMessageBox::critical(parent, QStringLiteral("Tegvald"), text);
}

} // namespace tegvald
