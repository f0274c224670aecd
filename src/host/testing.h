// What tests and benchmarks reach inside the host, and the program never needs: a hook on
// every yield, a clock of the test's own, the deepest nesting seen, every window that
// exists, a window's running handlers, the gap between announcements.
#pragma once

#include "host/host.h"

#include <functional>
#include <vector>

namespace host::testing {

struct Access {
    // Called for every yield with the running count; tests inject events here.
    static void setYieldHook(Host& host, std::function<void(std::uint64_t)> hook) { host.m_yieldHook = std::move(hook); }
    static int deepestNesting(const Host& host) { return host.m_deepest; }
    // The time the pacing of yields reads, instead of the steady clock.
    static void setClock(Host& host, std::function<std::chrono::steady_clock::time_point()> clock)
    {
        host.m_clock = std::move(clock);
    }
    static const std::vector<Form*>& forms(const Host& host) { return host.m_forms; }
    static int runningHandlers(const Form& form) { return form.m_depth; }
    static unsigned loads(const Form& form) { return form.m_loads; }
    static QSizeF largestWindow(Host& host) { return host.largestWindow(); }
    // The least time between two announcements of the window, from now on.
    static void setAnnouncementGap(Form& form, long long ms) { form.setSpeechGap(ms); }
};

inline void setYieldHook(Host& host, std::function<void(std::uint64_t)> hook) { Access::setYieldHook(host, std::move(hook)); }
inline int deepestNesting(const Host& host) { return Access::deepestNesting(host); }
inline void setClock(Host& host, std::function<std::chrono::steady_clock::time_point()> clock)
{
    Access::setClock(host, std::move(clock));
}
inline const std::vector<Form*>& forms(const Host& host) { return Access::forms(host); }
inline int runningHandlers(const Form& form) { return Access::runningHandlers(form); }
// How often the window has been loaded so far.
inline unsigned loads(const Form& form) { return Access::loads(form); }
// The largest window of the layout in use, at its layout's size: what the zoom that fits fits.
inline QSizeF largestWindow(Host& host) { return Access::largestWindow(host); }
inline void setAnnouncementGap(Form& form, long long ms) { Access::setAnnouncementGap(form, ms); }

} // namespace host::testing
