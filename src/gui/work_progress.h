#pragma once

#include "platform/long_work.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QDialog;
class QWidget;

namespace tegvald
{

// How long work runs before its progress display appears, in milliseconds.
inline constexpr int ProgressDelayMilliseconds = 300;

// Runs long work on a worker thread while the window goes on answering: it repaints, its menus
// open and close, and Esc, the close button and the progress display's "Avbryt" stop the work.
// Input that would reach the core is held back meanwhile. Returns once the work has ended, with
// what it raised, a stop (TWorkCancelled) included.
void RunWorkBesideWindow(QWidget* window, const std::string& doing, const TLongWork& work);

// The progress display as it shows that far into the work: where its "Avbryt" is.
std::unique_ptr<QDialog> ProgressWindowShowing(
    QWidget* parent, const std::string& doing, uint64_t done, uint64_t total);

// Whether long work is running just now.
bool WorkUnderWay();
// Asks the work under way to stop at its next report.
void CancelWork();
// Runs the step once the work under way, and the handler that ran it, are over; at once when no
// work is under way.
void AfterWork(std::function<void()> step);

} // namespace tegvald
