/*
 * Reads a picture file on a worker thread while the GUI thread runs a local event loop. During the
 * load every window's input is swallowed and a wait cursor is shown. After a quiet period, a grey
 * progress bar is drawn from the worker's percentage. A module-wide flag refuses a second load
 * while one runs. whenShown defers work until a window has been painted.
 */
#include "shell/pictureloading.h"

#include "output/drawingsurface.h"
#include "output/helpers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <memory>

namespace vello {
namespace {

// A load shorter than this shows no bar: it would only flicker.
constexpr int kQuietMs = 150;
// Period of the progress timer: 40 ms gives about 25 bar updates a second once kQuietMs has
// passed.
constexpr int kTickMs = 40;

// True for the whole of a load. The nested event loop still delivers timers and other events, so
// code reached from them can ask pictureLoadRunning before starting anything.
bool loading = false;

// Keeps the user's input from every window while a load runs.
class InputHold : public QObject {
public:
    InputHold() { qApp->installEventFilter(this); }
    ~InputHold() override { qApp->removeEventFilter(this); }
    InputHold(const InputHold &) = delete;
    InputHold &operator=(const InputHold &) = delete;

protected:
    // Installed on qApp, so returning true here drops the event for every object in the
    // application.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        case QEvent::Close:
            // A close event left accepted would still close the window.
            if (watched->isWidgetType()) {
                event->ignore();
                return true;
            }
            return false;
        default:
            return false;
        }
    }
};

// Override cursors stack, so each instance pushes exactly one cursor and its destructor pops it.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

// Runs its work at the window's first paint.
class FirstPaint : public QObject {
public:
    // Parented to the window, so it is deleted with the window if no paint ever comes.
    FirstPaint(QWidget *window, std::function<void()> work)
        : QObject(window), work_(std::move(work))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            watched->removeEventFilter(this);
            // After the paint, from the event loop: the box opens over a
            // finished window.
            QTimer::singleShot(0, parent(), [work = std::move(work_)] { work(); });
            // Deferred deletion, since this runs inside the object's own eventFilter call.
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> work_;
    bool done_ = false;
};

} // namespace

bool pictureLoadRunning()
{
    return loading;
}

PictureLoadResult loadPictureResponsively(const QString &path, DrawingSurface *bar,
                                          const PictureLimits &limits)
{
    PictureLoadResult result;
    // A nested call is refused with an error result and leaves the flag untouched.
    if (loading) {
        result.error = PictureLoadError::Unreadable;
        result.detail = QStringLiteral("another picture is loading");
        return result;
    }
    loading = true;
    std::atomic<int> percent{0};
    // The worker captures locals by reference, so it must have finished before this function
    // returns; wait() below ensures that.
    const std::unique_ptr<QThread> worker(QThread::create([&result, &path, &limits, &percent] {
        result = readPictureFile(path, limits, [&percent](int done) {
            percent.store(done, std::memory_order_relaxed);
        });
    }));
    {
        const InputHold hold;
        const BusyPointer pointer;
        QEventLoop loop;
        // The finished signal is queued across threads, so a worker that ends before exec() starts
        // still quits the loop.
        QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        clock.start();
        QTimer tick;
        tick.setInterval(kTickMs);
        bool shown = false;
        QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
            if (!bar || clock.elapsed() < kQuietMs)
                return;
            shown = true;
            // Clamped so the bar never looks empty or full while running, e.g. 0 shows as 1 and
            // 100 shows as 99.
            greyProgressTick(*bar, std::clamp(percent.load(std::memory_order_relaxed), 1, 99));
        });
        tick.start();
        worker->start();
        loop.exec();
        worker->wait();
        // Only a bar that was actually drawn is cleared, so quick loads leave it as it was.
        if (bar && shown)
            bar->clearPicture();
    }
    loading = false;
    return result;
}

void whenShown(QWidget *window, std::function<void()> work)
{
    // An already exposed window gets the work from the event loop; otherwise FirstPaint waits for
    // its first paint.
    if (window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed()) {
        QTimer::singleShot(0, window, std::move(work));
        return;
    }
    new FirstPaint(window, std::move(work));
}

} // namespace vello
