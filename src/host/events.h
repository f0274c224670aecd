// The events a window's handlers are called for, and what a mouse or key event brings.
#pragma once

namespace host {

enum class Event { Click, DblClick, MouseDown, MouseMove, Timer, KeyDown, GotFocus };

// "MouseMove", for messages.
constexpr const char* eventName(Event event)
{
    switch (event) {
    case Event::Click: return "Click";
    case Event::DblClick: return "DblClick";
    case Event::MouseDown: return "MouseDown";
    case Event::MouseMove: return "MouseMove";
    case Event::Timer: return "Timer";
    case Event::KeyDown: return "KeyDown";
    case Event::GotFocus: return "GotFocus";
    }
    return "event";
}

// A set of events, as the kinds of control say which they raise.
constexpr unsigned bitOf(Event event) { return 1u << unsigned(event); }
constexpr unsigned kPointerEvents =
    bitOf(Event::Click) | bitOf(Event::DblClick) | bitOf(Event::MouseDown) | bitOf(Event::MouseMove);
constexpr unsigned kKeyboardEvents = bitOf(Event::KeyDown) | bitOf(Event::GotFocus);

struct MouseArgs {
    int button = 0; // 1 left, 2 right, 4 middle
    int shift = 0;  // 1 Shift, 2 Ctrl, 4 Alt
    float x = 0;    // twips, relative to the control
    float y = 0;
    int keyCode = 0; // key-down: 13 Return, 32 Space, 37 to 40 the arrows
};

} // namespace host
