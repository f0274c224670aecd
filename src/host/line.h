// A line, painted by its container on the device pixel grid; it takes no events.
#pragma once

#include "host/control.h"

#include <QLineF>

namespace host {

class Line final : public Control {
public:
    static constexpr Kind kKind = Kind::Line;
    static constexpr KindTraits kTraits{"a line", 0};
    Line(ControlOwner& owner, const StoredControl& stored);
    float x1() const { return m_x1; }
    float y1() const { return m_y1; }
    float x2() const { return m_x2; }
    float y2() const { return m_y2; }
    void setX1(float twips) { assign(m_x1, twips); }
    void setY1(float twips) { assign(m_y1, twips); }
    void setX2(float twips) { assign(m_x2, twips); }
    void setY2(float twips) { assign(m_y2, twips); }
    long borderColor() const { return colourToLong(m_colour); }
    void setBorderColor(long colour);
    QColor colour() const { return m_colour; }
    // Its width and ends in device pixels, the ends on pixel centres for odd widths, so
    // that it stays crisp at any scale.
    int deviceWidth(qreal ratio) const;
    QLineF deviceLine(qreal ratio) const;

    QRectF pixelRect() const override;
    QRect paintedBounds() const override;
    bool isLightweight() const override { return true; }
    void paint(QPainter& painter) const override;

private:
    float m_x1, m_y1, m_x2, m_y2;
    QColor m_colour;
};

} // namespace host
