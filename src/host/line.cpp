#include "host/line.h"

#include <QPainter>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>

namespace host {

Line::Line(ControlOwner& owner, const StoredControl& stored)
    : Control(owner, stored), m_x1(stored.x1), m_y1(stored.y1), m_x2(stored.x2), m_y2(stored.y2),
      m_colour(colourFromHex(stored.foreColour))
{
}

void Line::setBorderColor(long colour) { assign(m_colour, colour); }

QRectF Line::pixelRect() const { return QRectF(QPointF(px(m_x1), px(m_y1)), QPointF(px(m_x2), px(m_y2))).normalized(); }

QRect Line::paintedBounds() const
{
    if (!visible())
        return {};
    // Its pen reaches half its width, and a square cap as far again, past its ends; its ends
    // may lie up to a pixel and a half of the layout from its twips (rounded to the layout's
    // pixels, from the window's corner), and its smoothed edge a pixel further.
    const qreal pen = (stored().lineWidth + 2.5) * zoom() + 1;
    return pixelRect().adjusted(-pen, -pen, pen, pen).toAlignedRect();
}

int Line::deviceWidth(qreal ratio) const { return std::max(1, int(std::round(stored().lineWidth * zoom() * ratio))); }

QLineF Line::deviceLine(qreal ratio) const
{
    // The ends go to the nearest whole pixels of the stored layout (as the other controls'
    // edges do), counted from the window's corner rather than from the container's widget
    // (which lies on whole pixels of its own), and only then to the zoom and the screen's
    // pixels: so a line inside a picture box meets the line it continues outside it as
    // nearly as their twips allow, the same at every ratio and zoom.
    QPointF laidOut; // the containers' contents, in pixels of the layout
    QPoint widget;   // where the containers' widgets lie, in the window's logical pixels
    for (const Control* box = container(); box; box = box->container()) {
        laidOut += QPointF(box->left(), box->top()) / m_owner.twipsPerPixel() + QPointF(box->borderWidth(), box->borderWidth());
        widget += box->innerWidgetRect().topLeft();
    }
    const qreal shift = (deviceWidth(ratio) % 2) ? 0.5 : 0.0;
    auto grid = [&](float twips, qreal origin, int widgetOrigin) {
        const qreal layout = std::round(twips / m_owner.twipsPerPixel() + origin);
        return std::round(layout * zoom() * ratio) - widgetOrigin * ratio + shift;
    };
    return QLineF(QPointF(grid(m_x1, laidOut.x(), widget.x()), grid(m_y1, laidOut.y(), widget.y())),
                  QPointF(grid(m_x2, laidOut.x(), widget.x()), grid(m_y2, laidOut.y(), widget.y())));
}

void Line::paint(QPainter& painter) const
{
    // In device pixels, so that lines stay crisp at any scale.
    const qreal ratio = painter.device()->devicePixelRatioF();
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    // Smooth where it slants; where it does not, its edges lie on pixel edges anyway.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(m_colour, deviceWidth(ratio), Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(deviceLine(ratio));
    painter.restore();
}

} // namespace host
