// How much larger than their layouts the program shows its windows: one of a few steps,
// or the largest that fits the screen.
#pragma once

#include <QSizeF>
#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace host {

inline constexpr std::array<double, 9> kZoomSteps{1, 1.25, 1.5, 1.75, 2, 2.5, 3, 3.5, 4};

struct ZoomChoice {
    bool fit = true;  // the largest step that fits
    double step = 1;  // otherwise this one
    bool operator==(const ZoomChoice&) const = default;
};

// "fit", or one of the steps as the command line writes it ("1", "1.25", … "4").
std::optional<ZoomChoice> parseZoom(std::string_view text);

// The largest step at which a window of this size, at its layout's size, fits within 85 %
// of the area's width and height; never below the first.
double fittingZoom(QSizeF window, QSizeF area);

// The step above (direction > 0) or below the zoom; the same zoom at either end.
double steppedZoom(double zoom, int direction);

// "Zoom 150 %", as it is said.
QString zoomWords(double zoom);

} // namespace host
