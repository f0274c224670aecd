// A timer: raises its Timer event every interval while it is enabled; nothing to see.
#pragma once

#include "host/control.h"

#include <QPointer>
#include <QTimer>

namespace host {

class Timer final : public Control {
public:
    static constexpr Kind kKind = Kind::Timer;
    static constexpr KindTraits kTraits{"a timer", bitOf(Event::Timer)};
    Timer(ControlOwner& owner, const StoredControl& stored) : Control(owner, stored), m_enabled(stored.enabled) {}
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled); // starts and stops it
    void setTimer(QTimer* timer);  // the one that runs it, for this load

    void makeWidget(ControlWidgets& widgets) override { setTimer(widgets.makeTimer(*this)); }

private:
    bool m_enabled;
    QPointer<QTimer> m_timer;
};

} // namespace host
