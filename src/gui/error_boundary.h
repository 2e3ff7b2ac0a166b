#pragma once

#include <exception>
#include <new>

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>
#include <QWidget>

namespace tegvald
{

// Every call from Qt into the core goes through here: an error ends the handler that raised it,
// its text is shown once, and the program goes on with the state it had reached. The run-time's
// errors carry the text the user reads; any other error that gets this far is shown the same way,
// since none may cross the Qt event loop.
template <typename Handler> void RunGuarded(QWidget* parent, Handler&& handler)
{
    QString text;
    try {
        handler();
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
