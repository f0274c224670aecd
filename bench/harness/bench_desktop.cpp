/*
 * Supplies the desktop the benchmarks run the program over, a widget of one colour for measuring
 * floors, and ProgramRun, which builds desktop, host and program in that order and drives them by
 * raising events.
 */
#include "bench_desktop.h"

#include "host/zoom.h"
#include "support/route.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>
#include <optional>
#include <string>

namespace bench {

int BenchDesktop::messageBox(const QString&, int style, const QString&, QWidget*)
{
    // Only the low three bits of style choose the buttons: a yes/no box is answered No, any other
    // box Ok, so no box waits for a user.
    return (style & 7) == host::mb::YesNo ? host::mb::No : host::mb::Ok;
}

int BenchDesktop::logicalDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Rounded from the horizontal logical DPI; 0 when there is no primary screen.
    return screen ? int(std::lround(screen->logicalDotsPerInchX())) : 0;
}

host::Voice& BenchDesktop::voice()
{
    // Built on the first call and kept until exit, shared by every run.
    static const std::unique_ptr<host::Voice> voice = host::makeQtVoice();
    return *voice;
}

PlainWidget::PlainWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void PlainWidget::paintEvent(QPaintEvent* event) { QPainter(this).fillRect(event->rect(), QColor(111, 81, 166)); }

// Members are built in declaration order, so desktop exists before host takes it and host before
// program takes it.
ProgramRun::ProgramRun(std::chrono::nanoseconds pace) : host(desktop, pace), program(host)
{
    // The zoom the program would show on this screen: VANTREL_ZOOM, else the one that fits.
    const std::optional<host::ZoomChoice> zoom = host::parseZoom(qgetenv("VANTREL_ZOOM").toStdString());
    host.setZoomChoice(zoom.value_or(host::ZoomChoice{}));
}

ProgramRun::~ProgramRun()
{
    // The program's destructor deletes what is still loaded; released widgets wait
    // for the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ProgramRun::click(std::string_view window, std::string_view control, int index)
{
    form(window).raiseEvent(host::Event::Click, control, index);
}

void ProgramRun::openPage(int n)
{
    program.start();
    support::clickToPage(n, [this](std::string_view window, std::string_view control, int index) {
        click(window, control, index);
    });
    settle();
}

void ProgramRun::settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Deferred deletions are sent on each pass so widgets released with deleteLater are freed
        // inside the wait; the do-while makes at least one pass even when ms is 0.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (timer.elapsed() < ms);
}

} // namespace bench
