#include "host/form_widget.h"

#include "host/focus.h"
#include "host/pointers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace host {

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
    edit->setFont(c.shownFont());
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

void FormWidget::rescale()
{
    place();
    for (const auto& c : form().controls()) {
        if (QWidget* w = c->widget())
            w->setFont(c->shownFont());
        syncWidget(*c);
    }
    update();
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
        container->update(withFocusRing(c.pixelRect().toAlignedRect(), c.zoom()));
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
            w->parentWidget()->update(withFocusRing(change.before, c.zoom()));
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
    m_held.back().image(devicePixelRatioF() * form().zoom());
    m_held.pop_back();
    if (!m_held.empty())
        QTimer::singleShot(0, this, &FormWidget::renderHeldPicture);
}

void FormWidget::notePictureChange(const Control& c, const Picture& shown)
{
    // Posted like the toolkit's own, so the yield or event loop pass that would have
    // painted the change still does; the stage's paint ignores a request with nothing due.
    if (m_repaints.note(c, shown))
        QCoreApplication::postEvent(window(), new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

bool FormWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window()) {
        if (event->type() == QEvent::UpdateRequest && !m_repaints.empty())
            markPictureChanges();
        return false;
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // With a screen reader listening, the toolkit holds each key until the reader has
        // seen it, then posts it to the widget that had the focus when it was pressed: a
        // modal dialog does not hold such a key back, and the window may have gone meanwhile
        // (a key typed ahead of a page change). It goes where the focus is now.
        if (dialogOpen())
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

bool FormWidget::dialogOpen() const
{
    // The desktop's dialogs lie in the program's window, above the windows.
    if (QApplication::activeModalWidget())
        return true;
    for (const QObject* child : window()->children())
        if (const auto* dialog = qobject_cast<const QDialog*>(child); dialog && dialog->isVisible())
            return true;
    return false;
}

bool FormWidget::runShortcut(const QKeyEvent* event)
{
    // The keypad is the screen reader's (Orca's "where am I", review and reading keys):
    // none of its keys is the program's.
    if (event->modifiers() & Qt::KeypadModifier)
        return false;
    if (form().runProgramKey(event->keyCombination()))
        return true;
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
    if (!current()) {
        m_repaints.clear(); // unloaded meanwhile: the controls may be gone, and nothing here is shown
        return;
    }
    m_repaints.mark([this](const Control& c) { return containerOf(c); }, devicePixelRatioF());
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

} // namespace host
