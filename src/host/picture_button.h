// A picture button: a push button of its own that shows a picture and is clicked.
#pragma once

#include "host/control.h"

namespace host {

class PictureButton final : public PicturedControl {
public:
    static constexpr Kind kKind = Kind::PictureButton;
    static constexpr KindTraits kTraits{"a picture button", bitOf(Event::Click)};
    PictureButton(ControlOwner& owner, const StoredControl& stored) : PicturedControl(owner, stored) {}

    void makeWidget(ControlWidgets& widgets) override { setWidget(widgets.makeButton(*this)); }
    void showOn(ControlWidgets& widgets) const override
    {
        if (widget())
            widgets.showPicture(*widget(), picture());
    }
    Role role(bool) const override { return Role::Button; }
    bool exposed() const override { return true; }
    // Named by its tooltip or the label beside it; its picture is only its face.
    QString ownName() const override { return {}; }
    QString ownDescription() const override { return {}; }
};

} // namespace host
