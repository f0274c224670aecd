#include "host/container_widget.h"

#include "host/focus.h"
#include "host/pointers.h"
#include "host/repaints.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace host {

namespace {

int buttonOf(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) | (buttons & Qt::MiddleButton ? 4 : 0);
}

} // namespace

ContainerWidget::ContainerWidget(Form& form, Control* self, QWidget* parent)
    : QWidget(parent), m_form(form), m_self(self), m_load(form.thisLoad())
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool ContainerWidget::current() const { return m_load.current(); }

Control* ContainerWidget::hitTest(QPointF pos) const
{
    if (!current())
        return nullptr;
    for (auto& c : m_form.controls())
        if (c->container() == m_self && c->takesMouse() && c->pixelRect().contains(pos))
            return c.get();
    return nullptr;
}

void ContainerWidget::paintEvent(QPaintEvent* event)
{
    PictureRepaints::painted();
    QPainter painter(this);
    if (!current()) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    // What lies here and reaches into the region, found once for all its rectangles: only
    // that is painted, for laying out a label's text costs as much as painting the rest of
    // the window.
    const QRegion& region = event->region();
    const QRect bounds = region.boundingRect();
    Reaching reaching;
    const auto& controls = m_form.controls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        if (const Control& c = **it; c.container() == m_self && c.isLightweight())
            if (const QRect box = c.paintedBounds(); box.intersects(bounds))
                reaching.painted.emplace_back(&c, box);
    // A child widget's border and focus ring lie around it, on this container.
    for (const auto& c : controls)
        if (c->container() == m_self && c->visible() && c->widget() && (c->borderWidth() > 0 || c->widget()->hasFocus()))
            if (const QRect box = withFocusRing(c->pixelRect().toAlignedRect(), c->zoom()); box.intersects(bounds))
                reaching.framed.emplace_back(c.get(), box);
    // One rectangle at a time keeps the painter on its fast paths: clipped to a region of
    // several, every fill and picture of the window would go through span clipping. A
    // region of many, such as a cable's segments and a sprite's old and new places, is
    // painted as a few boxes around its nearest parts rather than one around it all.
    constexpr int kMaxPasses = 6;
    for (const QRect& area : paintPasses(region, kMaxPasses))
        paintArea(painter, area, reaching);
}

void ContainerWidget::paintArea(QPainter& painter, const QRect& area, const Reaching& reaching)
{
    painter.setClipRect(area);
    if (m_self) {
        painter.fillRect(area, m_self->background());
        pictureOf(*m_self).draw(painter, QPointF(0, 0), m_form.zoom());
    } else {
        painter.fillRect(area, m_form.background());
        m_form.windowPicture().draw(painter, QPointF(0, 0), m_form.zoom());
    }
    for (const auto& [c, box] : reaching.painted)
        if (box.intersects(area) && c->visible())
            c->paint(painter);
    for (const auto& [c, box] : reaching.framed)
        if (box.intersects(area))
            paintFrame(painter, *c);
}

void ContainerWidget::paintFrame(QPainter& painter, const Control& c) const
{
    const qreal ratio = devicePixelRatioF();
    const QRectF rect = c.pixelRect();
    if (c.borderWidth() > 0) {
        painter.save();
        // Device pixels from here on, so that each ring of the border is whole pixels.
        painter.scale(1 / ratio, 1 / ratio);
        const QRect outer(QPoint(int(std::round(rect.left() * ratio)), int(std::round(rect.top() * ratio))),
                          QSize(int(std::round(rect.width() * ratio)), int(std::round(rect.height() * ratio))));
        c.paintBorder(painter, outer, std::max(1, int(std::round(ratio * c.zoom()))));
        painter.restore();
    }
    if (c.widget()->hasFocus())
        paintFocusRing(painter, rect, c.zoom());
}

void ContainerWidget::showPointer(Pointer pointer)
{
    // Qt hands a picture cursor to the window system at every setCursor, even the same
    // one: on X that is a request per pointer move.
    const std::tuple<Pointer, qreal, qreal> wanted{pointer, devicePixelRatioF(), m_form.zoom()};
    if (m_pointer == wanted)
        return;
    m_pointer = wanted;
    setCursor(cursorFor(pointer, std::get<1>(wanted), std::get<2>(wanted)));
}

bool ContainerWidget::overBorder(QPointF pos) const
{
    for (const auto& c : m_form.controls())
        if (c->container() == m_self && c->inBorder(pos))
            return true;
    return false;
}

MouseArgs ContainerWidget::argsFor(const QMouseEvent* event, const Control* target) const
{
    QPointF pos = event->position();
    if (target)
        pos -= target->pixelRect().topLeft();
    // The same place gives the same twips at any zoom.
    const float twips = float(m_form.twipsPerPixel() / m_form.zoom());
    const Qt::MouseButtons buttons = event->type() == QEvent::MouseMove ? event->buttons() : Qt::MouseButtons(event->button());
    return MouseArgs{buttonOf(buttons), shiftOf(event->modifiers()), float(pos.x()) * twips, float(pos.y()) * twips};
}

ContainerWidget::Target ContainerWidget::targetOf(const Control* c) const
{
    return c ? Target{c->name(), c->index()} : Target{"", -1};
}

void ContainerWidget::deliver(Event e, QMouseEvent* event)
{
    event->accept();
    // The border of a text box or picture box is theirs, as a window's frame is, and
    // takes no events of the window beneath.
    if (!current() || overBorder(event->position()))
        return;
    Control* hit = hitTest(event->position());
    const MouseArgs args = argsFor(event, hit);
    if (e == Event::MouseMove)
        showPointer(hit ? hit->stored().pointer : m_self ? m_self->stored().pointer : Pointer::Default);
    if (e == Event::DblClick && m_lastPress != targetOf(hit)) {
        // The first click of this pair went to another window or control (a page that
        // has just replaced the one clicked): for this one it is a fresh press.
        e = Event::MouseDown;
    }
    if (e == Event::MouseDown)
        m_pressed = m_lastPress = targetOf(hit);
    else if (e == Event::DblClick)
        m_lastPress.reset();
    if (e == Event::Click) {
        const bool same = m_pressed && *m_pressed == targetOf(hit);
        m_pressed.reset();
        if (!same)
            return;
    }
    m_form.raiseEvent(e, hit ? hit : m_self, args);
}

void ContainerWidget::mouseMoveEvent(QMouseEvent* event) { deliver(Event::MouseMove, event); }
void ContainerWidget::mousePressEvent(QMouseEvent* event) { deliver(Event::MouseDown, event); }
void ContainerWidget::mouseReleaseEvent(QMouseEvent* event) { deliver(Event::Click, event); }
void ContainerWidget::mouseDoubleClickEvent(QMouseEvent* event) { deliver(Event::DblClick, event); }

void ContainerWidget::wheelEvent(QWheelEvent* event)
{
    const int turned = event->angleDelta().y();
    if (!(event->modifiers() & Qt::ControlModifier) || turned == 0) {
        QWidget::wheelEvent(event);
        return;
    }
    event->accept();
    m_form.zoomBy(turned > 0 ? 1 : -1);
}

void ContainerWidget::keyPressEvent(QKeyEvent* event)
{
    const int code = keyCodeOf(event);
    if (m_self && current() && code && m_form.hasHandler(Event::KeyDown, m_self->name())) {
        m_form.raiseEvent(Event::KeyDown, m_self, MouseArgs{.shift = shiftOf(event->modifiers()), .keyCode = code});
        return;
    }
    QWidget::keyPressEvent(event);
}

void ContainerWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (m_self && parentWidget())
        parentWidget()->update(); // its ring is the container's to paint
    if (m_self && current())
        m_form.raiseEvent(Event::GotFocus, m_self);
}

void ContainerWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (m_self && parentWidget())
        parentWidget()->update();
}

bool ContainerWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const Control* hit = hitTest(help->pos());
        if (hit && hit->stored().toolTip) {
            const QRect r = hit->pixelRect().toAlignedRect();
            QToolTip::showText(help->globalPos(), m_form.toolTipOf(*hit), this, r);
        } else if (!toolTip().isEmpty()) {
            return QWidget::event(event);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

} // namespace host
