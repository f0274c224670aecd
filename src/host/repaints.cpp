/*
 * Tracks controls whose pictures changed between paints and turns each into a repaint area. note
 * keeps the picture still on screen, and mark compares it with the current picture through
 * differing. A global paint count tells whether a paint in between may have made that kept picture
 * stale.
 */
#include "host/repaints.h"

#include <QWidget>
#include <algorithm>
#include <limits>
#include <utility>

namespace host {

namespace {

// Counts window paints; note stores its value, and a different count later means a paint may have
// shown a picture set in between.
unsigned long g_paints = 0;

} // namespace

QRegion differing(const Picture& before, const Picture& after, QPointF origin, qreal ratio, qreal zoom)
{
    QRegion area;
    // Tiles are found in device pixels (ratio times zoom), divided by ratio and rounded outward:
    // at ratio 2, a 4x4 tile at (3,5) becomes the 3x3 rectangle at (1,2).
    for (const QRect& tile : before.difference(after, ratio * zoom))
        area += QRectF(origin + QPointF(tile.topLeft()) / ratio, QSizeF(tile.size()) / ratio).toAlignedRect();
    return area;
}

std::vector<QRect> paintPasses(const QRegion& region, int most)
{
    std::vector<QRect> passes(region.begin(), region.end());
    auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
    // A `most` of zero or less still allows one pass, and an empty region gives none.
    while (int(passes.size()) > std::max(most, 1)) {
        std::size_t a = 0, b = 1;
        qint64 least = std::numeric_limits<qint64>::max();
        for (std::size_t i = 0; i < passes.size(); ++i)
            for (std::size_t j = i + 1; j < passes.size(); ++j)
                if (const qint64 added = area(passes[i].united(passes[j])) - area(passes[i]) - area(passes[j]);
                    added < least) {
                    least = added;
                    a = i, b = j;
                }
        passes[a] = passes[a].united(passes[b]);
        passes.erase(passes.begin() + std::ptrdiff_t(b));
    }
    return passes;
}

void PictureRepaints::painted() { ++g_paints; }

bool PictureRepaints::note(const Control& c, const Picture& shown)
{
    const auto noted = std::find_if(m_unpainted.begin(), m_unpainted.end(), [&](const auto& u) { return u.control == &c; });
    if (noted != m_unpainted.end()) {
        // Set again. Should a paint have come in between (an exposure paints what is due at
        // once, not at the request this waits for), the screen may show the picture set
        // then: the whole of it is repainted.
        if (noted->paints != g_paints)
            noted->shown = Picture();
        return false;
    }
    m_unpainted.push_back({&c, shown, g_paints});
    // True only when the list was empty, so one paint request covers every note until mark.
    return m_unpainted.size() == 1;
}

void PictureRepaints::mark(const std::function<QWidget*(const Control&)>& containerOf, qreal ratio)
{
    // Exchanging empties the list first, so anything noted while updates are asked for starts a
    // new list.
    for (const Unpainted& u : std::exchange(m_unpainted, {})) {
        const Control& c = *u.control;
        if (!c.isLightweight()) {
            if (QWidget* box = c.widget())
                u.shown.isNull() ? box->update()
                                 : box->update(differing(u.shown, pictureOf(c), QPointF(0, 0), ratio, c.zoom()));
        } else if (QWidget* container = containerOf(c)) {
            container->update(u.shown.isNull() ? QRegion(c.paintedBounds())
                                               : differing(u.shown, pictureOf(c), c.pixelRect().topLeft(), ratio, c.zoom()));
        }
    }
}

} // namespace host
