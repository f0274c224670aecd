// A picture box: a widget of its own that shows a picture, holds painted controls (the
// desks and their mouse), takes the pointer's events and, in the keyboard order, the keys.
#pragma once

#include "host/control.h"

namespace host {

class PictureBox final : public PicturedControl {
public:
    static constexpr Kind kKind = Kind::PictureBox;
    static constexpr KindTraits kTraits{"a picture box", kPointerEvents | kKeyboardEvents};
    PictureBox(ControlOwner& owner, const StoredControl& stored) : PicturedControl(owner, stored) {}

    int borderWidth() const override { return stored().border ? 2 : 0; }
    void paintBorder(QPainter& painter, QRect outer, int ring) const override;
    bool paintsOwnPicture() const override { return true; }
    void makeWidget(ControlWidgets& widgets) override;
    Role role(bool) const override { return picture().isNull() ? Role::Canvas : Role::Picture; }
    bool exposed() const override { return !picture().isNull() || stored().tabIndex >= 0; }

protected:
    bool sizedByPicture() const override { return stored().autoSize; }
};

} // namespace host
