// What assistive technology sees of a window and its controls: each window named by its
// title; its controls in reading order with their names, roles, descriptions and actions;
// the painted controls as text, headings, pictures, buttons and links.
#pragma once

class QAccessibleInterface;
class QObject;

namespace host {

// The interface of a window's widget, a picture box, a focus stand-in or a picture button;
// nullptr for any other object.
QAccessibleInterface* accessibleControl(QObject* object);

} // namespace host
