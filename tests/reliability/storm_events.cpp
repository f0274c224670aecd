// The storm's events: what each one does to the program, described for the failure report.
#include "storm.h"

#include "host/control.h"
#include "host/form.h"
#include "host/host.h"
#include "support/scripted_desktop.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Each kind both indexes kNames in realEvent and picks the sequence sendMouse delivers, so the two
// orders must stay the same: Move is 0 ("move"), Click 1, DoubleClick 2, Press 3.
enum MouseKind { Move, Click, DoubleClick, Press };

// Gives the window's name, a dot, then the control's id, or host::kWindow when no control was
// picked, which is how pickControl signals the window's own background.
std::string describe(const host::Form& window, const host::Control* c)
{
    return std::string(window.name()) + "." + (c ? c->id().toStdString() : std::string(host::kWindow));
}

// std::to_string writes six decimals, so (12.5, 3) becomes " (12.500000, 3.000000)".
std::string at(float x, float y) { return " (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

} // namespace

// A single uniform draw r decides. While a page or the title window is up, r below 0.08 picks the
// backdrop. Below 0.16, each visible preview is tried in turn with a 70% chance, Form4 first. Any
// other draw picks the main window. In the front end, every r below 0.16 reaches the previews.
// Example: r = 0.1, Form4 hidden, Form5 visible and the chance hits, so Form5 is returned.
host::Form& Storm::pickWindow()
{
    host::Form& main = mainWindow();
    const double r = std::uniform_real_distribution<double>(0, 1)(m_rng);
    // The backdrop brings back the window named by CurrentForm, which during the front end
    // is the hidden title window: two windows would then stand in front by design.
    const bool chapter = pageShown() > 0 || main.name() == std::string_view("frmk0");
    if (chapter && r < 0.08)
        return m_host->form("FrmBack");
    if (r < 0.16)
        for (const char* preview : {"Form4", "Form5"})
            if (m_host->form(preview).isVisible() && chance(0.7))
                return m_host->form(preview);
    return main;
}

// Only element 3 of Form3's Command1 is barred. A null control, meaning the window background, is
// never barred.
bool Storm::forbidden(const host::Form& window, const host::Control* c) const
{
    // The menu's exit ends the program without a question: only exitYes uses it.
    return c && window.name() == std::string_view("Form3") && c->name() == std::string_view("Command1") &&
           c->index() == 3;
}

// Only visible images, labels, picture boxes and picture buttons qualify. With none, or in a
// quarter of the remaining calls, nullptr sends the event to the window's background. The chance
// draw is skipped when the list is empty, which changes the random sequence but keeps a seed
// replayable.
const host::Control* Storm::pickControl(host::Form& window)
{
    std::vector<const host::Control*> candidates;
    for (const auto& c : window.controls()) {
        const bool pointable = c->kind() == host::Kind::Image || c->kind() == host::Kind::Label ||
                               c->kind() == host::Kind::PictureBox || c->kind() == host::Kind::PictureButton;
        if (pointable && c->visible() && !forbidden(window, c.get()))
            candidates.push_back(c.get());
    }
    if (candidates.empty() || chance(0.25))
        return nullptr;
    return candidates[size_t(below(int(candidates.size())))];
}

// Each timer in turn gets a 5% chance of a tick, and the first hit ends the call. Otherwise the
// draw splits 55% raised handler events, 33% real Qt events sent at once, 4% close requests and 8%
// shortcuts.
std::string Storm::anyEvent(host::Form& window)
{
    // A timer's tick whenever the storm likes, not only after its interval.
    for (const auto& c : window.controls())
        if (c->kind() == host::Kind::Timer && chance(0.05)) {
            const std::string what = "tick of " + describe(window, c.get());
            window.raiseEvent(host::Event::Timer, c.get());
            return what;
        }
    const double r = std::uniform_real_distribution<double>(0, 1)(m_rng);
    if (r < 0.55)
        return raiseEvent(window);
    if (r < 0.88)
        return realEvent(window, false);
    if (r < 0.92)
        return closeRequest(window);
    return shortcut(window);
}

std::string Storm::raiseEvent(host::Form& window)
{
    static constexpr host::Event kEvents[] = {host::Event::MouseMove, host::Event::MouseMove, host::Event::MouseMove,
                                              host::Event::Click,     host::Event::Click,     host::Event::DblClick,
                                              host::Event::MouseDown, host::Event::MouseDown};
    // Three of the eight entries are MouseMove, so moves come 37.5% of the time, clicks and mouse
    // downs 25% each, and double clicks 12.5%.
    const host::Event event = kEvents[below(8)];
    const host::Control* target = pickControl(window);
    const float w = target ? target->width() : window.width();
    const float h = target ? target->height() : window.height();
    // One event in ten ignores the target's size and lands anywhere within ±1e5, far off the
    // control.
    const bool far = chance(0.1);
    // The first field is 0 half the time and otherwise one of 1, 2 or 4. The second is 0 except in
    // one case in ten, when it is 0 to 7.
    const host::MouseArgs args{below(2) ? 0 : 1 << below(3), chance(0.1) ? below(8) : 0,
                               far ? between(-1e5f, 1e5f) : between(0, w), far ? between(-1e5f, 1e5f) : between(0, h)};
    const std::string what = std::string("raise ") + host::eventName(event) + " " + describe(window, target) + at(args.x, args.y);
    window.raiseEvent(event, target, args);
    return what;
}

// The button is 80% left, 10% right and 10% middle, with shift held 10% of the time. A delivery
// can reach a handler that destroys the widget, so the QPointer stops every later delivery. Posted
// events are handed to Qt on the heap, while sent ones live on the stack. The global position is
// recomputed from the guard for each delivery.
void Storm::sendMouse(QWidget* widget, int kind, QPointF point, bool queued)
{
    const Qt::MouseButton button = chance(0.8) ? Qt::LeftButton : chance(0.5) ? Qt::RightButton : Qt::MiddleButton;
    const Qt::KeyboardModifiers modifiers = chance(0.1) ? Qt::ShiftModifier : Qt::NoModifier;
    QPointer<QWidget> guard(widget);
    auto deliver = [&](QEvent::Type type, Qt::MouseButton b, Qt::MouseButtons held) {
        if (!guard)
            return;
        const QPointF global = guard->mapToGlobal(point);
        if (queued) {
            QCoreApplication::postEvent(guard, new QMouseEvent(type, point, global, b, held, modifiers));
        } else {
            QMouseEvent e(type, point, global, b, held, modifiers);
            QCoreApplication::sendEvent(guard, &e);
        }
    };
    // This counts once per call, however many events the kind delivers.
    ++m_figures.real;
    switch (kind) {
    case Move:
        // A move names no button of its own. One time in ten it reports the button as held, as in
        // a drag.
        deliver(QEvent::MouseMove, Qt::NoButton, chance(0.1) ? Qt::MouseButtons(button) : Qt::NoButton);
        break;
    case Click:
        deliver(QEvent::MouseButtonPress, button, button);
        deliver(QEvent::MouseButtonRelease, button, Qt::NoButton);
        break;
    // Press, release, double click, release: the order in which Qt reports a real double click.
    case DoubleClick:
        deliver(QEvent::MouseButtonPress, button, button);
        deliver(QEvent::MouseButtonRelease, button, Qt::NoButton);
        deliver(QEvent::MouseButtonDblClick, button, button);
        deliver(QEvent::MouseButtonRelease, button, Qt::NoButton);
        break;
    // Press, the only kind left, is a press with no release.
    default:
        deliver(QEvent::MouseButtonPress, button, button);
        break;
    }
}

std::string Storm::realEvent(host::Form& window, bool queued)
{
    static constexpr const char* kNames[] = {"move", "click", "double click", "press"};
    QWidget* top = window.widget();
    // The point may fall up to 4 pixels outside the window on each side. There childAt finds
    // nothing and the event goes to the window itself.
    const QPointF point(between(-4, float(top->width()) + 4), between(-4, float(top->height()) + 4));
    QWidget* child = top->childAt(point.toPoint());
    if (!child)
        child = top;
    // The chained chances give 50% moves, 30% clicks (0.5 × 0.6), 10% double clicks and 10%
    // presses.
    int kind = chance(0.5) ? Move : chance(0.6) ? Click : chance(0.5) ? DoubleClick : Press;
    // That button ends the program without a question (see forbidden), so it only ever gets moves.
    if (window.name() == std::string_view("Form3") && child == window.button("Command1", 3).widget())
        kind = Move;
    // The event goes straight to the child, so the point is converted from the window's
    // coordinates into the child's.
    const QPointF local = child->mapFrom(top, point);
    std::string what = std::string(queued ? "queued " : "real ") + kNames[kind] + " " + window.name() + "/" +
                       child->metaObject()->className() + at(float(local.x()), float(local.y()));
    sendMouse(child, kind, local, queued);
    return what;
}

std::string Storm::closeRequest(host::Form& window)
{
    // This asks the widget to close. The program's close handling decides what actually happens.
    window.widget()->close();
    return std::string("close request on ") + window.name();
}

void Storm::sendKey(host::Form& window, QKeyCombination key, bool queued)
{
    // To the control that has the focus in the window, else the window, as the keyboard
    // sends it (a screen reader's bridge posts it there later).
    QWidget* target = QApplication::focusWidget();
    if (!target || !window.widget()->isAncestorOf(target))
        target = window.widget();
    ++m_figures.real;
    // A press then a release. When sent directly, a press that destroys the target skips the
    // release. Posted events are left to Qt even if the target goes.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        if (queued) {
            QCoreApplication::postEvent(target, new QKeyEvent(type, key.key(), key.keyboardModifiers()));
        } else {
            QKeyEvent e(type, key.key(), key.keyboardModifiers());
            QPointer<QWidget> guard(target);
            QCoreApplication::sendEvent(target, &e);
            if (!guard)
                return;
        }
    }
}

std::string Storm::shortcut(host::Form& window)
{
    // A window with no shortcuts gets a raised handler event instead.
    const auto& keys = window.shortcuts();
    if (keys.empty())
        return raiseEvent(window);
    const QKeySequence chosen = keys[size_t(below(int(keys.size())))].keys;
    // Queuing only happens while a handler runs, so the yield's own event processing delivers the
    // key. Only the sequence's first combination is sent.
    const bool queued = m_host->nesting() > 0 && chance(0.5);
    sendKey(window, chosen[0], queued);
    return std::string(queued ? "queued key " : "key ") + chosen.toString().toStdString() + " on " + window.name();
}

std::string Storm::clickControl(host::Form& window, const char* name, int index)
{
    // Index -1 stands for a control outside any array, as with the page buttons.
    const std::string what = std::string("raise Click ") + window.name() + "." + name;
    window.raiseEvent(host::Event::Click, name, index);
    return what;
}

// With no page shown (page 0) an ordinary event is sent instead. The event counts as leaving in a
// pause when handlers are nested. Page 1 always goes forward and page 8 always back; other pages
// choose at random. The route is then 50% a raised click, 30% a Qt click at the button's centre
// and 20% Alt with an arrow key.
std::string Storm::leavePage()
{
    const int page = pageShown();
    if (page == 0)
        return anyEvent(pickWindow());
    if (m_host->nesting() > 0)
        ++m_figures.leftInPause;
    const bool forward = page == 1 || (page < 8 && chance(0.5));
    const char* name = forward ? "ImgFor" : "ImgBack";
    host::Form& window = mainWindow();
    const double r = std::uniform_real_distribution<double>(0, 1)(m_rng);
    if (r < 0.5)
        return clickControl(window, name, -1);
    if (r < 0.8) {
        // During a yield, half of them queued: delivered by the yield's own event processing,
        // as a click of the user's would be.
        const bool queued = m_host->nesting() > 0 && chance(0.5);
        const QPointF centre = window.control(name).pixelRect().center();
        // The click is sent to the window's widget at the button's pixel centre, not to a child.
        sendMouse(window.widget(), Click, centre, queued);
        return std::string(queued ? "queued click " : "real click ") + window.name() + "." + name;
    }
    const QKeyCombination key = forward ? (Qt::ALT | Qt::Key_Right) : (Qt::ALT | Qt::Key_Left);
    sendKey(window, key, false);
    return "key " + QKeySequence(key).toString().toStdString() + " on " + window.name();
}

// Only pages 4, 6 and 8 have a simulation; any other page gets an ordinary event. In 30% of calls
// the event goes through Qt rather than being raised. Page 4 clicks ball 3, and pages 6 and 8 move
// the pointer over Picture1.
std::string Storm::simulationEvent()
{
    const int page = pageShown();
    if (page != 4 && page != 6 && page != 8)
        return anyEvent(pickWindow());
    if (m_host->nesting() > 0)
        ++m_figures.reentries;
    host::Form& window = mainWindow();
    const bool real = chance(0.3);
    if (page == 4) {
        if (!real)
            return clickControl(window, "Imgballmain", 3);
        sendMouse(window.widget(), Click, window.image("Imgballmain", 3).pixelRect().center(), false);
        return "real click Frm4.Imgballmain(3)";
    }
    if (real) {
        QWidget* desk = window.pictureBox("Picture1").widget();
        const QPointF point(between(0, float(desk->width())), between(0, float(desk->height())));
        sendMouse(desk, Move, point, false);
        return std::string("real move ") + window.name() + ".Picture1" + at(float(point.x()), float(point.y()));
    }
    // The range starts at -500, so some raised moves lie left of or above the desk's origin.
    const host::MouseArgs args{0, 0, between(-500, 3900), between(-500, 3900)};
    window.raiseEvent(host::Event::MouseMove, "Picture1", -1, args);
    return std::string("raise MouseMove ") + window.name() + ".Picture1" + at(args.x, args.y);
}

// The end is marked as expected before anything happens, and one Yes is scripted for the exit
// question. The three routes are the menu's exit on Form3, the page's ImgExit, or a close request
// on a picked window.
std::string Storm::exitYes()
{
    m_endExpected = true;
    m_desktop->answers.assign(1, host::mb::Yes);
    host::Form& window = mainWindow();
    if (window.name() == std::string_view("Form3") && chance(0.5))
        return clickControl(window, "Command1", 3) + " (the menu's exit)";
    if (pageShown() > 0 && chance(0.6))
        return clickControl(window, "ImgExit", -1) + ", answered Yes";
    return closeRequest(pickWindow()) + ", answered Yes";
}
