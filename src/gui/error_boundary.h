#pragma once

#include "platform/run_error.h"

#include <QMessageBox>
#include <QString>
#include <QWidget>

namespace tegvald
{

// Every call from Qt into the core goes through here: an error ends the handler that raised it,
// its text is shown once, and the program goes on with the state it had reached.
template <typename Handler> void RunGuarded(QWidget* parent, Handler&& handler)
{
    try {
        handler();
    } catch (const RunError& error) {
        QMessageBox::critical(parent, QStringLiteral("Tegvald"), QString::fromStdString(error.what()));
    }
}

} // namespace tegvald
