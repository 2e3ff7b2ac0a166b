// Long work beside the window: a worker thread, a progress display with "Avbryt", and the window's
// input held back until the work is over.

#include "gui/work_progress.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tegvald
{

namespace
{

constexpr const char* WindowTitle = QT_TRANSLATE_NOOP("WorkProgress", "Arbetar…");
constexpr const char* CancelText = QT_TRANSLATE_NOOP("WorkProgress", "Avbryt");
// How often the display shows where the work has come.
constexpr int UpdateMilliseconds = 100;

// Reports from the worker, and the user's stop, which the next report turns into TWorkCancelled.
class TWorkerProgress final : public TProgress
{
public:
    void Report(uint64_t done, uint64_t total) override
    {
        Done.store(done, std::memory_order_relaxed);
        Total.store(total, std::memory_order_relaxed);
        if (Stop.load(std::memory_order_relaxed))
            throw TWorkCancelled {};
    }

    std::atomic<uint64_t> Done { 0 };
    std::atomic<uint64_t> Total { 0 };
    std::atomic<bool> Stop { false };
};

class TProgressWindow final : public QDialog
{
public:
    explicit TProgressWindow(QWidget* parent)
        : QDialog(parent)
    {
        setModal(false);
        auto* layout = new QVBoxLayout(this);
        Text = new QLabel(this);
        Text->setMinimumWidth(320);
        Bar = new QProgressBar(this);
        Bar->setRange(0, 1000);
        Cancel = new QPushButton(this);
        layout->addWidget(Text);
        layout->addWidget(Bar);
        layout->addWidget(Cancel, 0, Qt::AlignRight);
        connect(Cancel, &QPushButton::clicked, this, [] { CancelWork(); });
        ShowTexts();
    }

    void Show(const std::string& doing, uint64_t done, uint64_t total)
    {
        Shown = { doing, done, total };
        Text->setText(QString::fromStdString(WorkProgressText(doing, done, total)));
        const uint64_t whole = std::max<uint64_t>(total, 1);
        Bar->setValue(static_cast<int>(std::min<uint64_t>(done, whole) * 1000 / whole));
    }

    // Esc and the window's close button stop the work; the display goes when the work is over.
    void reject() override { CancelWork(); }

protected:
    void changeEvent(QEvent* event) override
    {
        QDialog::changeEvent(event);
        if (event->type() != QEvent::LanguageChange)
            return;
        ShowTexts();
        Text->setText(QString::fromStdString(WorkProgressText(Shown.Doing, Shown.Done, Shown.Total)));
    }

private:
    void ShowTexts()
    {
        setWindowTitle(QCoreApplication::translate("WorkProgress", WindowTitle));
        setAccessibleName(QCoreApplication::translate("WorkProgress", WindowTitle));
        Cancel->setText(QCoreApplication::translate("WorkProgress", CancelText));
    }

    QLabel* Text = nullptr;
    QProgressBar* Bar = nullptr;
    QPushButton* Cancel = nullptr;
    // What the line says, to be said again in another language.
    struct {
        std::string Doing;
        uint64_t Done = 0;
        uint64_t Total = 0;
    } Shown;
};

// The work under way and its display. Works that follow one another within one handler (reading,
// then inserting, then sorting) share one display and one clock.
struct TWorkState {
    TWorkerProgress* Progress = nullptr;
    std::string Doing;
    QPointer<TProgressWindow> Window;
    QElapsedTimer Since;
    bool Open = false;
    int Round = 0;
    std::vector<std::function<void()>> After;
};

TWorkState& State()
{
    static TWorkState state;
    return state;
}

bool InsideDisplayOrMenu(QObject* watched)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return true;
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w) || w == State().Window.data())
            return true;
    }
    return false;
}

// Whether the widget is the menu bar, or in it, with no menu of it open.
bool InMenuBarOnly(QObject* watched)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    bool inBar = false;
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<QMenu*>(w))
            return false;
        inBar = inBar || qobject_cast<QMenuBar*>(w) != nullptr;
    }
    return inBar && QApplication::activePopupWidget() == nullptr;
}

// Holds back the mouse and the keys from everything but the menus and the progress display, so
// that nothing changes a control the core would not hear of. Esc stops the work; keys with Alt
// still open the menus.
class TInputHold final : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            // An open menu closes with Esc; the menu bar left in its keys' mode by the menu closed
            // would take the next Esc for itself, which is the user's stop.
            if (InsideDisplayOrMenu(watched) && !(key->key() == Qt::Key_Escape && InMenuBarOnly(watched)))
                return false;
            if (key->key() == Qt::Key_Escape) {
                if (event->type() == QEvent::KeyPress)
                    CancelWork();
                return true;
            }
            return !(key->modifiers().testFlag(Qt::AltModifier) || key->key() == Qt::Key_Alt);
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Drop:
            return !InsideDisplayOrMenu(watched);
        default:
            return false;
        }
    }
};

void EndRound(int round)
{
    TWorkState& state = State();
    if (round != state.Round || state.Progress)
        return;
    if (state.Window)
        state.Window->hide();
    state.Open = false;
    auto steps = std::move(state.After);
    state.After.clear();
    for (auto& step : steps)
        step();
}

} // namespace

std::unique_ptr<QDialog> ProgressWindowShowing(QWidget* parent, const std::string& doing, uint64_t done, uint64_t total)
{
    auto window = std::make_unique<TProgressWindow>(parent);
    window->Show(doing, done, total);
    return window;
}

bool WorkUnderWay()
{
    return State().Progress != nullptr;
}

void CancelWork()
{
    if (TWorkerProgress* progress = State().Progress)
        progress->Stop.store(true, std::memory_order_relaxed);
}

void AfterWork(std::function<void()> step)
{
    TWorkState& state = State();
    if (!state.Open && !state.Progress) {
        step();
        return;
    }
    state.After.push_back(std::move(step));
}

void RunWorkBesideWindow(QWidget* window, const std::string& doing, const TLongWork& work)
{
    TWorkState& state = State();
    // Input is held while work runs, so no other work can start; should one all the same, it runs
    // within the first.
    if (state.Progress) {
        work(*state.Progress);
        return;
    }
    if (!state.Open) {
        state.Since.start();
        state.Open = true;
    }
    const int round = ++state.Round;
    TWorkerProgress progress;
    state.Progress = &progress;
    state.Doing = doing;

    TInputHold hold;
    qApp->installEventFilter(&hold);
    QEventLoop loop;
    const auto show = [&] {
        if (!state.Window)
            state.Window = new TProgressWindow(window);
        state.Window->Show(state.Doing, progress.Done.load(), progress.Total.load());
        if (!state.Window->isVisible()) {
            state.Window->show();
            state.Window->raise();
        }
    };
    QTimer update;
    update.setInterval(UpdateMilliseconds);
    QObject::connect(&update, &QTimer::timeout, &loop, [&] {
        if (state.Since.elapsed() >= ProgressDelayMilliseconds)
            show();
    });
    update.start();
    QTimer appear;
    appear.setSingleShot(true);
    QObject::connect(&appear, &QTimer::timeout, &loop, show);
    appear.start(std::max<int>(0, ProgressDelayMilliseconds - static_cast<int>(state.Since.elapsed())));

    std::exception_ptr failure;
    std::thread worker([&] {
        failure = FailureOf(work, progress);
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    qApp->removeEventFilter(&hold);
    state.Progress = nullptr;
    // The display goes once the window's own event loop runs again, unless more work comes first.
    QTimer::singleShot(0, qApp, [round] { EndRound(round); });
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace tegvald
