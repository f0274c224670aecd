#include "simulations/desk_page.h"

#include "shell/module1.h"

#include <algorithm>

namespace simulations {

DeskPage::DeskPage(host::WindowHost& host, const host::StoredWindow& layout, int number)
    : Page(host, layout, number)
{
    bind(host::Event::MouseMove, "Picture1", [this](int, const host::MouseArgs& a) {
        Picture1_MouseMove(a.button, a.shift, a.x, a.y);
    });
    bind(host::Event::KeyDown, "Picture1",
         [this](int, const host::MouseArgs& a) { Picture1_KeyDown(a.keyCode, a.shift); });
    bind(host::Event::GotFocus, "Picture1", [this](int, const host::MouseArgs&) { Picture1_GotFocus(); });
}

void DeskPage::afterText()
{
    m_desk->setBackColor(host::RGB(0, 64, 128));
    // From here on what the desk shows is said as it changes; the look at load is not news.
    m_said = describeLook();
    m_describing = thisLoad();
}

void DeskPage::Picture1_GotFocus()
{
    m_keyX = m_mouse->left();
    m_keyY = m_mouse->top();
}

namespace {

// The topic of what says where the mouse is: a newer such text replaces an older one.
const QString kWhere = QStringLiteral("where");

// A step along one axis that stops where the mouse would leave [low, high]; a mouse that
// lies beyond it already (on a small-font display page 8's starts over the desk's bottom
// edge) comes back, and goes no further out.
float stepWithin(float at, float step, float low, float high)
{
    return std::clamp(at + step, std::min(low, at), std::max(high, at));
}

} // namespace

void DeskPage::Picture1_KeyDown(int KeyCode, int Shift)
{
    const float step = ((Shift & 1) ? 1.0f : 8.0f) * twipsPerPixel();
    const QSizeF room = deskSize() - mouseSize();
    float x = m_keyX, y = m_keyY;
    switch (KeyCode) {
    case 37: x = stepWithin(x, -step, 0, float(room.width())); break;
    case 38: y = stepWithin(y, -step, 0, float(room.height())); break;
    case 39: x = stepWithin(x, step, 0, float(room.width())); break;
    case 40: y = stepWithin(y, step, 0, float(room.height())); break;
    default: return;
    }
    if (x == m_keyX && y == m_keyY) {
        static const char* const kEdges[] = {"left", "top", "right", "bottom"};
        announce(QStringLiteral("The mouse is at the %1 edge of the desk.").arg(QLatin1String(kEdges[KeyCode - 37])),
                 kWhere);
        return;
    }
    m_keyX = x;
    m_keyY = y;
    raiseEvent(host::Event::MouseMove, "Picture1", -1, host::MouseArgs{.shift = Shift, .x = m_keyX, .y = m_keyY});
}

QSizeF DeskPage::deskSize() { return m_desk->innerSize(); }

QSizeF DeskPage::mouseSize() { return QSizeF(m_mouse->width(), m_mouse->height()); }

QString DeskPage::atRest()
{
    // Its place on the desk by its middle, in thirds; an edge it reaches (within half a
    // pixel, which twips do not always meet exactly) is named instead.
    const QSizeF desk = deskSize(), mouse = mouseSize();
    const double left = m_mouse->left(), top = m_mouse->top(), half = twipsPerPixel() / 2.0;
    const double across = (left + mouse.width() / 2) / desk.width(), down = (top + mouse.height() / 2) / desk.height();
    const QString x = left < half                                    ? QStringLiteral("at the left edge")
                      : left + mouse.width() > desk.width() - half ? QStringLiteral("at the right edge")
                      : across < 1.0 / 3                             ? QStringLiteral("on the left")
                      : across > 2.0 / 3                             ? QStringLiteral("on the right")
                                                                     : QStringLiteral("in the middle");
    const QString y = top < half                                     ? QStringLiteral("at the top edge")
                      : top + mouse.height() > desk.height() - half  ? QStringLiteral("at the bottom edge")
                      : down < 1.0 / 3                               ? QStringLiteral("near the top")
                      : down > 2.0 / 3                               ? QStringLiteral("near the bottom")
                                                                     : QStringLiteral("halfway down");
    return QStringLiteral("At rest %1, %2.").arg(x, y);
}

bool DeskPage::lit() { return m_mouse->picture() == m_litMouse->picture(); }

bool DeskPage::cableRed() { return m_thinCable->borderColor() == host::RGB(255, 0, 0); }

void DeskPage::controlChanged(const host::Control&)
{
    if (!m_describing.current())
        return;
    const QString look = describeLook();
    if (look == m_said)
        return;
    m_said = look;
    // Where it rests replaces where it rested, should that not have been said yet.
    announce(look, describeMotion().isEmpty() ? kWhere : QString());
}

QString DeskPage::describeLook()
{
    const QString motion = describeMotion();
    return motion.isEmpty() ? atRest() : motion;
}

void DeskPage::moveMouse(float X, float Y, int thickEnd, int thinEnd)
{
    host::PictureBox& mouse = *m_mouse;
    mouse.move(X, Y);
    auto setEnd = [](host::Line& line, int end, float x, float y) {
        if (end == 1) {
            line.setX1(x);
            line.setY1(y);
        } else {
            line.setX2(x);
            line.setY2(y);
        }
    };
    setEnd(*m_thickCable, thickEnd, mouse.left() + 360.0f, mouse.top());
    setEnd(*m_thinCable, thinEnd, mouse.left() + 362.0f, mouse.top());
}

void DeskPage::pause(bool& running)
{
    if (running)
        return;
    shell::PauseFlag flag(running);
    for (int i = 1; i <= kSimulationPause; ++i)
        DoEvents();
}

} // namespace simulations
