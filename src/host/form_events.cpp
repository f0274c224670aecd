// A window's handlers: bound by name and event when the window object is made, raised by
// its widgets and keys, and the names its controls have for screen readers.
#include "host/form.h"

#include "host/error.h"

namespace host {

std::function<void()> Form::handlerFor(const Control& c, Event event)
{
    // Signals of a released window's widgets may still arrive: they must not reach a
    // later load of the window.
    return whileLoaded([this, event, name = std::string(c.name()), index = c.index()] { raiseEvent(event, name, index); });
}

std::function<void()> Form::shortcutHandler(const std::function<void()>& handler)
{
    return whileLoaded([this, handler] { m_host.dispatch(*this, handler); });
}

void Form::raiseEvent(Event event, const Control* target, const MouseArgs& args)
{
    const auto it = m_handlers.find({target ? std::string(target->name()) : std::string(kWindow), event});
    if (it == m_handlers.end())
        return;
    const Handler handler = it->second;
    const int index = target ? target->index() : -1;
    m_host.dispatch(*this, [&] { handler(index, args); });
}

void Form::raiseEvent(Event event, std::string_view name, int index, const MouseArgs& args)
{
    if (name == kWindow) {
        raiseEvent(event, nullptr, args);
        return;
    }
    if (!isLoaded() || !hasHandler(event, name))
        return;
    for (auto& c : controls())
        if (name == c->name() && index == c->index()) {
            raiseEvent(event, c.get(), args);
            return;
        }
}

bool Form::hasHandler(Event event, std::string_view name) const
{
    return m_handlers.count({std::string(name), event}) > 0;
}

void Form::addShortcut(const QKeySequence& keys, std::function<void()> handler, std::string_view control)
{
    m_shortcuts.push_back({keys, std::move(handler), std::string(control)});
}

QStringList Form::keysOf(const Control& control) const
{
    QStringList keys;
    for (const Key& s : m_shortcuts)
        if (s.control == control.name())
            keys.push_back(s.keys.toString(QKeySequence::NativeText));
    return keys;
}

QString Form::toolTipOf(const Control& control) const
{
    if (!control.stored().toolTip)
        return {};
    const QString tip = QString::fromUtf8(control.stored().toolTip);
    const QStringList keys = keysOf(control);
    return keys.isEmpty() ? tip : QStringLiteral("%1 (%2)").arg(tip, keys.front());
}

QString Form::accessibleName(const Control& c) const
{
    const StoredControl& s = c.stored();
    if (s.accessibleName)
        return QString::fromUtf8(s.accessibleName);
    if (s.labelledBy)
        for (const auto& other : controls())
            if (const auto* label = dynamic_cast<const Label*>(other.get());
                label && s.labelledBy == std::string_view(label->name()) && label->index() == c.index())
                return label->caption();
    if (s.toolTip)
        return QString::fromUtf8(s.toolTip);
    return c.ownName();
}

namespace {

// The events the widgets raise on a kind of control, or on the window itself.
bool raises(std::optional<Kind> kind, Event event)
{
    return ((kind ? traitsOf(*kind).raises : kPointerEvents) & bitOf(event)) != 0;
}

} // namespace

void Form::bind(Event event, std::string_view name, Handler handler)
{
    // A misspelt name or an event the control never raises would leave the handler dead
    // without a word: refuse it while the window is made.
    // Handlers go by name: one of the controls that bear it must raise the event.
    std::optional<Kind> kind;
    if (name != kWindow) {
        for (const StoredControl& c : m_layout.controls)
            if (name == c.name && (!kind || !raises(kind, event)))
                kind = c.kind;
        if (!kind)
            throw Error(std::string(m_layout.name) + " has no control " + std::string(name) + " for a " +
                        eventName(event) + " handler.");
    }
    if (!raises(kind, event))
        throw Error(std::string(m_layout.name) + (kind ? "." + std::string(name) + " is " + kindName(*kind) : "") +
                    (kind ? " and" : "") + " raises no " + eventName(event) + ".");
    m_handlers[{std::string(name), event}] = std::move(handler);
}

void Form::onClick(std::string_view name, std::function<void()> handler)
{
    bind(Event::Click, name, [h = std::move(handler)](int, const MouseArgs&) { h(); });
}

void Form::onClickIndexed(std::string_view name, std::function<void(int)> handler)
{
    bind(Event::Click, name, [h = std::move(handler)](int index, const MouseArgs&) { h(index); });
}

} // namespace host
