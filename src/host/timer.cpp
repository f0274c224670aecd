/*
 * Runs the timer through a QTimer at its stored interval while it is enabled; an interval of zero
 * or less keeps it stopped.
 */
#include "host/timer.h"

namespace host {

void Timer::setTimer(QTimer* timer)
{
    m_timer = timer;
    setEnabled(enabled());
}

void Timer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!m_timer)
        return;
    if (enabled && stored().interval > 0)
        m_timer->start(stored().interval);
    else
        m_timer->stop();
}

} // namespace host
