// What a window repaints when pictures change in place: only where the picture on screen
// and the one last set differ, found just before the paint.
#pragma once

#include "host/control.h"

#include <QRegion>
#include <functional>
#include <vector>

class QWidget;

namespace host {

// Where two pictures of the same size differ, drawn at origin at a zoom on a device of this
// pixel ratio: whole logical pixels around the tiles of device pixels in which they differ.
QRegion differing(const Picture& before, const Picture& after, QPointF origin, qreal ratio, qreal zoom);

// At most `most` rectangles that together cover the region: its own where it has no more,
// else the nearest merged, each time the two whose box adds the least area.
std::vector<QRect> paintPasses(const QRegion& region, int most);

// Controls whose picture changed since the last paint, each with the picture the screen
// still shows. Marked just before the paint, so that a picture set several times between
// two paints repaints only where the first and the last differ.
class PictureRepaints {
public:
    // Counts the paints of windows: a picture set before one may have been shown by it.
    static void painted();
    // Notes a control whose picture was replaced in place. True for the first since the
    // last paint: the window then asks for one.
    bool note(const Control& control, const Picture& shown);
    bool empty() const { return m_unpainted.empty(); }
    // Asks for the repaints: a control with a widget of its own on that widget, a painted
    // one on the widget it lies in.
    void mark(const std::function<QWidget*(const Control&)>& containerOf, qreal ratio);
    void clear() { m_unpainted.clear(); }

private:
    struct Unpainted {
        const Control* control;
        Picture shown;        // null: repaint it whole
        unsigned long paints; // the paints done before it was noted
    };
    std::vector<Unpainted> m_unpainted;
};

} // namespace host
