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
    // Its pen reaches half its width, and a square cap as far again, past its ends.
    const qreal pen = (stored().lineWidth + 1) * zoom();
    return pixelRect().adjusted(-pen, -pen, pen, pen).toAlignedRect();
}

int Line::deviceWidth(qreal ratio) const { return std::max(1, int(std::round(stored().lineWidth * zoom() * ratio))); }

QLineF Line::deviceLine(qreal ratio) const
{
    const qreal shift = (deviceWidth(ratio) % 2) ? 0.5 : 0.0;
    auto point = [&](float x, float y) {
        return QPointF(std::floor(px(x) * ratio) + shift, std::floor(px(y) * ratio) + shift);
    };
    return QLineF(point(m_x1, m_y1), point(m_x2, m_y2));
}

void Line::paint(QPainter& painter) const
{
    // In device pixels, so that lines stay crisp at any scale.
    const qreal ratio = painter.device()->devicePixelRatioF();
    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    painter.setPen(QPen(m_colour, deviceWidth(ratio), Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(deviceLine(ratio));
    painter.restore();
}

} // namespace host
