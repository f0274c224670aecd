#include "host/widgets.h"

#include "host/focus.h"
#include "host/pointers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <memory>

namespace host {

namespace {

int buttonOf(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) | (buttons & Qt::MiddleButton ? 4 : 0);
}

// Paints of windows so far: a picture set before one of them may have been shown by it.
unsigned long g_paints = 0;

// Where two pictures of the same size differ, drawn at origin: whole logical pixels
// around the tiles of device pixels in which they differ.
QRegion differing(const Picture& before, const Picture& after, QPointF origin, qreal ratio)
{
    QRegion area;
    for (const QRect& tile : before.difference(after, ratio))
        area += QRectF(origin + QPointF(tile.topLeft()) / ratio, QSizeF(tile.size()) / ratio).toAlignedRect();
    return area;
}

} // namespace

NoticeWidget::NoticeWidget(QWidget* window) : QWidget(window), m_note(new QWidget(this))
{
    // Nothing to see and nothing to point at: a pixel in the window's corner.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    m_note->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_note->setGeometry(0, 0, 1, 1);
    m_note->hide();
}

void NoticeWidget::say(const QString& text)
{
    m_text = text;
    m_note->hide();
    m_note->show();
}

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
    ++g_paints;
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
    for (const auto& c : controls)
        if (c->container() == m_self && c->visible() && c->widget() && c->borderWidth() > 0)
            if (const QRect box = withFocusRing(c->pixelRect().toAlignedRect()); box.intersects(bounds))
                reaching.bordered.emplace_back(c.get(), box);
    // One rectangle at a time keeps the painter on its fast paths: clipped to a region of
    // several, every fill and picture of the window would go through span clipping.
    constexpr int kMaxPasses = 6;
    if (region.rectCount() > kMaxPasses) {
        paintArea(painter, bounds, reaching);
        return;
    }
    for (const QRect& area : region)
        paintArea(painter, area, reaching);
}

void ContainerWidget::paintArea(QPainter& painter, const QRect& area, const Reaching& reaching)
{
    painter.setClipRect(area);
    if (m_self) {
        painter.fillRect(area, m_self->background());
        pictureOf(*m_self).draw(painter, QPointF(0, 0));
    } else {
        painter.fillRect(area, m_form.background());
        m_form.windowPicture().draw(painter, QPointF(0, 0));
    }
    for (const auto& [c, box] : reaching.painted)
        if (box.intersects(area) && c->visible())
            c->paint(painter);
    for (const auto& [c, box] : reaching.bordered)
        if (box.intersects(area))
            paintBorder(painter, *c);
}

void ContainerWidget::paintBorder(QPainter& painter, const Control& c) const
{
    const qreal ratio = devicePixelRatioF();
    const QRectF rect = c.pixelRect();
    painter.save();
    // Device pixels from here on, so that each ring of the border is whole pixels.
    painter.scale(1 / ratio, 1 / ratio);
    const QRect outer(QPoint(int(std::round(rect.left() * ratio)), int(std::round(rect.top() * ratio))),
                      QSize(int(std::round(rect.width() * ratio)), int(std::round(rect.height() * ratio))));
    c.paintBorder(painter, outer, std::max(1, int(std::round(ratio))));
    painter.restore();
    if (c.widget()->hasFocus())
        paintFocusRing(painter, rect);
}

void ContainerWidget::showPointer(Pointer pointer)
{
    // Qt hands a picture cursor to the window system at every setCursor, even the same
    // one: on X that is a request per pointer move.
    const std::pair<Pointer, qreal> wanted{pointer, devicePixelRatioF()};
    if (m_pointer == wanted)
        return;
    m_pointer = wanted;
    setCursor(cursorFor(pointer, wanted.second));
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
    const float twips = m_form.twipsPerPixel();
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

FormWidget::FormWidget(Form& form, QWidget* stage)
    : ContainerWidget(form, nullptr, stage), m_notice(new NoticeWidget(this))
{
    hide();
    const StoredWindow& layout = form.layout();
    setWindowTitle(QString::fromUtf8(layout.title ? layout.title : layout.name));
    setAccessibleName(windowTitle());
    window()->installEventFilter(this);
    place();
    // Containers before what they hold: the layout lists a picture box before its content.
    for (const auto& c : form.controls()) {
        c->makeWidget(*this);
        // The window's keys come before its controls' own, as a shortcut's do.
        for (QWidget* w : {c->widget(), c->proxy()})
            if (w)
                w->installEventFilter(this);
    }
    arrangeWidgets();
    // The backdrop never takes the keyboard: a click on it leaves the focus where it was. Nor
    // does a click on a window whose controls take it: the focus, and with it a screen
    // reader's place, stays on the control. A window without such controls holds it itself.
    const bool controlsTakeIt = std::any_of(form.controls().begin(), form.controls().end(),
                                            [](const auto& c) { return c->stored().tabIndex >= 0; });
    setFocusPolicy(fills() || controlsTakeIt ? Qt::NoFocus : Qt::ClickFocus);
    // What the hidden images hold, the handlers show later, often one yield inside a pause,
    // where rendering page 8's boards held every event for 3-4 ms. They render once the
    // window is up, one per idle pass of the event loop: on other threads they took the
    // page change's core, and each thread's memory arena stayed.
    for (const auto& c : form.controls())
        if (const Picture& held = pictureOf(*c); !c->visible() && !held.isNull())
            m_held.push_back(held);
    if (!m_held.empty())
        QTimer::singleShot(0, this, &FormWidget::renderHeldPicture);
    // Above the controls' widgets, which would otherwise hide it from the window's tree.
    m_notice->raise();
    installEventFilter(this); // its own keys, as its controls' are
}

QWidget* FormWidget::makeContainer(Control& c)
{
    auto* box = new ContainerWidget(form(), &c, containerOf(c));
    box->setFocusPolicy(c.stored().tabIndex >= 0 ? Qt::StrongFocus : Qt::NoFocus);
    box->setCursor(cursorFor(c.stored().pointer));
    if (c.stored().toolTip)
        box->setToolTip(QString::fromUtf8(c.stored().toolTip));
    return box;
}

QWidget* FormWidget::makeTextBox(Control& c)
{
    auto* edit = new TextBoxWidget(containerOf(c));
    edit->setFont(c.font());
    edit->setAccessibleName(form().accessibleName(c));
    return edit;
}

QWidget* FormWidget::makeButton(Control& c)
{
    auto* button = new ButtonWidget(form(), containerOf(c));
    // The face around the picture has the button's own colour.
    QPalette face = button->palette();
    face.setColor(QPalette::Button, c.background());
    button->setPalette(face);
    if (c.stored().toolTip)
        button->setToolTip(QString::fromUtf8(c.stored().toolTip));
    QObject::connect(button, &QPushButton::clicked, button, form().handlerFor(c, Event::Click));
    return button;
}

QWidget* FormWidget::makeStandIn(Control& c) { return new ControlProxy(form(), c, containerOf(c)); }

QTimer* FormWidget::makeTimer(Control& c)
{
    auto* timer = new QTimer(this);
    QObject::connect(timer, &QTimer::timeout, this, form().handlerFor(c, Event::Timer));
    return timer;
}

void FormWidget::showText(QWidget& widget, const QString& text)
{
    auto& edit = static_cast<TextBoxWidget&>(widget);
    if (edit.toPlainText() != text)
        edit.setPlainText(text);
}

void FormWidget::showPicture(QWidget& widget, const Picture& picture)
{
    static_cast<ButtonWidget&>(widget).showPicture(picture);
}

void FormWidget::syncWidget(const Control& c)
{
    if (auto* proxy = static_cast<ControlProxy*>(c.proxy()))
        proxy->place();
    QWidget* w = c.widget();
    if (!w)
        return;
    w->setGeometry(c.borderWidth() > 0 ? c.innerWidgetRect() : c.pixelRect().toRect());
    w->setVisible(c.visible());
    c.showOn(*this);
    // The border around it, and the focus ring around that, are painted by its container.
    if (QWidget* container = w->parentWidget(); container && c.borderWidth() > 0)
        container->update(withFocusRing(c.pixelRect().toAlignedRect()));
    w->update();
}

void FormWidget::arrangeWidgets()
{
    const auto& controls = form().controls();
    // Geometry first, containers before what they hold (the layout lists a picture box
    // before its content), then stacking, which follows the stored front-to-back order.
    for (const auto& c : controls)
        syncWidget(*c);
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        if (QWidget* w = (*it)->widget())
            w->raise();
    // The focus stand-ins of painted controls lie over every widget, to show their ring.
    for (const auto& c : controls)
        if (QWidget* proxy = c->proxy())
            proxy->raise();
    std::vector<const Control*> focusable;
    for (const auto& c : controls)
        if (c->focusWidget() && c->stored().tabIndex >= 0)
            focusable.push_back(c.get());
    std::stable_sort(focusable.begin(), focusable.end(),
                     [](const Control* a, const Control* b) { return a->stored().tabIndex < b->stored().tabIndex; });
    for (size_t i = 1; i < focusable.size(); ++i)
        QWidget::setTabOrder(focusable[i - 1]->focusWidget(), focusable[i]->focusWidget());
}

void FormWidget::showChange(const Control& c, const Change& change)
{
    if (!c.isLightweight()) {
        // A picture box whose picture alone changed in place, with no border around it:
        // only the pixels in which the two pictures differ.
        if (c.paintsOwnPicture() && !change.previous.isNull() && c.borderWidth() == 0 && c.widget()) {
            notePictureChange(c, change.previous);
            return;
        }
        // The border and its ring are the container's: where they were as well as where they are.
        if (QWidget* w = c.widget(); w && w->parentWidget() && c.borderWidth() > 0 && !change.before.isEmpty())
            w->parentWidget()->update(withFocusRing(change.before));
        syncWidget(c);
        return;
    }
    if (auto* proxy = static_cast<ControlProxy*>(c.proxy()))
        proxy->place();
    QWidget* container = containerOf(c);
    if (!container)
        return;
    if (!change.previous.isNull()) {
        notePictureChange(c, change.previous);
        return;
    }
    const QRect area = change.before.united(c.paintedBounds());
    if (!area.isEmpty())
        container->update(area);
}

void FormWidget::renderHeldPicture()
{
    if (m_held.empty() || !current())
        return;
    m_held.back().image(devicePixelRatioF());
    m_held.pop_back();
    if (!m_held.empty())
        QTimer::singleShot(0, this, &FormWidget::renderHeldPicture);
}

void FormWidget::notePictureChange(const Control& c, const Picture& shown)
{
    const auto noted = std::find_if(m_unpainted.begin(), m_unpainted.end(), [&](const auto& u) { return u.control == &c; });
    if (noted != m_unpainted.end()) {
        // Set again. Should a paint have come in between (an exposure paints what is due at
        // once, not at the request this waits for), the screen may show the picture set
        // then: the whole of it is repainted.
        if (noted->paints != g_paints)
            noted->shown = Picture();
        return;
    }
    // Posted like the toolkit's own, so the yield or event loop pass that would have
    // painted the change still does; the stage's paint ignores a request with nothing due.
    if (m_unpainted.empty())
        QCoreApplication::postEvent(window(), new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    m_unpainted.push_back({&c, shown, g_paints});
}

bool FormWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window()) {
        if (event->type() == QEvent::UpdateRequest && !m_unpainted.empty())
            markPictureChanges();
        return false;
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // With a screen reader listening, the toolkit holds each key until the reader has
        // seen it, then posts it to the widget that had the focus when it was pressed: a
        // modal dialog does not hold such a key back, and the window may have gone meanwhile
        // (a key typed ahead of a page change). It goes where the focus is now.
        if (QApplication::activeModalWidget())
            return true;
        if (!current() || !isVisible()) {
            QWidget* focus = QApplication::focusWidget();
            if (focus && focus != watched) {
                const std::unique_ptr<QKeyEvent> again(key->clone());
                QApplication::sendEvent(focus, again.get());
            }
            return true;
        }
        return event->type() == QEvent::KeyPress && runShortcut(key);
    }
    if (event->type() == QEvent::FocusOut && watched == m_arrival)
        m_arrival = nullptr;
    return false;
}

bool FormWidget::runShortcut(const QKeyEvent* event)
{
    // The keypad is the screen reader's (Orca's "where am I", review and reading keys):
    // none of its keys is the program's.
    if (event->modifiers() & Qt::KeypadModifier)
        return false;
    const QKeySequence pressed(event->keyCombination());
    for (const Form::Key& key : form().shortcuts())
        if (key.keys == pressed) {
            // A key held down runs its handler once: its repeats would run on into the
            // windows that follow (the splash's Return through the welcome window).
            if (!event->isAutoRepeat())
                form().shortcutHandler(key.handler)();
            return true;
        }
    return false;
}

void FormWidget::markPictureChanges()
{
    const auto changes = std::exchange(m_unpainted, {});
    if (!current())
        return; // unloaded meanwhile: the controls may be gone, and nothing here is shown
    const qreal ratio = devicePixelRatioF();
    for (const Unpainted& u : changes) {
        const Control& c = *u.control;
        if (!c.isLightweight()) {
            if (QWidget* box = c.widget())
                u.shown.isNull() ? box->update() : box->update(differing(u.shown, pictureOf(c), QPointF(0, 0), ratio));
        } else if (QWidget* container = containerOf(c)) {
            container->update(u.shown.isNull() ? QRegion(c.paintedBounds())
                                               : differing(u.shown, pictureOf(c), c.pixelRect().topLeft(), ratio));
        }
    }
}

QWidget* FormWidget::containerOf(const Control& c)
{
    return c.container() ? c.container()->widget() : this;
}

bool FormWidget::fills() const { return form().layout().maximized; }

void FormWidget::place()
{
    // Centred in the stage at its own size; the backdrop fills it.
    const QSize area = parentWidget() ? parentWidget()->size() : QSize();
    if (fills()) {
        setGeometry(QRect(QPoint(0, 0), area));
        return;
    }
    const QSize size = form().pixelSize();
    setGeometry(QRect(QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size));
}

void FormWidget::takeFocus()
{
    if (fills())
        return;
    QWidget* last = focusWidget();
    if (last && last != this && isAncestorOf(last) && last->isVisibleTo(this) && last->isEnabled() &&
        last->focusPolicy() != Qt::NoFocus) {
        last->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget* first = nullptr;
    for (const auto& c : form().controls())
        if (QWidget* w = c->focusWidget(); w && c->stored().focus && w->isVisibleTo(this)) {
            first = w;
            break;
        }
    if (!first)
        first = firstInTabOrder();
    if (!first) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    // The first time it comes in front, that control says what the window holds.
    if (!std::exchange(m_arrived, true))
        m_arrival = first;
    first->setFocus(Qt::OtherFocusReason);
}

QWidget* FormWidget::firstInTabOrder() const
{
    const Control* first = nullptr;
    for (const auto& c : form().controls())
        if (QWidget* w = c->focusWidget(); w && c->stored().tabIndex >= 0 && w->isVisibleTo(this) &&
                                           (!first || c->stored().tabIndex < first->stored().tabIndex))
            first = c.get();
    return first ? first->focusWidget() : nullptr;
}

bool FormWidget::focusNextPrevChild(bool next)
{
    QWidget* current = QApplication::focusWidget();
    if (!current || (current != this && !isAncestorOf(current)))
        current = this;
    // Qt's focus chain runs through every window of the stage: walk it, keeping to ours.
    QWidget* w = current;
    do {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == this || isAncestorOf(w)) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled()) {
                w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
    } while (w != current);
    return true;
}

void FormWidget::closeEvent(QCloseEvent* event)
{
    // The desktop asks; the program decides (and ends through End, never by closing).
    event->ignore();
    form().closeRequested();
}

void FormWidget::keyPressEvent(QKeyEvent* event)
{
    // A window manager turns Alt+F4 into a close request; without one the key arrives here.
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier) {
        form().closeRequested();
        return;
    }
    ContainerWidget::keyPressEvent(event);
}

TextBoxWidget::TextBoxWidget(QWidget* parent) : QTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame); // its container draws the border on the pixel grid
    setReadOnly(true);
    setTabChangesFocus(true);
    setAcceptRichText(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // A caret that the keys move by character, word and line, so that a screen reader can
    // read the text again line by line or spell a word; nothing can be typed.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TextBoxWidget::mouseMoveEvent(QMouseEvent* event)
{
    QTextEdit::mouseMoveEvent(event);
    event->accept(); // the window beneath must not see moves over the text
}

void TextBoxWidget::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    if (parentWidget())
        parentWidget()->update(); // its ring is the container's to paint
}

void TextBoxWidget::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    if (parentWidget())
        parentWidget()->update();
}

ButtonWidget::ButtonWidget(Form& form, QWidget* parent) : QPushButton(parent), m_form(form) { setMouseTracking(true); }

void ButtonWidget::showPicture(const Picture& picture)
{
    if (picture == m_picture && icon().isNull() == picture.isNull())
        return;
    m_picture = picture;
    setIcon(picture.isNull() ? QIcon() : picture.icon());
    setIconSize(picture.size());
}

void ButtonWidget::keyPressEvent(QKeyEvent* event)
{
    // Space is the push button's own; Return presses it too, as on any desktop's dialogs,
    // and in the same way: down on its way down, clicked on its way up.
    if (event->key() == Qt::Key_Return && isActivation(event)) {
        if (!event->isAutoRepeat())
            setDown(true);
        return;
    }
    QPushButton::keyPressEvent(event);
}

void ButtonWidget::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return && !event->isAutoRepeat() && isDown()) {
        setDown(false);
        click();
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

void ButtonWidget::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        paintFocusRing(painter, QRectF(rect()).adjusted(3, 3, -3, -3));
    }
}

void ButtonWidget::mouseMoveEvent(QMouseEvent* event)
{
    QPushButton::mouseMoveEvent(event);
    event->accept();
}

} // namespace host
