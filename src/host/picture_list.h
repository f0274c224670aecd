// The picture list: a store of pictures the program reaches by number; nothing to see.
#pragma once

#include "host/control.h"

namespace host {

class PictureList final : public Control {
public:
    static constexpr Kind kKind = Kind::PictureList;
    static constexpr KindTraits kTraits{"a picture list", 0};
    PictureList(ControlOwner& owner, const StoredControl& stored) : Control(owner, stored) {}
};

} // namespace host
