/*
 * Chooses zoom factors from the sorted kZoomSteps table: reading a command-line word, finding the
 * largest step that fits an area, moving one step up or down, and wording a zoom. The functions
 * keep no state and share only that table.
 */
#include "host/zoom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace host {

std::optional<ZoomChoice> parseZoom(std::string_view text)
{
    if (text == "fit")
        return ZoomChoice{};
    for (const double step : kZoomSteps) {
        // Written as the steps are: no sign, no exponent, no spaces.
        char written[16];
        // %g prints 1.25 as "1.25" and 2 as "2", so only that exact form matches; "2.0" gives no
        // choice.
        std::snprintf(written, sizeof written, "%g", step);
        if (text == written)
            return ZoomChoice{false, step};
    }
    return std::nullopt;
}

double fittingZoom(QSizeF window, QSizeF area)
{
    constexpr double kShare = 0.85;
    double fitting = kZoomSteps.front();
    for (const double step : kZoomSteps)
        if (window.width() * step <= area.width() * kShare && window.height() * step <= area.height() * kShare)
            fitting = step;
    return fitting;
}

double steppedZoom(double zoom, int direction)
{
    if (direction > 0) {
        // The 1e-9 nudge stops a zoom that equals a step from finding itself, so 1.5 goes up to
        // 1.75 and, below, to 1.25.
        const auto above = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom + 1e-9);
        return above == kZoomSteps.end() ? kZoomSteps.back() : *above;
    }
    const auto below = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom - 1e-9);
    return below == kZoomSteps.begin() ? kZoomSteps.front() : *(below - 1);
}

QString zoomWords(double zoom) { return QStringLiteral("Zoom %1 %").arg(std::lround(zoom * 100)); }

} // namespace host
