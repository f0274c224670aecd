// An image: a picture painted by its container, which takes the pointer's events.
#pragma once

#include "host/control.h"

namespace host {

class Image final : public PicturedControl {
public:
    static constexpr Kind kKind = Kind::Image;
    static constexpr KindTraits kTraits{"an image", kPointerEvents | kKeyboardEvents};
    Image(ControlOwner& owner, const StoredControl& stored) : PicturedControl(owner, stored) {}

    bool isLightweight() const override { return true; }
    bool takesMouse() const override { return visible(); }
    void paint(QPainter& painter) const override;
    Role role(bool clickable) const override { return clickable ? Role::Button : Role::Picture; }
    // A decoration says nothing, unless the keyboard reaches it.
    bool exposed() const override { return !picture().words().decorative || stored().tabIndex >= 0; }

protected:
    bool sizedByPicture() const override { return true; }
};

} // namespace host
