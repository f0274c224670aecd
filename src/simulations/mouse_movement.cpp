/*
 * Page 6's desk: each pointer move lights the mouse, turns the thin cable red, moves the sprite
 * and pauses, then puts back the unlit mouse and the grey cable; the signal is described only
 * while the mouse is lit and the cable is red.
 */
#include "simulations/mouse_movement.h"

#include "resources/layouts/layouts.h"
#include "resources/texts.h"
#include "shell/module1.h"

namespace simulations {

Frm6::Frm6(host::WindowHost& host) : DeskPage(host, resources::layouts::Frm6, 6) {}

void Frm6::buildText()
{
    for (std::string_view fragment : resources::bodyFragments(number()))
        appendText(fragment);
}

QString Frm6::describeMotion()
{
    return lit() && cableRed() ? QStringLiteral("Signal on the cable.") : QString();
}

void Frm6::Picture1_MouseMove(int, int, float X, float Y)
{
    m_mouse->setPicture(m_litMouse->picture());
    m_thinCable->setBorderColor(host::RGB(255, 0, 0));
    // The thick cable's first end and the thin cable's second end follow the sprite.
    moveMouse(X, Y, 1, 2);
    pause(shell::module().DelayRunning);
    DoEvents();
    m_mouse->setPicture(m_unlitMouse->picture());
    m_thinCable->setBorderColor(host::RGB(192, 192, 192));
    DoEvents();
}

} // namespace simulations
