#include "host/stage.h"

#include "host/form_widget.h"
#include "host/keys_help.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace host {

Stage::Stage()
{
    setWindowTitle(QGuiApplication::applicationDisplayName());
    setFocusPolicy(Qt::NoFocus);
    // Seen only where no window covers it, which in the program is nowhere: the backdrop
    // fills it.
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
}

void Stage::present()
{
    if (!isVisible()) {
        showAsChosen();
        windowHandle()->installEventFilter(this);
        followScreen(windowHandle()->screen());
        connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* screen) { followScreen(screen); });
    }
    if (!isActiveWindow())
        activateWindow();
}

void Stage::setFullScreen(bool fullScreen)
{
    m_fullScreen = fullScreen;
    if (isVisible())
        showAsChosen();
}

void Stage::showAsChosen()
{
    QScreen* screen = windowHandle() && windowHandle()->screen() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
    if (m_fullScreen) {
        // The geometry is for an X server without a window manager, which ignores the
        // full-screen state; everywhere else the state decides.
        if (screen)
            setGeometry(screen->geometry());
        showFullScreen();
        return;
    }
    // A window on the desktop: four fifths of what the desktop leaves, in its middle (where a
    // Wayland compositor lets it be). Leaving full screen, the toolkit goes back to the size
    // it had before, which was the screen's: the window's size is set again once it has.
    auto windowed = [this, screen] {
        const QRect free = screen->availableGeometry();
        const QSize size = free.size() * 4 / 5;
        setGeometry(QRect(free.center() - QPoint(size.width() / 2, size.height() / 2), size));
    };
    if (screen)
        windowed();
    showNormal();
    if (screen)
        QTimer::singleShot(0, this, [this, windowed] {
            if (!m_fullScreen)
                windowed();
        });
}

void Stage::followScreen(QScreen* screen)
{
    disconnect(m_screenGeometry);
    if (!screen)
        return;
    m_screenGeometry = connect(screen, &QScreen::geometryChanged, this, [this] { fitScreen(); });
    fitScreen();
}

void Stage::fitScreen()
{
    const QScreen* screen = windowHandle() ? windowHandle()->screen() : nullptr;
    if (m_fullScreen && screen && geometry() != screen->geometry())
        setGeometry(screen->geometry());
}

FormWidget* Stage::front() const
{
    FormWidget* filling = nullptr;
    const QObjectList& stack = children(); // back to front
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        auto* window = dynamic_cast<FormWidget*>(*it);
        if (!window || window->isHidden() || !window->current())
            continue;
        if (!window->fills())
            return window;
        filling = filling ? filling : window;
    }
    return filling;
}

void Stage::focusFront()
{
    // The keys' list, while it is open, keeps the keyboard.
    if (KeysHelp* help = keysHelp()) {
        help->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (FormWidget* window = front())
        window->takeFocus();
}

KeysHelp* Stage::keysHelp() const
{
    for (QObject* child : children())
        if (auto* help = dynamic_cast<KeysHelp*>(child); help && help->isVisible())
            return help;
    return nullptr;
}

void Stage::setIcon(const QIcon& icon)
{
    if (windowHandle() && windowHandle()->isExposed()) {
        setWindowIcon(icon);
        m_icon = QIcon();
    } else {
        m_icon = icon;
    }
}

bool Stage::eventFilter(QObject* watched, QEvent* event)
{
    // A key the window system gives this window means it has the keyboard, whatever Qt last
    // heard. Under KWin, after a dialog closes, the window gets the keys back without Qt being
    // told it is active again: it would stay inactive to screen readers until a click.
    if (event->type() == QEvent::KeyPress && watched == windowHandle() && !isActiveWindow())
        QApplication::setActiveWindow(this);
    // The exposure paints the first frame when this returns; the icon follows it.
    if (event->type() == QEvent::Expose && !m_icon.isNull() && watched == windowHandle())
        QTimer::singleShot(0, this, [this] {
            if (!m_icon.isNull())
                setIcon(m_icon);
        });
    return QWidget::eventFilter(watched, event);
}

void Stage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (QObject* child : children())
        if (auto* window = dynamic_cast<FormWidget*>(child))
            window->place();
    if (m_resized)
        m_resized();
}

void Stage::closeEvent(QCloseEvent* event)
{
    // The desktop asks (a task switcher, Alt+F4 through a window manager); the window in
    // front answers, as its own close request.
    event->ignore();
    if (FormWidget* window = front())
        window->form().closeRequested();
}

bool Stage::event(QEvent* event)
{
    // Back from another program or a dialog: the keyboard goes to the window in front.
    if (event->type() == QEvent::WindowActivate)
        focusFront();
    // The window manager's own full-screen switch counts as F11.
    if (event->type() == QEvent::WindowStateChange)
        m_fullScreen = windowState() & Qt::WindowFullScreen;
    return QWidget::event(event);
}

} // namespace host
