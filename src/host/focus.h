// The keyboard on the program's windows: painted controls that take the focus through a
// stand-in widget, the keys that act on a focused control, and the ring that shows where
// the focus is.
#pragma once

#include "host/form.h"

#include <QWidget>
#include <cmath>
#include <string>

class QKeyEvent;
class QPainter;

namespace host {

class Control;
class Form;

// The ring around whatever has the keyboard focus: the program's purple, with a white
// edge so that it shows on dark pictures and on white pages alike.
// Its lines and its distance from what it surrounds grow with the zoom.
void paintFocusRing(QPainter& painter, const QRectF& around, qreal zoom = 1.0);
// Pixels outside what it surrounds.
inline int focusRingMargin(qreal zoom) { return int(std::ceil(3 * zoom)); }
// A box together with the ring around it, which lies outside it.
inline QRect withFocusRing(const QRect& box, qreal zoom = 1.0)
{
    const int m = focusRingMargin(zoom);
    return box.adjusted(-m, -m, m, m);
}

// Key codes as the windows' handlers know them (13 Return, 27 Escape, 32 Space, 37 to 40
// the arrows); 0 for keys without one. The keypad's keys have none: they are the screen
// reader's (Orca's "where am I", review and reading keys).
int keyCodeOf(const QKeyEvent* event);
int shiftOf(Qt::KeyboardModifiers modifiers); // 1 Shift, 2 Ctrl, 4 Alt

// Return or Space: what clicks a focused button (the keypad's Enter is the screen reader's).
bool isActivation(const QKeyEvent* event);

// Stands in for an image or label that takes the keyboard focus: it lies over the control
// (the mouse passes through to the control beneath), shows the focus ring, turns Return
// and Space into the control's click and other keys into its key-down, and is what a
// screen reader finds for the control. A key clicks as a push button's does: pressed on
// its way down, clicked on its way up, its auto-repeat ignored.
class ControlProxy : public QWidget {
public:
    ControlProxy(Form& form, const Control& control, QWidget* container);

    // The control it stands for, while its window is the same load; else nullptr.
    Control* control() const;
    Form& form() const { return m_form; }
    void place();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Form& m_form;
    std::string m_name;
    int m_index;
    LoadToken m_load;
    int m_pressedKey = 0; // the key that went down here and will click on its way up
};

} // namespace host
