/*
 * Helpers for the window and for drawing. Pauze and runWhilePainting wait while the window keeps
 * handling events. pressAnimation nudges a button to show a press. TekenKader draws a black frame
 * on a TwipCanvas, and the remaining functions draw a red sweep, a blue progress bar and a
 * border-bounded fill on a DrawingSurface.
 */
#include "output/helpers.h"

#include "output/drawingsurface.h"
#include "output/twipcanvas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <memory>

namespace vello {

// Runs events for up to 5 ms per round, then sleeps the smaller of the time left and 1 ms, until
// the time is up. Zero or negative seconds return at once.
void Pauze(double seconds)
{
    if (seconds <= 0)
        return;
    QElapsedTimer clock;
    clock.start();
    const qint64 nanos = qint64(seconds * 1e9);
    while (clock.nsecsElapsed() < nanos) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Yield briefly instead of spinning a core at 100 %.
        const qint64 left = nanos - clock.nsecsElapsed();
        if (left > 0)
            QThread::usleep(static_cast<unsigned long>(std::min<qint64>(left / 1000, 1000)));
    }
}

void runWhilePainting(const std::function<void()> &work)
{
    const auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    // Without a GUI application, or off its thread, the work simply runs inline.
    if (!app || QThread::currentThread() != app->thread()) {
        work();
        return;
    }
    const std::unique_ptr<QThread> worker(QThread::create(work));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The wait makes sure the thread has ended before the unique_ptr deletes it.
    worker->wait();
}

void pressAnimation(QWidget *button)
{
    // Pauze handles events, which may delete the button, so it is moved back only if it still
    // exists.
    QPointer<QWidget> guard(button);
    const QPoint rest = button->pos();
    button->move(rest + QPoint(1, 1));
    Pauze(0.2);
    if (guard)
        guard->move(rest);
}

void TekenKader(TwipCanvas &canvas, double x1, double y1, double x2, double y2)
{
    const QColor black(0, 0, 0);
    canvas.line(x1, y1, x2, y1, black);
    canvas.line(x2, y1, x2, y2, black);
    canvas.line(x2, y2, x1, y2, black);
    canvas.line(x1, y2, x1, y1, black);
}

void VoortgangBalk(DrawingSurface &bar)
{
    // Draws 122 one-twip-wide red strips, 15 twips apart from x 1 to 1816, pausing 0.01 s after
    // each.
    for (int x = 1; x <= 1830; x += 15) {
        bar.filledBox(x, 0, x, 150, QColor(255, 0, 0));
        Pauze(0.01);
    }
}

bool greyProgressTick(DrawingSurface &bar, int voortgang)
{
    // clearPicture repaints the base, erasing the previous bar, so each tick draws the bar afresh.
    // At voortgang 50 the bar is 1000 twips wide; at 100 or more it is erased and the function
    // returns false.
    bar.clearPicture();
    bar.filledBox(0, 0, voortgang * 20, 120, QColor(0, 0, 210));
    if (voortgang >= 100) {
        bar.clearPicture();
        return false;
    }
    return true;
}

void VulVlak(DrawingSurface &box, double x, double y, const QColor &fill, const QColor &border)
{
    box.floodFill(x, y, fill, border);
}

} // namespace vello
