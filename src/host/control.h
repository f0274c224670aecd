// A control of a loaded window: its stored look plus what handlers have changed. A control
// holds state and tells its window what changed; the window's widgets show it. This is
// what every kind shares; each kind is a unit of its own (image.h, label.h, ...), with its
// properties, its look, the widget it asks for, the events it raises and what it is to
// assistive technology. kinds.h lists them.
#pragma once

#include "host/desktop.h"
#include "host/events.h"
#include "host/layout.h"
#include "host/picture.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <memory>

class QPainter;
class QTimer;

namespace host {

class Control;

// `RGB(r, g, b)`: the colour value that handlers read and write, r + 256 g + 65536 b.
constexpr long RGB(int r, int g, int b) { return long(r) + 256L * g + 65536L * b; }
QColor colourFromLong(long value);
QColor colourFromHex(std::uint32_t rgb); // a layout's 0xRRGGBB
long colourToLong(const QColor& colour);

// What a kind of control is, the same for all its controls and known before any is made.
struct KindTraits {
    const char* name; // "a picture box", for messages
    unsigned raises;  // the events its controls raise, as bitOf(event)s
};
const KindTraits& traitsOf(Kind kind); // kinds.cpp
inline const char* kindName(Kind kind) { return traitsOf(kind).name; }

// What a control is to assistive technology, beyond what the layout's `access` says.
enum class Role : std::uint8_t { None, Text, Picture, Button, Canvas };

// What a control changed: the area it covered before, in its container's pixels, and,
// when only its picture was replaced by one of the same size in the same place, the
// picture before (otherwise null).
struct Change {
    QRect before;
    Picture previous;
};

// The window a control belongs to, as the control sees it.
class ControlOwner {
public:
    virtual const char* name() const = 0; // for messages
    virtual float twipsPerPixel() const = 0; // of the layout, whatever the zoom
    virtual qreal devicePixelRatio() const = 0;
    virtual qreal zoom() const = 0; // how much larger than its layout the window is shown
    virtual void changed(Control& control, const Change& change) = 0;
    virtual std::unique_ptr<Printer> print(const PrintSettings& settings) = 0;

protected:
    ~ControlOwner() = default;
};

// The widgets' side of a control, for the kinds that have a widget: it makes the widget a
// kind asks for and shows the kind's state on it. The window's widget implements it.
class ControlWidgets {
public:
    virtual QWidget* makeContainer(Control& box) = 0;   // holds painted controls, takes the pointer
    virtual QWidget* makeTextBox(Control& box) = 0;     // read-only text with a caret
    virtual QWidget* makeButton(Control& button) = 0;   // a push button showing a picture
    virtual QWidget* makeStandIn(Control& painted) = 0; // takes the keyboard for a painted control
    virtual QTimer* makeTimer(Control& timer) = 0;      // raises its Timer event
    virtual void showText(QWidget& widget, const QString& text) = 0;
    virtual void showPicture(QWidget& widget, const Picture& picture) = 0;

protected:
    ~ControlWidgets() = default;
};

class Control {
public:
    // The control of the stored one's kind.
    static std::unique_ptr<Control> make(ControlOwner& owner, const StoredControl& stored);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Kind kind() const { return m_stored.kind; }
    const char* name() const { return m_stored.name; }
    int index() const { return m_stored.index; }
    QString id() const; // "Lblpn(2)", for messages
    const StoredControl& stored() const { return m_stored; }

    float left() const { return m_left; }
    float top() const { return m_top; }
    float width() const;
    float height() const;
    void setLeft(float twips);
    void setTop(float twips);
    void setWidth(float twips);
    void setHeight(float twips);
    // Left and top at once: a widget moved in one step is one copy on the window system's
    // side, where a move in x and then one in y are two.
    void move(float left, float top);

    bool visible() const { return m_visible; }
    void setVisible(bool visible);

    long backColor() const { return colourToLong(m_back); }
    void setBackColor(long colour);
    QColor background() const { return m_back; }
    QFont font() const { return m_font; }

    // The container it lies in (nullptr: the window itself) and, once the window's widgets
    // exist, the widget that shows it or stands in for it.
    Control* container() const { return m_container; }
    void setContainer(Control* c) { m_container = c; }
    QWidget* widget() const { return m_widget; } // picture boxes, text box, buttons
    void setWidget(QWidget* w) { m_widget = w; }
    QWidget* proxy() const { return m_proxy; } // a painted control's focus stand-in
    void setProxy(QWidget* w) { m_proxy = w; }
    QWidget* focusWidget() const { return m_widget ? m_widget.data() : m_proxy.data(); }

    virtual QRectF pixelRect() const;   // in the container's inner pixels
    virtual QRect paintedBounds() const; // the box around what painting it touches
    QRect innerWidgetRect() const;
    bool inBorder(QPointF pos) const; // over the border, where no control takes the mouse
    QSizeF innerSize() const;         // in twips, inside its border
    // How much larger than its layout it is shown, and its font at that size.
    qreal zoom() const { return m_owner.zoom(); }
    QFont shownFont() const;

    // What the kind is and does; each kind says it in its own unit.
    // Painted by its container (images, labels, lines) rather than a widget of its own.
    virtual bool isLightweight() const { return false; }
    virtual bool takesMouse() const { return false; } // the pointer's events, where it is painted
    virtual void paint(QPainter&) const {}
    // Widget-backed controls with a border (the text box, a bordered picture box): the
    // container paints the border; the widget fills what lies inside it.
    virtual int borderWidth() const { return 0; } // logical pixels
    // The border's rings, within outer, in device pixels (ring pixels wide each).
    virtual void paintBorder(QPainter&, QRect outer, int ring) const {}
    // A picture replaced in place repaints on its own widget (a picture box), not by its
    // container nor as a widget's whole face.
    virtual bool paintsOwnPicture() const { return false; }
    // Its widget for a load of its window, and what of its state the widget shows beyond
    // geometry and visibility. Painted controls that take the keyboard get a stand-in.
    virtual void makeWidget(ControlWidgets& widgets);
    virtual void showOn(ControlWidgets&) const {}
    // To assistive technology: what it is, whether it is offered at all, and the name and
    // description it has of itself (its caption, its picture's words).
    virtual Role role(bool clickable) const { return Role::None; }
    virtual bool exposed() const { return false; }
    virtual QString ownName() const { return {}; }
    virtual QString ownDescription() const { return {}; }

protected:
    Control(ControlOwner& owner, const StoredControl& stored);
    void assign(float& field, float value);
    void assign(QColor& field, long colour);
    void changed(const QRect& before, const Picture& previous = {});
    void resizeQuietly(float width, float height) { m_width = width, m_height = height; } // while made
    float px(float twips) const;
    qreal ratio() const { return m_owner.devicePixelRatio(); }
    // The picture whose size it takes, if any (images, self-sizing picture boxes).
    virtual const Picture* sizingPicture() const { return nullptr; }

    ControlOwner& m_owner;
    const StoredControl& m_stored;

private:
    Control* m_container = nullptr;
    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_proxy;
    float m_left, m_top, m_width, m_height;
    bool m_visible;
    QColor m_back;
    QFont m_font;
};

// What images, picture boxes and picture buttons share: they show a picture.
class PicturedControl : public Control {
public:
    const Picture& picture() const { return m_picture; }
    void setPicture(const Picture& picture);

protected:
    PicturedControl(ControlOwner& owner, const StoredControl& stored);
    // Its picture's words, for those who hear rather than see it.
    QString ownName() const override { return m_picture.words().name; }
    QString ownDescription() const override { return m_stored.toolTip ? QString() : m_picture.words().description; }
    const Picture* sizingPicture() const override;
    // Whether it takes its picture's size.
    virtual bool sizedByPicture() const { return false; }

private:
    Picture m_picture;
};

// The picture a control shows; null for the kinds that show none.
const Picture& pictureOf(const Control& control);

// One ring of a border, ring device pixels wide, along the inside of outer, which then lies
// inside it.
void paintFrameRing(QPainter& painter, QRect& outer, int ring, const QColor& topLeft, const QColor& bottomRight);

} // namespace host
