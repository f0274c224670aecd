/*
 * Builds the program under test and turns a test's clicks and moves into real Qt mouse events.
 * makeProgram replaces the program and host over a fresh scripted desktop. click and move find a
 * point in the window's client area, from a control's own widget or else its stored pixel
 * rectangle, and pointer sends the event to whichever widget lies there, so a control in front
 * takes it as it would for a user. openPage reaches a page by clicking along the route.
 */
#include "support/fixture.h"

#include "host/testing.h"
#include "support/route.h"

#include "host/container_widget.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

void ProgramTest::makeProgram(int dpi)
{
    // The program, made over the host, is dropped first, then the host, before the desktop they
    // used is replaced.
    program.reset();
    host.reset();
    desktop = ScriptedDesktop{};
    desktop.dpi = dpi;
    // A zero pace, as the header's unpaced yields: a pause is measured in yields, not in time.
    host = std::make_unique<host::Host>(desktop, std::chrono::nanoseconds(0));
    // The screen tests run again at other zooms.
    if (const std::optional<host::ZoomChoice> zoom = host::parseZoom(qgetenv("VANTREL_ZOOM").toStdString()))
        host->setZoomChoice(*zoom);
    program = std::make_unique<Program>(*host);
}

void ProgramTest::TearDown()
{
    program.reset();
    host.reset();
    // Widgets released during the test are deleted from the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ProgramTest::start() { program->start(); }

std::vector<std::string> ProgramTest::shownWindows() const
{
    std::vector<std::string> shown;
    for (host::Form* f : host::testing::forms(*host))
        if (f->isVisible())
            shown.emplace_back(f->name());
    return shown;
}

namespace {

// Where a point of a control, in pixels from its corner, lies in its window's client area.
QPointF inWindow(host::Form& f, const host::Control& c, QPointF offset)
{
    QWidget* window = f.widget();
    if (QWidget* own = c.widget())
        return own->mapTo(window, offset.toPoint()) + (offset - offset.toPoint());
    const QPointF local = c.pixelRect().topLeft() + offset;
    // A control with no widget of its own has its rectangle in its container's coordinates, or the
    // window's when it has none.
    QWidget* container = c.container() ? c.container()->widget() : window;
    return container->mapTo(window, local.toPoint()) + (local - local.toPoint());
}

QPointF middleOf(const host::Control& c)
{
    const QSizeF size = c.widget() ? QSizeF(c.widget()->size()) : c.pixelRect().size();
    return QPointF(size.width() / 2, size.height() / 2);
}

// A point of the window where nothing but the window itself takes the pointer.
QPointF bareBackground(host::Form& f)
{
    QWidget* window = f.widget();
    auto* container = static_cast<host::ContainerWidget*>(window);
    // Scans a grid every 7 pixels from (2, 2) for a point no child widget and no drawn control
    // claims; with none found the test fails and the origin is returned.
    for (int y = 2; y < window->height(); y += 7)
        for (int x = 2; x < window->width(); x += 7)
            if (!window->childAt(x, y) && !container->hitTest(QPointF(x, y)))
                return QPointF(x, y);
    ADD_FAILURE() << f.name() << " has no bare background";
    return {};
}

} // namespace

void ProgramTest::pointer(host::Form& f, QPointF at, QEvent::Type type, Qt::MouseButton button)
{
    QWidget* window = f.widget();
    QWidget* target = window->childAt(at.toPoint());
    // A point on no child goes to the window itself.
    if (!target)
        target = window;
    const QPointF local = target->mapFrom(window, at.toPoint()) + (at - at.toPoint());
    // Only a press reports its button as held; moves and releases hold none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, local, target->mapToGlobal(local), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void ProgramTest::click(std::string_view window, std::string_view control, int index)
{
    host::Form& f = form(window);
    const QPointF at = control == host::kWindow ? bareBackground(f)
                                                : inWindow(f, f.control(control, index), middleOf(f.control(control, index)));
    // The guarded pointer becomes null if the press deletes the window's widget, which the check
    // after the press relies on.
    QPointer<QWidget> shown = f.widget();
    pointer(f, at, QEvent::MouseButtonPress, Qt::LeftButton);
    // The press may have unloaded the window (a handler of its own); the release then has
    // nowhere to go.
    if (shown && f.isLoaded() && f.widget() == shown)
        pointer(f, at, QEvent::MouseButtonRelease, Qt::LeftButton);
}

void ProgramTest::move(std::string_view window, std::string_view control, int index, float x, float y)
{
    host::Form& f = form(window);
    // Twips reach the screen through the zoom: with 12 twips to a layout pixel and a zoom of 2, a
    // screen pixel is 6 twips, so x = 300 lands 50 pixels in.
    const qreal perPixel = f.twipsPerPixel() / f.zoom(); // twips to a pixel of the screen
    const QPointF offset(x / perPixel, y / perPixel);
    // For host::kWindow the offset is taken from the client area's corner rather than a control's.
    pointer(f, control == host::kWindow ? offset : inWindow(f, f.control(control, index), offset), QEvent::MouseMove);
}

void ProgramTest::openPage(int n)
{
    start();
    support::clickToPage(n, [this](std::string_view window, std::string_view control, int index) {
        click(window, control, index);
    });
}

// Names the asset behind the control's picture, as the tests compare it.
QString pictureOf(host::Form& form, std::string_view control, int index)
{
    return host::pictureOf(form.control(control, index)).name();
}
