#include "host/focus.h"

#include "host/control.h"
#include "host/form.h"

#include <QKeyEvent>
#include <QPainter>

namespace host {

void paintFocusRing(QPainter& painter, const QRectF& around, qreal zoom)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    const qreal z = zoom;
    // The ring lies 2 zoomed pixels outside the area it surrounds: at zoom 1.5, 3 pixels out on
    // each side.
    const QRectF ring = around.adjusted(-2 * z, -2 * z, 2 * z, 2 * z);
    painter.setPen(QPen(QColor(255, 255, 255), 1 * z));
    // The thin inner line is inset 1.5 zoomed pixels from the outer line and drawn first, so the
    // wider outer line covers any overlap.
    painter.drawRoundedRect(ring.adjusted(1.5 * z, 1.5 * z, -1.5 * z, -1.5 * z), 3 * z, 3 * z);
    painter.setPen(QPen(QColor(0x6F, 0x51, 0xA6), 2 * z));
    painter.drawRoundedRect(ring, 4 * z, 4 * z);
    painter.restore();
}

int keyCodeOf(const QKeyEvent* event)
{
    // Keypad keys get no code, so they never raise KeyDown.
    if (event->modifiers() & Qt::KeypadModifier)
        return 0;
    switch (event->key()) {
    case Qt::Key_Return: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: return 0;
    }
}

int shiftOf(Qt::KeyboardModifiers modifiers)
{
    // Shift with Alt gives 1 | 4 = 5.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

bool isActivation(const QKeyEvent* event)
{
    const int key = event->key();
    // Only with no modifier at all: Shift+Return does not activate.
    return (key == Qt::Key_Return || key == Qt::Key_Space) && event->modifiers() == Qt::NoModifier;
}

ControlProxy::ControlProxy(Form& form, const Control& control, QWidget* container)
    : QWidget(container), m_form(form), m_name(control.name()), m_index(control.index()),
      m_load(form.thisLoad())
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::TabFocus);
    place();
}

Control* ControlProxy::control() const
{
    // Once m_load no longer reports the load it was made in as current, the proxy finds no control
    // and passes every key on.
    if (!m_load.current())
        return nullptr;
    for (const auto& c : m_form.controls())
        if (m_name == c->name() && m_index == c->index())
            return c.get();
    return nullptr;
}

void ControlProxy::place()
{
    const Control* c = control();
    if (!c)
        return;
    // The proxy covers the control's rectangle plus the ring's margin, so the ring it paints is
    // not clipped.
    setGeometry(withFocusRing(c->pixelRect().toAlignedRect(), c->zoom()));
    setVisible(c->visible());
}

void ControlProxy::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    QPainter painter(this);
    const qreal zoom = m_form.zoom();
    const int m = focusRingMargin(zoom);
    paintFocusRing(painter, QRectF(rect()).adjusted(m, m, -m, -m), zoom);
}

void ControlProxy::keyPressEvent(QKeyEvent* event)
{
    Control* c = control();
    if (!c) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The press only records the key; Click comes on its release, as on ButtonWidget.
    if (isActivation(event) && m_form.hasHandler(Event::Click, m_name)) {
        if (!event->isAutoRepeat())
            m_pressedKey = event->key();
        return;
    }
    if (const int code = keyCodeOf(event); code && m_form.hasHandler(Event::KeyDown, m_name)) {
        m_form.raiseEvent(Event::KeyDown, c, MouseArgs{.shift = shiftOf(event->modifiers()), .keyCode = code});
        return;
    }
    QWidget::keyPressEvent(event);
}

void ControlProxy::keyReleaseEvent(QKeyEvent* event)
{
    // A key that went down elsewhere (on the page before, say) clicks nothing here.
    if (event->isAutoRepeat() || event->key() != m_pressedKey) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    // Cleared before raising Click, so a later release of the same key clicks nothing.
    m_pressedKey = 0;
    if (Control* c = control())
        m_form.raiseEvent(Event::Click, c);
}

void ControlProxy::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
    if (Control* c = control())
        m_form.raiseEvent(Event::GotFocus, c);
}

void ControlProxy::focusOutEvent(QFocusEvent* event)
{
    // A key held while focus leaves cannot click when focus returns.
    m_pressedKey = 0;
    QWidget::focusOutEvent(event);
    update();
}

} // namespace host
