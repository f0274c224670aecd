#include "host/control.h"

#include "host/error.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace host {

QColor colourFromLong(long value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

long colourToLong(const QColor& colour) { return RGB(colour.red(), colour.green(), colour.blue()); }

QColor colourFromHex(std::uint32_t rgb) { return QColor(int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF); }

namespace {

QFont fontOf(const StoredFont& stored)
{
    QFont font(QString::fromUtf8(stored.family));
    font.setPointSizeF(stored.points);
    font.setBold(stored.bold);
    font.setUnderline(stored.underline);
    return font;
}

// Equal, where not-a-number equals itself: a value stored again is no change.
bool same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

} // namespace

Control::Control(ControlOwner& owner, const StoredControl& stored)
    : m_owner(owner), m_stored(stored), m_left(stored.left), m_top(stored.top), m_width(stored.width),
      m_height(stored.height), m_visible(stored.visible),
      m_back(colourFromHex(stored.backColour)), m_font(fontOf(stored.font))
{
}

Control::~Control() = default;

QString Control::id() const
{
    QString id = QString::fromUtf8(m_stored.name);
    if (m_stored.index >= 0)
        id += QStringLiteral("(%1)").arg(m_stored.index);
    return id;
}

float Control::px(float twips) const
{
    // Handlers take any coordinate as it comes; far outside the screen is all the same to
    // the painter, and the integer geometry below must never overflow.
    constexpr float kFar = 1.0e6f;
    const float pixels = float(twips / m_owner.twipsPerPixel() * m_owner.zoom());
    return std::isnan(pixels) ? 0.0f : std::clamp(pixels, -kFar, kFar);
}

float Control::width() const
{
    const Picture* picture = sizingPicture();
    return picture ? float(picture->size().width() * m_owner.twipsPerPixel()) : m_width;
}

float Control::height() const
{
    const Picture* picture = sizingPicture();
    return picture ? float(picture->size().height() * m_owner.twipsPerPixel()) : m_height;
}

void Control::assign(float& field, float value)
{
    // Handlers assign unconditionally; only a real change costs a repaint.
    if (same(field, value))
        return;
    const QRect before = paintedBounds();
    field = value;
    changed(before);
}

void Control::move(float left, float top)
{
    if (same(m_left, left) && same(m_top, top))
        return;
    const QRect before = paintedBounds();
    m_left = left;
    m_top = top;
    changed(before);
}

void Control::setLeft(float twips) { assign(m_left, twips); }
void Control::setTop(float twips) { assign(m_top, twips); }
void Control::setWidth(float twips) { assign(m_width, twips); }
void Control::setHeight(float twips) { assign(m_height, twips); }

void Control::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    const QRect before = paintedBounds();
    m_visible = visible;
    changed(before);
}

void Control::assign(QColor& field, long colour)
{
    const QColor next = colourFromLong(colour);
    if (field == next)
        return;
    field = next;
    changed(paintedBounds());
}

void Control::setBackColor(long colour) { assign(m_back, colour); }

void Control::changed(const QRect& before, const Picture& previous) { m_owner.changed(*this, Change{before, previous}); }

QRectF Control::pixelRect() const
{
    // One rule for position and size: twips to whole device pixels, so that at a
    // fractional scale every control keeps its size and its edges stay on the pixel grid.
    const qreal r = ratio();
    auto snap = [r](qreal pixels) { return std::round(pixels * r) / r; };
    const QPointF topLeft(snap(px(m_left)), snap(px(m_top)));
    if (const Picture* picture = sizingPicture())
        return QRectF(topLeft, QSizeF(picture->size()) * zoom());
    return QRectF(topLeft, QSizeF(snap(px(m_width)), snap(px(m_height))));
}

QSizeF Control::innerSize() const
{
    return QSizeF(innerWidgetRect().size()) * (m_owner.twipsPerPixel() / zoom());
}

QFont Control::shownFont() const
{
    QFont shown = m_font;
    if (zoom() != 1.0)
        shown.setPointSizeF(m_font.pointSizeF() * zoom());
    return shown;
}

QRect Control::paintedBounds() const { return m_visible ? pixelRect().toAlignedRect() : QRect(); }

void Control::makeWidget(ControlWidgets& widgets)
{
    if (isLightweight() && m_stored.tabIndex >= 0)
        setProxy(widgets.makeStandIn(*this));
}

QRect Control::innerWidgetRect() const
{
    // The border is the container's to paint, on device pixels; the widget takes the whole
    // logical pixels inside it.
    const qreal r = ratio();
    const QRectF outer = pixelRect();
    const qreal border = std::round(borderWidth() * zoom() * r) / r;
    const QRectF inner = outer.adjusted(border, border, -border, -border);
    const int left = int(std::ceil(inner.left() - 1e-6)), top = int(std::ceil(inner.top() - 1e-6));
    const int right = int(std::floor(inner.right() + 1e-6)), bottom = int(std::floor(inner.bottom() + 1e-6));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

bool Control::inBorder(QPointF pos) const
{
    return m_visible && m_widget && borderWidth() > 0 && pixelRect().contains(pos) &&
           !QRectF(innerWidgetRect()).contains(pos);
}

PicturedControl::PicturedControl(ControlOwner& owner, const StoredControl& stored) : Control(owner, stored)
{
    if (stored.picture)
        m_picture = Picture::fromAsset(stored.picture);
}

const Picture* PicturedControl::sizingPicture() const
{
    return sizedByPicture() && !m_picture.isNull() ? &m_picture : nullptr;
}

void PicturedControl::setPicture(const Picture& picture)
{
    if (m_picture == picture)
        return;
    const Picture previous = m_picture;
    const QRect before = paintedBounds();
    m_picture = picture;
    // In the same place at the same size only the pixels in which the two differ change:
    // an animation frame repaints what moved in it, not the whole picture.
    const bool inPlace = visible() && !previous.isNull() && !picture.isNull() && previous.size() == picture.size();
    changed(before, inPlace ? previous : Picture());
}

const Picture& pictureOf(const Control& control)
{
    static const Picture kNone;
    const auto* pictured = dynamic_cast<const PicturedControl*>(&control);
    return pictured ? pictured->picture() : kNone;
}

void paintFrameRing(QPainter& painter, QRect& outer, int ring, const QColor& topLeft, const QColor& bottomRight)
{
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), ring), topLeft);
    painter.fillRect(QRect(outer.left(), outer.top(), ring, outer.height()), topLeft);
    painter.fillRect(QRect(outer.left(), outer.bottom() - ring + 1, outer.width(), ring), bottomRight);
    painter.fillRect(QRect(outer.right() - ring + 1, outer.top(), ring, outer.height()), bottomRight);
    outer.adjust(ring, ring, -ring, -ring);
}

} // namespace host
