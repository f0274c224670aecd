// A window's client area or a picture box as a widget: it paints the images, labels and
// lines it holds and the borders of the widgets in it, and routes the pointer's events to
// the control under the pointer.
#pragma once

#include "host/form.h"

#include <QWidget>
#include <optional>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

namespace host {

// A window's client area or a picture box: paints the images, labels and lines it
// holds in stored front-to-back order and sends each mouse event to the frontmost
// visible image or label under the pointer, else to itself.
class ContainerWidget : public QWidget {
public:
    ContainerWidget(Form& form, Control* self, QWidget* parent);

    Control* self() const { return m_self; }
    Form& form() const { return m_form; }
    // The control that takes a mouse event at this point (nullptr: the container).
    Control* hitTest(QPointF pos) const;
    // False once the window was unloaded or loaded afresh: this widget is then only
    // waiting to be deleted.
    bool current() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    // Ctrl with the wheel zooms the program.
    void wheelEvent(QWheelEvent* event) override;
    // A picture box that takes the keyboard: its keys are its key-down events.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Target {
        std::string name;
        int index;
        bool operator==(const Target&) const = default;
    };
    // What a paint reaches: painted controls back to front, then the widgets whose border
    // or focus ring the container paints, each with the box painting it touches.
    struct Reaching {
        std::vector<std::pair<const Control*, QRect>> painted, framed;
    };
    void paintArea(QPainter& painter, const QRect& area, const Reaching& reaching);
    // Around a visible widget-backed control: its border, if it has one, and its focus ring.
    void paintFrame(QPainter& painter, const Control& c) const;
    MouseArgs argsFor(const QMouseEvent* event, const Control* target) const;
    Target targetOf(const Control* c) const;
    void deliver(Event e, QMouseEvent* event);
    bool overBorder(QPointF pos) const;
    void showPointer(Pointer pointer);

    Form& m_form;
    Control* m_self; // the picture box; nullptr for the window itself
    LoadToken m_load;
    std::optional<Target> m_pressed;   // until the release that makes it a click
    std::optional<Target> m_lastPress; // what a double click's first press went to
    std::optional<std::tuple<Pointer, qreal, qreal>> m_pointer; // the cursor last set, at what ratio and zoom
};

} // namespace host
